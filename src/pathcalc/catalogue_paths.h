#pragma once

#include <array>
#include <span>

#include "catalogue/location_catalogue.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"
#include "pathcalc/path_terms.h"

namespace beam {

// Every catalogue record's row from one home, by the record's index in the catalogue
// (CatalogueReader::index()). The two end records have indexes too; their rows mean
// nothing and are never listed.
using CatalogueRows = std::array<PathResult, LocationCatalogue::kRecords>;

// The target terms of the whole catalogue, worked out once when this is made, and the
// rows from any home computed from them.
class CataloguePaths {
 public:
  CataloguePaths();

  // Every record's row from the home: the same bits as computePath(home, record).
  void computeRows(const HomeLocation& home, CatalogueRows& rows) const;

  // The terms of each record, by catalogue index.
  std::span<const TargetTerms> targets() const { return targets_; }

 private:
  std::array<TargetTerms, LocationCatalogue::kRecords> targets_;
};

}  // namespace beam
