#include "platform/cairo/map_drawer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <numbers>

#include "platform/cairo/cairo_objects.h"
#include "platform/png/png_writer.h"

namespace beam {
namespace {

struct Colour {
  double red;
  double green;
  double blue;
};

// Pale sea and darker land, far apart in grey as well as in colour; every line and text
// dark enough for a laser printer.
constexpr Colour kPaper{1, 1, 1};
constexpr Colour kSea{0.85, 0.91, 0.97};
constexpr Colour kLand{0.80, 0.76, 0.62};
constexpr Colour kCoast{0.38, 0.34, 0.26};
constexpr Colour kGrid{0.40, 0.45, 0.55};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kStateDot{0.25, 0.25, 0.25};
// The night a dark veil over land and sea alike, its edge a firm line; the sun a pale
// disc with a dark rim. The paths a deep red, which prints as a dark grey.
constexpr Colour kNight{0.05, 0.07, 0.2};
constexpr double kNightOpacity = 0.32;
constexpr Colour kTerminator{0.1, 0.1, 0.25};
constexpr Colour kSun{1.0, 0.85, 0.2};
constexpr Colour kPath{0.7, 0.05, 0.05};

using cairo::Context;
using cairo::Surface;

struct Sink {
  std::FILE* out;
};

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  return std::fwrite(data, 1, length, sink->out) == length ? CAIRO_STATUS_SUCCESS
                                                           : CAIRO_STATUS_WRITE_ERROR;
}

void setColour(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void addRing(cairo_t* cr, const std::vector<CanvasPoint>& ring) {
  if (ring.empty()) return;
  cairo_move_to(cr, ring.front().x, ring.front().y);
  for (const CanvasPoint& p : ring)
    cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void addCircle(cairo_t* cr, CanvasPoint centre, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

// All the land as one path, filled and then stroked: the polygons never overlap, so the
// even-odd rule keeps each one's land and lakes, and the rim that a polygon round the
// antipode brings along is drawn over by the rim's own line.
void drawLand(cairo_t* cr, const MapLayout& map, double unit) {
  cairo_save(cr);
  addCircle(cr, map.centre, map.radius);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const LandShape& shape : map.land) {
    // Land round the antipode is the rim's disc less what its outline holds.
    if (shape.aroundAntipode) addCircle(cr, map.centre, map.radius);
    for (const auto& ring : shape.rings)
      addRing(cr, ring);
  }
  setColour(cr, kLand);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, unit * 0.9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, kCoast);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawGrid(cairo_t* cr, const MapLayout& map, double unit) {
  setColour(cr, kGrid);
  cairo_set_line_width(cr, unit * 0.6);
  for (const MapLine& spoke : map.spokes) {
    cairo_move_to(cr, spoke.from.x, spoke.from.y);
    cairo_line_to(cr, spoke.to.x, spoke.to.y);
  }
  cairo_stroke(cr);
  const double dashes[] = {unit * 5, unit * 3};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, unit * 0.9);
  for (double r : map.distanceRings)
    addCircle(cr, map.centre, r);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  setColour(cr, kInk);
  cairo_set_line_width(cr, unit * 1.6);
  addCircle(cr, map.centre, map.radius);
  cairo_stroke(cr);
  cairo_set_line_width(cr, unit * 1.1);
  for (const MapLine& tick : map.ticks) {
    cairo_move_to(cr, tick.from.x, tick.from.y);
    cairo_line_to(cr, tick.to.x, tick.to.y);
  }
  cairo_stroke(cr);
}

// The home, over everything else: a black cross on a white ground of its own shape, which
// stays apart from the dots of the places round it in grey print as in colour.
void drawHome(cairo_t* cr, const MapLayout& map, double unit) {
  const double arm = unit * 7;
  cairo_move_to(cr, map.centre.x - arm, map.centre.y);
  cairo_line_to(cr, map.centre.x + arm, map.centre.y);
  cairo_move_to(cr, map.centre.x, map.centre.y - arm);
  cairo_line_to(cr, map.centre.x, map.centre.y + arm);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, kPaper);
  cairo_set_line_width(cr, unit * 4);
  cairo_stroke_preserve(cr);
  setColour(cr, kInk);
  cairo_set_line_width(cr, unit * 1.6);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void drawDots(cairo_t* cr, const MapLayout& map) {
  for (bool unitedStates : {true, false}) {
    setColour(cr, unitedStates ? kStateDot : kInk);
    for (const MapDot& dot : map.dots) {
      if (dot.unitedStates == unitedStates) addCircle(cr, dot.at, dot.radius);
    }
    cairo_fill(cr);
  }
}

// The night side, veiled within the disc, and the terminator drawn over its edge.
void drawNight(cairo_t* cr, const MapLayout& map, double unit) {
  if (!map.night) return;
  const NightShape& night = *map.night;
  cairo_save(cr);
  addCircle(cr, map.centre, map.radius);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Round the antipode the night is the disc less what the terminator holds.
  if (night.aroundAntipode) addCircle(cr, map.centre, map.radius);
  addRing(cr, night.terminator);
  cairo_set_source_rgba(cr, kNight.red, kNight.green, kNight.blue, kNightOpacity);
  cairo_fill(cr);
  addRing(cr, night.terminator);
  setColour(cr, kTerminator);
  cairo_set_line_width(cr, unit * 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The sun where it stands overhead: a disc with eight rays.
void drawSun(cairo_t* cr, const MapLayout& map, double unit) {
  if (!map.night) return;
  const CanvasPoint at = map.night->sun;
  const double r = unit * 4;
  for (int ray = 0; ray < 8; ++ray) {
    const double angle = ray * std::numbers::pi / 4;
    cairo_move_to(cr, at.x + 1.4 * r * std::cos(angle), at.y + 1.4 * r * std::sin(angle));
    cairo_line_to(cr, at.x + 2.1 * r * std::cos(angle), at.y + 2.1 * r * std::sin(angle));
  }
  setColour(cr, kInk);
  cairo_set_line_width(cr, unit * 1.1);
  cairo_stroke(cr);
  addCircle(cr, at, r);
  setColour(cr, kSun);
  cairo_fill_preserve(cr);
  setColour(cr, kInk);
  cairo_stroke(cr);
}

// The short path solid and the long path dashed, under the dots.
void drawPaths(cairo_t* cr, const MapLayout& map, double unit) {
  if (!map.target) return;
  setColour(cr, kPath);
  cairo_set_line_width(cr, unit * 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, map.target->shortPath.from.x, map.target->shortPath.from.y);
  cairo_line_to(cr, map.target->shortPath.to.x, map.target->shortPath.to.y);
  cairo_stroke(cr);
  const double dashes[] = {unit * 8, unit * 5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, map.target->longPath.from.x, map.target->longPath.from.y);
  cairo_line_to(cr, map.target->longPath.to.x, map.target->longPath.to.y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The target's dot over the places' dots: the path's colour in a white ring.
void drawTargetDot(cairo_t* cr, const MapLayout& map, double unit) {
  if (!map.target) return;
  const MapDot& dot = map.target->dot;
  addCircle(cr, dot.at, dot.radius);
  setColour(cr, kPath);
  cairo_fill_preserve(cr);
  setColour(cr, kPaper);
  cairo_set_line_width(cr, unit * 1.6);
  cairo_stroke(cr);
}

void drawText(cairo_t* cr, const MapText& text, const MapFonts& fonts) {
  cairo_set_font_face(cr, text.bold ? fonts.bold() : fonts.regular());
  cairo_set_font_size(cr, text.size);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.text.c_str(), &extents);
  double x = text.at.x;
  if (text.anchor == MapText::Anchor::Middle) x -= extents.x_advance / 2;
  if (text.anchor == MapText::Anchor::End) x -= extents.x_advance;
  if (text.backed) {
    const double pad = text.size * 0.15;
    cairo_rectangle(cr, x - pad, text.at.y - text.size * 0.8, extents.x_advance + 2 * pad,
                    text.size);
    cairo_set_source_rgba(cr, kPaper.red, kPaper.green, kPaper.blue, 0.75);
    cairo_fill(cr);
    setColour(cr, kInk);
  }
  cairo_move_to(cr, x, text.at.y);
  cairo_show_text(cr, text.text.c_str());
}

void drawMap(cairo_t* cr, const MapLayout& map, const MapFonts& fonts) {
  // Line widths follow the disc, so a picture and a page look alike.
  const double unit = map.radius / 400;
  setColour(cr, kPaper);
  cairo_paint(cr);
  addCircle(cr, map.centre, map.radius);
  setColour(cr, kSea);
  cairo_fill(cr);
  drawLand(cr, map, unit);
  drawNight(cr, map, unit);
  drawGrid(cr, map, unit);
  drawPaths(cr, map, unit);
  drawSun(cr, map, unit);
  drawDots(cr, map);
  drawTargetDot(cr, map, unit);
  setColour(cr, kInk);
  cairo_set_font_options(cr, fonts.options());
  for (const MapText& text : map.texts)
    drawText(cr, text, fonts);
  for (const MapText& label : map.labels)
    drawText(cr, label, fonts);
  drawHome(cr, map, unit);
}

Surface surfaceFor(const MapLayout& map, MapFormat format, Sink& sink) {
  const double width = map.canvas.width;
  const double height = map.canvas.height;
  switch (format) {
    case MapFormat::Svg:
      return Surface(cairo_svg_surface_create_for_stream(writeToFile, &sink, width, height));
    case MapFormat::Png:
      return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                                static_cast<int>(height)));
    case MapFormat::Pdf:
      break;
  }
  Surface pdf(cairo_pdf_surface_create_for_stream(writeToFile, &sink, width, height));
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, map.documentTitle.c_str());
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "beam-headings");
  return pdf;
}

}  // namespace

std::optional<double> CairoMapDrawer::glyphAdvance() {
  if (!looked_) {
    fonts_ = MapFonts::find();
    looked_ = true;
  }
  return fonts_ ? std::optional<double>(fonts_->advance()) : std::nullopt;
}

bool CairoMapDrawer::draw(const MapLayout& map, MapFormat format, std::FILE* out) {
  if (!glyphAdvance()) return false;
  Sink sink{out};
  Surface surface = surfaceFor(map, format, sink);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  {
    Context cr(cairo_create(surface.get()));
    drawMap(cr.get(), map, *fonts_);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
  }
  if (format == MapFormat::Png) {
    // libpng with light compression rather than cairo's PNG writer, whose strong
    // compression took longer than all the drawing.
    cairo_surface_flush(surface.get());
    return writeRgbPng(cairo_image_surface_get_data(surface.get()),
                       cairo_image_surface_get_width(surface.get()),
                       cairo_image_surface_get_height(surface.get()),
                       cairo_image_surface_get_stride(surface.get()), out);
  }
  cairo_surface_finish(surface.get());
  return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace beam
