#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printing/paper.h"
#include "printing/report_bytes.h"

namespace beam {

// The report's bytes as the dot-matrix printer they are written for would print them,
// drawn as PDF pages. std::nullopt when the pages cannot be drawn (no monospaced font,
// cairo error).
// The report as the port kept it: typed text is drawn as typed, whatever its codes.
std::optional<std::string> renderReportPages(const ReportBytes& report, const Paper& paper);
// Bytes read as the printer reads them.
std::optional<std::string> renderReportPages(std::string_view report, const Paper& paper);

// The monospaced font of a report's pages, looked up when the report begins and kept for
// its pages, which are drawn in a hand-over that may have only a moment.
class PageFont {
 public:
  PageFont();
  ~PageFont();
  PageFont(const PageFont&) = delete;
  PageFont& operator=(const PageFont&) = delete;

  // Looks the font up afresh: empty when pages can be drawn; else the one line that says
  // what is missing.
  std::string find();
  // The report drawn with the font found last; std::nullopt without one, as above.
  std::optional<std::string> draw(const ReportBytes& report, const Paper& paper) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace beam
