#include "platform/curses/input_decoder.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace beam {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
// Longer parameters than "24;16" belong to no key.
constexpr std::size_t kMaxParameterBytes = 16;

// A key with its PC codes: alone (and with Shift, which the PC gives as the same key
// for the grey keys), with Ctrl, with Alt; a function key has a Shift code of its own.
struct ModifiedKey {
  PcKey plain;
  PcKey shift;
  PcKey ctrl;
  PcKey alt;
};

constexpr ModifiedKey grey(PcKey plain, std::uint8_t ctrl, std::uint8_t alt) {
  return {plain, plain, scanKey(ctrl), scanKey(alt)};
}

constexpr ModifiedKey kUp = grey(pc_key::kUp, 141, 152);
constexpr ModifiedKey kDown = grey(pc_key::kDown, 145, 160);
constexpr ModifiedKey kRight = grey(pc_key::kRight, pc_key::kCtrlRight.scanCode, 157);
constexpr ModifiedKey kLeft = grey(pc_key::kLeft, pc_key::kCtrlLeft.scanCode, 155);
constexpr ModifiedKey kHome = grey(pc_key::kHome, pc_key::kCtrlHome.scanCode, 151);
constexpr ModifiedKey kEnd = grey(pc_key::kEnd, pc_key::kCtrlEnd.scanCode, 159);
constexpr ModifiedKey kPageUp = grey(pc_key::kPageUp, 132, 153);
constexpr ModifiedKey kPageDown = grey(pc_key::kPageDown, pc_key::kCtrlPageDown.scanCode, 161);
constexpr ModifiedKey kInsert = grey(pc_key::kInsert, 146, 162);
constexpr ModifiedKey kDelete = grey(pc_key::kDelete, 147, 163);
constexpr ModifiedKey kBackTab = {pc_key::kBackTab, pc_key::kBackTab, scanKey(148), scanKey(165)};
// rxvt's arrows with a modifier end in a to d, in this order.
constexpr std::array kRxvtArrows = {kUp, kDown, kRight, kLeft};

// F1 to F10 are 59 to 68, with Shift 84 to 93, Ctrl 94 to 103, Alt 104 to 113; F11 and
// F12 are 133 and 134, then 135, 137 and 139 on for each modifier.
constexpr ModifiedKey functionKey(int number) {
  if (number <= 10) {
    auto base = static_cast<std::uint8_t>(58 + number);
    return {scanKey(base), scanKey(static_cast<std::uint8_t>(base + 25)),
            scanKey(static_cast<std::uint8_t>(base + 35)),
            scanKey(static_cast<std::uint8_t>(base + 45))};
  }
  auto base = static_cast<std::uint8_t>(133 + number - 11);
  return {scanKey(base), scanKey(static_cast<std::uint8_t>(base + 2)),
          scanKey(static_cast<std::uint8_t>(base + 4)),
          scanKey(static_cast<std::uint8_t>(base + 6))};
}

// The modifier parameter of xterm's keys: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
PcKey withModifiers(const ModifiedKey& key, int modifiers) {
  const int held = modifiers > 1 ? modifiers - 1 : 0;
  if ((held & (2 | 8)) != 0) return key.alt;
  if ((held & 4) != 0) return key.ctrl;
  if ((held & 1) != 0) return key.shift;
  return key.plain;
}

// The keys of the final byte of CSI or SS3 that take no key number.
std::optional<ModifiedKey> keyOfFinal(std::uint8_t final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'Z':
      return kBackTab;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return functionKey(final - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// The keys of CSI number ~ (VT220 and xterm; 7 and 8 are rxvt's Home and End).
std::optional<ModifiedKey> keyOfNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return functionKey(number - 10);
  if (number >= 17 && number <= 21) return functionKey(number - 11);
  if (number == 23 || number == 24) return functionKey(number - 12);
  return std::nullopt;
}

// The keypad in application mode (SS3 and a letter): the character its key shows.
std::optional<char32_t> keypadCharacter(std::uint8_t final) {
  if (final >= 'p' && final <= 'y') return U'0' + (final - 'p');
  switch (final) {
    case 'M':
      return U'\r';
    case 'j':
      return U'*';
    case 'k':
      return U'+';
    case 'l':
      return U',';
    case 'm':
      return U'-';
    case 'n':
      return U'.';
    case 'o':
      return U'/';
    case 'X':
      return U'=';
    case 'I':
      return U'\t';
    case ' ':
      return U' ';
    default:
      return std::nullopt;
  }
}

// The numbers of a parameter string "a;b;c"; empty for a part left out.
struct Parameters {
  std::array<int, 3> values{};
  int count = 0;
  bool valid = true;
};

Parameters parametersOf(const std::string& text) {
  Parameters result;
  if (text.empty()) return result;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (result.count == static_cast<int>(result.values.size())) {
      result.valid = false;
      return result;
    }
    int value = 0;
    if (end > start) {
      auto [next, error] = std::from_chars(text.data() + start, text.data() + end, value);
      if (error != std::errc{} || next != text.data() + end) result.valid = false;
    }
    result.values[static_cast<std::size_t>(result.count++)] = value;
    if (end == text.size()) return result;
    start = end + 1;
  }
}

DecodedInput keyInput(PcKey key) {
  return DecodedInput{DecodedInput::Kind::Key, 0, key};
}

DecodedInput characterInput(char32_t character) {
  return DecodedInput{DecodedInput::Kind::Character, character, {}};
}

bool isParameterByte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool isIntermediateByte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool isFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

}  // namespace

void InputDecoder::take(std::uint8_t byte, std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::Text:
      takeText(byte, out);
      return;
    case State::Escape:
      takeEscaped(byte, out);
      return;
    case State::Csi:
      takeCsi(byte, out);
      return;
    case State::LinuxFunction:
      state_ = State::Text;
      if (byte >= 'A' && byte <= 'E') {
        out.push_back(keyInput(functionKey(byte - 'A' + 1).plain));
      } else {
        abandon(byte, out);
      }
      return;
    case State::Ss3:
      takeSs3(byte, out);
      return;
    case State::String:
      sequenceEmpty_ = false;
      // Ended by BEL (as xterm's OSC is) or by ST, ESC backslash.
      if (byte == kBel) state_ = State::Text;
      if (byte == kEsc) state_ = State::StringEscape;
      return;
    case State::StringEscape:
      state_ = State::Text;
      // Anything but ST ends the string too, and is read as what it begins.
      if (byte != '\\') takeEscaped(byte, out);
      return;
    case State::Mouse:
      if (--mouseBytesLeft_ == 0) state_ = State::Text;
      return;
  }
}

void InputDecoder::takeText(std::uint8_t byte, std::vector<DecodedInput>& out) {
  if (byte == kEsc) {
    // A character begun before the Escape cannot go on after it.
    text_.flush(characters_);
    emitCharacters(out);
    state_ = State::Escape;
    return;
  }
  text_.take(byte, characters_);
  emitCharacters(out);
}

void InputDecoder::takeEscaped(std::uint8_t byte, std::vector<DecodedInput>& out) {
  switch (byte) {
    case '[':
      startSequence(State::Csi);
      return;
    case 'O':
      startSequence(State::Ss3);
      return;
    case 'P':  // DCS
    case ']':  // OSC
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      startSequence(State::String);
      return;
    case kEsc:
      // Escape twice: the first one was typed alone.
      out.push_back(keyInput(pc_key::kEscape));
      state_ = State::Escape;
      return;
    default:
      break;
  }
  state_ = State::Text;
  if (byte < 0x80) {
    // Alt and a key: the PC gives no character for it.
    out.push_back(keyInput(pc_key::kUnknown));
    return;
  }
  // Alt and a character beyond ASCII: the whole character is the Alt key.
  altCharacter_ = true;
  takeText(byte, out);
}

void InputDecoder::startSequence(State state) {
  state_ = state;
  parameters_.clear();
  intermediates_ = false;
  overlong_ = false;
  sequenceEmpty_ = true;
}

void InputDecoder::addParameterByte(std::uint8_t byte) {
  if (parameters_.size() < kMaxParameterBytes) {
    parameters_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
}

void InputDecoder::takeCsi(std::uint8_t byte, std::vector<DecodedInput>& out) {
  const bool first = std::exchange(sequenceEmpty_, false);
  if (isParameterByte(byte) && !intermediates_) {
    addParameterByte(byte);
    return;
  }
  if (isIntermediateByte(byte)) {
    intermediates_ = true;
    return;
  }
  if (isFinalByte(byte)) {
    state_ = State::Text;
    if (first && byte == '[') {
      state_ = State::LinuxFunction;
      return;
    }
    finishCsi(byte, out);
    return;
  }
  abandon(byte, out);
}

void InputDecoder::finishCsi(std::uint8_t final, std::vector<DecodedInput>& out) {
  if (overlong_ || intermediates_) return;
  if (final == 'M' && parameters_.empty()) {
    // X10 mouse: the button and the position follow as three bytes of any value.
    state_ = State::Mouse;
    mouseBytesLeft_ = 3;
    return;
  }
  // A private parameter string ("<" of the SGR mouse, "?" of the mode reports) is no key.
  if (!parameters_.empty() && (parameters_[0] < '0' || parameters_[0] > ';')) return;
  if (parameters_.find(':') != std::string::npos) return;
  const Parameters parameters = parametersOf(parameters_);
  if (!parameters.valid) return;
  if (final == '~' || final == '^') {
    if (parameters.count == 0 || parameters.count > 2) return;
    const int number = parameters.values[0];
    if (final == '~' && parameters.count == 1 && (number == 200 || number == 201)) {
      out.push_back(DecodedInput{number == 200 ? DecodedInput::Kind::PasteStart
                                               : DecodedInput::Kind::PasteEnd});
      return;
    }
    std::optional<ModifiedKey> key = keyOfNumber(number);
    if (!key) return;
    // rxvt marks Ctrl with "^" in place of "~".
    const int modifiers = final == '^' ? 5 : parameters.count == 2 ? parameters.values[1] : 1;
    out.push_back(keyInput(withModifiers(*key, modifiers)));
    return;
  }
  std::optional<ModifiedKey> key = keyOfFinal(final);
  if (!key) {
    // rxvt's Shift with the arrows: CSI a to d.
    if (final >= 'a' && final <= 'd' && parameters.count == 0) {
      out.push_back(keyInput(withModifiers(kRxvtArrows[final - 'a'], 2)));
    }
    return;
  }
  // CSI A, CSI 1;5A (xterm), and no more parameters than that.
  if (parameters.count > 2 || (parameters.count >= 1 && parameters.values[0] > 1)) return;
  const int modifiers = parameters.count == 2 ? parameters.values[1] : 1;
  out.push_back(keyInput(withModifiers(*key, modifiers)));
}

void InputDecoder::takeSs3(std::uint8_t byte, std::vector<DecodedInput>& out) {
  sequenceEmpty_ = false;
  // Some terminals put a modifier before the final byte: SS3 5 D.
  if (isParameterByte(byte)) {
    addParameterByte(byte);
    return;
  }
  if (isFinalByte(byte) || byte == ' ') {
    state_ = State::Text;
    finishSs3(byte, out);
    return;
  }
  abandon(byte, out);
}

void InputDecoder::finishSs3(std::uint8_t final, std::vector<DecodedInput>& out) {
  if (overlong_) return;
  const Parameters parameters = parametersOf(parameters_);
  if (!parameters.valid || parameters.count > 2) return;
  const int modifiers = parameters.count == 0 ? 1 : parameters.values[parameters.count - 1];
  if (parameters.count == 0) {
    if (std::optional<char32_t> character = keypadCharacter(final)) {
      out.push_back(characterInput(*character));
      return;
    }
    // rxvt's Ctrl with the arrows: SS3 a to d.
    if (final >= 'a' && final <= 'd') {
      out.push_back(keyInput(withModifiers(kRxvtArrows[final - 'a'], 5)));
      return;
    }
  }
  if (std::optional<ModifiedKey> key = keyOfFinal(final)) {
    out.push_back(keyInput(withModifiers(*key, modifiers)));
  }
}

void InputDecoder::abandon(std::uint8_t byte, std::vector<DecodedInput>& out) {
  state_ = State::Text;
  take(byte, out);
}

void InputDecoder::pause(std::vector<DecodedInput>& out) {
  if (state_ == State::Escape) {
    out.push_back(keyInput(pc_key::kEscape));
  } else if (sequenceEmpty_ &&
             (state_ == State::Csi || state_ == State::Ss3 || state_ == State::String)) {
    // Alt with the introducer's key ("[", "O", "P" ...), typed alone.
    out.push_back(keyInput(pc_key::kUnknown));
  }
  // Anything else cut short is dropped, a control string too: a terminal sends one in a
  // single write, and keys typed after a pause must not vanish into it.
  state_ = State::Text;
}

void InputDecoder::emitCharacters(std::vector<DecodedInput>& out) {
  for (char32_t character : characters_) {
    if (std::exchange(altCharacter_, false)) {
      out.push_back(keyInput(pc_key::kUnknown));
    } else {
      out.push_back(characterInput(character));
    }
  }
  characters_.clear();
}

}  // namespace beam
