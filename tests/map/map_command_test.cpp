// The map command around its drawer: the format by the file's extension, the file
// written whole or not at all, and the statuses.
#include "map/map_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "process/exit_status.h"
#include "support/captured_stream.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

// Writes a few bytes, or fails after writing some, as a full disc would.
class FakeDrawer final : public MapDrawer {
 public:
  // Empty means that no font was found.
  std::optional<double> advance = 0.6;
  bool fails = false;
  // Stays empty until draw() runs, so the tests also use it to show that nothing was drawn.
  std::optional<MapFormat> drawnAs;
  MapCanvas canvas;

  // Runs inside draw() before the first byte goes out, so a test can look at the directory or set
  // a signal in the middle of a run.
  std::function<void()> whileDrawing = [] {};

  std::optional<double> glyphAdvance() override { return advance; }
  bool draw(const MapLayout& map, MapFormat format, std::FILE* out) override {
    whileDrawing();
    drawnAs = format;
    canvas = map.canvas;
    // The bytes go out even when the drawing is to fail, so that a failure leaves part of a map
    // behind to be dealt with.
    std::fputs("half a map", out);
    return !fails;
  }
};

TEST(MapCommand, TakesTheFormatFromTheExtensionInAnyCase) {
  // The dash stands for standard output and means PDF. A bare "pdf" has no dot, and in ".png" the
  // leading dot starts a hidden name, so neither has an extension.
  const struct {
    const char* file;
    std::optional<MapFormat> format;
  } cases[] = {
      {"map.pdf", MapFormat::Pdf},     {"MAP.PDF", MapFormat::Pdf}, {"-", MapFormat::Pdf},
      {"dir/map.svg", MapFormat::Svg}, {"map.Png", MapFormat::Png}, {"map.txt", std::nullopt},
      {"map", std::nullopt},           {"pdf", std::nullopt},       {".png", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mapFormatFor(c.file), c.format) << c.file;
}

class MapCommandFile : public ::testing::Test {
 protected:
  // The last argument reads the fixture's signal anew at each call, so a value set while the
  // drawer works is seen by the same run.
  int run(const std::string& name) {
    options.file = (directory.path() / name).string();
    return runMapCommand(options, drawer, out.file(), errors.file(), [this] { return signal; });
  }
  std::filesystem::path at(const std::string& name) const { return directory.path() / name; }
  // The mode is set by chmod after writing because the umask would take bits away from a mode
  // given at creation, while chmod sets it exactly.
  void write(const std::string& name, const char* text, mode_t mode = 0644) {
    std::FILE* f = std::fopen(at(name).c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    ::chmod(at(name).c_str(), mode);
  }
  // Hidden names are listed too, so a temporary left behind shows up. The order is unspecified, so
  // callers compare a single name or only the count.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::TemporaryDirectory directory{"beam-map"};
  MapOptions options;
  FakeDrawer drawer;
  testing::CapturedStream out;
  testing::CapturedStream errors;
  // 0 means that no signal has come.
  int signal = 0;
};

TEST_F(MapCommandFile, WritesTheFileAndNothingBesideIt) {
  ASSERT_EQ(run("map.png"), exit_status::kOrderly) << errors.text();
  EXPECT_EQ(files(), std::vector<std::string>{"map.png"});
  EXPECT_EQ(directory.read("map.png"), "half a map");
  EXPECT_EQ(drawer.drawnAs, MapFormat::Png);
  EXPECT_EQ(drawer.canvas.width, kPictureSide);
  EXPECT_EQ(drawer.canvas.height, kPictureSide);
  EXPECT_EQ(out.text(), "");
}

TEST_F(MapCommandFile, DrawsOnThePaperAsked) {
  // Letter paper is 8.5 by 11 inches, at 72 points to the inch 612 by 792.
  options.paper = kLetterPaper;
  ASSERT_EQ(run("map.pdf"), exit_status::kOrderly);
  EXPECT_EQ(drawer.canvas.width, 612);
  EXPECT_EQ(drawer.canvas.height, 792);
}

TEST_F(MapCommandFile, LeavesNoHalfWrittenFileAndAnOldOneUntouched) {
  std::filesystem::path old = directory.path() / "map.svg";
  {
    std::FILE* f = std::fopen(old.c_str(), "w");
    std::fputs("the old map", f);
    std::fclose(f);
  }
  // The drawer now writes its bytes and then reports failure, so the old text survives only if
  // those bytes went somewhere other than map.svg.
  drawer.fails = true;
  EXPECT_EQ(run("map.svg"), exit_status::kOutput);
  EXPECT_EQ(files(), std::vector<std::string>{"map.svg"});
  EXPECT_EQ(directory.read("map.svg"), "the old map");
  EXPECT_NE(errors.text().find("map.svg"), std::string::npos);
}

TEST_F(MapCommandFile, KeepsAnExistingFilesModeAndOwner) {
  // 0600 is narrower than a new file gets under the common umask 022, which is 0644, so a mode
  // that was not carried over would show.
  write("map.pdf", "the old map", 0600);
  // Only a program that may give files away can keep another user's.
  const bool mayChown = ::geteuid() == 0;
  if (mayChown) {
    // Two different numbers, so that owner and group taken for one another would be noticed.
    ASSERT_EQ(::chown(at("map.pdf").c_str(), 4321, 4322), 0);
  }
  ASSERT_EQ(run("map.pdf"), exit_status::kOrderly) << errors.text();
  struct stat status {};
  ASSERT_EQ(::stat(at("map.pdf").c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  if (mayChown) {
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
  }
  EXPECT_EQ(directory.read("map.pdf"), "half a map");
}

TEST_F(MapCommandFile, GivesANewFileTheModeTheUmaskAllows) {
  // The umask belongs to the whole process, so it is put back right after the run. The check
  // between is an EXPECT, which does not return early and skip that. A new file's 0666 without the
  // bits of 027 leaves 0640.
  const mode_t mask = ::umask(027);
  EXPECT_EQ(run("map.pdf"), exit_status::kOrderly);
  ::umask(mask);
  struct stat status {};
  ASSERT_EQ(::stat(at("map.pdf").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(MapCommandFile, ReplacesTheFileALinkNamesAndKeepsTheLink) {
  std::filesystem::create_directory(at("maps"));
  const struct {
    const char* name;
    const char* target;  // as the link holds it
    const char* replaced;
  } cases[] = {
      {"to a file beside it", "old.pdf", "old.pdf"},
      {"to a file in a folder", "maps/old.pdf", "maps/old.pdf"},
      {"to a file yet to be made", "maps/new.pdf", "maps/new.pdf"},
      {"to a link to a file", "link.pdf", "old.pdf"},
  };
  // Each round sets the scene anew, as the one before replaced a file. remove() takes away a link
  // itself, not what it points to, and a name that is not there is no error to it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write("old.pdf", "the old map");
    write("maps/old.pdf", "the old map");
    std::filesystem::remove(at("maps/new.pdf"));
    std::filesystem::remove(at("link.pdf"));
    std::filesystem::create_symlink("old.pdf", at("link.pdf"));
    std::filesystem::remove(at("map.pdf"));
    std::filesystem::create_symlink(c.target, at("map.pdf"));
    ASSERT_EQ(run("map.pdf"), exit_status::kOrderly) << errors.text();
    EXPECT_TRUE(std::filesystem::is_symlink(at("map.pdf")));
    // The link's own text is compared, so a link made again with a resolved or absolute path would
    // fail.
    EXPECT_EQ(std::filesystem::read_symlink(at("map.pdf")), c.target);
    EXPECT_EQ(directory.read(c.replaced), "half a map");
  }
  EXPECT_EQ(files().size(), 4u);  // the links, the file and the folder, nothing beside
}

TEST_F(MapCommandFile, RefusesANameThatHoldsNoFileItMayReplace) {
  std::filesystem::create_directory(at("folder.pdf"));
  // Opening a fifo for writing waits until a reader comes, so the command has to look at the
  // file's kind first or the test would hang.
  ASSERT_EQ(::mkfifo(at("fifo.pdf").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/null", at("device.pdf"));
  // Root may open even a 0444 file for writing, so the refusal expected here has to come from the
  // mode, not from a failed open.
  write("kept.pdf", "the old map", 0444);
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"folder.pdf", "folder.pdf: is a directory, not a file; not replaced"},
      {"fifo.pdf", "fifo.pdf: is not a regular file; not replaced"},
      {"device.pdf", "device.pdf: is not a regular file; not replaced"},
      {"kept.pdf", "kept.pdf: the file is read-only; not replaced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh stream for each case, so that an earlier message cannot satisfy a later check.
    testing::CapturedStream said;
    options.file = at(c.name).string();
    EXPECT_EQ(runMapCommand(options, drawer, out.file(), said.file()), exit_status::kOutput);
    EXPECT_NE(said.text().find(c.says), std::string::npos) << said.text();
  }
  // One drawer serves all the cases, so this shows that none of them came as far as drawing.
  EXPECT_FALSE(drawer.drawnAs);
  EXPECT_EQ(files().size(), 4u);
  EXPECT_EQ(directory.read("kept.pdf"), "the old map");
  EXPECT_TRUE(std::filesystem::is_symlink(at("device.pdf")));
}

TEST_F(MapCommandFile, WritesANameOfTheLongestLengthThroughAShortenedTemporary) {
  // A name just within the limit, in two-byte characters that the temporary's
  // shortened name must not cut in half.
  std::string name;
  // With a NAME_MAX of 255 the loop stops at 250 bytes, 125 letters, and ".png" makes 254. A
  // temporary that only added to this name would soon pass the limit.
  while (name.size() + 2 <= NAME_MAX - 4)
    name += "\u00e9";
  name += ".png";
  std::string temporary;
  // The directory is empty before the run and the map has not its final name yet, so the one entry
  // found during drawing is the temporary.
  drawer.whileDrawing = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
      temporary = entry.path().filename().string();
  };
  ASSERT_EQ(run(name), exit_status::kOrderly) << errors.text();
  EXPECT_EQ(files(), std::vector<std::string>{name});
  EXPECT_LE(temporary.size(), static_cast<std::size_t>(NAME_MAX));
  // Three bytes: the dot that hides the file and the two bytes, C3 A9, of the first letter.
  EXPECT_EQ(temporary.substr(0, 3), ".\u00e9");
  // Looks at the byte before the next dot, where the shortened name ends. C3 there would be the
  // first half of a letter whose A9 was cut off.
  EXPECT_NE(static_cast<unsigned char>(temporary[temporary.find('.', 1) - 1]), 0xC3);
}

TEST_F(MapCommandFile, LeavesNothingBehindWhenAnEndSignalComesWhileItDraws) {
  write("map.pdf", "the old map");
  for (int end : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    signal = 0;
    // Only the number is set and no signal is raised. The drawer still reports success, so the
    // command must ask for the signal itself before it puts the map in place. SIGINT, 2, then
    // gives status 130 and SIGTERM, 15, gives 143.
    drawer.whileDrawing = [&] { signal = end; };
    EXPECT_EQ(run("map.pdf"), 128 + end);
    EXPECT_EQ(files(), std::vector<std::string>{"map.pdf"});
    EXPECT_EQ(directory.read("map.pdf"), "the old map");
  }
  EXPECT_EQ(errors.text(), "");
}

TEST_F(MapCommandFile, RefusesAnUnknownExtensionWritingNothing) {
  EXPECT_EQ(run("map.jpg"), exit_status::kUsage);
  EXPECT_TRUE(files().empty());
  EXPECT_FALSE(drawer.drawnAs);
  EXPECT_NE(errors.text().find(".pdf, .svg or .png"), std::string::npos);
}

TEST_F(MapCommandFile, ReportsADirectoryThatIsNotThereAsAWriteError) {
  EXPECT_EQ(run("no/such/map.pdf"), exit_status::kOutput);
  EXPECT_NE(errors.text().find("No such file or directory"), std::string::npos);
}

// The name is a good one, so the status comes from the missing font alone, and not even an empty
// file may be left.
TEST_F(MapCommandFile, StopsWithoutAFont) {
  drawer.advance = std::nullopt;
  EXPECT_EQ(run("map.pdf"), exit_status::kInternal);
  EXPECT_TRUE(files().empty());
}

TEST(MapCommand, WritesPdfToStandardOutputForADash) {
  MapOptions options;
  options.file = "-";
  FakeDrawer drawer;
  testing::CapturedStream out;
  testing::CapturedStream errors;
  EXPECT_EQ(runMapCommand(options, drawer, out.file(), errors.file()), exit_status::kOrderly);
  EXPECT_EQ(drawer.drawnAs, MapFormat::Pdf);
  EXPECT_EQ(out.text(), "half a map");
  drawer.fails = true;
  EXPECT_EQ(runMapCommand(options, drawer, out.file(), errors.file()), exit_status::kOutput);
}

TEST(MapCommand, RefusesToWriteOntoATerminal) {
  // A pseudo-terminal gives a real terminal to write to wherever the tests run. O_NOCTTY keeps it
  // from becoming the controlling terminal, and the grant and unlock must come before the other
  // end is opened.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::FILE* terminal = std::fopen(::ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  MapOptions options;
  options.file = "-";
  FakeDrawer drawer;
  testing::CapturedStream errors;
  EXPECT_EQ(runMapCommand(options, drawer, terminal, errors.file()), exit_status::kUsage);
  EXPECT_EQ(errors.text(),
            "beam-headings: standard output is a terminal; give a file name or a pipe\n");
  EXPECT_FALSE(drawer.drawnAs);
  std::fclose(terminal);
  ::close(master);
}

TEST(MapCommand, EndsQuietlyWhenThePipesReaderHasGone) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  std::FILE* pipe = ::fdopen(ends[1], "w");
  // By default SIGPIPE would end the test program at the first write. Ignored, it turns into a
  // write error that the command can see.
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  MapOptions options;
  options.file = "-";
  FakeDrawer drawer;
  testing::CapturedStream errors;
  // The few bytes fit in the stream's buffer, so the error appears only when they are flushed. A
  // reader that has gone counts as an orderly end, without a message.
  EXPECT_EQ(runMapCommand(options, drawer, pipe, errors.file()), exit_status::kOrderly);
  EXPECT_EQ(errors.text(), "");
  std::signal(SIGPIPE, previous);
  std::fclose(pipe);
}

}  // namespace
}  // namespace beam
