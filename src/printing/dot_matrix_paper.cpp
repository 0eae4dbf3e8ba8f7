#include "printing/dot_matrix_paper.h"

#include <algorithm>
#include <utility>

namespace beam {

DotMatrixPaper::DotMatrixPaper(int linesPerSheet) : linesPerSheet_(std::max(1, linesPerSheet)) {}

void DotMatrixPaper::move(PrinterMotion motion) {
  switch (motion) {
    case PrinterMotion::CarriageReturn:
      column_ = 0;
      return;
    case PrinterMotion::LineFeed:
      lineFeed();
      return;
    case PrinterMotion::FormFeed:
      doubleWidth_ = false;
      endSheet();
      column_ = 0;
      return;
    case PrinterMotion::DoubleWidth:
      doubleWidth_ = true;
      return;
    case PrinterMotion::NormalWidth:
      doubleWidth_ = false;
      return;
  }
}

void DotMatrixPaper::print(std::uint8_t character) {
  int width = doubleWidth_ ? 2 : 1;
  if (column_ + width > kColumns) {  // the line is full: the printer ends it by itself
    column_ = 0;
    lineFeed();
    width = 1;
  }
  if (character != ' ') {
    // Lines fed past the bottom of a sheet carry on on the next one.
    while (line_ >= linesPerSheet_) {
      const int below = line_ - linesPerSheet_;
      endSheet();
      line_ = below;
    }
    beginSheet();
    pages_.back().glyphs.push_back({line_, column_, character, doubleWidth_});
  }
  column_ += width;
}

std::vector<PrintedPage> DotMatrixPaper::finish() && {
  return std::move(pages_);
}

// Double width lasts for the rest of the line only.
void DotMatrixPaper::lineFeed() {
  doubleWidth_ = false;
  ++line_;
}

// The sheet is out; the next one begins only when something is printed on it, so that a
// report ending with a form feed leaves no empty sheet behind.
void DotMatrixPaper::endSheet() {
  if (sheetEnded_) pages_.emplace_back();  // a sheet with nothing on it, between two ends
  sheetEnded_ = true;
  line_ = 0;
}

void DotMatrixPaper::beginSheet() {
  if (!sheetEnded_) return;
  pages_.emplace_back();
  sheetEnded_ = false;
}

}  // namespace beam
