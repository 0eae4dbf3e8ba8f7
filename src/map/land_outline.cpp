/*
 * Reads the coastline text line by line into polygons, slicing views off its front without copying
 * it. One bad line discards all that was read, so a caller gets every polygon or none.
 */
#include "map/land_outline.h"

#include <charconv>

namespace beam {
namespace {

bool readNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill its whole field, so a carriage return at a line's end rejects the text.
  return error == std::errc() && stop == end;
}

// "lon,lat lon,lat ..." into points; false on anything else.
bool readRing(std::string_view line, std::vector<GeoPoint>& ring) {
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    const std::string_view item = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (item.empty()) continue;
    const std::size_t comma = item.find(',');
    GeoPoint point;
    // Longitude comes first in the text, but latitude comes first in GeoPoint.
    if (comma == std::string_view::npos || !readNumber(item.substr(0, comma), point.longitude) ||
        !readNumber(item.substr(comma + 1), point.latitude)) {
      return false;
    }
    ring.push_back(point);
  }
  return true;
}

}  // namespace

std::vector<LandPolygon> readLandPolygons(std::string_view text) {
  std::vector<LandPolygon> polygons;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line == "polygon") {
      polygons.emplace_back();
      continue;
    }
    std::vector<GeoPoint> ring;
    // A closed triangle repeats its first point, so four is the least; a ring before the first
    // "polygon" line has no owner.
    if (polygons.empty() || !readRing(line, ring) || ring.size() < 4) return {};
    polygons.back().rings.push_back(std::move(ring));
  }
  return polygons;
}

}  // namespace beam
