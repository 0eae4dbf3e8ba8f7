#pragma once

#include "catalogue/catalogue_reader.h"
#include "catalogue/location_record.h"
#include "listing/run_settings.h"

namespace beam {

// Which records a run lists, the same for the listing pass and the listing for scripts.
struct ListingScopeFilter {
  // What the record loop does with the record it has just read.
  enum class Action {
    List,               // compute it and write its row
    PassOver,           // not of the chosen state: read on
    BeginUnitedStates,  // the end of the international list in a run of both lists
    End,                // the end of the scope's last list
  };

  // Puts the reader at the scope's first record.
  static void start(CatalogueReader& reader, ListingScope scope);
  static Action actionFor(const RunSettings& settings, const LocationRecord& record);
};

}  // namespace beam
