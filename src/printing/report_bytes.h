#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beam {

// A report's bytes as they went to the printer, each marked with what wrote it: the
// report's own control codes, or text. The same byte value can be either (a typed
// letter of the code page shares its code with a control code with bit 7 set), and
// only the report knows which it meant.
class ReportBytes {
 public:
  ReportBytes() = default;
  // Bytes read as the printer reads them: every byte that can be a control code is one.
  static ReportBytes asPrinterReadsThem(std::string_view bytes);

  void append(std::uint8_t byte, bool code) {
    bytes_.push_back(static_cast<char>(byte));
    codes_.push_back(code);
  }
  void clear() {
    bytes_.clear();
    codes_.clear();
  }

  const std::string& bytes() const { return bytes_; }
  // The bytes as a printer that takes them as they are is sent them: only the report's
  // own codes act. A typed letter that shares its byte with a code goes as its plain
  // letter, and a typed control character, which takes no column and prints nothing,
  // is left out.
  std::string forRawPrinter() const;
  bool isCode(std::size_t index) const { return codes_[index]; }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
  std::vector<bool> codes_;
};

inline ReportBytes ReportBytes::asPrinterReadsThem(std::string_view bytes) {
  ReportBytes report;
  for (char byte : bytes)
    report.append(static_cast<std::uint8_t>(byte), true);
  return report;
}

}  // namespace beam
