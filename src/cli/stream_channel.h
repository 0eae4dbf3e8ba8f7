#pragma once

#include <string>
#include <string_view>

#include "cli/stream_writer.h"
#include "console/print_channel.h"

namespace beam {

// The print channel on a byte stream, for a listing read by scripts. It keeps the
// screen's columns and line width; what it drops is what a screen does not show:
// the blanks at the end of a line.
class StreamChannel final : public PrintChannel {
 public:
  explicit StreamChannel(StreamWriter& writer) : writer_(writer) {}

  void endLine() override;
  int printPosition() const override { return static_cast<int>(line_.size()); }

  StreamWriter& writer() { return writer_; }

 protected:
  void send(std::uint8_t code) override;
  // A whole item at once: a listing's rows are most of what it writes.
  void sendText(std::string_view text) override;

 private:
  StreamWriter& writer_;
  std::string line_;  // the current line, up to the print position
};

}  // namespace beam
