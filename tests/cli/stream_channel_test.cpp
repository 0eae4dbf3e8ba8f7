/*
 * Checks how a StreamChannel lays out text in columns and how the StreamWriter beneath it reports
 * a failing stream. Each layout case is a callback that prints on a fresh channel, and the bytes
 * that reach a temporary file are compared whole with the expected lines. The failure tests use a
 * device that is full and a pipe with no reader, and look at the error number the writer keeps.
 */
#include "cli/stream_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "support/captured_stream.h"

namespace beam {
namespace {

// Writes through a channel into a temporary file and reads back what arrived.
std::string written(const std::function<void(StreamChannel&)>& items) {
  testing::CapturedStream stream;
  StreamWriter writer(stream.file());
  StreamChannel channel(writer);
  items(channel);
  EXPECT_TRUE(writer.finish());
  return stream.text();
}

TEST(StreamChannel, KeepsTheColumnsAndDropsTheBlanksAtTheEndOfALine) {
  struct Case {
    const char* name;
    std::function<void(StreamChannel&)> items;
    std::string text;
  };
  const Case cases[] = {
      {"number then text",
       [](StreamChannel& c) {
         // A number brings a blank before and after it, so with the text's own blank two stand
         // between 24 and the word.
         c.printNumber(24);
         c.printText(" Degrees,");
         c.endLine();
       },
       " 24  Degrees,\n"},
      {"trailing blank of a number",
       [](StreamChannel& c) {
         // Columns count from 1: 61 blanks reach column 62, where the number's leading blank goes.
         c.tabTo(62);
         c.printNumber(3664);
         c.endLine();
       },
       std::string(61, ' ') + " 3664\n"},
      {"blanks pending still count",
       [](StreamChannel& c) {
         c.printText("A  ");
         c.tabTo(10);
         c.printText("B");
         c.endLine();
       },
       "A        B\n"},
      {"tab back ends the line",
       [](StreamChannel& c) {
         // Twelve characters leave the next column at 13, already past 10.
         c.printText("ABCDEFGHIJKL");
         c.tabTo(10);
         c.printText("X");
         c.endLine();
       },
       "ABCDEFGHIJKL\n         X\n"},
      {"empty line", [](StreamChannel& c) { c.endLine(); }, "\n"},
      {"blank line",
       [](StreamChannel& c) {
         c.printText("    ");
         c.endLine();
       },
       "\n"},
      // As on the screen: the 80th column ends the line at once.
      {"full line",
       [](StreamChannel& c) {
         c.printText(std::string(80, 'x'));
         c.endLine();
       },
       std::string(80, 'x') + "\n\n"},
      {"item that does not fit",
       [](StreamChannel& c) {
         // 75 + 7 is 82, over the 80 columns, so the whole item moves down unsplit.
         c.printText(std::string(75, 'x'));
         c.printText("TOOLONG");
         c.endLine();
       },
       std::string(75, 'x') + "\nTOOLONG\n"},
      // What fills the line goes on on the next, as one character at a time would.
      {"item longer than a line",
       [](StreamChannel& c) {
         c.printText(std::string(100, 'x'));
         c.endLine();
       },
       std::string(80, 'x') + "\n" + std::string(20, 'x') + "\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(written(c.items), c.text) << c.name;
}

TEST(StreamWriter, RemembersTheFirstFailureAndWritesNothingAfterIt) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);
  StreamWriter writer(full);
  writer.write("row\n");
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(writer.error(), ENOSPC);
  // The second write must leave both the failed state and the first error number as they were.
  writer.write("more\n");
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(writer.error(), ENOSPC);
  std::fclose(full);
}

TEST(StreamWriter, TellsAReaderThatWentAwayFromOtherFailures) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // By default a write to a pipe without a reader raises SIGPIPE, which would end the test program
  // before EPIPE could be seen. The old handler is put back at the end.
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  std::FILE* pipe = ::fdopen(ends[1], "w");
  StreamWriter writer(pipe);
  writer.write("row\n");  // buffered: the failure shows when it is pushed out
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(writer.error(), EPIPE);
  std::fclose(pipe);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace beam
