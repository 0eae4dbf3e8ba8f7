#pragma once

#include <array>
#include <string_view>

#include "catalogue/location_record.h"
#include "console/print_channel.h"
#include "pathcalc/path_result.h"

namespace beam {

// The texts of the listing header and the layout of a result row, one for every output
// of the listing (screen, paper, standard output), so that their columns cannot drift.
struct ListingLayout {
  enum class ListForm { International, UnitedStates };

  static constexpr std::string_view kHeaderTitle = "ANTENNA BEAM HEADINGS AND DISTANCE FOR : ";
  static constexpr std::string_view kInternationalTitle = "LISTING FOR INTERNATIONAL LOCATIONS:";
  static constexpr std::string_view kUnitedStatesTitle = "LISTING FOR UNITED STATES LOCATIONS:";
  static constexpr std::array<std::string_view, 3> kColumnHeadings = {
      "                                            SHORT     LONG",
      "                                            PATH-    PATH-    DIST.-",
      "PREFIX   COUNTRY/STATE       CITY         Degrees  Degrees    Miles",
  };
  static constexpr std::string_view kHeaderRule =
      "-------------------------------------------------------------------------------";

  static constexpr std::string_view listTitle(ListForm form) {
    return form == ListForm::UnitedStates ? kUnitedStatesTitle : kInternationalTitle;
  }

  // One result row, ended by its line end.
  static void writeRow(PrintChannel& channel, const LocationRecord& record, const PathResult& path);
};

}  // namespace beam
