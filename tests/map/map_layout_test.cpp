// The laid-out map: every dot where its listing row says, labels that never overlap, the
// rings of each unit, the header in the listing's words, land round the antipode.
#include "map/map_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/catalogue_reader.h"
#include "map/azimuthal_projection.h"
#include "map/label_placement.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/reference_chain.h"
#include "support/listed_places.h"

namespace beam {
namespace {

// Read once, at the first call, and shared by every test after that.
const std::vector<LandPolygon>& land() {
  static const std::vector<LandPolygon> polygons = readLandPolygons(builtInLandData());
  return polygons;
}

// The call sign is the one the header test looks for. The units stay at their default unless a
// test sets them.
MapRequest requestFor(const HomeLocation& home, ListingScope scope = ListingScope::Both) {
  MapRequest request;
  request.home = home;
  request.settings.scope = scope;
  request.settings.callSign = "W1AW";
  return request;
}

// 0.6 is the width of a character as a share of the type size. The boxes that the tests work out
// for labels use the same 0.6 and would be wrong if this changed alone.
const MapCanvas kA4 = paperCanvas(kA4Paper, 0.6);

// A home on the meridian opposite a catalogue place, so that the place lies due north or
// south across the pole, where the heading turns over.
HomeLocation onAntipodalMeridianOf(const LocationRecord& place) {
  // Worked in minutes of longitude, 10800 to the half circle. A place at 139 degrees 45 minutes
  // east is at 8385, which leaves 2415, or 40 degrees 15 minutes, on the west side.
  const float minutes = 180 * 60 - (place.longitudeDegrees * 60 + place.longitudeMinutes);
  return {10,
          0,
          "N",
          std::floor(minutes / 60),
          minutes - 60 * std::floor(minutes / 60),
          place.longitudeHemisphere == "E" ? "W" : "E",
          "OPPOSITE"};
}

struct Home {
  const char* name;
  HomeLocation home;
};

// The homes seek out awkward spots: the poles, where all meridians meet, the southern hemisphere,
// and meridians opposite a place, where a small shift turns the heading from one side of north or
// south to the other.
std::vector<Home> homes() {
  return {{"FN31pr", {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"}},
          {"the built-in home", DEFAULT_HOME},
          {"the North Pole", {90, 0, "N", 0, 0, "E", "POLE"}},
          {"the South Pole", {90, 0, "S", 0, 0, "E", "POLE"}},
          {"Sydney", {33, 52, "S", 151, 12, "E", "SYDNEY"}},
          {"the antipodal meridian of the first place",
           onAntipodalMeridianOf(testing::listedPlaces().front())},
          {"the antipodal meridian of Tokyo", {35, 0, "N", 40, 15, "W", ""}}};
}

// The heading and the distance in miles of a dot, read off the canvas.
Bearing readDot(const MapLayout& map, const MapDot& dot, double& miles) {
  const double dx = dot.at.x - map.centre.x;
  // Canvas y grows downwards, so the difference is taken the other way round to make north
  // positive.
  const double dy = map.centre.y - dot.at.y;
  // The rim stands for the antipode, so a dot halfway out reads as half of about 12429 miles.
  miles = std::hypot(dx, dy) / map.radius * antipodeDistance(DistanceUnit::Miles);
  // With x given first the angle runs clockwise from north: a dot straight to the right gives 90,
  // and one straight to the left gives -90, which becomes 270 below.
  double heading = std::atan2(dx, dy) * 180 / std::numbers::pi;
  if (heading < 0) heading += 360;
  // The arc is left at 0 because the distance goes back through miles.
  return {heading, 0};
}

TEST(MapLayout, PutsEveryDotAtItsRowsHeadingAndDistance) {
  const CataloguePaths paths;
  // Kept by catalogue index, the same number a dot carries, so that dot.index finds both the row
  // and the place.
  std::vector<LocationRecord> records(LocationCatalogue::kRecords);
  CatalogueReader reader;
  reader.restart();
  for (int i = 0; i < LocationCatalogue::kRecords; ++i) {
    LocationRecord record = reader.readNext();
    // The index is asked for after the read, since it then belongs to the record just read.
    records[reader.index()] = record;
  }
  for (const Home& home : homes()) {
    CatalogueRows rows{};
    paths.computeRows(home.home, rows);
    const MapLayout map = layoutMap(requestFor(home.home), kA4, land());
    ASSERT_EQ(map.dots.size(), testing::listedPlaces().size()) << home.name;
    const AzimuthalProjection projection(geoPointOf(home.home));
    int headingsChecked = 0;
    for (const MapDot& dot : map.dots) {
      const PathResult& row = rows[dot.index];
      const LocationRecord& place = records[dot.index];
      double miles = 0;
      const double heading = readDot(map, dot, miles).headingDegrees;
      // One per cent of a short distance would be too strict, so up to 200 miles the allowance
      // stays at 2 miles. At 5000 miles it is 50.
      EXPECT_NEAR(miles, row.distanceMiles, std::max(2.0, row.distanceMiles * 0.01))
          << home.name << ": " << place.prefix << " " << place.area << " " << place.city;
      // Within a degree of the home or of its antipode a heading means little.
      const double arc = projection.bearingTo(geoPointOf(place)).arcDegrees;
      if (arc < 1 || arc > 179) continue;
      ++headingsChecked;
      // Headings of 359.8 and 0 differ by 359.8 at first, and taking the shorter way round makes
      // that 0.2.
      double off = std::fabs(heading - row.shortPathDegrees);
      off = std::min(off, 360 - off);
      // Half a degree covers the row's whole number, and the rest is a small slack.
      EXPECT_LE(off, 0.5 + 0.0094 + 1e-6)
          << home.name << ": " << place.prefix << " " << place.area << " " << place.city << " row "
          << row.shortPathDegrees << ", dot " << heading;
    }
    // Guards against a loop that passes because it skipped nearly everything.
    EXPECT_GT(headingsChecked, 700) << home.name;
  }
}

TEST(MapLayout, PlacesLabelsThatOverlapNothingAndStayInTheDisc) {
  for (const Home& home : homes()) {
    const MapLayout map = layoutMap(requestFor(home.home), kA4, land());
    std::vector<Box> boxes;
    for (const MapText& label : map.labels) {
      // A label's position is the left end of its baseline. Three characters at size 5 are 9 wide,
      // and the box reaches 0.73 of the size above the baseline.
      const double width = static_cast<double>(label.text.size()) * 0.6 * label.size;
      boxes.push_back({label.at.x, label.at.y - label.size * 0.73, label.at.x + width, label.at.y});
    }
    // Each international place has its label either placed or counted as left out, so none can
    // vanish unnoticed.
    EXPECT_EQ(map.labels.size() + static_cast<std::size_t>(map.labelsLeftOut),
              static_cast<std::size_t>(LocationCatalogue::kInternationalRecords));
    // Most prefixes find room even where Europe crowds them.
    EXPECT_GT(map.labels.size(), 200u) << home.name;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
            << home.name << ": " << map.labels[i].text << " and " << map.labels[j].text;
      }
      // The U.S. dots are in this list too, so labels must keep clear of them although they carry
      // none themselves.
      for (const MapDot& dot : map.dots) {
        const Box d{dot.at.x - dot.radius, dot.at.y - dot.radius, dot.at.x + dot.radius,
                    dot.at.y + dot.radius};
        EXPECT_FALSE(boxes[i].overlaps(d)) << home.name << ": " << map.labels[i].text;
      }
      // A disc has no hollows, so a box whose four corners lie inside it lies inside altogether.
      for (double x : {boxes[i].left, boxes[i].right}) {
        for (double y : {boxes[i].top, boxes[i].bottom}) {
          EXPECT_LE(std::hypot(x - map.centre.x, y - map.centre.y), map.radius);
        }
      }
    }
  }
}

TEST(MapLayout, ShowsTheScopesPlacesTheUnitedStatesSmallerAndUnlabelled) {
  const MapLayout both = layoutMap(requestFor(DEFAULT_HOME), kA4, land());
  const auto unitedStates = std::count_if(both.dots.begin(), both.dots.end(),
                                          [](const MapDot& d) { return d.unitedStates; });
  EXPECT_EQ(unitedStates, LocationCatalogue::kUnitedStatesRecords);
  const auto big = std::find_if(both.dots.begin(), both.dots.end(),
                                [](const MapDot& d) { return !d.unitedStates; });
  const auto small = std::find_if(both.dots.begin(), both.dots.end(),
                                  [](const MapDot& d) { return d.unitedStates; });
  EXPECT_LT(small->radius, big->radius);

  const MapLayout international =
      layoutMap(requestFor(DEFAULT_HOME, ListingScope::International), kA4, land());
  EXPECT_EQ(international.dots.size(),
            static_cast<std::size_t>(LocationCatalogue::kInternationalRecords));

  MapRequest texas = requestFor(DEFAULT_HOME, ListingScope::UnitedStates);
  texas.settings.stateName = "TEXAS";
  const MapLayout state = layoutMap(texas, kA4, land());
  EXPECT_FALSE(state.dots.empty());
  EXPECT_LT(state.dots.size(), 40u);
  // Only international places are labelled, so a run over one state has dots but no labels.
  EXPECT_TRUE(state.labels.empty());
}

TEST(MapLayout, DrawsDistanceRingsInEachUnit) {
  // A ring close to the rim is left out. Counting in steps of the first ring, 12000 miles would
  // still fit inside 12429, yet five rings end at 10000, and seven end at 17500 km, as 20000 falls
  // almost on the rim. The tenth nautical ring, at 10000 of 10800, has room enough.
  const struct {
    DistanceUnit units;
    std::size_t rings;
    double firstRing;  // in the unit
    const char* label;
  } cases[] = {
      {DistanceUnit::Miles, 5, 2000, "2000 MI"},
      {DistanceUnit::Kilometres, 7, 2500, "2500 KM"},
      {DistanceUnit::NauticalMiles, 10, 1000, "1000 NMI"},
  };
  for (const auto& c : cases) {
    MapRequest request = requestFor(DEFAULT_HOME);
    request.units = c.units;
    const MapLayout map = layoutMap(request, kA4, land());
    ASSERT_EQ(map.distanceRings.size(), c.rings) << c.label;
    // Radii grow evenly with distance: 2000 of 12429 miles puts the first ring at about 0.161 of
    // the radius.
    EXPECT_NEAR(map.distanceRings[0] / map.radius, c.firstRing / antipodeDistance(c.units), 1e-9);
    EXPECT_TRUE(std::any_of(map.texts.begin(), map.texts.end(), [&](const MapText& t) {
      return t.text == c.label;
    })) << c.label;
  }
  // A nautical mile is a minute of arc, and half the globe is 180 times 60 of them.
  EXPECT_DOUBLE_EQ(antipodeDistance(DistanceUnit::NauticalMiles), 10800);
  EXPECT_NEAR(antipodeDistance(DistanceUnit::Miles), 12429, 0.5);
}

TEST(MapLayout, HeadsTheMapWithTheCallAndTheListingsPositionLine) {
  const HomeLocation home{41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"};
  const MapLayout map = layoutMap(requestFor(home), kA4, land());
  std::vector<std::string> texts;
  for (const MapText& t : map.texts)
    texts.push_back(t.text);
  // The order of the first two texts matters here, as they are taken by position. The others may
  // stand anywhere in the list.
  EXPECT_EQ(texts.at(0), "BEAM HEADINGS FOR W1AW");
  EXPECT_EQ(texts.at(1), "BASED ON   41 DEG  43.75 MIN N   72 DEG  42.5  MIN W   NEWINGTON");
  // The antipode keeps the latitude's figures with the other letter. Its longitude is the rest of
  // 180 degrees: 72 degrees 42.5 minutes west leaves 107 degrees 17.5 minutes east.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "ANTIPODE   41 DEG  43.75 MIN S   107 DEG  17.5  MIN E"),
            texts.end());
  for (int heading = 0; heading < 360; heading += 30) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(heading)), texts.end());
  }
  // One tick for every 10 degrees of heading.
  EXPECT_EQ(map.ticks.size(), 36u);
  // Everything written stays on the page.
  for (const MapText& t : map.texts) {
    EXPECT_GE(t.at.x, 0) << t.text;
    EXPECT_LE(t.at.x, map.canvas.width) << t.text;
    EXPECT_GE(t.at.y - t.size, 0) << t.text;
    EXPECT_LE(t.at.y, map.canvas.height) << t.text;
  }
}

TEST(MapLayout, FillsTheRimWithTheLandThatHoldsTheAntipode) {
  // Land that holds the antipode reaches the rim in every direction, so the inside of its
  // projected outline is not the land. The flag marks such a shape. From 35 south, 75 west the
  // antipode is 35 north, 105 east.
  const struct {
    const char* name;
    HomeLocation home;
    std::size_t aroundAntipode;
  } cases[] = {
      {"FN31pr, antipode in the Indian Ocean", {41, 43.75f, "N", 72, 42.5f, "W", ""}, 0},
      {"the North Pole, antipode in Antarctica", {90, 0, "N", 0, 0, "E", ""}, 1},
      {"off Chile, antipode in China", {35, 0, "S", 75, 0, "W", ""}, 1},
  };
  for (const auto& c : cases) {
    const MapLayout map = layoutMap(requestFor(c.home), kA4, land());
    // Every polygon gives one shape, flagged or not, so land round the antipode is neither dropped
    // nor split.
    ASSERT_EQ(map.land.size(), land().size());
    const auto wrapping = std::count_if(map.land.begin(), map.land.end(),
                                        [](const LandShape& s) { return s.aroundAntipode; });
    EXPECT_EQ(static_cast<std::size_t>(wrapping), c.aroundAntipode) << c.name;
  }
}

double headingOff(double a, double b) {
  // remainder() brings the difference into -180 to 180: 359.8 against 0.2 gives 359.6, then -0.4,
  // and so 0.4.
  const double off = std::fabs(std::remainder(a - b, 360.0));
  return off;
}

// The short path ends at the target, read off the map as a dot is, at the heading and
// distance the path chain gives (as the listing and --to print them, whole); the long
// path leaves the other way and runs to the rim; the header names both, and no place's
// label covers the lines or the target's own labels.
TEST(MapLayout, DrawsThePathsToATargetAtItsHeadingsAndDistance) {
  const LocationRecord sydney = *std::find_if(
      testing::listedPlaces().begin(), testing::listedPlaces().end(),
      [](const LocationRecord& r) { return r.prefix == "VK2" && r.city == "SYDNEY"; });
  const LocationRecord munich{"JN58TD", "JN58TD", "", 48, 10, "N", 11, 35, "E"};
  // Less than a degree from the antipode of the home it is paired with, so the short path ends
  // almost on the rim.
  const LocationRecord nearAntipode{"", "", "", 41, 0, "S", 108, 0, "E"};
  const struct {
    const char* name;
    HomeLocation home;
    LocationRecord target;
    DistanceUnit units;
  } cases[] = {
      {"FN31pr to VK2",
       {41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"},
       sydney,
       DistanceUnit::Miles},
      {"Riyadh to JN58td in km", DEFAULT_HOME, munich, DistanceUnit::Kilometres},
      {"FN31pr to near its antipode",
       {41, 43.75f, "N", 72, 42.5f, "W", ""},
       nearAntipode,
       DistanceUnit::NauticalMiles},
      {"the North Pole to VK2", {90, 0, "N", 0, 0, "E", "POLE"}, sydney, DistanceUnit::Miles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapRequest request = requestFor(c.home);
    request.units = c.units;
    request.target = MapTarget{c.target, "TARGET"};
    const MapLayout map = layoutMap(request, kA4, land());
    ASSERT_TRUE(map.target);
    const PathResult path = computePath(c.home, c.target);
    // Reads a point as readDot does, but in the case's own unit. The heading may come out
    // negative, which headingOff() evens out.
    auto polar = [&](CanvasPoint p, double& distance) {
      const double dx = p.x - map.centre.x;
      const double dy = map.centre.y - p.y;
      distance = std::hypot(dx, dy) / map.radius * antipodeDistance(c.units);
      return std::atan2(dx, dy) * 180 / std::numbers::pi;
    };
    double distance = 0;
    const double heading = polar(map.target->shortPath.to, distance);
    const double expected = shortPathDistance(path, c.units);
    EXPECT_NEAR(distance, expected, std::max(2.0, expected * 0.01));
    EXPECT_LE(headingOff(heading, path.shortPathDegrees), 0.5 + 0.0094 + 1e-6) << heading;
    EXPECT_EQ(map.target->dot.at.x, map.target->shortPath.to.x);
    const double longHeading = polar(map.target->longPath.to, distance);
    // The long path is drawn only as far as the rim, so its end reads as the distance to the
    // antipode, however long the path itself is.
    EXPECT_NEAR(distance, antipodeDistance(c.units), 1e-6);
    EXPECT_LE(headingOff(longHeading, path.longPathDegrees), 0.5 + 0.0094 + 1e-6) << longHeading;

    const std::string unit = c.units == DistanceUnit::Miles        ? "MI"
                             : c.units == DistanceUnit::Kilometres ? "KM"
                                                                   : "NMI";
    // The casts to int matter, because to_string() on a floating-point value would add decimals to
    // the header.
    const std::string header =
        "TARGET   SHORT PATH " + std::to_string(static_cast<int>(path.shortPathDegrees)) +
        " DEG  " + std::to_string(static_cast<int>(shortPathDistance(path, c.units))) + " " + unit +
        "   LONG PATH " + std::to_string(static_cast<int>(path.longPathDegrees)) + " DEG  " +
        std::to_string(static_cast<int>(longPathDistance(path, c.units))) + " " + unit;
    EXPECT_TRUE(std::any_of(map.texts.begin(), map.texts.end(), [&](const MapText& t) {
      return t.text == header;
    })) << header;
    std::vector<Box> kept;
    for (const MapText& t : map.texts) {
      // The header starts with "TARGET" as well but is longer, so the exact match leaves it out
      // and takes only the label at the dot.
      if (t.text == "TARGET" || t.text.starts_with("SP ") || t.text.starts_with("LP ")) {
        EXPECT_TRUE(t.bold) << t.text;
        kept.push_back({t.at.x, t.at.y - t.size * 0.73,
                        t.at.x + static_cast<double>(t.text.size()) * 0.6 * t.size, t.at.y});
      }
    }
    EXPECT_GE(kept.size(), 1u);
    for (const MapLine& line : {map.target->shortPath, map.target->longPath}) {
      // One box round a slanting line would cover far more than the line, so about a hundred small
      // boxes, 0.2 across, are strung along it.
      for (double f = 0; f <= 1; f += 0.01) {
        const double x = line.from.x + f * (line.to.x - line.from.x);
        const double y = line.from.y + f * (line.to.y - line.from.y);
        kept.push_back({x - 0.1, y - 0.1, x + 0.1, y + 0.1});
      }
    }
    for (const MapText& label : map.labels) {
      const Box box{label.at.x, label.at.y - label.size * 0.73,
                    label.at.x + static_cast<double>(label.text.size()) * 0.6 * label.size,
                    label.at.y};
      for (const Box& k : kept)
        EXPECT_FALSE(box.overlaps(k)) << label.text;
    }
  }
}

TEST(MapLayout, ShadesTheNightAtTheMomentItNames) {
  MapRequest request = requestFor({41, 43.75f, "N", 72, 42.5f, "W", "NEWINGTON"});
  // Without a grey line in the request the map has no night at all.
  EXPECT_FALSE(layoutMap(request, kA4, land()).night);
  // The text and the point under the sun are given separately. The header repeats the text, while
  // the shading is checked against the point.
  request.greyLine = GreyLine{"2027-03-20 12:00 UTC", {-0.14, 1.54}};
  const MapLayout map = layoutMap(request, kA4, land());
  ASSERT_TRUE(map.night);
  EXPECT_TRUE(std::any_of(map.texts.begin(), map.texts.end(), [](const MapText& t) {
    return t.text == "GREY LINE AT 2027-03-20 12:00 UTC";
  }));
  // Morning in New England: the home in daylight, the night round the antipode.
  EXPECT_TRUE(map.night->aroundAntipode);
  ASSERT_GE(map.night->terminator.size(), 360u);
  for (const CanvasPoint& p : map.night->terminator)
    EXPECT_LE(std::hypot(p.x - map.centre.x, p.y - map.centre.y), map.radius + 1e-9);
  // The sun over the Gulf of Guinea, east-south-east of the home.
  const double dx = map.night->sun.x - map.centre.x;
  const double dy = map.centre.y - map.night->sun.y;
  const Bearing toSun =
      AzimuthalProjection(geoPointOf(request.home)).bearingTo(request.greyLine->subsolar);
  // The sun lies to the east, so the angle is between 0 and 180 and needs no turn by 360 before it
  // is compared.
  EXPECT_NEAR(std::atan2(dx, dy) * 180 / std::numbers::pi, toSun.headingDegrees, 1e-6);
  EXPECT_NEAR(std::hypot(dx, dy) / map.radius * 180, toSun.arcDegrees, 1e-6);
}

}  // namespace
}  // namespace beam
