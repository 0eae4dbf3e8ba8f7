// The places' labels as the map's own font inks them: each beside its own dot, on the side
// it was placed, wherever the home is.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "map/label_placement.h"
#include "map/map_command.h"
#include "map/map_layout.h"
#include "platform/cairo/cairo_objects.h"
#include "platform/cairo/map_drawer.h"
#include "platform/cairo/map_fonts.h"

namespace beam {
namespace {

// The ink of a text as a vector page sets it: unhinted, at its own size.
Box inkOf(const MapText& text, cairo_font_face_t* face) {
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, text.size, text.size);
  cairo_matrix_t device;
  cairo_matrix_init_identity(&device);
  cairo::FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo::ScaledFont font(cairo_scaled_font_create(face, &size, &device, options.get()));
  cairo_text_extents_t ink{};
  cairo_scaled_font_text_extents(font.get(), text.text.c_str(), &ink);
  const double left = text.at.x + ink.x_bearing;
  const double top = text.at.y + ink.y_bearing;
  return {left, top, left + ink.width, top + ink.height};
}

// How far apart a box and a dot are, along x and along y (negative where they overlap).
struct Separation {
  double x;
  double y;
};

Separation separation(const Box& box, const MapDot& dot) {
  return {std::max(box.left - (dot.at.x + dot.radius), (dot.at.x - dot.radius) - box.right),
          std::max(box.top - (dot.at.y + dot.radius), (dot.at.y - dot.radius) - box.bottom)};
}

double distance(const Box& box, CanvasPoint p) {
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
  const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
  return std::hypot(dx, dy);
}

TEST(MapLabelInk, SitsBesideItsOwnDotOnTheSideItWasPlaced) {
  CairoMapDrawer drawer;
  const std::optional<double> advance = drawer.glyphAdvance();
  ASSERT_TRUE(advance);
  const std::optional<MapFonts> fonts = MapFonts::find();
  ASSERT_TRUE(fonts);
  const std::vector<LandPolygon> land = readLandPolygons(builtInLandData());
  const struct {
    const char* name;
    HomeLocation home;
  } homes[] = {{"FN31pr", {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"}},
               {"the built-in home", DEFAULT_HOME},
               {"Sydney", {33, 52, "S", 151, 12, "E", "SYDNEY"}},
               {"the North Pole", {90, 0, "N", 0, 0, "E", "POLE"}}};
  for (const auto& h : homes) {
    for (const MapCanvas& canvas :
         {paperCanvas(kA4Paper, *advance), pictureCanvas(kPictureSide, *advance)}) {
      MapRequest request;
      request.home = h.home;
      request.settings.scope = ListingScope::Both;
      const MapLayout map = layoutMap(request, canvas, land);
      ASSERT_GT(map.labels.size(), 200u) << h.name;
      for (const MapText& label : map.labels) {
        SCOPED_TRACE(std::string(h.name) + ": " + label.text);
        ASSERT_GE(label.dot, 0);
        const MapDot& own = map.dots.at(static_cast<std::size_t>(label.dot));
        const Box ink = inkOf(label, fonts->regular());
        const Separation apart = separation(ink, own);
        // Clear of the dot, and within a third of the text's size of it.
        EXPECT_GT(std::max(apart.x, apart.y), 0);
        EXPECT_LE(std::hypot(std::max(apart.x, 0.0), std::max(apart.y, 0.0)), label.size / 3);
        // Above or below it, centred; beside it, level with it.
        const double across = (ink.left + ink.right) / 2 - own.at.x;
        const double down = (ink.top + ink.bottom) / 2 - own.at.y;
        if (apart.x < 0) {
          EXPECT_LE(std::fabs(across), label.size * 0.1);
        }
        if (apart.y < 0) {
          EXPECT_LE(std::fabs(down), label.size * 0.1);
        }
        // No other place's dot nearer than its own (places at one position aside).
        const double toOwn = distance(ink, own.at);
        for (const MapDot& other : map.dots) {
          if (other.at.x == own.at.x && other.at.y == own.at.y) continue;
          EXPECT_GT(distance(ink, other.at), toOwn - label.size * 0.05) << other.index;
        }
      }
    }
  }
}

}  // namespace
}  // namespace beam
