#include "console/print_channel.h"

#include <string>

#include "console/format_number.h"

namespace beam {

void PrintChannel::fit(std::size_t length) {
  int position = printPosition();
  if (position != 0 && length > static_cast<std::size_t>(kLineWidth - position)) endLine();
}

void PrintChannel::printNumber(float value) {
  std::string item = formatNumber(value) + ' ';
  fit(item.size());
  for (char c : item)
    send(static_cast<std::uint8_t>(c));
}

void PrintChannel::printText(std::string_view text) {
  fit(text.size());
  for (char c : text)
    send(static_cast<std::uint8_t>(c));
}

void PrintChannel::tabTo(int column) {
  int target = column - 1;
  if (target < 0) target = 0;
  target %= kLineWidth;
  if (target < printPosition()) endLine();
  for (int blanks = target - printPosition(); blanks > 0; --blanks)
    send(' ');
}

}  // namespace beam
