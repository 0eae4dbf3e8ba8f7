/*
 * Walks the international list and then the U.S. list as one run of records, cutting nine fields
 * for each call of readNext. The list, the place in its text and the next index move together, so
 * both restarts set all three. The change of list waits until the next read finds the current text
 * used up.
 */
#include "catalogue/catalogue_reader.h"

#include "catalogue/field_cutter.h"
#include "catalogue/location_catalogue.h"

namespace beam {

void CatalogueReader::restart() {
  list_ = List::International;
  position_ = 0;
  nextIndex_ = 0;
}

void CatalogueReader::restartAtUnitedStates() {
  list_ = List::UnitedStates;
  position_ = 0;
  nextIndex_ = LocationCatalogue::kInternationalRecords + 1;
}

std::string_view CatalogueReader::text() const {
  return list_ == List::International ? LocationCatalogue::internationalList()
                                      : LocationCatalogue::unitedStatesList();
}

LocationRecord CatalogueReader::readNext() {
  if (FieldCutter(text(), position_).atEnd()) {
    if (list_ == List::International) {
      list_ = List::UnitedStates;
      position_ = 0;
    } else {
      // Back to the start of the last line, the "QQ" record.
      const std::string_view lines = text();
      // Trailing blanks are skipped first, so that the search backwards stops at the break before
      // the last record and not at one after it.
      const std::size_t lastBreak = lines.find_last_not_of(" \t\n");
      const std::size_t lineStart = lines.rfind('\n', lastBreak);
      position_ = lineStart == std::string_view::npos ? 0 : lineStart + 1;
      nextIndex_ = LocationCatalogue::kRecords - 1;
    }
  }

  FieldCutter cutter(text(), position_);
  LocationRecord record;
  record.prefix = cutter.nextText();
  record.area = cutter.nextText();
  record.city = cutter.nextText();
  record.latitudeDegrees = cutter.nextNumber();
  record.latitudeMinutes = cutter.nextNumber();
  record.latitudeHemisphere = cutter.nextText();
  record.longitudeDegrees = cutter.nextNumber();
  record.longitudeMinutes = cutter.nextNumber();
  record.longitudeHemisphere = cutter.nextText();
  position_ = cutter.position();
  // The count runs on when the list changes, which keeps index() a position in the whole
  // catalogue.
  index_ = nextIndex_++;
  return record;
}

}  // namespace beam
