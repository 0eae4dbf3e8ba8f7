/*
 * Turns a printer report into a PDF held in a string. The report's bytes are first laid out as
 * pages of placed glyphs, whose longest page and widest line decide the grid on the paper. One
 * font face is then scaled twice, for normal and for doubled characters, and each sheet is drawn
 * at grid positions onto a cairo surface that streams into the string. The face lives in the font
 * holder, so a lookup has to succeed before anything can be drawn. A failed step gives no PDF
 * rather than part of one.
 */
#include "platform/cairo/page_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "console/cp437.h"
#include "platform/cairo/cairo_objects.h"
#include "platform/cairo/monospaced_font.h"
#include "printing/dot_matrix_paper.h"
#include "printing/printer_byte_reader.h"

namespace beam {
namespace {

constexpr double kBaselineDrop = 0.75;  // of a line, from its top to its baseline
// Lines of a sheet that never ends: the document's own pages, before any are cut to fit.
constexpr int kEndlessSheet = 1 << 20;
// A glyph fills its column; its height is cut down a little to the proportions of pica
// print, which leaves light between the lines.
constexpr double kGlyphHeightToWidth = 0.88;

using cairo::Context;
using cairo::FontOptions;
using cairo::ScaledFont;
using cairo::Surface;

// Width and height are scaled apart, so a glyph can be stretched sideways without growing taller.
// cairo reports failure through the object's status, which is turned into null here for callers to
// test.
ScaledFont scaledFont(cairo_font_face_t* face, double width, double height,
                      const cairo_font_options_t* options) {
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, width, height);
  cairo_matrix_t userToDevice;
  cairo_matrix_init_identity(&userToDevice);
  ScaledFont font(cairo_scaled_font_create(face, &size, &userToDevice, options));
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return font;
}

// The font's glyph for each byte, through the code page the screen shows.
std::array<unsigned long, 256> glyphsOfCodePage(cairo_scaled_font_t* font) {
  // Starts as all zeros, so a code the font cannot convert keeps glyph index 0.
  std::array<unsigned long, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    std::string text = cp437ToUtf8(std::string(1, static_cast<char>(code)));
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &found, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
      // Only the index is kept; the position comes from the grid when the page is drawn.
      glyphs[code] = found[0].index;
    }
    cairo_glyph_free(found);
  }
  return glyphs;
}

// The lines of the document's longest page and the columns of its widest line.
struct Extent {
  // Starting at 1 keeps the extent from being zero for a report without glyphs.
  int lines = 1;
  int columns = 1;
};

Extent extentOf(const std::vector<PrintedPage>& pages) {
  Extent extent;
  for (const PrintedPage& page : pages) {
    for (const PlacedGlyph& glyph : page.glyphs) {
      extent.lines = std::max(extent.lines, glyph.line + 1);
      // Columns count from 0 and a doubled glyph covers two: at column 10 it needs 12 columns, a
      // normal one 11.
      extent.columns = std::max(extent.columns, glyph.column + (glyph.doubleWidth ? 2 : 1));
    }
  }
  return extent;
}

void draw(cairo_t* context, cairo_scaled_font_t* font, const std::vector<cairo_glyph_t>& glyphs) {
  if (glyphs.empty()) return;
  cairo_set_scaled_font(context, font);
  cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
}

// Each sheet's glyphs on the printer's grid, the normal ones first, then the doubled.
void drawPages(cairo_t* context, const std::vector<PrintedPage>& pages, const PageGrid& grid,
               cairo_scaled_font_t* normal, cairo_scaled_font_t* doubleWidth,
               const std::array<unsigned long, 256>& glyphs) {
  std::vector<cairo_glyph_t> normalGlyphs;
  std::vector<cairo_glyph_t> doubleWidthGlyphs;
  for (const PrintedPage& page : pages) {
    normalGlyphs.clear();
    doubleWidthGlyphs.clear();
    for (const PlacedGlyph& placed : page.glyphs) {
      const cairo_glyph_t glyph{glyphs[placed.character],
                                grid.left + placed.column * grid.columnWidth,
                                grid.top + (placed.line + kBaselineDrop) * grid.linePitch};
      (placed.doubleWidth ? doubleWidthGlyphs : normalGlyphs).push_back(glyph);
    }
    draw(context, normal, normalGlyphs);
    draw(context, doubleWidth, doubleWidthGlyphs);
    // Runs for a page without glyphs too, so a blank sheet stays in the PDF.
    cairo_show_page(context);
  }
}

// cairo calls this from C code, which an exception must not cross; running out of memory becomes a
// write error that shows up in the surface's status.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::optional<std::string> drawnPages(cairo_font_face_t* face, const ReportBytes& report,
                                      const Paper& paper) {
  FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  // Measured at size 1, the advance is the ratio that later turns a column's width into a font
  // size.
  ScaledFont unit = scaledFont(face, 1, 1, options.get());
  if (!unit) return std::nullopt;
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(unit.get(), "M", &extents);
  if (!(extents.x_advance > 0)) return std::nullopt;

  std::vector<PrintedPage> pages = printedPages(report, kEndlessSheet);
  const Extent extent = extentOf(pages);
  const PageGrid grid = pageGridFor(paper, DotMatrixPaper::kColumns, extent.lines, extent.columns);
  // The first layout only measures. Pages are cut again only when the longest one exceeds what the
  // grid holds.
  if (extent.lines > grid.linesPerPage) pages = printedPages(report, grid.linesPerPage);
  // With an advance of 0.6 and columns 6 wide, the width is 10 and the height 8.8; the doubled
  // font is 20 wide and just as high.
  const double width = grid.columnWidth / extents.x_advance;  // one glyph to a column
  const double height = kGlyphHeightToWidth * width;
  ScaledFont normal = scaledFont(face, width, height, options.get());
  ScaledFont doubleWidth = scaledFont(face, 2 * width, height, options.get());
  if (!normal || !doubleWidth) return std::nullopt;
  // Both scaled fonts share one face, so these indexes serve the doubled font as well.
  const std::array<unsigned long, 256> glyphs = glyphsOfCodePage(normal.get());

  // Declared before the surface, which writes into it through a pointer, so that it outlives the
  // surface on every return.
  std::string pdf;
  Surface surface(
      cairo_pdf_surface_create_for_stream(appendToString, &pdf, paper.width, paper.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "beam-headings");
  Context context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), 0, 0, 0);

  drawPages(context.get(), pages, grid, normal.get(), doubleWidth.get(), glyphs);

  // Read before the context is released, since drawing errors are kept there.
  const cairo_status_t drawn = cairo_status(context.get());
  context.reset();
  // Finishing writes out the rest of the PDF, so the string is complete, and the write status
  // final, only after this.
  cairo_surface_finish(surface.get());
  const cairo_status_t written = cairo_surface_status(surface.get());
  surface.reset();
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return pdf;
}

}  // namespace

std::optional<std::string> renderReportPages(std::string_view report, const Paper& paper) {
  return renderReportPages(ReportBytes::asPrinterReadsThem(report), paper);
}

// Looks the font up on each call; a caller that holds a PageFont can do that once and draw many
// times.
std::optional<std::string> renderReportPages(const ReportBytes& report, const Paper& paper) {
  PageFont font;
  if (!font.find().empty()) return std::nullopt;
  return font.draw(report, paper);
}

struct PageFont::Face {
  cairo::FontFace face;
};

PageFont::PageFont() : face_(std::make_unique<Face>()) {}

// Defined here, where Face is complete, as the unique_ptr needs in order to delete it.
PageFont::~PageFont() = default;

std::string PageFont::find() {
  // Replaces the face found before, even when the new lookup finds none.
  face_->face = findMonospacedFont();
  return face_->face ? std::string() : std::string(kMonospacedFontMissing);
}

std::optional<std::string> PageFont::draw(const ReportBytes& report, const Paper& paper) const {
  if (!face_->face) return std::nullopt;
  return drawnPages(face_->face.get(), report, paper);
}

}  // namespace beam
