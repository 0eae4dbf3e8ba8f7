#pragma once

#include <optional>
#include <string_view>

namespace beam {

enum class MapFormat { Pdf, Svg, Png };

// The format a file name asks for by its extension, in any case; "-" is PDF.
std::optional<MapFormat> mapFormatFor(std::string_view file);

}  // namespace beam
