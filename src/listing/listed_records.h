#pragma once

#include <utility>

#include "catalogue/location_record.h"
#include "listing/listing_layout.h"
#include "listing/run_settings.h"

namespace beam {

// One record a run lists, with its index in the catalogue (CatalogueReader::index()) and
// the list it stands in.
struct ListedRecord {
  const LocationRecord& record;
  int index = 0;
  ListingLayout::ListForm form = ListingLayout::ListForm::International;
};

// What a walk over the listed records does at each of its steps; every output of the
// listing (the screen pass, the listing for scripts, the map) is one.
class ListedRecordVisitor {
 public:
  virtual ~ListedRecordVisitor() = default;
  // Asked before each record is read: false ends the walk there.
  virtual bool goOn() { return true; }
  // Each record just read, before the scope judges it (the end records too).
  virtual void recordRead() {}
  // In a run of both lists, the international list has ended and the U.S. list begins.
  virtual void unitedStatesBegins() {}
  virtual void listed(const ListedRecord& listed) = 0;
};

// A visitor that only takes the listed records, each handed to `onListed`.
template <typename OnListed>
class EachListedRecord final : public ListedRecordVisitor {
 public:
  explicit EachListedRecord(OnListed onListed) : onListed_(std::move(onListed)) {}
  void listed(const ListedRecord& listed) override { onListed_(listed); }

 private:
  OnListed onListed_;
};

// The list a run of the scope begins with.
constexpr ListingLayout::ListForm firstListOf(ListingScope scope) {
  return scope == ListingScope::UnitedStates ? ListingLayout::ListForm::UnitedStates
                                             : ListingLayout::ListForm::International;
}

// Goes through the catalogue as the settings' scope and state list it, in order.
void forEachListedRecord(const RunSettings& settings, ListedRecordVisitor& visitor);

}  // namespace beam
