/*
 * Decides where a run starts in the catalogue and what becomes of each record read; the end
 * records are tested first, so they are never compared with a state name or listed.
 */
#include "listing/listing_scope.h"

#include "catalogue/catalogue_sentinels.h"

namespace beam {

void ListingScopeFilter::start(CatalogueReader& reader, ListingScope scope) {
  if (scope == ListingScope::UnitedStates) {
    reader.restartAtUnitedStates();
  } else {
    reader.restart();
  }
}

ListingScopeFilter::Action ListingScopeFilter::actionFor(const RunSettings& settings,
                                                         const LocationRecord& record) {
  // A U.S. run starts behind the "KK" record and never reads it.
  if (isInternationalEnd(record)) {
    return settings.scope == ListingScope::Both ? Action::BeginUnitedStates : Action::End;
  }
  if (isUnitedStatesEnd(record)) return Action::End;
  // The match is exact: a name the catalogue spells otherwise passes over every record up to the
  // end.
  if (settings.scope == ListingScope::UnitedStates && settings.stateName != "ALL" &&
      record.area != settings.stateName) {
    return Action::PassOver;
  }
  return Action::List;
}

}  // namespace beam
