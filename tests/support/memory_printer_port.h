#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/printer_port.h"
#include "printing/report_bytes.h"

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
  PrinterStatus writeCode(std::uint8_t byte) override {
    const PrinterStatus status = write(byte);
    if (codes_.size() < bytes_.size()) codes_.resize(bytes_.size(), false);
    if (!codes_.empty() && codes_.size() == bytes_.size()) codes_.back() = true;
    return status;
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
  // The bytes kept, each marked as the report's own code or as text.
  ReportBytes marked() const {
    ReportBytes report;
    for (std::size_t i = 0; i < bytes_.size(); ++i)
      report.append(static_cast<std::uint8_t>(bytes_[i]), i < codes_.size() && codes_[i]);
    return report;
  }
  int reportsBegun() const { return reportsBegun_; }
  int reportsEnded() const { return reports_; }

 private:
  std::string bytes_;
  std::vector<bool> codes_;  // up to the last code written
  std::optional<std::size_t> failAt_;
  PrinterStatus failure_ = PrinterStatus::Ready;
  PrinterStatus beginStatus_ = PrinterStatus::Ready;
  int reportsBegun_ = 0;
  int reports_ = 0;
};

}  // namespace beam::testing
