/*
 * Walks the catalogue once for a visitor: the scope filter places the reader and judges each
 * record, and the loop turns that verdict into a visitor call or the end of the walk.
 */
#include "listing/listed_records.h"

#include "catalogue/catalogue_reader.h"
#include "listing/listing_scope.h"

namespace beam {

void forEachListedRecord(const RunSettings& settings, ListedRecordVisitor& visitor) {
  CatalogueReader reader;
  ListingScopeFilter::start(reader, settings.scope);
  ListingLayout::ListForm form = firstListOf(settings.scope);
  while (visitor.goOn()) {
    const LocationRecord record = reader.readNext();
    visitor.recordRead();
    switch (ListingScopeFilter::actionFor(settings, record)) {
      case ListingScopeFilter::Action::End:
        return;
      case ListingScopeFilter::Action::BeginUnitedStates:
        // The next record read is the first of the U.S. list: no restart.
        form = ListingLayout::ListForm::UnitedStates;
        visitor.unitedStatesBegins();
        break;
      case ListingScopeFilter::Action::PassOver:
        break;
      case ListingScopeFilter::Action::List:
        // The ListedRecord refers to this turn's local `record`, so a visitor must copy what it
        // needs after the call.
        visitor.listed({record, reader.index(), form});
        break;
    }
  }
}

}  // namespace beam
