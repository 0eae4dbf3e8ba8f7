/*
 * Reads the catalogue through once into target terms, so each later home costs only its own terms
 * and the shared chain.
 */
#include "pathcalc/catalogue_paths.h"

#include "catalogue/catalogue_reader.h"
#include "pathcalc/fast_chain.h"

namespace beam {

CataloguePaths::CataloguePaths() {
  CatalogueReader reader;
  reader.restart();
  for (TargetTerms& terms : targets_)
    terms = targetTerms(reader.readNext());
}

void CataloguePaths::computeRows(const HomeLocation& home, CatalogueRows& rows) const {
  computePaths(homeTerms(home), targets_, rows);
}

}  // namespace beam
