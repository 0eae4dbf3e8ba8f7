// The map command around its drawer: the format by the file's extension, the file
// written whole or not at all, and the statuses.
#include "map/map_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "process/exit_status.h"
#include "support/captured_stream.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

// Writes a few bytes, or fails after writing some, as a full disc would.
class FakeDrawer final : public MapDrawer {
 public:
  std::optional<double> advance = 0.6;
  bool fails = false;
  std::optional<MapFormat> drawnAs;
  MapCanvas canvas;

  std::optional<double> glyphAdvance() override { return advance; }
  bool draw(const MapLayout& map, MapFormat format, std::FILE* out) override {
    drawnAs = format;
    canvas = map.canvas;
    std::fputs("half a map", out);
    return !fails;
  }
};

TEST(MapCommand, TakesTheFormatFromTheExtensionInAnyCase) {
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
  int run(const std::string& name) {
    options.file = (directory.path() / name).string();
    return runMapCommand(options, drawer, out.file(), errors.file());
  }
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
  drawer.fails = true;
  EXPECT_EQ(run("map.svg"), exit_status::kOutput);
  EXPECT_EQ(files(), std::vector<std::string>{"map.svg"});
  EXPECT_EQ(directory.read("map.svg"), "the old map");
  EXPECT_NE(errors.text().find("map.svg"), std::string::npos);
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

}  // namespace
}  // namespace beam
