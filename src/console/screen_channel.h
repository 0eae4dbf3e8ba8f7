#pragma once

#include "console/console.h"
#include "console/print_channel.h"

namespace beam {

// The print channel on the screen: its print position is the cursor column.
class ScreenChannel final : public PrintChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}

  void endLine() override { console_.newLine(); }
  int printPosition() const override { return console_.cursorColumn() - 1; }

  // Text then line end: the form in which most screen texts are written.
  void printLine(std::string_view text) {
    printText(text);
    endLine();
  }

 protected:
  void send(std::uint8_t code) override { console_.writeChar(code); }
  void sendText(std::string_view text) override { console_.writeText(text); }

 private:
  Console& console_;
};

}  // namespace beam
