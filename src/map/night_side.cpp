#include "map/night_side.h"

#include <cmath>
#include <numbers>

namespace beam {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// A whole degree of heading a step, each step halved while its ends lie further apart on
// the disc than the land's coasts may (in radii).
constexpr int kHeadingSteps = 360;
constexpr double kLongestSegment = 0.01;
constexpr int kMostHalvings = 12;

// The subsolar point in the home's own frame: east, north and up, as unit components.
struct LocalDirection {
  double east;
  double north;
  double up;
};

LocalDirection localDirection(GeoPoint home, GeoPoint point) {
  const double homeLatitude = home.latitude * kRadiansPerDegree;
  const double latitude = point.latitude * kRadiansPerDegree;
  const double difference = (point.longitude - home.longitude) * kRadiansPerDegree;
  return {std::cos(latitude) * std::sin(difference),
          std::cos(homeLatitude) * std::sin(latitude) -
              std::sin(homeLatitude) * std::cos(latitude) * std::cos(difference),
          std::sin(homeLatitude) * std::sin(latitude) +
              std::cos(homeLatitude) * std::cos(latitude) * std::cos(difference)};
}

class TerminatorTracer {
 public:
  explicit TerminatorTracer(LocalDirection sun) : sun_(sun) {}

  // Where the great circle leaving the home at the heading crosses the terminator.
  DiscPoint at(double headingDegrees) const {
    const double angle = headingDegrees * kRadiansPerDegree;
    // The sun's height along the path at arc t is up * cos t + along * sin t: zero where
    // (cos t, sin t) is square to (up, along), once for t in [0, pi).
    const double along = sun_.east * std::sin(angle) + sun_.north * std::cos(angle);
    const double crossing = std::atan2(along, sun_.up) + std::numbers::pi / 2;
    const double arc = crossing - std::numbers::pi * std::floor(crossing / std::numbers::pi);
    return AzimuthalProjection::onDisc(headingDegrees, arc / kRadiansPerDegree);
  }

  // Adds the points after `from` up to and including `to`.
  void addStep(double fromHeading, DiscPoint from, double toHeading, DiscPoint to, int depth,
               std::vector<DiscPoint>& out) const {
    if (depth < kMostHalvings && std::hypot(from.x - to.x, from.y - to.y) > kLongestSegment) {
      const double middleHeading = (fromHeading + toHeading) / 2;
      const DiscPoint middle = at(middleHeading);
      addStep(fromHeading, from, middleHeading, middle, depth + 1, out);
      addStep(middleHeading, middle, toHeading, to, depth + 1, out);
      return;
    }
    out.push_back(to);
  }

 private:
  LocalDirection sun_;
};

}  // namespace

NightSide nightSide(GeoPoint home, GeoPoint subsolar) {
  const LocalDirection sun = localDirection(home, subsolar);
  const TerminatorTracer tracer(sun);
  NightSide night;
  night.aroundAntipode = sun.up >= 0;
  night.terminator.push_back(tracer.at(0));
  for (int step = 0; step < kHeadingSteps; ++step) {
    const double from = 360.0 * step / kHeadingSteps;
    const double to = 360.0 * (step + 1) / kHeadingSteps;
    tracer.addStep(from, night.terminator.back(), to, tracer.at(to), 0, night.terminator);
  }
  night.terminator.pop_back();  // the heading of 360 is that of 0 again
  return night;
}

}  // namespace beam
