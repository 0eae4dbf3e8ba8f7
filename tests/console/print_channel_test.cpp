/*
 * Checks how text, numbers and tab moves come out on the screen, read back as rows and cursor
 * position, and on a printer, read back as the bytes its memory port received. The printer channel
 * keeps a print position that grows with the printing bytes sent, so tests that need it to start
 * at 0 build a port and channel of their own. A printer failure shows its message on the console
 * and leaves through a ProgramExit exception, which the last test catches.
 */
#include "console/print_channel.h"

#include <gtest/gtest.h>

#include "printing/printer_channel.h"
#include "support/console_fixture.h"
#include "support/memory_printer_port.h"

namespace beam {
namespace {

using testing::ConsoleFixture;
using testing::MemoryPrinterPort;

struct PrintChannelTest : ConsoleFixture {
  // Declared before printer, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the port outlives the channel that writes to it.
  MemoryPrinterPort port;
  PrinterChannel printer{port, console};

  void SetUp() override { console.resetDisplay(); }

  // Puts the printer's print position at n with printing bytes.
  void printerAt(int n) { printer.printText(std::string(n, 'x')); }
};

TEST_F(PrintChannelTest, NumberThenTextKeepsBothBlanks) {
  // A number brings a blank in front, where a sign would stand, and one behind. The second blank
  // before "Degrees" is the text's own.
  screen.printNumber(24);
  screen.printText(" Degrees,");
  EXPECT_EQ(row(1), " 24  Degrees,");
}

struct TabCase {
  // Columns already printed, counted from 0, while column counts from 1. From position 2 to column
  // 10 takes 10 - 1 - 2 = 7 blanks; from position 12 the column is already passed, so the line
  // ends first and 9 blanks follow.
  int position;
  int column;
  std::string sent;  // what the printer receives for the move
};

TEST_F(PrintChannelTest, TabToMovesOrEndsTheLine) {
  const TabCase cases[] = {
      {2, 10, std::string(7, ' ')},
      {9, 10, ""},
      {12, 10, "\r\n" + std::string(9, ' ')},
      {0, 1, ""},
      {0, 0, ""},
      {5, 1, "\r\n"},
      {5, 0, "\r\n"},
      {0, 81, ""},  // taken modulo the line width: the start of the line
      {0, -4, ""},
  };
  for (const auto& c : cases) {
    MemoryPrinterPort p;
    PrinterChannel channel{p, console};
    channel.printText(std::string(c.position, 'x'));
    channel.tabTo(c.column);
    // Skips the x bytes that set up the position, leaving only what tabTo sent.
    EXPECT_EQ(p.bytes().substr(c.position), c.sent)
        << "tabTo(" << c.column << ") at position " << c.position;
  }
}

TEST_F(PrintChannelTest, TabToOnTheScreenFollowsTheCursorColumn) {
  console.moveCursor(3, 13);
  screen.tabTo(10);
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 10);
}

TEST_F(PrintChannelTest, FitRuleMovesAnItemThatDoesNotFit) {
  console.moveCursor(1, 73);
  screen.printText("12345678");  // fits exactly, ending in column 80
  EXPECT_EQ(row(1).substr(72), "12345678");
  EXPECT_EQ(console.cursorRow(), 2) << "writing into column 80 wraps";

  console.moveCursor(5, 73);
  // Nine characters against the eight columns from 73 to 80: the whole item moves to the next row
  // and nothing of it stays on row 5.
  screen.printText("123456789");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "123456789");

  console.moveCursor(8, 77);
  screen.printNumber(12345);  // " 12345 " is seven characters: four are left
  EXPECT_EQ(row(9), " 12345");
  console.moveCursor(10, 74);
  screen.printNumber(12345);
  EXPECT_EQ(row(10).substr(73), " 12345") << "its blank lands in column 80";
  EXPECT_EQ(console.cursorRow(), 11);

  console.moveCursor(12, 40);
  screen.printText("");
  EXPECT_EQ(console.cursorRow(), 12) << "an empty text never moves";
  EXPECT_EQ(console.cursorColumn(), 40);

  console.moveCursor(14, 1);
  screen.printText(std::string(100, 'L'));  // longer than a line: wraps, never cut
  EXPECT_EQ(row(14), std::string(80, 'L'));
  EXPECT_EQ(row(15), std::string(20, 'L'));
}

TEST_F(PrintChannelTest, PrinterLinesAndWrap) {
  printer.printText("\x8F");
  printer.endLine();
  EXPECT_EQ(port.bytes(), "\x8F\r\n");

  std::string eighty(80, 'a');
  printer.printText(eighty);
  printer.endLine();
  // The first three bytes are the earlier line. Of the two line ends here, one comes from filling
  // column 80 and the other from endLine.
  EXPECT_EQ(port.bytes().substr(3), eighty + "\r\n\r\n") << "an 80-byte line leaves an empty line";

  MemoryPrinterPort p;
  PrinterChannel channel{p, console};
  channel.printText(std::string("\x1b\x0e", 2));  // bytes below 32 take no column
  EXPECT_EQ(channel.printPosition(), 0);
  channel.printText("\x9b\x8e");  // bytes from 128 up count like any printing byte
  EXPECT_EQ(channel.printPosition(), 2);
  channel.printText("\r");
  // Four bytes went out before the carriage return, two control bytes and two printing ones,
  // though the print position was only 2.
  EXPECT_EQ(p.bytes().substr(4), "\r\n") << "a carriage return always takes a line feed";
  EXPECT_EQ(channel.printPosition(), 0);
}

struct StatusCase {
  PrinterStatus status;
  const char* message;  // nullptr: not a failure
};

TEST_F(PrintChannelTest, EachPrinterFailureStopsTheProgramWithItsMessage) {
  const StatusCase cases[] = {
      {PrinterStatus::Unavailable, "Device Unavailable"},
      {PrinterStatus::OutOfPaper, "Out of Paper"},
      {PrinterStatus::Fault, "Device Fault"},
      {PrinterStatus::TimeOut, "Device Timeout"},
      {PrinterStatus::PaperLow, nullptr},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh console, because the message is looked for on row 2 and would land
    // elsewhere on a screen that earlier cases had written to.
    testing::VirtualClock clk;
    testing::ScriptedTerminal term{clk};
    Console con{term, clk};
    MemoryPrinterPort p;
    PrinterChannel channel{p, con};
    // Three bytes get through before the status is reported, hence "ABC" below.
    p.failAt(3, c.status);
    bool ended = false;
    try {
      channel.printText("ABCDEFGH");
    } catch (const ProgramExit& exit) {
      ended = true;
      EXPECT_EQ(exit.status, exit_status::kFatalStop);
    }
    if (c.message == nullptr) {
      EXPECT_FALSE(ended) << "paper out alone is no failure";
      continue;
    }
    ASSERT_TRUE(ended) << c.message;
    EXPECT_EQ(p.bytes(), "ABC") << "what was sent before the failure stays sent";
    std::string shown = con.screen().rowText(2);
    // Cuts off the address that may follow the message. Without one, find returns npos and substr
    // keeps the whole row.
    EXPECT_EQ(shown.substr(0, shown.find(" at address ")), c.message);
  }
}

}  // namespace
}  // namespace beam
