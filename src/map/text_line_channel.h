#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/print_channel.h"

namespace beam {

// The print channel into lines of text, so that the map's header says the home position
// in the very words of the listing's header line.
class TextLineChannel final : public PrintChannel {
 public:
  void endLine() override {
    lastWidth_ = static_cast<int>(line_.size());
    while (!line_.empty() && line_.back() == ' ')
      line_.pop_back();
    lines_.push_back(std::move(line_));
    line_.clear();
  }
  int printPosition() const override { return static_cast<int>(line_.size()); }

  const std::vector<std::string>& lines() const { return lines_; }
  // The columns the line ended last took, blanks at its end included.
  int lastWidth() const { return lastWidth_; }

 protected:
  void send(std::uint8_t code) override { line_.push_back(static_cast<char>(code)); }

 private:
  std::string line_;
  std::vector<std::string> lines_;
  int lastWidth_ = 0;
};

}  // namespace beam
