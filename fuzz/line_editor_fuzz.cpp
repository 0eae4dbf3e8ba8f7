// Random key sequences typed into the line editor at a random place on a blank screen.
// Input bytes 0 and 1 choose the start row and column; then each byte is one key, a 0
// byte taking the next byte as a scan code (the paste marks among them). When the keys
// run out, a paste's end and Enter end the line.
// The line must hold at most 255 characters and the cursor stay on the screen. A line
// that starts high enough never scrolls: then the screen must show exactly the line at
// its start and blanks everywhere else, with the cursor just after its end.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "console/clock.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/line_input.h"
#include "console/program_exit.h"
#include "console/terminal.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool cursorOnScreen(const beam::Screen& screen) {
  return screen.cursorRow >= 1 && screen.cursorRow <= beam::Screen::kRows &&
         screen.cursorColumn >= 1 && screen.cursorColumn <= beam::Screen::kColumns;
}

class FuzzClock final : public beam::Clock {
 public:
  Duration now() const override { return now_; }
  void sleepFor(Duration duration) override {
    if (duration > Duration::zero()) now_ += duration;
  }

 private:
  Duration now_{};
};

class FuzzTerminal final : public beam::Terminal {
 public:
  std::deque<beam::PcKey> keys;
  bool pasteEnded = false;

  void present(const beam::Screen& screen) override { check(cursorOnScreen(screen)); }
  std::optional<beam::PcKey> readKey() override {
    // A paste begun among the keys is ended, as a terminal does, before the Enter.
    if (keys.empty())
      return std::exchange(pasteEnded, true) ? beam::pc_key::kEnter : beam::pc_key::kPasteEnd;
    beam::PcKey key = keys.front();
    keys.pop_front();
    return key;
  }
  void waitForKey(std::chrono::milliseconds) override {}
  std::optional<int> endRequest() override { return std::nullopt; }
  void startTone(int, int) override {}
  void silence() override {}
  void bell() override {}
  void close(const beam::Screen& screen) override { check(cursorOnScreen(screen)); }
};

// The last row a line can start on without ever reaching column 80 of row 24.
constexpr int kLastRowWithoutScrolling = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  FuzzClock clock;
  FuzzTerminal terminal;
  for (std::size_t i = 2; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      terminal.keys.push_back(beam::scanKey(data[++i]));
    } else {
      terminal.keys.push_back(beam::characterKey(data[i]));
    }
  }

  beam::Console console(terminal, clock);
  console.resetDisplay();
  int startRow = 1 + data[0] % beam::Screen::kRows;
  int startColumn = 1 + data[1] % beam::Screen::kColumns;
  console.moveCursor(startRow, startColumn);

  beam::LineEditor editor(console);
  std::string line;
  try {
    line = editor.editLine();
  } catch (const beam::ProgramExit&) {
    check(cursorOnScreen(console.screen()));
    return 0;  // Ctrl+C: the break stop
  }
  check(line.size() <= static_cast<std::size_t>(beam::LineInput::kMaxLineLength));
  check(cursorOnScreen(console.screen()));
  check(!console.screen().cursorVisible);

  if (startRow <= kLastRowWithoutScrolling) {
    const beam::Screen& screen = console.screen();
    std::size_t start =
        static_cast<std::size_t>((startRow - 1) * beam::Screen::kColumns + (startColumn - 1));
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
      bool inLine = i >= start && i < start + line.size();
      auto expected = static_cast<std::uint8_t>(inLine ? line[i - start] : ' ');
      check(screen.cells[i].character == expected);
    }
    std::size_t end = start + line.size();
    check(console.cursorRow() == static_cast<int>(end / beam::Screen::kColumns) + 1);
    check(console.cursorColumn() == static_cast<int>(end % beam::Screen::kColumns) + 1);
  }
  return 0;
}
