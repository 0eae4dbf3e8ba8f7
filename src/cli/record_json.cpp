/*
 * Writes the part of a JSON row that depends on the record alone, with its figures from
 * placeFigures.
 */
#include "cli/record_json.h"

#include "cli/place_figures.h"

namespace beam {

std::string_view listName(ListingLayout::ListForm form) {
  return form == ListingLayout::ListForm::UnitedStates ? "us" : "international";
}

void writeRecordMembers(JsonStream& json, const LocationRecord& record,
                        ListingLayout::ListForm form) {
  // West and south come out negative: 95 degrees 30 minutes west is -5730 minutes before its
  // conversion to decimal degrees.
  const PlaceFigures place = placeFigures(record);
  json.member("prefix", record.prefix);
  json.member("area", record.area);
  json.member("city", record.city);
  json.member("list", listName(form));
  json.member("latitude", place.latitude.value);
  json.member("longitude", place.longitude.value);
  json.member("locator", place.locator);
}

}  // namespace beam
