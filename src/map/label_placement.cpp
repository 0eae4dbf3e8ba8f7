/*
 * Finds room for labels one at a time, never moving one already placed. Each request's candidate
 * boxes are tested in a fixed order against the disc, the boxes already taken, the dots and the
 * nearness of other dots; the first to pass is kept and joins the taken boxes. The order of the
 * requests therefore decides which label gets a contested spot.
 */
#include "map/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace beam {
namespace {

// A disc is convex, so a box whose four corners lie in it lies in it wholly; a corner on the rim
// still counts as inside.
bool inside(const Box& box, const LabelArea& area) {
  const std::array<std::array<double, 2>, 4> corners{
      {{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}}};
  for (const auto& [x, y] : corners) {
    if (std::hypot(x - area.centreX, y - area.centreY) > area.radius) return false;
  }
  return true;
}

// The candidate places round the dot, nearest to the eye's habit first.
std::array<Box, 8> candidates(const LabelRequest& label) {
  // For a dot of radius 2 and a label 10 high the gap is 3.5, so the first place starts 3.5 right
  // of the dot's centre, its top 5 above it.
  const double gap = label.dotRadius + label.height * 0.15;
  const double x = label.dotX;
  const double y = label.dotY;
  const double w = label.width;
  const double h = label.height;
  auto at = [&](double left, double top) { return Box{left, top, left + w, top + h}; };
  return {at(x + gap, y - h / 2),
          at(x - gap - w, y - h / 2),
          at(x - w / 2, y - gap - h),
          at(x - w / 2, y + gap),
          at(x + gap * 0.7, y - gap * 0.7 - h),
          at(x - gap * 0.7 - w, y - gap * 0.7 - h),
          at(x + gap * 0.7, y + gap * 0.7),
          at(x - gap * 0.7 - w, y + gap * 0.7)};
}

// Only the sides the point lies beyond contribute, so a point inside the box or on its edge is at
// distance 0.
double distance(const Box& box, double x, double y) {
  const double dx = std::max({box.left - x, 0.0, x - box.right});
  const double dy = std::max({box.top - y, 0.0, y - box.bottom});
  return std::hypot(dx, dy);
}

// Whether the label would be read as another's: some dot's centre nearer to it than its own.
bool nearerAnother(const Box& candidate, const LabelRequest& label, std::span<const Box> dots) {
  const double own = distance(candidate, label.dotX, label.dotY);
  for (const Box& dot : dots) {
    const double x = (dot.left + dot.right) / 2;
    const double y = (dot.top + dot.bottom) / 2;
    if (x == label.dotX && y == label.dotY) continue;
    // A tie rejects the place too, as the label could then be read as either dot's.
    if (distance(candidate, x, y) <= own) return true;
  }
  return false;
}

}  // namespace

std::vector<std::optional<Box>> placeLabels(std::span<const LabelRequest> requests,
                                            std::span<const Box> dots, const LabelArea& area,
                                            std::span<const Box> keptClear) {
  std::vector<std::optional<Box>> placed(requests.size());
  std::vector<Box> taken(keptClear.begin(), keptClear.end());
  taken.reserve(keptClear.size() + requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    for (const Box& candidate : candidates(requests[i])) {
      if (!inside(candidate, area)) continue;
      bool free = true;
      for (const Box& other : taken) {
        if (candidate.overlaps(other)) {
          free = false;
          break;
        }
      }
      for (std::size_t d = 0; free && d < dots.size(); ++d)
        free = !candidate.overlaps(dots[d]);
      if (free && nearerAnother(candidate, requests[i], dots)) free = false;
      if (free) {
        placed[i] = candidate;
        taken.push_back(candidate);
        break;
      }
    }
  }
  return placed;
}

}  // namespace beam
