#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/catalogue_sentinels.h"
#include "catalogue/location_record.h"

namespace beam {

// Reads the built-in catalogue in order, one record at a time, straight from its
// catalogue lines. It holds only its position; a new reader stands at the start.
class CatalogueReader {
 public:
  CatalogueReader() = default;

  // To the first international record.
  void restart();
  // To the first U.S. record, the one after the "KK" record.
  void restartAtUnitedStates();

  // The record at the position, all nine fields; the position moves to the next record.
  // Past the "KK" record the U.S. list follows. The "QQ" record closes the catalogue:
  // reading on past it returns the "QQ" record again rather than running off the end.
  LocationRecord readNext();

  // The index in the catalogue, from 0, of the record readNext returned last: the
  // international records, the "KK" record, the U.S. records, then the "QQ" record.
  int index() const { return index_; }

 private:
  enum class List { International, UnitedStates };

  std::string_view text() const;

  List list_ = List::International;
  std::size_t position_ = 0;
  int nextIndex_ = 0;
  int index_ = -1;
};

}  // namespace beam
