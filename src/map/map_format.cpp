/*
 * Maps a file name to a format by its last extension alone, so "map.v2.PNG" is a PNG and a bare
 * ".pdf", which has no extension, matches nothing.
 */
#include "map/map_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace beam {

std::optional<MapFormat> mapFormatFor(std::string_view file) {
  if (file == "-") return MapFormat::Pdf;
  std::string extension = std::filesystem::path(file).extension().string();
  // Taken as unsigned char because tolower is undefined for negative characters.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".pdf") return MapFormat::Pdf;
  if (extension == ".svg") return MapFormat::Svg;
  if (extension == ".png") return MapFormat::Png;
  return std::nullopt;
}

}  // namespace beam
