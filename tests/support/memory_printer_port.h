#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "printing/printer_port.h"

namespace beam::testing {

// A printer that keeps what it was sent, and can fail at a chosen byte.
class MemoryPrinterPort final : public PrinterPort {
 public:
  void initialise() override {}
  PrinterStatus write(std::uint8_t byte) override {
    if (failAt_ && bytes_.size() >= *failAt_) return failure_;
    bytes_.push_back(static_cast<char>(byte));
    return PrinterStatus::Ready;
  }
  PrinterStatus beginReport() override {
    ++reportsBegun_;
    return beginStatus_;
  }
  PrinterStatus endReport() override {
    ++reports_;
    return PrinterStatus::Ready;
  }
  // What the printer says when a report begins.
  void failAtBegin(PrinterStatus status) { beginStatus_ = status; }

  // From the byte with this index (0-based) on, report this status and keep nothing.
  void failAt(std::size_t index, PrinterStatus status) {
    failAt_ = index;
    failure_ = status;
  }

  const std::string& bytes() const { return bytes_; }
  int reportsBegun() const { return reportsBegun_; }
  int reportsEnded() const { return reports_; }

 private:
  std::string bytes_;
  std::optional<std::size_t> failAt_;
  PrinterStatus failure_ = PrinterStatus::Ready;
  PrinterStatus beginStatus_ = PrinterStatus::Ready;
  int reportsBegun_ = 0;
  int reports_ = 0;
};

}  // namespace beam::testing
