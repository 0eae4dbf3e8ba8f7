#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/location_record.h"
#include "cli/json_stream.h"
#include "listing/listing_layout.h"

namespace beam {

// What the CSV and the JSON call a list.
std::string_view listName(ListingLayout::ListForm form);

// The members of a listing's JSON row that its record alone decides, "prefix" to
// "locator", in the row's object just begun.
void writeRecordMembers(JsonStream& json, const LocationRecord& record,
                        ListingLayout::ListForm form);

// What writeRecordMembers writes in a listing's rows, for each record of the built-in
// catalogue: made by it when the program is built (json_rows_main.cpp), so that a run
// puts each row's in whole instead of serializing and working out its figures again.
struct BuiltInRecordMembers {
  std::string_view text;                // every record's, one after another
  std::span<const std::uint32_t> ends;  // where each ends in it, by the record's index
  int firstUnitedStates = 0;            // the index of the first record of the U.S. list

  // The record's at `index` of the catalogue, empty when it has none or its list is not
  // `form`: then they are written as the row goes.
  std::string_view of(int index, ListingLayout::ListForm form) const {
    if (index < 0 || static_cast<std::size_t>(index) >= ends.size()) return {};
    if ((index >= firstUnitedStates) != (form == ListingLayout::ListForm::UnitedStates)) return {};
    const std::uint32_t begin = index == 0 ? 0 : ends[index - 1];
    return text.substr(begin, ends[index] - begin);
  }
};
// The built-in table; defined in the source the build writes.
BuiltInRecordMembers builtInRecordMembers();

}  // namespace beam
