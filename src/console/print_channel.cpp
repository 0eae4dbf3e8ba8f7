/*
 * Decides where 80-column lines break from the position the channel reports; the channel itself
 * does the counting and the output.
 */
#include "console/print_channel.h"

#include <string>

#include "console/format_number.h"

namespace beam {

void PrintChannel::fit(std::size_t length) {
  int position = printPosition();
  // From position 75, 5 characters fit and 6 do not. At position 0 a new line would gain nothing.
  if (position != 0 && length > static_cast<std::size_t>(kLineWidth - position)) endLine();
}

void PrintChannel::sendText(std::string_view text) {
  for (char c : text)
    send(static_cast<std::uint8_t>(c));
}

void PrintChannel::printNumber(float value) {
  std::string item = formatNumber(value);
  item += ' ';
  fit(item.size());
  sendText(item);
}

void PrintChannel::printText(std::string_view text) {
  fit(text.size());
  sendText(text);
}

void PrintChannel::tabTo(int column) {
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  static_assert(kBlanks.size() == kLineWidth);
  int target = column - 1;
  if (target < 0) target = 0;
  // Columns past 80 wrap: 81 gives target 0.
  target %= kLineWidth;
  if (target < printPosition()) endLine();
  // Read afresh, as endLine() may have changed the position.
  const int blanks = target - printPosition();
  if (blanks > 0) sendText(kBlanks.substr(0, static_cast<std::size_t>(blanks)));
}

}  // namespace beam
