#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beam {

// The PDF document with the transparency group taken off each of its pages, everything
// else as it was; std::nullopt when it cannot be read or written.
//
// A page group makes filter chains that wrap each page in a form (the spooler's
// pdftopdf, then Ghostscript's ps2write) print the page as one picture, which loses its
// text. Pages drawn in opaque paint alone look the same without it.
std::optional<std::string> withoutPageGroups(std::string_view pdf);

}  // namespace beam
