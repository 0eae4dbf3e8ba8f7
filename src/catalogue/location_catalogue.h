#pragma once

#include <string_view>

namespace beam {

// The built-in catalogue: two lists of catalogue lines, one record per line, each list
// closed by its end record. The text is read in place by CatalogueReader; nothing is
// copied or indexed.
struct LocationCatalogue {
  static constexpr int kInternationalRecords = 371;
  static constexpr int kUnitedStatesRecords = 416;
  static constexpr int kRecords = kInternationalRecords + 1 + kUnitedStatesRecords + 1;

  // The international records followed by the "KK" record.
  static std::string_view internationalList();
  // The U.S. records followed by the "QQ" record.
  static std::string_view unitedStatesList();
};

}  // namespace beam
