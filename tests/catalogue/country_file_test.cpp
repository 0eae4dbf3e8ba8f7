/*
 * Checks CountryFile from text to answer: parse either gives a file or names the line at fault,
 * and lookUp either gives a match with its facts or says why there is none. The look-up tests
 * share one small file, parsed once by smallFile(), while the parse tests bring their own text.
 * The last test reads the country file installed on the machine, so it needs that package.
 * Throughout, the optional result is checked before it is dereferenced, and the problem text is
 * printed when it is empty.
 */
#include "catalogue/country_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/small_country_file.h"

namespace beam {
namespace {

// Parsed at the first call and kept until the program ends, so the reference stays valid for each
// test. EXPECT_TRUE is used because ASSERT_TRUE returns without a value and will not compile in a
// lambda that gives back a CountryFile; after a failed parse a default CountryFile is returned
// instead of dereferencing the empty result.
const CountryFile& smallFile() {
  static const CountryFile file = [] {
    CountryFile::Read read = CountryFile::parse(std::string(kSmallCountryFile));
    EXPECT_TRUE(read.file) << read.problem;
    return read.file ? std::move(*read.file) : CountryFile();
  }();
  return file;
}

struct LookUpCase {
  std::string_view call;
  std::string_view entity;
  int cqZone;
  int ituZone;
  // The key that decided the match: a prefix such as "JA", or a whole call with "=" before it,
  // such as "=AA7DI".
  std::string_view matched;
};

// GoogleTest names the parameterised suite Table/CallSignLookUp, so the plain TESTs below can use
// the name CallSignLookUp without mixing fixtures.
class CallSignLookUp : public testing::TestWithParam<LookUpCase> {};

TEST_P(CallSignLookUp, FindsTheEntityTheCountryFileGives) {
  const LookUpCase& c = GetParam();
  CallSignLookup lookup = smallFile().lookUp(c.call);
  ASSERT_TRUE(lookup.match) << lookup.problem;
  EXPECT_EQ(lookup.match->facts.name, c.entity);
  EXPECT_EQ(lookup.match->facts.cqZone, c.cqZone);
  EXPECT_EQ(lookup.match->facts.ituZone, c.ituZone);
  EXPECT_EQ(lookup.match->matched, c.matched);
}

// "K1ABC/4" is judged as a call of area 4: "K4" matches and gives CQ zone 4, where "K1ABC/P" falls
// back to "K" and zone 5. In "VP2E/K1ABC/QRP" the mark QRP is set aside first, then VP2E with four
// characters wins over K1ABC with five. "N2NL/MM" has an entity because the file lists that whole
// call; other calls with /MM have none, as a later test shows.
INSTANTIATE_TEST_SUITE_P(
    Table, CallSignLookUp,
    testing::Values(
        // Longest prefix, in either case; a prefix alone is looked up as a call.
        LookUpCase{"JA1XYZ", "Japan", 25, 45, "JA"}, LookUpCase{"ja1xyz", "Japan", 25, 45, "JA"},
        LookUpCase{"7K1ABC", "Japan", 25, 45, "7K"},
        LookUpCase{"Y2", "Fed. Rep. of Germany", 14, 28, "Y2"},
        LookUpCase{"KG4AB", "Guantanamo Bay", 8, 11, "KG4"},
        LookUpCase{"W1AW", "United States of America", 5, 8, "W"},
        // Zone overrides of a prefix, and a call area moved by a digit after the call.
        LookUpCase{"K4XYZ", "United States of America", 4, 8, "K4"},
        LookUpCase{"K1ABC/4", "United States of America", 4, 8, "K4"},
        LookUpCase{"K1ABC/6/P", "United States of America", 3, 6, "K6"},
        // Exact calls win over any prefix, also under an operator's marks.
        LookUpCase{"AA7DI", "Hawaii", 31, 61, "=AA7DI"},
        LookUpCase{"AA7DI/P", "Hawaii", 31, 61, "=AA7DI"},
        LookUpCase{"W1AW/KG4", "Guantanamo Bay", 8, 11, "=W1AW/KG4"},
        LookUpCase{"N2NL/MM", "United States of America", 7, 8, "=N2NL/MM"},
        // Portable forms: the shorter part decides, the marks say nothing.
        LookUpCase{"DL/K1ABC", "Fed. Rep. of Germany", 14, 28, "DL"},
        LookUpCase{"K1ABC/DL", "Fed. Rep. of Germany", 14, 28, "DL"},
        LookUpCase{"K1ABC/P", "United States of America", 5, 8, "K"},
        LookUpCase{"VP2E/K1ABC/QRP", "Anguilla", 8, 11, "VP2E"},
        LookUpCase{"KH6/W1AW/M", "Hawaii", 31, 61, "KH6"},
        LookUpCase{" 4u1vic ", "Vienna Intl Ctr", 15, 28, "=4U1VIC"}));

TEST(CallSignLookUp, AppliesPositionContinentAndOffsetOverrides) {
  CallSignLookup plain = smallFile().lookUp("JA1ZZZ");
  CallSignLookup island = smallFile().lookUp("JA1ZZZ/LH");
  ASSERT_TRUE(plain.match && island.match);
  // The file's longitudes are positive west; the facts are positive east.
  EXPECT_EQ(plain.match->facts.latitude, "36.40");
  EXPECT_EQ(plain.match->facts.longitude, "138.38");
  EXPECT_EQ(plain.match->facts.continent, "AS");
  EXPECT_EQ(island.match->facts.latitude, "26.22");
  EXPECT_EQ(island.match->facts.longitude, "127.68");
  EXPECT_EQ(island.match->facts.continent, "OC");
  // Unlike the longitude, the offset is not turned: it stays negative for a place east of
  // Greenwich.
  EXPECT_EQ(island.match->facts.utcOffset, "-9.5");
  EXPECT_EQ(island.match->facts.name, "Japan");
}

TEST(CallSignLookUp, WesternLongitudesTurnNegativeAndTheDxccMarkIsKept) {
  CallSignLookup usa = smallFile().lookUp("K1ABC");
  CallSignLookup vienna = smallFile().lookUp("4U1VIC");
  ASSERT_TRUE(usa.match && vienna.match);
  EXPECT_EQ(usa.match->facts.longitude, "-91.87");
  // In the country file format an asterisk before the primary prefix marks an entity that is not
  // on the DXCC list. It shows in this flag, while the prefix itself is expected bare, as "4U1V".
  EXPECT_TRUE(usa.match->facts.onDxccList);
  EXPECT_FALSE(vienna.match->facts.onDxccList);
  EXPECT_EQ(vienna.match->facts.primaryPrefix, "4U1V");
}

// The message quotes the call as it was given. "A1/B2/C3" has too many parts although
// "VP2E/K1ABC/QRP" above also has three, because there one of them is a mark.
TEST(CallSignLookUp, NamesWhatItCannotResolve) {
  const struct {
    std::string_view call;
    std::string_view problem;
  } cases[] = {
      {"QQ1ABC", "no country for 'QQ1ABC'"},
      {"K1ABC/MM", "'K1ABC/MM' is at sea or in the air: no country"},
      {"K1 ABC", "'K1 ABC' is not a call sign"},
      {"K1ABC//P", "'K1ABC//P' is not a call sign: an empty part between '/'"},
      {"A1/B2/C3", "'A1/B2/C3' is not a call sign: too many parts"},
      {"", "'' is not a call sign"},
  };
  for (const auto& c : cases) {
    CallSignLookup lookup = smallFile().lookUp(c.call);
    EXPECT_FALSE(lookup.match) << c.call;
    EXPECT_EQ(lookup.problem, c.problem);
  }
}

TEST(CountryFileParse, NamesTheLineOfAFault) {
  const std::string_view kJapan =
      "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n";
  // The text is a std::string because some cases are joined with +, and a string_view would
  // outlive that temporary. Longitude "1e2" would be 100 and in range, but it is refused for its
  // form: exponents are not taken. Zone 41 and override 99 both fail the range 1 to 40, one on the
  // entity line and one in an alias.
  const struct {
    std::string text;
    std::string_view problem;
  } cases[] = {
      {"", "line 1: no entity"},
      {"    JA;\n", "line 1: an alias line stands before any entity line"},
      {"Japan: 25: 45: AS: 36.40: -138.38: -9.0:\n    JA;\n",
       "line 1: an entity line has eight fields, each ended by ':'"},
      {"Japan: 41: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA;\n",
       "line 1: CQ zone '41' is not 1 to 40"},
      {"Japan: 25: 45: XX: 36.40: -138.38: -9.0: JA:\n    JA;\n",
       "line 1: continent 'XX' is none of AF, AN, AS, EU, NA, OC, SA"},
      {"Japan: 25: 45: AS: 91.0: -138.38: -9.0: JA:\n    JA;\n",
       "line 1: latitude '91.0' is not -90 to 90"},
      {"Japan: 25: 45: AS: 36.40: 1e2: -9.0: JA:\n    JA;\n",
       "line 1: longitude '1e2' is not -180 to 180"},
      {std::string(kJapan) + "    JA,\n    JE(99);\n", "line 3: alias 'JE(99)': bad override '99'"},
      {std::string(kJapan) + "    JA,JE(25;\n",
       "line 2: alias 'JE(25': '(25' is no (CQ), [ITU], <lat/lon>, {continent} or ~offset~"},
      {std::string(kJapan) + "    JA,,JE;\n", "line 2: an empty alias between commas"},
      {std::string(kJapan) + "    J A;\n", "line 2: alias 'J A' holds a blank"},
      {std::string(kJapan) + "    JA,\n    JE,\n",
       "line 3: the aliases of 'Japan' are not ended by ';'"},
  };
  for (const auto& c : cases) {
    CountryFile::Read read = CountryFile::parse(c.text);
    // A fault anywhere leaves no file at all, not one with the entities read so far.
    EXPECT_FALSE(read.file) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
  }
}

TEST(CountryFileParse, TakesCarriageReturnsAndBlankLines) {
  CountryFile::Read read = CountryFile::parse(
      "\r\nJapan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\r\n    JA,\r\n\r\n    JE;\r\n");
  ASSERT_TRUE(read.file) << read.problem;
  EXPECT_EQ(read.file->entityCount(), 1u);
  // JE stands after the blank line, so it is found only if that line did not end the alias list.
  EXPECT_TRUE(read.file->lookUp("JE1ABC").match);
}

// The file Debian ships (hamradio-files), read whole.
TEST(CountryFileParse, ReadsTheInstalledCountryFile) {
  std::ifstream in("/usr/share/hamradio-files/cty.dat", std::ios::binary);
  ASSERT_TRUE(in) << "hamradio-files is not installed (tools/setup.sh)";
  std::stringstream text;
  text << in.rdbuf();
  CountryFile::Read read = CountryFile::parse(text.str());
  ASSERT_TRUE(read.file) << read.problem;
  // A lower bound, since the exact number depends on which edition of the file is installed.
  EXPECT_GT(read.file->entityCount(), 300u);
  CallSignLookup japan = read.file->lookUp("JA1XYZ");
  ASSERT_TRUE(japan.match) << japan.problem;
  EXPECT_EQ(japan.match->facts.name, "Japan");
  EXPECT_EQ(japan.match->facts.cqZone, 25);
  EXPECT_EQ(japan.match->facts.ituZone, 45);
}

}  // namespace
}  // namespace beam
