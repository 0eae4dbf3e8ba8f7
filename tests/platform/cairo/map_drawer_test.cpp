// The map as cairo draws it, read back as a person's tools read it: the PDF with poppler
// (one page, the paper asked, the title), the SVG with xmllint, the PNG's size.
#include "platform/cairo/map_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

#include "map/azimuthal_projection.h"
#include "map/map_command.h"
#include "platform/cairo/cairo_objects.h"
#include "platform/cairo/map_fonts.h"
#include "platform/png/png_writer.h"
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

// From FN31pr the home sits among the dots of New England: its cross is drawn over them,
// black on a white ground of its own.
TEST_F(CairoMap, DrawsTheHomeAboveTheDotsAroundIt) {
  const std::filesystem::path png = draw("map.png");
  cairo::Surface picture(cairo_image_surface_create_from_png(png.c_str()));
  ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
  CairoMapDrawer drawer;
  MapRequest request;
  request.home = {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"};
  request.settings.scope = ListingScope::Both;
  const MapLayout map = layoutMap(request, pictureCanvas(kPictureSide, *drawer.glyphAdvance()),
                                  readLandPolygons(builtInLandData()));
  // Some state's dot overlaps the cross, or this would show nothing.
  const double arm = map.radius / 400 * 7;  // the renderer's line unit is a 400th of the radius
  ASSERT_TRUE(std::any_of(map.dots.begin(), map.dots.end(), [&](const MapDot& dot) {
    return std::hypot(dot.at.x - map.centre.x, dot.at.y - map.centre.y) < arm + dot.radius;
  }));
  const unsigned char* pixels = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  // The darkest of a pixel's three colours.
  auto darkest = [&](double x, double y) {
    const unsigned char* p =
        pixels + static_cast<int>(std::floor(y)) * stride + static_cast<int>(std::floor(x)) * 4;
    return std::min({p[0], p[1], p[2]});
  };
  // Along each arm, black; a little to its side, within its ground, white.
  const double side = map.radius / 400 * 1.4;
  const double cx = map.centre.x;
  const double cy = map.centre.y;
  for (double d = -arm + 2; d <= arm - 2; d += 1) {
    SCOPED_TRACE(d);
    EXPECT_LT(darkest(cx + d, cy), 40);
    EXPECT_LT(darkest(cx, cy + d), 40);
    if (std::fabs(d) > side + 2) {
      EXPECT_GT(darkest(cx + d, cy + side), 215);
      EXPECT_GT(darkest(cx + side, cy + d), 215);
    }
  }
}

// The veil falls on the night side only: over the Pacific, round the antipode from New
// England on an equinox morning, the picture darkens; over the Sahara, in the sun, it
// stays as it was.
TEST_F(CairoMap, VeilsTheNightSideOnly) {
  CairoMapDrawer drawer;
  MapRequest request;
  request.home = {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"};
  const MapCanvas canvas = pictureCanvas(kPictureSide, *drawer.glyphAdvance());
  const std::vector<LandPolygon> land = readLandPolygons(builtInLandData());
  auto brightness = [&](bool greyLine, GeoPoint where) {
    MapRequest asked = request;
    if (greyLine) asked.greyLine = GreyLine{"2027-03-20 12:00 UTC", {-0.14, 1.54}};
    const MapLayout map = layoutMap(asked, canvas, land);
    const std::filesystem::path png = directory.path() / "veil.png";
    std::FILE* out = std::fopen(png.c_str(), "wb");
    EXPECT_TRUE(drawer.draw(map, MapFormat::Png, out));
    std::fclose(out);
    cairo::Surface picture(cairo_image_surface_create_from_png(png.c_str()));
    const DiscPoint disc = AzimuthalProjection(geoPointOf(request.home)).project(where);
    const int x = static_cast<int>(map.centre.x + disc.x * map.radius);
    const int y = static_cast<int>(map.centre.y - disc.y * map.radius);
    const unsigned char* p = cairo_image_surface_get_data(picture.get()) +
                             y * cairo_image_surface_get_stride(picture.get()) + x * 4;
    return p[0] + p[1] + p[2];
  };
  const GeoPoint pacific{-10, -150};
  const GeoPoint sahara{22, 10};
  EXPECT_LT(brightness(true, pacific), brightness(false, pacific) * 0.85);
  EXPECT_EQ(brightness(true, sahara), brightness(false, sahara));
}

// A full disc stops the picture with no word from libpng itself: the program's own line
// says what failed.
TEST(PngWriter, FailsOnAFullDiscSilently) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  // Noisy enough that the compressed rows outgrow the stream's buffer.
  std::vector<std::uint32_t> pixels(256 * 256);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  ::testing::internal::CaptureStderr();
  const bool written =
      writeRgbPng(reinterpret_cast<const std::uint8_t*>(pixels.data()), 256, 256, 256 * 4, full);
  std::fclose(full);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(written);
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
