/*
 * Builds the raw printer's bytes in one pass, judging each byte by its code mark first and by its
 * value second.
 */
#include "printing/report_bytes.h"

#include "printing/printer_codes.h"

namespace beam {

std::string ReportBytes::forRawPrinter() const {
  std::string raw;
  raw.reserve(bytes_.size());
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes_[i]);
    if (codes_[i]) {
      raw.push_back(bytes_[i]);
      continue;
    }
    if (byte < printer_code::kFirstPrinted) continue;
    char sent = bytes_[i];
    // A typed 0x8E goes out as 'A'; marked as a code, it was kept above.
    for (const printer_code::PlainLetter& plain : printer_code::kPlainLetters) {
      if (plain.byte == byte) sent = plain.letter;
    }
    raw.push_back(sent);
  }
  return raw;
}

}  // namespace beam
