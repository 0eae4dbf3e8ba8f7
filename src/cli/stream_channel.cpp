#include "cli/stream_channel.h"

namespace beam {

void StreamChannel::endLine() {
  std::size_t end = line_.find_last_not_of(' ');
  line_.resize(end == std::string::npos ? 0 : end + 1);
  line_ += '\n';
  writer_.write(line_);
  line_.clear();
}

void StreamChannel::sendText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = static_cast<std::size_t>(kLineWidth) - line_.size();
    const std::string_view piece = text.substr(0, room);
    line_ += piece;
    text.remove_prefix(piece.size());
    if (printPosition() == kLineWidth) endLine();
  }
}

void StreamChannel::send(std::uint8_t code) {
  line_ += static_cast<char>(code);
  // As on the screen and the printer: a full line goes on on the next one at once.
  if (printPosition() == kLineWidth) endLine();
}

}  // namespace beam
