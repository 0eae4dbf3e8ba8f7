#include "cli/target_reader.h"

#include <gtest/gtest.h>

#include "cli/home_position_text.h"
#include "support/small_country_file.h"

namespace beam {
namespace {

const CountryFile& smallFile() {
  static const CountryFile file =
      std::move(*CountryFile::parse(std::string(kSmallCountryFile)).file);
  return file;
}

// The position of a record as a home text would give it, to compare with readHomePosition.
HomeLocation positionOf(const LocationRecord& record) {
  return {record.latitudeDegrees,
          record.latitudeMinutes,
          record.latitudeHemisphere,
          record.longitudeDegrees,
          record.longitudeMinutes,
          record.longitudeHemisphere,
          ""};
}

struct TargetCase {
  std::string_view text;
  TargetKind kind;
  std::string_view samePositionAs;  // a home text naming the same position
  std::string_view prefix;
  std::string_view area;
};

TEST(TargetReader, TriesLocatorThenPositionThenCallSign) {
  const TargetCase cases[] = {
      {"FN31pr", TargetKind::Locator, "41,43.75,N,72,42.5,W", "", "FN31pr"},
      {" pm95 ", TargetKind::Locator, "35.5,139", "", "pm95"},
      {"40.78,-73.97", TargetKind::Position, "40,46.8,N,73,58.2,W", "", "40.78,-73.97"},
      {"33,57,S,18,30,E", TargetKind::Position, "-33.95,18.5", "", "33,57,S,18,30,E"},
      // The file's "36.40 -138.38" (positive west) is 36 24' N, 138 22.8' E.
      {"ja1xyz", TargetKind::CallSign, "36,24,N,138,22.8,E", "JA1XYZ", "Japan"},
      {"K1ABC/P", TargetKind::CallSign, "37.6,-91.87", "K1ABC/P", "United States of America"},
      // Four characters that are no locator are a call sign or a prefix.
      {"JA1X", TargetKind::CallSign, "36.4,138.38", "JA1X", "Japan"},
  };
  for (const TargetCase& c : cases) {
    TargetRead read = readTarget(c.text, &smallFile());
    ASSERT_TRUE(read.target) << c.text << ": " << read.problem;
    EXPECT_EQ(read.target->kind, c.kind) << c.text;
    EXPECT_EQ(positionOf(read.target->place), *readHomePosition(c.samePositionAs).home) << c.text;
    EXPECT_EQ(read.target->place.prefix, c.prefix) << c.text;
    EXPECT_EQ(read.target->place.area, c.area) << c.text;
    EXPECT_FALSE(read.target->fromCatalogue);
    EXPECT_EQ(read.target->country.has_value(), c.kind == TargetKind::CallSign) << c.text;
  }
}

TEST(TargetReader, WithoutACountryFileTakesTheCatalogueRecordOfTheLongestPrefix) {
  const struct {
    std::string_view call;
    std::string_view area;
    std::string_view city;
  } cases[] = {
      {"JA1XYZ", "JAPAN", "TOYKO"},
      {"4Z5AB", "ISRAEL", ""},                 // the second prefix of "4X-4Z"
      {"A45XA", "OMAN", "MUSCAT"},             // "A4X": A4 and any letter
      {"KH6/W1AW/M", "HAWAII", "HILO"},        // the first of the records of a prefix
      {"K1ABC", "CONNECTICUT", "BRIDGEPORT"},  // the first record of call district 1
  };
  for (const auto& c : cases) {
    TargetRead read = readTarget(c.call, nullptr);
    ASSERT_TRUE(read.target) << c.call << ": " << read.problem;
    EXPECT_TRUE(read.target->fromCatalogue);
    EXPECT_FALSE(read.target->country);
    EXPECT_EQ(read.target->place.area, c.area) << c.call;
    EXPECT_EQ(read.target->place.city, c.city) << c.call;
  }
}

TEST(TargetReader, NamesATargetItCannotRead) {
  const struct {
    std::string_view text;
    bool withFile;
    std::string_view problem;
  } cases[] = {
      {"  ", true, "an empty target"},
      {"91,0", true, "'91,0': latitude '91' is outside -90 to 90"},
      {"QQ1ABC", true, "no country for 'QQ1ABC'"},
      {"K1ABC/MM", false, "'K1ABC/MM' is at sea or in the air: no country"},
      {"JA\x1b", true, "'JA?': a control character"},
  };
  for (const auto& c : cases) {
    TargetRead read = readTarget(c.text, c.withFile ? &smallFile() : nullptr);
    EXPECT_FALSE(read.target) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace beam
