#pragma once

#include <optional>
#include <span>
#include <vector>

namespace beam {

// A rectangle on the page, y growing downwards.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// A label to put beside its dot: the dot's centre and radius, the label's size.
struct LabelRequest {
  double dotX = 0;
  double dotY = 0;
  double dotRadius = 0;
  double width = 0;
  double height = 0;
};

// The disc the labels must stay inside.
struct LabelArea {
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
};

// Greedy placement, in the order of the requests: each label tries eight places round
// its dot (right, left, above, below, then the four corners) and takes the first that
// overlaps no label placed before it and no dot, has no other dot's centre as near as
// its own dot's (so it reads as its own place's), and lies wholly inside the area. A
// label with no such place is left out (std::nullopt); its dot stays on the map. The
// boxes kept clear besides (a line's course, labels placed before) only block a place
// where they overlap it.
std::vector<std::optional<Box>> placeLabels(std::span<const LabelRequest> requests,
                                            std::span<const Box> dots, const LabelArea& area,
                                            std::span<const Box> keptClear = {});

}  // namespace beam
