#include "platform/cairo/page_renderer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "console/cp437.h"

namespace beam {
namespace {

// The printer's grid, in points: 80 columns across the page between narrow margins (on
// Letter exactly the printer's ten characters to the inch), six lines to the inch as on
// continuous paper, so a full page of the report (60 lines) fits on either size.
constexpr int kColumns = 80;
constexpr double kSideMargin = 18;
constexpr double kTopMargin = 36;
constexpr double kBottomMargin = 36;
constexpr double kLinePitch = 12;
constexpr double kBaselineDrop = 9;  // from the top of a line to its baseline
// A glyph fills its column; its height is cut down a little to the proportions of pica
// print, which leaves light between the lines.
constexpr double kGlyphHeightToWidth = 0.88;

struct Paper {
  double width;
  double height;
};

Paper paperOf(PaperSize size) {
  switch (size) {
    case PaperSize::A4:
      return {595.2756, 841.8898};  // 210 x 297 mm
    case PaperSize::Letter:
      break;
  }
  return {612, 792};  // 8.5 x 11 in
}

template <auto release>
struct Release {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};
using Pattern = std::unique_ptr<FcPattern, Release<FcPatternDestroy>>;
using FontFace = std::unique_ptr<cairo_font_face_t, Release<cairo_font_face_destroy>>;
using FontOptions = std::unique_ptr<cairo_font_options_t, Release<cairo_font_options_destroy>>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, Release<cairo_scaled_font_destroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Release<cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Release<cairo_destroy>>;

// DejaVu Sans Mono, or whatever monospaced font fontconfig offers in its place; a
// proportional font would not keep the report's columns, so none at all is better.
FontFace findMonospacedFont() {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:spacing=mono")));
  if (!wanted) return nullptr;
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  int spacing = FC_PROPORTIONAL;
  if (!found || FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing < FC_DUAL) {
    return nullptr;
  }
  FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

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
  std::array<unsigned long, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    std::string text = cp437ToUtf8(std::string(1, static_cast<char>(code)));
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &found, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
      glyphs[code] = found[0].index;
    }
    cairo_glyph_free(found);
  }
  return glyphs;
}

struct Fonts {
  cairo_scaled_font_t* normal;
  cairo_scaled_font_t* doubleWidth;
  const std::array<unsigned long, 256>& glyphs;
};

struct Grid {
  double columnWidth;
  int linesPerPage;
};

// The printer's head and paper. Bytes move the head as the printer would; the glyphs of
// a page are collected and drawn when the page is complete.
class DotMatrixPrinter {
 public:
  DotMatrixPrinter(cairo_t* context, const Fonts& fonts, const Grid& grid)
      : context_(context), fonts_(fonts), grid_(grid) {}

  void take(unsigned char byte) {
    if (escape_) {
      escape_ = false;
      if (byte == kShiftOut || byte == kShiftOut + 128) {
        doubleWidth_ = true;
        return;
      }
      // An escape the printer does not know does nothing; the byte after it counts.
    }
    switch (byte) {
      case kCarriageReturn:
        column_ = 0;
        return;
      case kLineFeed:
        lineFeed();
        return;
      case kFormFeed:
      case kFormFeed + 128:
        formFeed();
        return;
      case kShiftOut:
        doubleWidth_ = true;
        return;
      case kShiftIn:
      case kShiftIn + 128:
        doubleWidth_ = false;
        return;
      case kEscape:
      case kEscape + 128:
        escape_ = true;
        return;
      default:
        break;
    }
    if (byte >= 32) print(byte);  // other control codes are ignored, as the printer does
  }

  // The end of the report: the page in the printer comes out; none is started after it.
  void finish() { showPage(); }

 private:
  static constexpr unsigned char kLineFeed = 10;
  static constexpr unsigned char kFormFeed = 12;
  static constexpr unsigned char kCarriageReturn = 13;
  static constexpr unsigned char kShiftOut = 14;
  static constexpr unsigned char kShiftIn = 15;
  static constexpr unsigned char kEscape = 27;

  void print(unsigned char byte) {
    int width = doubleWidth_ ? 2 : 1;
    if (column_ + width > kColumns) {  // the line is full: the printer ends it by itself
      column_ = 0;
      lineFeed();
      width = 1;
    }
    if (byte != ' ') {
      // Lines fed past the bottom of a sheet carry on on the next one.
      while (line_ >= grid_.linesPerPage) {
        const int below = line_ - grid_.linesPerPage;
        endPage();
        line_ = below;
      }
      beginPage();
      cairo_glyph_t glyph{fonts_.glyphs[byte], kSideMargin + column_ * grid_.columnWidth,
                          kTopMargin + line_ * kLinePitch + kBaselineDrop};
      (doubleWidth_ ? doubleWidthGlyphs_ : normalGlyphs_).push_back(glyph);
    }
    column_ += width;
  }

  // Double width lasts for the rest of the line only.
  void lineFeed() {
    doubleWidth_ = false;
    ++line_;
  }

  void formFeed() {
    doubleWidth_ = false;
    endPage();
    column_ = 0;
  }

  // The page is out; the next one begins only when something is printed on it, so that a
  // report ending with a form feed leaves no empty page behind.
  void endPage() {
    if (pageEnded_) showPage();  // a page with nothing on it, between two page ends
    pageEnded_ = true;
    line_ = 0;
  }

  void beginPage() {
    if (!pageEnded_) return;
    showPage();
    pageEnded_ = false;
  }

  void showPage() {
    draw(fonts_.normal, normalGlyphs_);
    draw(fonts_.doubleWidth, doubleWidthGlyphs_);
    cairo_show_page(context_);
  }

  void draw(cairo_scaled_font_t* font, std::vector<cairo_glyph_t>& glyphs) {
    if (glyphs.empty()) return;
    cairo_set_scaled_font(context_, font);
    cairo_show_glyphs(context_, glyphs.data(), static_cast<int>(glyphs.size()));
    glyphs.clear();
  }

  cairo_t* context_;
  const Fonts& fonts_;
  const Grid& grid_;
  int line_ = 0;
  int column_ = 0;
  bool doubleWidth_ = false;
  bool escape_ = false;
  bool pageEnded_ = false;
  std::vector<cairo_glyph_t> normalGlyphs_;
  std::vector<cairo_glyph_t> doubleWidthGlyphs_;
};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> renderReportPages(std::string_view report, PaperSize paperSize) {
  FontFace face = findMonospacedFont();
  if (!face) return std::nullopt;

  FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  ScaledFont unit = scaledFont(face.get(), 1, 1, options.get());
  if (!unit) return std::nullopt;
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(unit.get(), "M", &extents);
  if (!(extents.x_advance > 0)) return std::nullopt;

  const Paper paper = paperOf(paperSize);
  const Grid grid{(paper.width - 2 * kSideMargin) / kColumns,
                  static_cast<int>((paper.height - kTopMargin - kBottomMargin) / kLinePitch)};
  const double width = grid.columnWidth / extents.x_advance;  // one glyph to a column
  const double height = kGlyphHeightToWidth * width;
  ScaledFont normal = scaledFont(face.get(), width, height, options.get());
  ScaledFont doubleWidth = scaledFont(face.get(), 2 * width, height, options.get());
  if (!normal || !doubleWidth) return std::nullopt;
  const std::array<unsigned long, 256> glyphs = glyphsOfCodePage(normal.get());

  std::string pdf;
  Surface surface(
      cairo_pdf_surface_create_for_stream(appendToString, &pdf, paper.width, paper.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "beam-headings");
  Context context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), 0, 0, 0);

  const Fonts fonts{normal.get(), doubleWidth.get(), glyphs};
  DotMatrixPrinter printer(context.get(), fonts, grid);
  for (char byte : report)
    printer.take(static_cast<unsigned char>(byte));
  printer.finish();

  const cairo_status_t drawn = cairo_status(context.get());
  context.reset();
  cairo_surface_finish(surface.get());
  const cairo_status_t written = cairo_surface_status(surface.get());
  surface.reset();
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return pdf;
}

}  // namespace beam
