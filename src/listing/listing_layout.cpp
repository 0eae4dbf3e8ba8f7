/*
 * Writes a result row by tabbing to a fixed column before each item after the prefix, so the same
 * columns are asked of whichever channel it is given.
 */
#include "listing/listing_layout.h"

namespace beam {
namespace {

// The 41 counts the title's trailing blank; an edit that changes either length fails the build
// instead of shifting the header.
static_assert(ListingLayout::kHeaderTitle.size() == 41 && ListingLayout::kHeaderRule.size() == 79);

// Where each item of a result row begins.
constexpr int kAreaColumn = 10;
constexpr int kCityColumn = 30;
constexpr int kShortPathColumn = 46;
constexpr int kLongPathColumn = 54;
constexpr int kDistanceColumn = 62;

}  // namespace

void ListingLayout::writeRow(PrintChannel& channel, const LocationRecord& record,
                             const PathResult& path) {
  channel.printText(record.prefix);
  channel.tabTo(kAreaColumn);
  channel.printText(record.area);
  channel.tabTo(kCityColumn);
  channel.printText(record.city);
  channel.tabTo(kShortPathColumn);
  channel.printNumber(path.shortPathDegrees);
  channel.tabTo(kLongPathColumn);
  channel.printNumber(path.longPathDegrees);
  channel.tabTo(kDistanceColumn);
  channel.printNumber(path.distanceMiles);
  channel.endLine();
}

}  // namespace beam
