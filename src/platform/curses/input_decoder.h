#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/pc_key.h"
#include "platform/curses/utf8_key_decoder.h"

namespace beam {

// One unit of the terminal's input: a typed character, a key the terminal sends as an
// escape sequence, or the start or end of a bracketed paste.
struct DecodedInput {
  enum class Kind { Character, Key, PasteStart, PasteEnd };
  Kind kind = Kind::Character;
  char32_t character = 0;  // for a Character
  PcKey key{};             // for a Key
  bool operator==(const DecodedInput&) const = default;
};

// The bytes a terminal sends, read as ECMA-48 sequences and UTF-8 text. Every control
// sequence (CSI with its parameter and intermediate bytes, SS3, the OSC, DCS, APC, PM and
// SOS strings, the X10 mouse report) is taken whole: a key the PC keyboard has is given
// as that key, with its PC code for Shift, Ctrl and Alt; any other sequence is dropped
// quietly. Escape followed by a byte that begins no sequence is Alt with that key, which
// the PC keyboard does not give as a character (kUnknown). The rest is text, decoded by
// Utf8KeyDecoder: a stray byte is its Latin-1 character, and a character split across
// two reads joins whatever came between them in time, as long as no other byte did.
//
// Only time can tell a lone Escape from the start of a sequence: when the input pauses
// with a sequence unfinished (inSequence()), the reader calls pause().
class InputDecoder {
 public:
  // Takes one byte; appends what it completes.
  void take(std::uint8_t byte, std::vector<DecodedInput>& out);
  // Nothing came for the escape delay: a lone Escape is the Escape key, Escape and the
  // first byte of a sequence is Alt with that key, and a sequence cut short is dropped.
  void pause(std::vector<DecodedInput>& out);
  // Whether a sequence has begun and not ended, so that the reader waits for its rest.
  bool inSequence() const { return state_ != State::Text; }

 private:
  enum class State {
    Text,
    Escape,         // ESC read
    Csi,            // ESC [ and its parameter and intermediate bytes so far
    LinuxFunction,  // ESC [ [: the Linux console's F1 to F5 follow
    Ss3,            // ESC O and its parameter bytes so far
    String,         // a control string, up to its terminator
    StringEscape,   // ESC inside a control string: ST, or the start of something new
    Mouse,          // the three bytes of an X10 mouse report after ESC [ M
  };

  void takeText(std::uint8_t byte, std::vector<DecodedInput>& out);
  void takeEscaped(std::uint8_t byte, std::vector<DecodedInput>& out);
  void takeCsi(std::uint8_t byte, std::vector<DecodedInput>& out);
  void takeSs3(std::uint8_t byte, std::vector<DecodedInput>& out);
  void finishCsi(std::uint8_t final, std::vector<DecodedInput>& out);
  void finishSs3(std::uint8_t final, std::vector<DecodedInput>& out);
  // The bytes of a sequence that does not follow the grammar: the sequence read so far
  // is dropped, and the byte is read afresh.
  void abandon(std::uint8_t byte, std::vector<DecodedInput>& out);
  void startSequence(State state);
  void addParameterByte(std::uint8_t byte);
  // Characters from the UTF-8 decoder; the first after Alt is the Alt key instead.
  void emitCharacters(std::vector<DecodedInput>& out);

  State state_ = State::Text;
  std::string parameters_;      // the parameter bytes of the sequence being read
  bool intermediates_ = false;  // whether it has intermediate bytes
  bool overlong_ = false;       // more parameter bytes than any key has: dropped at the end
  bool sequenceEmpty_ = true;   // nothing read after the sequence's introducer
  int mouseBytesLeft_ = 0;
  bool altCharacter_ = false;  // ESC came before the character the UTF-8 decoder holds
  Utf8KeyDecoder text_;
  std::vector<char32_t> characters_;  // scratch for the UTF-8 decoder
};

}  // namespace beam
