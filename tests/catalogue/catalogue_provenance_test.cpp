// Every catalogue position against the source value written down for it in
// tools/catalogue/provenance.tsv: the same names in the same place, and the same
// position to the nearest minute. No coordinate can drift from its source unnoticed.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/location_catalogue.h"

namespace beam {
namespace {

// Tests run with the repository root as working directory.
constexpr const char* kProvenancePath = "tools/catalogue/provenance.tsv";

using Row = std::map<std::string, std::string>;

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t'))
    cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

std::vector<Row> readProvenance() {
  std::ifstream in(kProvenancePath);
  std::vector<Row> rows;
  std::string line;
  if (!std::getline(in, line)) return rows;
  const std::vector<std::string> header = splitTabs(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = splitTabs(line);
    Row row;
    for (std::size_t i = 0; i < header.size(); ++i) {
      row[header[i]] = i < cells.size() ? cells[i] : "";
    }
    rows.push_back(row);
  }
  return rows;
}

// A position as the catalogue holds it: whole degrees, whole minutes, hemisphere letter.
struct Angle {
  int degrees;
  int minutes;
  char hemisphere;
  bool operator==(const Angle&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Angle& a) {
  return out << a.degrees << ' ' << a.minutes << ' ' << a.hemisphere;
}

Angle fromTotalMinutes(std::int64_t total, char hemisphere) {
  return {static_cast<int>(total / 60), static_cast<int>(total % 60), hemisphere};
}

// A signed decimal degree text such as "-12.43" rounded to the nearest minute, a half
// minute away from zero. Done in whole numbers, so no rounding of the text itself can
// move a value across a half minute.
std::optional<Angle> fromDecimal(std::string_view text, char positive, char negative) {
  bool minus = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    minus = text[0] == '-';
    text.remove_prefix(1);
  }
  std::int64_t scaled = 0, scale = 1;
  bool fraction = false, digits = false;
  for (char c : text) {
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (c >= '0' && c <= '9') {
      scaled = scaled * 10 + (c - '0');
      if (fraction) scale *= 10;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  const std::int64_t total = (scaled * 60 + scale / 2) / scale;
  return fromTotalMinutes(total, minus ? negative : positive);
}

// "D M H" or "D M S H", seconds rounding to the nearest minute.
std::optional<Angle> fromDegreesMinutes(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> parts;
  for (std::string part; in >> part;)
    parts.push_back(part);
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  const std::string& hemisphere = parts.back();
  if (hemisphere.size() != 1 || std::string("NSEW").find(hemisphere[0]) == std::string::npos) {
    return std::nullopt;
  }
  const int seconds = parts.size() == 4 ? std::stoi(parts[2]) : 0;
  const std::int64_t total =
      std::stoll(parts[0]) * 60 + std::stoll(parts[1]) + (seconds >= 30 ? 1 : 0);
  return fromTotalMinutes(total, hemisphere[0]);
}

// The source's own values in the source's own convention: cty.dat counts longitude
// positive west, GeoNames and Locations.xml positive east.
struct SourcePosition {
  std::optional<Angle> latitude;
  std::optional<Angle> longitude;
};

SourcePosition fromSource(const Row& row) {
  const std::string& source = row.at("source");
  const std::string& lat = row.at("source_latitude");
  const std::string& lon = row.at("source_longitude");
  if (source == "catalogue" || source == "published") {
    return {fromDegreesMinutes(lat), fromDegreesMinutes(lon)};
  }
  if (source.rfind("cty.dat:", 0) == 0) {
    return {fromDecimal(lat, 'N', 'S'), fromDecimal(lon, 'W', 'E')};
  }
  if (source.rfind("geonames:", 0) == 0 || source == "gweather") {
    return {fromDecimal(lat, 'N', 'S'), fromDecimal(lon, 'E', 'W')};
  }
  return {};
}

Angle latitudeOf(const LocationRecord& r) {
  return {static_cast<int>(r.latitudeDegrees), static_cast<int>(r.latitudeMinutes),
          r.latitudeHemisphere.empty() ? '?' : r.latitudeHemisphere[0]};
}

Angle longitudeOf(const LocationRecord& r) {
  return {static_cast<int>(r.longitudeDegrees), static_cast<int>(r.longitudeMinutes),
          r.longitudeHemisphere.empty() ? '?' : r.longitudeHemisphere[0]};
}

// The rounding the table is read with: a value near a whole degree carries into it, and
// the sign of a value under one degree still decides its hemisphere.
TEST(ProvenanceRounding, RoundsSourceValuesToTheNearestMinute) {
  EXPECT_EQ(fromDecimal("40.01499", 'N', 'S'), (Angle{40, 1, 'N'}));
  EXPECT_EQ(fromDecimal("-105.27055", 'E', 'W'), (Angle{105, 16, 'W'}));
  EXPECT_EQ(fromDecimal("-0.22985", 'N', 'S'), (Angle{0, 14, 'S'}));
  EXPECT_EQ(fromDecimal("12.125", 'N', 'S'), (Angle{12, 8, 'N'}));  // 7.5 minutes goes up
  EXPECT_EQ(fromDecimal("-177.92", 'W', 'E'), (Angle{177, 55, 'E'}));
  EXPECT_EQ(fromDecimal("10.9999", 'N', 'S'), (Angle{11, 0, 'N'}));
  EXPECT_EQ(fromDecimal("26", 'E', 'W'), (Angle{26, 0, 'E'}));
  EXPECT_EQ(fromDecimal("", 'E', 'W'), std::nullopt);
  EXPECT_EQ(fromDecimal("1.2.3", 'E', 'W'), std::nullopt);
  EXPECT_EQ(fromDegreesMinutes("64 46 27 S"), (Angle{64, 46, 'S'}));
  EXPECT_EQ(fromDegreesMinutes("37 59 44 N"), (Angle{38, 0, 'N'}));
  EXPECT_EQ(fromDegreesMinutes("25 02 N"), (Angle{25, 2, 'N'}));
  EXPECT_EQ(fromDegreesMinutes("25 02"), std::nullopt);
}

class CatalogueProvenance : public testing::Test {
 protected:
  void SetUp() override {
    rows_ = readProvenance();
    ASSERT_FALSE(rows_.empty()) << "cannot read " << kProvenancePath
                                << " from the working directory";
  }
  std::vector<Row> rows_;
};

TEST_F(CatalogueProvenance, NamesEveryRecordInCatalogueOrder) {
  ASSERT_EQ(rows_.size(), std::size_t{LocationCatalogue::kInternationalRecords +
                                      LocationCatalogue::kUnitedStatesRecords});
  CatalogueReader reader;
  int row = 0;
  std::string list = "international";
  for (const Row& entry : rows_) {
    LocationRecord record = reader.readNext();
    if (isInternationalEnd(record)) {
      record = reader.readNext();
      list = "united-states";
      row = 0;
    }
    ++row;
    const std::string where = list + " row " + std::to_string(row);
    ASSERT_EQ(entry.at("list"), list) << where;
    ASSERT_EQ(entry.at("row"), std::to_string(row)) << where;
    EXPECT_EQ(entry.at("prefix"), record.prefix) << where;
    EXPECT_EQ(entry.at("area"), record.area) << where;
    EXPECT_EQ(entry.at("city"), record.city) << where;
  }
  EXPECT_TRUE(isUnitedStatesEnd(reader.readNext()));
}

TEST_F(CatalogueProvenance, PlacesEveryRecordWhereItsSourcePutsIt) {
  CatalogueReader reader;
  for (const Row& entry : rows_) {
    LocationRecord record = reader.readNext();
    if (isInternationalEnd(record)) record = reader.readNext();
    const std::string where = entry.at("list") + " row " + entry.at("row") + " " + record.area +
                              "/" + record.city + " (" + entry.at("source") + ")";
    const SourcePosition source = fromSource(entry);
    ASSERT_TRUE(source.latitude && source.longitude) << where << ": unreadable source value";
    EXPECT_EQ(latitudeOf(record), *source.latitude) << where;
    EXPECT_EQ(longitudeOf(record), *source.longitude) << where;
    // The table's own copy of the catalogue position agrees as well.
    EXPECT_EQ(fromDegreesMinutes(entry.at("latitude")), *source.latitude) << where;
    EXPECT_EQ(fromDegreesMinutes(entry.at("longitude")), *source.longitude) << where;
  }
}

TEST_F(CatalogueProvenance, NamesTheSourceEntryOfEverySourcedPosition) {
  for (const Row& entry : rows_) {
    const std::string where = entry.at("list") + " row " + entry.at("row");
    const std::string& source = entry.at("source");
    if (source == "catalogue") continue;
    EXPECT_FALSE(entry.at("source_name").empty()) << where;
    if (source == "published") {
      EXPECT_FALSE(entry.at("note").empty()) << where;
    }
  }
}

}  // namespace
}  // namespace beam
