#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace beam {

// The sheets a page can be printed on, and how the printer's grid is laid on one. A leaf
// of its own, with nothing of the printer's channel, so that the map names it too.

// A sheet, upright, in points (1/72 inch).
struct Paper {
  double width = 0;
  double height = 0;

  friend bool operator==(const Paper&, const Paper&) = default;
};

// The sheets known by name: the word the map's --paper takes, the self-describing name
// a print spooler gives it (PWG 5101.1), and its older name (as in a PPD).
struct NamedPaper {
  std::string_view word;
  std::string_view spoolerName;
  std::string_view olderName;
  Paper paper;
};

inline constexpr Paper kLetterPaper{612, 792};          // 8.5 x 11 in
inline constexpr Paper kLegalPaper{612, 1008};          // 8.5 x 14 in
inline constexpr Paper kA4Paper{595.2756, 841.8898};    // 210 x 297 mm
inline constexpr Paper kA5Paper{419.52756, 595.27559};  // 148 x 210 mm

inline constexpr NamedPaper kNamedPapers[] = {
    {"a4", "iso_a4_210x297mm", "A4", kA4Paper},
    {"a5", "iso_a5_148x210mm", "A5", kA5Paper},
    {"legal", "na_legal_8.5x14in", "Legal", kLegalPaper},
    {"letter", "na_letter_8.5x11in", "Letter", kLetterPaper},
};

// Where no one says which sheet: the report's and the map's own choice.
inline constexpr Paper kReportPaper = kLetterPaper;
inline constexpr Paper kMapPaper = kA4Paper;

// Sizes from a print spooler come in hundredths of a millimetre.
constexpr Paper paperOfHundredthsOfMm(int width, int height) {
  return {width * 72.0 / 2540.0, height * 72.0 / 2540.0};
}

constexpr bool equalInAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The sheet a name stands for, in any letter case; nothing for a name not in the table.
constexpr const NamedPaper* namedPaper(std::string_view name) {
  for (const NamedPaper& named : kNamedPapers) {
    if (equalInAnyCase(name, named.word) || equalInAnyCase(name, named.spoolerName) ||
        equalInAnyCase(name, named.olderName)) {
      return &named;
    }
  }
  return nullptr;
}

// The printer's grid on a sheet, in points: its columns across between narrow margins
// (on Letter exactly the printer's ten characters to the inch), six lines to the inch as
// on continuous paper, a little closer when the document's longest page would not fit
// the sheet so (a header that wrapped), never closer than nine to the inch: past that,
// lines go on the next sheet. The printed columns are centred across the sheet.
struct PageGrid {
  static constexpr double kSideMargin = 18;
  static constexpr double kTopMargin = 36;
  static constexpr double kBottomMargin = 36;
  static constexpr double kLinePitch = 12;
  static constexpr double kClosestLinePitch = 8;

  double left = 0;
  double top = kTopMargin;
  double columnWidth = 0;
  double linePitch = kLinePitch;
  int linesPerPage = 0;
};

// The grid of a printer of that many columns to the line, for a document whose longest
// page holds that many lines and whose widest line that many columns.
constexpr PageGrid pageGridFor(const Paper& paper, int printerColumns, int lines, int columns) {
  PageGrid grid;
  const double printableHeight = paper.height - PageGrid::kTopMargin - PageGrid::kBottomMargin;
  grid.columnWidth = (paper.width - 2 * PageGrid::kSideMargin) / printerColumns;
  grid.left = (paper.width - std::max(columns, 1) * grid.columnWidth) / 2;
  grid.linePitch = std::clamp(printableHeight / std::max(lines, 1), PageGrid::kClosestLinePitch,
                              PageGrid::kLinePitch);
  // A sliver over a whole line, which the division may lose, still counts as the line.
  grid.linesPerPage = static_cast<int>(printableHeight / grid.linePitch + 1e-9);
  return grid;
}

}  // namespace beam
