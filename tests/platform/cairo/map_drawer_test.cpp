// The map as cairo draws it, read back as a person's tools read it: the PDF with poppler
// (one page, the paper asked, the title), the SVG with xmllint, the PNG's size.
#include "platform/cairo/map_drawer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "map/map_command.h"
#include "platform/cairo/map_fonts.h"
#include "process/exit_status.h"
#include "support/one_font_config.h"
#include "support/process.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

using testing::runProcess;

class CairoMap : public ::testing::Test {
 protected:
  std::filesystem::path draw(const std::string& name, const Paper& paper = kA4Paper) {
    MapOptions options;
    options.request.home = {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"};
    options.request.settings.scope = ListingScope::Both;
    options.request.settings.callSign = "W1AW";
    options.paper = paper;
    options.file = (directory.path() / name).string();
    CairoMapDrawer drawer;
    EXPECT_EQ(runMapCommand(options, drawer, stdout, stderr), exit_status::kOrderly);
    return options.file;
  }

  testing::TemporaryDirectory directory{"beam-map"};
};

TEST_F(CairoMap, DrawsOnePdfPageWithTheTitleOnThePaperAsked) {
  const struct {
    Paper paper;
    const char* size;
  } cases[] = {{kA4Paper, "595.276 x 841.89 pts (A4)"},
               {kLetterPaper, "612 x 792 pts (letter)"},
               {kLegalPaper, "612 x 1008 pts"}};
  for (const auto& c : cases) {
    const std::filesystem::path pdf = draw("map.pdf", c.paper);
    const testing::ProcessResult info = runProcess({"pdfinfo", pdf.string()});
    ASSERT_EQ(info.status, 0) << info.errors;
    EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find(c.size), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Title:           BEAM HEADINGS FOR W1AW"), std::string::npos);
    const testing::ProcessResult text = runProcess({"pdftotext", pdf.string(), "-"});
    EXPECT_NE(text.output.find("BEAM HEADINGS FOR W1AW"), std::string::npos);
    EXPECT_NE(text.output.find("NEWINGTON"), std::string::npos);
    EXPECT_NE(text.output.find("ANTIPODE"), std::string::npos);
    // A prefix label and a ring label, drawn as text that can be searched.
    EXPECT_NE(text.output.find("2000 MI"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text.output, std::regex("\\bVE1\\b"))) << text.output;
  }
  const testing::ProcessResult fonts =
      runProcess({"pdffonts", (directory.path() / "map.pdf").string()});
  EXPECT_NE(fonts.output.find("Mono"), std::string::npos) << fonts.output;
}

TEST_F(CairoMap, DrawsAnSvgThatXmllintAccepts) {
  const std::filesystem::path svg = draw("map.svg");
  const testing::ProcessResult lint = runProcess({"xmllint", "--noout", svg.string()});
  EXPECT_EQ(lint.status, 0) << lint.errors;
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("width=\"595.2756pt\""), std::string::npos) << text.substr(0, 300);
}

TEST_F(CairoMap, DrawsAPngOfThePictureSize) {
  const std::filesystem::path png = draw("map.png");
  std::ifstream in(png, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  ASSERT_EQ(head.substr(1, 3), "PNG");
  auto bigEndian = [&](int at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(bigEndian(16), static_cast<int>(kPictureSide));
  EXPECT_EQ(bigEndian(20), static_cast<int>(kPictureSide));
}

// The labels are measured as one width a character: a machine with only a proportional
// font has no map font, one with the monospaced face has it.
TEST(MapFontsTest, OnlyAFontOfOneWidthWillDo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, bool> kCases[] = {{"DejaVuSans.ttf", false},
                                                 {"DejaVuSansMono.ttf", true}};
  for (const auto& [file, found] : kCases) {
    SCOPED_TRACE(file);
    if (!std::filesystem::exists(testing::kDejaVuFonts / file))
      GTEST_SKIP() << file << " is not installed";
    testing::TemporaryDirectory directory("beam-map-font");
    const std::filesystem::path config =
        testing::writeOneFontConfig(directory.path(), testing::kDejaVuFonts / file);
    // Fontconfig reads its configuration once, so each case is a child of its own.
    EXPECT_EXIT(
        {
          ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
          const bool has = MapFonts::find().has_value();
          std::filesystem::remove_all(directory.path());
          std::exit(has == found ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace beam
