#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beam {

enum class PaperSize { Letter, A4 };

// The report's bytes as the dot-matrix printer they are written for would print them,
// drawn as PDF pages. std::nullopt when the pages cannot be drawn (no monospaced font,
// cairo error).
std::optional<std::string> renderReportPages(std::string_view report, PaperSize paper);

}  // namespace beam
