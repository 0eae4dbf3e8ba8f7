#include "map/map_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "listing/listed_records.h"
#include "listing/position_line.h"
#include "map/azimuthal_projection.h"
#include "map/label_placement.h"
#include "map/night_side.h"
#include "map/text_line_channel.h"
#include "pathcalc/hemisphere.h"
#include "pathcalc/reference_chain.h"

namespace beam {
namespace {

constexpr double kNauticalMilesToAntipode = 10800;

// Proportions, of the canvas width or of the disc's radius, chosen to read on an A4
// sheet and on a 2000-pixel picture alike.
constexpr double kMargin = 0.05;          // of the width
constexpr double kTitleSize = 0.034;      // of the width
constexpr double kHeaderSize = 0.017;     // of the width
constexpr double kCornerSize = 0.013;     // of the width
constexpr double kScaleRoom = 1.09;       // the disc and its heading scale, in radii
constexpr double kMinorTick = 0.018;      // of the radius
constexpr double kMajorTick = 0.034;      // of the radius
constexpr double kHeadingSize = 0.032;    // of the radius
constexpr double kRingLabelSize = 0.022;  // of the radius
constexpr double kLabelSize = 0.022;      // of the radius
constexpr double kDotRadius = 0.0065;     // of the radius
constexpr double kStateDotRadius = 0.004;
constexpr double kTargetDotRadius = 0.011;  // of the radius
constexpr double kTargetLabelSize = 0.028;  // of the radius
constexpr double kMomentSize = 0.014;       // of the width
// A coastline segment longer than this on the disc (in radii) is cut in two, so that
// coasts near the antipode, which the projection stretches round the rim, stay curves.
constexpr double kLongestSegment = 0.01;
constexpr int kMostHalvings = 12;
// The height of a capital in the font, of its size, and the box a label takes.
constexpr double kCapitalHeight = 0.73;
constexpr double kLabelBoxHeight = 0.84;

class Placer {
 public:
  Placer(const AzimuthalProjection& projection, CanvasPoint centre, double radius)
      : projection_(projection), centre_(centre), radius_(radius) {}

  CanvasPoint toCanvas(DiscPoint p) const {
    return {centre_.x + p.x * radius_, centre_.y - p.y * radius_};
  }
  CanvasPoint at(double headingDegrees, double radii) const {
    const double angle = headingDegrees * std::numbers::pi / 180.0;
    return {centre_.x + radius_ * radii * std::sin(angle),
            centre_.y - radius_ * radii * std::cos(angle)};
  }

  // The ring on the disc, its long segments cut until each is short; with its signed
  // area (positive counter-clockwise as seen on the map, north up).
  std::vector<CanvasPoint> ring(const std::vector<GeoPoint>& points, double& area) const {
    std::vector<DiscPoint> disc;
    disc.reserve(points.size() * 2);
    disc.push_back(projection_.project(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) {
      addSegment(points[i - 1], points[i], disc.back(), projection_.project(points[i]), 0, disc);
    }
    area = 0;
    std::vector<CanvasPoint> canvas;
    canvas.reserve(disc.size());
    for (std::size_t i = 0; i < disc.size(); ++i) {
      const DiscPoint& a = disc[i];
      const DiscPoint& b = disc[(i + 1) % disc.size()];
      area += a.x * b.y - b.x * a.y;
      canvas.push_back(toCanvas(a));
    }
    area /= 2;
    return canvas;
  }

 private:
  // Adds the segment's end (and the points between that it needs) to `out`.
  void addSegment(GeoPoint a, GeoPoint b, DiscPoint pa, DiscPoint pb, int depth,
                  std::vector<DiscPoint>& out) const {
    if (depth < kMostHalvings && std::hypot(pa.x - pb.x, pa.y - pb.y) > kLongestSegment) {
      double difference = b.longitude - a.longitude;
      // Across the date line the short way round, not back across the map.
      if (difference > 180) difference -= 360;
      if (difference < -180) difference += 360;
      const GeoPoint middle{(a.latitude + b.latitude) / 2, a.longitude + difference / 2};
      const DiscPoint pm = projection_.project(middle);
      addSegment(a, middle, pa, pm, depth + 1, out);
      addSegment(middle, b, pm, pb, depth + 1, out);
      return;
    }
    out.push_back(pb);
  }

  const AzimuthalProjection& projection_;
  CanvasPoint centre_;
  double radius_;
};

MapText text(std::string value, CanvasPoint at, double size,
             MapText::Anchor anchor = MapText::Anchor::Start, bool bold = false) {
  return {std::move(value), at, size, anchor, bold, false, -1};
}

// The position line as the listing's header writes it. A place name too long for the
// rest of the line is cut between whole characters, as the text listing cuts it, rather
// than put on a line of its own.
std::string positionLine(const HomeLocation& home) {
  HomeLocation shown = home;
  shown.placeName.clear();
  TextLineChannel measure;
  writePositionLine(measure, shown);
  const std::size_t room =
      static_cast<std::size_t>(std::max(PrintChannel::kLineWidth - 1 - measure.lastWidth(), 0));
  std::size_t end = std::min(home.placeName.size(), room);
  // Back over the continuation bytes of a UTF-8 character the cut would split.
  if (end < home.placeName.size()) {
    while (end > 0 && (static_cast<unsigned char>(home.placeName[end]) & 0xC0) == 0x80)
      --end;
  }
  shown.placeName = home.placeName.substr(0, end);
  TextLineChannel channel;
  writePositionLine(channel, shown);
  return channel.lines().empty() ? std::string() : channel.lines().front();
}

// The antipode in the position line's words: the same latitude in the other hemisphere,
// the longitude's supplement in the other.
std::string antipodeLine(const HomeLocation& home) {
  TextLineChannel channel;
  const float homeMinutes = home.longitudeDegrees * 60 + home.longitudeMinutes;
  const float minutes = 180 * 60 - homeMinutes;
  channel.printText("ANTIPODE  ");
  channel.printNumber(home.latitudeDegrees);
  channel.printText("DEG ");
  channel.printNumber(home.latitudeMinutes);
  channel.printText("MIN ");
  channel.printText(isSouth(home.latitudeHemisphere) ? "N" : "S");
  channel.printText("  ");
  channel.printNumber(std::floor(minutes / 60));
  channel.printText("DEG ");
  channel.printNumber(minutes - 60 * std::floor(minutes / 60));
  channel.printText(" MIN ");
  channel.printText(isEast(home.longitudeHemisphere) ? "W" : "E");
  channel.endLine();
  return channel.lines().front();
}

// The size at which the text fits the width, at most `size`.
double fitted(std::string_view value, double size, double width, double advance) {
  const double needed = static_cast<double>(value.size()) * advance * size;
  return needed > width ? width / (static_cast<double>(value.size()) * advance) : size;
}

void addHeadingScale(const Placer& placer, double radius, MapLayout& map) {
  for (int heading = 0; heading < 360; heading += 10) {
    const bool major = heading % 30 == 0;
    map.ticks.push_back(
        {placer.at(heading, 1.0), placer.at(heading, 1.0 + (major ? kMajorTick : kMinorTick))});
    if (!major) continue;
    map.spokes.push_back({placer.at(heading, 0.0), placer.at(heading, 1.0)});
    const double size = kHeadingSize * radius;
    CanvasPoint at = placer.at(heading, 1.0 + kMajorTick + 0.012 + 0.55 * kHeadingSize);
    at.y += size * kCapitalHeight / 2;
    map.texts.push_back(text(std::to_string(heading), at, size, MapText::Anchor::Middle, true));
  }
}

// The rings and their labels, just east of the line due north; the labels' boxes are
// kept clear of the places' labels.
void addDistanceRings(const MapRequest& request, double radius, const MapCanvas& canvas,
                      MapLayout& map, std::vector<Box>& obstacles) {
  const double whole = antipodeDistance(request.units);
  const double step = ringStep(request.units);
  const double size = kRingLabelSize * radius;
  for (double distance = step; distance < whole - step * 0.25; distance += step) {
    const double r = radius * distance / whole;
    map.distanceRings.push_back(r);
    std::string label = std::to_string(static_cast<int>(distance)) + " ";
    label += unitRow(request.units).ring;
    const CanvasPoint at{map.centre.x + size * 0.4, map.centre.y - r - size * 0.3};
    obstacles.push_back({at.x, at.y - size * kLabelBoxHeight,
                         at.x + static_cast<double>(label.size()) * canvas.glyphAdvance * size,
                         at.y + size * 0.1});
    MapText ringLabel = text(std::move(label), at, size);
    ringLabel.backed = true;
    map.texts.push_back(std::move(ringLabel));
  }
}

// The night side at the grey line's moment, projected like the land.
void addNightSide(const GreyLine& greyLine, const AzimuthalProjection& projection,
                  const Placer& placer, MapLayout& map) {
  const NightSide side = nightSide(projection.home(), greyLine.subsolar);
  NightShape night;
  night.terminator.reserve(side.terminator.size());
  for (const DiscPoint& p : side.terminator)
    night.terminator.push_back(placer.toCanvas(p));
  night.aroundAntipode = side.aroundAntipode;
  night.sun = placer.toCanvas(projection.project(greyLine.subsolar));
  map.night = std::move(night);
}

Box boxAround(CanvasPoint p, double half) {
  return {p.x - half, p.y - half, p.x + half, p.y + half};
}

// A heading and a distance as the target's path labels give them.
std::string pathLabel(std::string_view path, float heading, float distance, DistanceUnit units) {
  std::string label(path);
  label += " " + std::to_string(static_cast<int>(heading)) + " DEG  ";
  label += std::to_string(static_cast<int>(distance)) + " ";
  label += unitRow(units).ring;
  return label;
}

// The target's paths and dot, its name beside the dot and each path's heading and
// distance beside its line; the lines and these labels are kept clear of the places'
// labels placed after them.
void addTarget(const MapRequest& request, const PathResult& path,
               const AzimuthalProjection& projection, const Placer& placer, double radius,
               double advance, std::vector<Box>& dots, std::vector<Box>& keptClear,
               MapLayout& map) {
  const MapTarget& target = *request.target;
  // The lines go where the projection puts the target, as the places' dots do; their
  // labels give the figures of the path chain (`path`), as the listing and --to print them.
  const float shortDistance = shortPathDistance(path, request.units);
  const GeoPoint place = geoPointOf(target.place);
  TargetPaths paths;
  paths.shortPath = {map.centre, placer.toCanvas(projection.project(place))};
  paths.longPath = {map.centre, placer.at(projection.bearingTo(place).headingDegrees + 180, 1.0)};
  paths.dot = {paths.shortPath.to, kTargetDotRadius * radius, false, -1};
  const double size = kTargetLabelSize * radius;
  const double lineHalf = size * 0.2;
  auto along = [](const MapLine& line, double f) {
    return CanvasPoint{line.from.x + f * (line.to.x - line.from.x),
                       line.from.y + f * (line.to.y - line.from.y)};
  };
  std::vector<Box> lines;
  for (const MapLine& line : {paths.shortPath, paths.longPath}) {
    const double length = std::hypot(line.to.x - line.from.x, line.to.y - line.from.y);
    const int steps = std::max(1, static_cast<int>(length / lineHalf));
    for (int i = 0; i <= steps; ++i) {
      const double f = static_cast<double>(i) / steps;
      lines.push_back(boxAround(along(line, f), lineHalf));
    }
  }
  keptClear.insert(keptClear.end(), lines.begin(), lines.end());
  const LabelArea area{map.centre.x, map.centre.y, radius};
  auto requestFor = [&](CanvasPoint at, double dotRadius, const std::string& text) {
    return LabelRequest{at.x, at.y, dotRadius, static_cast<double>(text.size()) * advance * size,
                        size * kLabelBoxHeight};
  };
  auto addLabel = [&](const std::string& label, const Box& box) {
    const double baseline = box.bottom - size * (kLabelBoxHeight - kCapitalHeight) / 2;
    MapText placed = text(label, {box.left, baseline}, size, MapText::Anchor::Start, true);
    placed.backed = true;
    map.texts.push_back(std::move(placed));
    keptClear.push_back(box);
  };

  // The name first, beside its dot as a place's prefix is; among crowded dots, where it
  // overlaps none (its dot, larger and red, says whose it is).
  const LabelRequest name = requestFor(paths.dot.at, paths.dot.radius, target.name);
  std::optional<Box> nameBox = placeLabels({&name, 1}, dots, area, keptClear).front();
  if (!nameBox) {
    std::vector<Box> clear = keptClear;
    clear.insert(clear.end(), dots.begin(), dots.end());
    nameBox = placeLabels({&name, 1}, {}, area, clear).front();
  }
  if (nameBox) addLabel(target.name, *nameBox);
  // The paths' labels, each by a point of its line (which owns no dot, so any dot may be
  // near it), the first of those points where it finds room.
  // Out from the middle of each line, in twentieths.
  std::vector<double> fractions;
  for (int step = 0; step <= 14; ++step)
    fractions.push_back(0.55 + (step % 2 == 0 ? 1 : -1) * 0.05 * ((step + 1) / 2));
  // The heading and distance where there is room for them, else the heading alone; the
  // header gives both in full.
  const struct {
    const MapLine& line;
    std::string text;
    std::string heading;
  } pathLabels[] = {
      {paths.shortPath, pathLabel("SP", path.shortPathDegrees, shortDistance, request.units),
       "SP " + std::to_string(static_cast<int>(path.shortPathDegrees)) + " DEG"},
      {paths.longPath,
       pathLabel("LP", path.longPathDegrees, longPathDistance(path, request.units), request.units),
       "LP " + std::to_string(static_cast<int>(path.longPathDegrees)) + " DEG"},
  };
  std::vector<Box> clear = keptClear;
  clear.insert(clear.end(), dots.begin(), dots.end());
  auto placeBeside = [&](const MapLine& line, const std::string& label) {
    for (double f : fractions) {
      const LabelRequest request = requestFor(along(line, f), size * 0.6, label);
      if (const auto box = placeLabels({&request, 1}, {}, area, clear).front()) {
        addLabel(label, *box);
        clear.push_back(*box);
        return true;
      }
    }
    return false;
  };
  for (const auto& label : pathLabels) {
    if (!placeBeside(label.line, label.text)) placeBeside(label.line, label.heading);
  }
  dots.push_back(boxAround(paths.dot.at, paths.dot.radius));
  map.target = std::move(paths);
}

}  // namespace

double antipodeDistance(DistanceUnit units) {
  return kNauticalMilesToAntipode * unitRow(units).perNauticalMile;
}

double ringStep(DistanceUnit units) {
  return unitRow(units).ringStep;
}

MapLayout layoutMap(const MapRequest& request, const MapCanvas& canvas,
                    const std::vector<LandPolygon>& land) {
  MapLayout map;
  map.canvas = canvas;
  const double width = canvas.width;
  const double margin = kMargin * width;
  const double advance = canvas.glyphAdvance;

  // The header: the title, then the home as the listing's position line gives it.
  std::string title = "BEAM HEADINGS FOR";
  if (!request.settings.callSign.empty()) title += " " + request.settings.callSign;
  map.documentTitle = title;
  const double titleSize = fitted(title, kTitleSize * width, width - 2 * margin, advance);
  double y = margin + titleSize * kCapitalHeight;
  map.texts.push_back(text(title, {width / 2, y}, titleSize, MapText::Anchor::Middle, true));
  const std::string position = positionLine(request.home);
  const double headerSize = fitted(position, kHeaderSize * width, width - 2 * margin, advance);
  y += headerSize * 2.2;
  map.texts.push_back(text(position, {width / 2, y}, headerSize, MapText::Anchor::Middle));
  // The path chain's figures for the target, for the header and the paths' labels alike.
  std::optional<PathResult> targetPath;
  if (request.target) {
    const PathResult& path = targetPath.emplace(computePath(request.home, request.target->place));
    const std::string paths = request.target->name + "   " +
                              pathLabel("SHORT PATH", path.shortPathDegrees,
                                        shortPathDistance(path, request.units), request.units) +
                              "   " +
                              pathLabel("LONG PATH", path.longPathDegrees,
                                        longPathDistance(path, request.units), request.units);
    const double size = fitted(paths, kMomentSize * width, width - 2 * margin, advance);
    y += size * 1.9;
    map.texts.push_back(text(paths, {width / 2, y}, size, MapText::Anchor::Middle));
  }
  if (request.greyLine) {
    const std::string moment = "GREY LINE AT " + request.greyLine->moment;
    const double size = fitted(moment, kMomentSize * width, width - 2 * margin, advance);
    y += size * 1.9;
    map.texts.push_back(text(moment, {width / 2, y}, size, MapText::Anchor::Middle));
  }
  const double top = y + headerSize;

  // The disc and its scale in the room left, a corner line below it.
  const double cornerSize = kCornerSize * width;
  const double bottom = canvas.height - margin - cornerSize * 1.5;
  const double radius = std::min(width - 2 * margin, bottom - top) / 2 / kScaleRoom;
  map.radius = radius;
  map.centre = {width / 2, top + (bottom - top) / 2};
  const AzimuthalProjection projection(geoPointOf(request.home));
  const Placer placer(projection, map.centre, radius);

  for (const LandPolygon& polygon : land) {
    LandShape shape;
    for (std::size_t i = 0; i < polygon.rings.size(); ++i) {
      double area = 0;
      shape.rings.push_back(placer.ring(polygon.rings[i], area));
      // The outline runs clockwise round its land on the sphere; drawn from the far
      // side, round the antipode, it turns counter-clockwise on the map.
      if (i == 0) shape.aroundAntipode = area > 0;
    }
    map.land.push_back(std::move(shape));
  }

  if (request.greyLine) addNightSide(*request.greyLine, projection, placer, map);

  addHeadingScale(placer, radius, map);
  std::vector<Box> obstacles;
  addDistanceRings(request, radius, canvas, map, obstacles);
  const double home = kDotRadius * radius * 1.5;
  obstacles.push_back(
      {map.centre.x - home, map.centre.y - home, map.centre.x + home, map.centre.y + home});

  // The places the listing lists, as dots; the international list's prefixes as labels.
  std::vector<LabelRequest> requests;
  std::vector<std::string> prefixes;
  std::vector<int> labelledDots;
  const double labelSize = kLabelSize * radius;
  EachListedRecord dots([&](const ListedRecord& listed) {
    const LocationRecord& record = listed.record;
    const bool unitedStates = listed.form == ListingLayout::ListForm::UnitedStates;
    const CanvasPoint at = placer.toCanvas(projection.project(geoPointOf(record)));
    const double r = (unitedStates ? kStateDotRadius : kDotRadius) * radius;
    map.dots.push_back({at, r, unitedStates, listed.index});
    obstacles.push_back({at.x - r, at.y - r, at.x + r, at.y + r});
    if (!unitedStates) {
      requests.push_back({at.x, at.y, r,
                          static_cast<double>(record.prefix.size()) * advance * labelSize,
                          labelSize * kLabelBoxHeight});
      prefixes.push_back(record.prefix);
      labelledDots.push_back(static_cast<int>(map.dots.size()) - 1);
    }
  });
  forEachListedRecord(request.settings, dots);
  std::vector<Box> keptClear;
  if (request.target) {
    addTarget(request, *targetPath, projection, placer, radius, advance, obstacles, keptClear, map);
  }
  const std::vector<std::optional<Box>> boxes =
      placeLabels(requests, obstacles, {map.centre.x, map.centre.y, radius}, keptClear);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]) {
      ++map.labelsLeftOut;
      continue;
    }
    const double baseline = boxes[i]->bottom - labelSize * (kLabelBoxHeight - kCapitalHeight) / 2;
    map.labels.push_back(text(prefixes[i], {boxes[i]->left, baseline}, labelSize));
    map.labels.back().dot = labelledDots[i];
  }

  // The corners: where the rim is, and what the rings measure and the coasts come from.
  const double cornerY = canvas.height - margin;
  map.texts.push_back(text(antipodeLine(request.home), {margin, cornerY}, cornerSize));
  std::string legend = "RINGS EVERY " + std::to_string(static_cast<int>(ringStep(request.units)));
  legend += " ";
  legend += unitRow(request.units).ring;
  map.texts.push_back(text(legend, {width - margin, cornerY}, cornerSize, MapText::Anchor::End));
  return map;
}

}  // namespace beam
