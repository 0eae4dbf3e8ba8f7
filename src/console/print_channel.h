#pragma once

#include <cstdint>
#include <string_view>

namespace beam {

// A line-oriented output of number items, text items and column moves, the same
// rules on the screen and on the printer.
class PrintChannel {
 public:
  static constexpr int kLineWidth = 80;

  virtual ~PrintChannel() = default;

  // The number as formatNumber() gives it, then one blank.
  void printNumber(float value);
  void printText(std::string_view text);
  // Blanks up to the column (1-based), ending the line first when already past it.
  void tabTo(int column);
  virtual void endLine() = 0;

  // Columns already used on the current line, from 0.
  virtual int printPosition() const = 0;

 protected:
  // One character of an item.
  virtual void send(std::uint8_t code) = 0;
  // The characters of an item in order, as send would send them one by one; a channel
  // that can take them at once does so.
  virtual void sendText(std::string_view text);

 private:
  // An item that does not fit the rest of the line starts on a new one.
  void fit(std::size_t length);
};

}  // namespace beam
