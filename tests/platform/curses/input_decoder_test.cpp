#include "platform/curses/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beam {
namespace {

using namespace std::string_view_literals;

// What came out, as text: characters as themselves (UTF-8), keys as <name>, a key the
// PC has no code for as <?>, and the paste marks as <paste> and </paste>.
std::string describe(const std::vector<DecodedInput>& inputs) {
  std::string text;
  for (const DecodedInput& input : inputs) {
    switch (input.kind) {
      case DecodedInput::Kind::PasteStart:
        text += "<paste>";
        continue;
      case DecodedInput::Kind::PasteEnd:
        text += "</paste>";
        continue;
      case DecodedInput::Kind::Character: {
        const char32_t c = input.character;
        if (c < 0x80) {
          text += static_cast<char>(c);
        } else if (c < 0x800) {
          text += static_cast<char>(0xC0 | (c >> 6));
          text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          text += "<U+" + std::to_string(static_cast<unsigned>(c)) + ">";
        }
        continue;
      }
      case DecodedInput::Kind::Key:
        break;
    }
    const PcKey key = input.key;
    if (key == pc_key::kEscape) {
      text += "<Esc>";
    } else if (key == pc_key::kUnknown) {
      text += "<?>";
    } else if (key.hasCharacter()) {
      text += "<char " + std::to_string(key.character) + ">";
    } else {
      text += "<" + std::to_string(key.scanCode) + ">";
    }
  }
  return text;
}

// The bursts in turn, the input pausing after each (for longer than the escape delay).
std::string decode(const std::vector<std::string_view>& bursts) {
  InputDecoder decoder;
  std::vector<DecodedInput> out;
  for (std::string_view burst : bursts) {
    for (char byte : burst)
      decoder.take(static_cast<std::uint8_t>(byte), out);
    if (decoder.inSequence()) decoder.pause(out);
    EXPECT_FALSE(decoder.inSequence());
  }
  return describe(out);
}

struct DecoderCase {
  const char* name;
  std::vector<std::string_view> bursts;
  std::string keys;
};

class InputDecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(InputDecoderTest, ReadsEachSequenceWhole) {
  EXPECT_EQ(decode(GetParam().bursts), GetParam().keys);
}

// Scan codes: Home 71, Up 72, PageUp 73, Left 75, Right 77, End 79, Down 80, PageDown 81,
// Insert 82, Delete 83, F1 59, F5 63, F12 134, BackTab 15, Ctrl+Left 115, Ctrl+Home 119,
// Ctrl+PageDown 118, Alt+Left 155, Ctrl+Delete 147, Shift+F1 84, Ctrl+F5 98, Ctrl+Up 141.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputDecoderTest,
    ::testing::Values(
        // Between A B and C, as the faults were found: unknown ones vanish whole.
        DecoderCase{"UnknownTilde", {"AB\x1b[99~C"}, "ABC"},
        DecoderCase{"ThreeParameters", {"AB\x1b[1;2;3mC"}, "ABC"},
        DecoderCase{"UnknownSs3", {"AB\x1bOzC"}, "ABC"},
        DecoderCase{"X10Mouse", {"AB\x1b[M !!C"}, "ABC"},
        DecoderCase{"X10MouseHighBytes",
                    {"AB\x1b[M\xe0\xff\x80"
                     "C"},
                    "ABC"},
        DecoderCase{"SgrMouse", {"AB\x1b[<0;10;5MC"}, "ABC"},
        DecoderCase{"FocusIn", {"AB\x1b[IC"}, "ABC"}, DecoderCase{"FocusOut", {"AB\x1b[OC"}, "ABC"},
        DecoderCase{"Intermediate", {"AB\x1b[2 qC"}, "ABC"},
        DecoderCase{"KittyKey", {"AB\x1b[97;5uC"}, "ABC"},
        DecoderCase{"SubParameters", {"AB\x1b[1:2AC"}, "ABC"},
        DecoderCase{"Overlong", {"AB\x1b[11111111111111111111111111111111~C"}, "ABC"},
        DecoderCase{"OscByBel", {"AB\x1b]0;title\aC"}, "ABC"},
        DecoderCase{"OscBySt", {"AB\x1b]11;rgb:0000/0000/0000\x1b\\C"}, "ABC"},
        DecoderCase{"Dcs", {"AB\x1bP1$r0m\x1b\\C"}, "ABC"},
        DecoderCase{"Apc", {"AB\x1b_Gi=1;OK\x1b\\C"}, "ABC"},
        DecoderCase{"PmAndSos", {"AB\x1b^x\x1b\\\x1bXy\x1b\\C"}, "ABC"},
        // The editing keys, CSI ~ and SS3 and CSI letter forms alike.
        DecoderCase{"HomeEndTilde", {"AB\x1b[1~\x1b[4~C"}, "AB<71><79>C"},
        DecoderCase{"HomeEndRxvt", {"\x1b[7~\x1b[8~"}, "<71><79>"},
        DecoderCase{"HomeEndCsi", {"\x1b[H\x1b[F"}, "<71><79>"},
        DecoderCase{"HomeEndSs3", {"\x1bOH\x1bOF"}, "<71><79>"},
        DecoderCase{"ArrowsCsi", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, "<72><80><77><75>"},
        DecoderCase{"ArrowsSs3", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, "<72><80><77><75>"},
        DecoderCase{"InsertDeletePages", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, "<82><83><73><81>"},
        DecoderCase{"BackTab", {"\x1b[Z"}, "<15>"},
        // Modifiers as xterm sends them: Shift as the key itself, Ctrl and Alt their codes.
        DecoderCase{"ShiftLeft", {"\x1b[1;2D"}, "<75>"},
        DecoderCase{"CtrlLeft", {"\x1b[1;5D"}, "<115>"},
        DecoderCase{"AltLeft", {"\x1b[1;3D"}, "<155>"},
        DecoderCase{"CtrlShiftLeft", {"\x1b[1;6D"}, "<115>"},
        DecoderCase{"CtrlUp", {"\x1b[1;5A"}, "<141>"},
        DecoderCase{"CtrlHome", {"\x1b[1;5H"}, "<119>"},
        DecoderCase{"CtrlPageDown", {"\x1b[6;5~"}, "<118>"},
        DecoderCase{"CtrlDelete", {"\x1b[3;5~"}, "<147>"},
        DecoderCase{"CtrlHomeRxvt", {"\x1b[7^"}, "<119>"},
        DecoderCase{"CtrlLeftRxvt", {"\x1bOd"}, "<115>"},
        DecoderCase{"ModifiedSs3", {"\x1bO5D"}, "<115>"},
        // The function keys, the Linux console's F1 among them.
        DecoderCase{"F1Ss3", {"\x1bOP"}, "<59>"},
        DecoderCase{"F5F12", {"\x1b[15~\x1b[24~"}, "<63><134>"},
        DecoderCase{"ShiftF1", {"\x1b[1;2P"}, "<84>"},
        DecoderCase{"CtrlF5", {"\x1b[15;5~"}, "<98>"}, DecoderCase{"LinuxF1", {"\x1b[[A"}, "<59>"},
        // The keypad in application mode: the characters its keys show, Enter as Enter.
        DecoderCase{"KeypadDigits", {"\x1bOu\x1bOr\x1bOp\x1bOy"}, "5209"},
        DecoderCase{"KeypadEnter", {"AB\x1bOM"}, "AB\r"},
        DecoderCase{"KeypadOperators", {"\x1bOj\x1bOk\x1bOm\x1bOo\x1bOn"}, "*+-/."},
        // Escape alone is the Escape key once the input pauses; with a key after it in the
        // same burst, it is Alt with that key, which the PC gives no character for.
        DecoderCase{"LoneEscape", {"AB\x1b", "C"}, "AB<Esc>C"},
        DecoderCase{"EscapeTwice", {"\x1b\x1b"}, "<Esc><Esc>"},
        DecoderCase{"AltLetter", {"A\x1bxB"}, "A<?>B"},
        DecoderCase{"AltBracketAlone", {"\x1b[", "C"}, "<?>C"},
        DecoderCase{"AltShiftOAlone", {"\x1bO", "C"}, "<?>C"},
        DecoderCase{"AltShiftPAlone", {"\x1bP", "C"}, "<?>C"},
        DecoderCase{"AltAccented", {"\x1b\xc3\xa9N"}, "<?>N"},
        // Cut short by a pause, or broken by a byte outside the grammar: what was read of
        // the sequence goes, the byte counts.
        DecoderCase{"CutByPause", {"\x1b[1;5", "C"}, "C"},
        DecoderCase{"StringCutByPause", {"\x1b]0;tit", "C"}, "C"},
        DecoderCase{"BrokenByReturn", {"\x1b[1\rX"}, "\rX"},
        DecoderCase{"BrokenByEscape", {"\x1b[1\x1b[A"}, "<72>"},
        DecoderCase{"StringBrokenByEscape", {"\x1b]0;x\x1b[A"}, "<72>"},
        DecoderCase{"BrokenByText", {"\x1b[1\xc3\xa9"}, "é"},
        // Bracketed paste marks, whatever they hold.
        DecoderCase{"Paste", {"\x1b[200~hi\r\x1b[201~"}, "<paste>hi\r</paste>"},
        // Text: UTF-8, a stray byte as Latin-1, a character split across bursts.
        DecoderCase{"Utf8", {"K\xc3\xa9Z"}, "KéZ"}, DecoderCase{"Latin1", {"\xe9N"}, "éN"},
        DecoderCase{"SplitAcrossBursts",
                    {"A\xc3",
                     "\xbc"
                     "B"},
                    "AüB"},
        DecoderCase{"SplitByEscape", {"\xc3\x1b[A"}, "Ã<72>"},
        DecoderCase{"Controls", {"\x03\x1a\x7f\r"}, "\x03\x1a\x7f\r"},
        // C1 bytes are Latin-1 characters, not 8-bit sequences.
        DecoderCase{"EightBitCsi",
                    {"\x9b"
                     "A"},
                    "\xc2\x9b"
                    "A"}),
    [](const ::testing::TestParamInfo<DecoderCase>& info) { return info.param.name; });

TEST(InputDecoderTest, WaitsForTheRestOfASequenceButNotOfACharacter) {
  InputDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.take(0xC3, out);
  EXPECT_FALSE(decoder.inSequence());
  decoder.take(0xA9, out);
  decoder.take(0x1B, out);
  EXPECT_TRUE(decoder.inSequence());
  decoder.take('[', out);
  decoder.take('1', out);
  EXPECT_TRUE(decoder.inSequence());
  decoder.take('~', out);
  EXPECT_FALSE(decoder.inSequence());
  EXPECT_EQ(describe(out), "é<71>");
}

}  // namespace
}  // namespace beam
