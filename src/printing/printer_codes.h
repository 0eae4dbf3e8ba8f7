#pragma once

#include <cstdint>
#include <string_view>

namespace beam {

// The dot-matrix printer's control codes: what the report writes and what the page
// renderer reads, in one place.
namespace printer_code {

inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kFormFeed = 12;  // the end of a page
inline constexpr std::uint8_t kCarriageReturn = 13;
inline constexpr std::uint8_t kShiftOut = 14;  // double width, for the rest of the line
inline constexpr std::uint8_t kShiftIn = 15;   // back to normal width
inline constexpr std::uint8_t kEscape = 27;
// Printed characters begin here; the printer passes over other codes below it.
inline constexpr std::uint8_t kFirstPrinted = 32;

// The printer also takes the form feed, shift in and escape with bit 7 set as those
// codes, and shift out with bit 7 set as such after an escape; at any other place such
// a byte is a character of the code page.
inline constexpr std::uint8_t kBit7 = 0x80;
constexpr std::uint8_t withBit7(std::uint8_t code) {
  return static_cast<std::uint8_t>(code | kBit7);
}

// The report writes its codes in that form.
inline constexpr std::string_view kReportShiftIn = "\x8F";
inline constexpr std::string_view kReportEscape = "\x9B";
inline constexpr std::string_view kReportShiftOut = "\x8E";
inline constexpr std::string_view kReportFormFeed = "\x8C";
static_assert(kReportShiftIn[0] == static_cast<char>(withBit7(kShiftIn)));
static_assert(kReportEscape[0] == static_cast<char>(withBit7(kEscape)));
static_assert(kReportShiftOut[0] == static_cast<char>(withBit7(kShiftOut)));
static_assert(kReportFormFeed[0] == static_cast<char>(withBit7(kFormFeed)));

// The code page's letters whose bytes the printer takes as those codes (î, Ä, Å, ¢),
// each with the plain letter a raw printer is sent for it when it was typed.
struct PlainLetter {
  std::uint8_t byte;
  char letter;
};
inline constexpr PlainLetter kPlainLetters[] = {
    {withBit7(kFormFeed), 'i'},
    {withBit7(kShiftOut), 'A'},
    {withBit7(kShiftIn), 'A'},
    {withBit7(kEscape), 'c'},
};

}  // namespace printer_code
}  // namespace beam
