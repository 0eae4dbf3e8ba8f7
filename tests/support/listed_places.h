#pragma once

#include <vector>

#include "catalogue/catalogue_reader.h"

namespace beam::testing {

// The 787 listed places in catalogue order, read as a Both listing reads them: on past
// the "KK" record, without the two end records.
inline const std::vector<LocationRecord>& listedPlaces() {
  static const std::vector<LocationRecord> places = [] {
    std::vector<LocationRecord> all;
    CatalogueReader reader;
    reader.restart();
    for (LocationRecord r = reader.readNext(); !isInternationalEnd(r); r = reader.readNext()) {
      all.push_back(r);
    }
    for (LocationRecord r = reader.readNext(); !isUnitedStatesEnd(r); r = reader.readNext()) {
      all.push_back(r);
    }
    return all;
  }();
  return places;
}

}  // namespace beam::testing
