#include "cli/home_position_text.h"

#include <gtest/gtest.h>

#include <string>

namespace beam {
namespace {

HomeLocation homeOf(std::string_view text) {
  HomePositionRead read = readHomePosition(text);
  EXPECT_TRUE(read.home) << text << ": " << read.problem;
  return read.home.value_or(HomeLocation{});
}

// Each row names one position in the six fields and in the other forms that can name it
// exactly (empty where none can).
struct SamePlaceCase {
  const char* sixFields;
  const char* decimal;
  const char* locator;
};

TEST(HomePositionText, EveryFormOfOnePositionGivesTheSameHome) {
  const SamePlaceCase cases[] = {
      {"41,30,N,73,0,W", "41.5,-73", "FN31"},      {"41,43.75,N,72,42.5,W", "", "FN31pr"},
      {"41,42.875,N,72,43.75,W", "", "fn31PR21"},  {"24,30,N,47,0,E", "24.5,47", "LL34"},
      {"0,0.125,S,0,0.25,W", "", "II99XX99"},      {"89,30,N,179,0,E", "89.5,179", "RR99"},
      {"40,46.8,N,73,58.2,W", "40.78,-73.97", ""}, {"33,57,S,18,30,E", "-33.95,18.5", ""},
      {"0,30,S,0,15,W", "-0.5,-0.25", ""},         {"0,30,N,5,0,E", ".5,5.", ""},
      {"90,0,N,180,0,W", "90,-180", ""},           {"0,0,N,0,0,E", "-0.0,+0", ""},
  };
  for (const SamePlaceCase& c : cases) {
    HomeLocation six = homeOf(c.sixFields);
    if (*c.decimal) {
      EXPECT_EQ(homeOf(c.decimal), six) << c.decimal;
    }
    if (*c.locator) {
      EXPECT_EQ(homeOf(c.locator), six) << c.locator;
    }
  }
}

TEST(HomePositionText, DecimalFormsKeepEveryDigitInTheMinutes) {
  EXPECT_EQ(homeOf(" 40.78333 , -73.96667 "),
            (HomeLocation{40, 46.9998f, "N", 73, 58.0002f, "W", ""}));
  EXPECT_EQ(homeOf("12.0000001,-0.0000001"),
            (HomeLocation{12, 0.000006f, "N", 0, 0.000006f, "W", ""}));
  // Minutes between 59 and 60 are real positions, which six typed fields cannot give.
  EXPECT_EQ(homeOf("89.9999999,100.9999999"),
            (HomeLocation{89, 59.999994f, "N", 100, 59.999994f, "E", ""}));
  // Closer still to the next degree, single precision reads 60 minutes: that degree.
  EXPECT_EQ(homeOf("9,8.999999995"), (HomeLocation{9, 0, "N", 9, 0, "E", ""}));
  EXPECT_EQ(homeOf("-89.999999995,179.999999995"), (HomeLocation{90, 0, "S", 180, 0, "E", ""}));
  EXPECT_EQ(homeOf("RR99XX99"), (HomeLocation{89, 59.875f, "N", 179, 59.75f, "E", ""}));
}

// Minutes just below 60 that print as 60 (single precision often makes them 60) are
// carried into the degrees, so no position line says "60 MIN".
TEST(HomePositionText, MinutesThatRoundTo60AreCarriedIntoTheDegrees) {
  const struct {
    const char* text;
    HomeLocation home;
  } cases[] = {
      {"9.99999999999,58", {10, 0, "N", 58, 0, "E", ""}},
      {"-9.99999999999,-58", {10, 0, "S", 58, 0, "W", ""}},
      {"0.99999995,17", {1, 0, "N", 17, 0, "E", ""}},
      {"-0.99999995,17", {1, 0, "S", 17, 0, "E", ""}},
      // Below 59.999995 the minutes print as 59.99999 and stay.
      {"0.9999999,17", {0, 59.99999237f, "N", 17, 0, "E", ""}},
      {"1,1.9999999991", {1, 0, "N", 2, 0, "E", ""}},
      {"1,-1.9999999991", {1, 0, "N", 2, 0, "W", ""}},
      {"89.99999999,179.99999999", {90, 0, "N", 180, 0, "E", ""}},
      {"-89.99999999,-179.99999999", {90, 0, "S", 180, 0, "W", ""}},
      {"9,59.99999999,N,58,59.999999,W", {10, 0, "N", 59, 0, "W", ""}},
      {"89,59.99999999,S,179,059.99999999,E", {90, 0, "S", 180, 0, "E", ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(homeOf(c.text), c.home) << c.text;
  EXPECT_EQ(readHomePosition("9,60,N,58,0,W").problem,
            "latitude minutes must be 0 to below 60, not '60'");
}

TEST(HomePositionText, SixFieldsAreStoredAsTheHomeEntryStoresThem) {
  // Hemispheres as typed, fractions and negative values kept, blanks around fields.
  // A script's hemisphere letters count in either case, and are stored as the capitals
  // the computation reads: lower-case s and e are south and east here.
  EXPECT_EQ(homeOf("33,54,s,151,13,e"), (HomeLocation{33, 54, "S", 151, 13, "E", ""}));
  EXPECT_EQ(homeOf("35,41,n,139,42,w"), (HomeLocation{35, 41, "N", 139, 42, "W", ""}));
  EXPECT_EQ(homeOf("40.5,0,N,24.5,0,W"), (HomeLocation{40.5f, 0, "N", 24.5f, 0, "W", ""}));
  EXPECT_EQ(homeOf(" 40 , 47 , N , 73 , 58 , W "), (HomeLocation{40, 47, "N", 73, 58, "W", ""}));
  // The poles and the date line are positions; minutes run to just below 60, as the
  // locator and decimal forms give them (the centre of KL19lx).
  EXPECT_EQ(homeOf("90,0,N,180,0,E"), (HomeLocation{90, 0, "N", 180, 0, "E", ""}));
  EXPECT_EQ(homeOf("29,59.375,N,22,56.25,E"), readHomePosition("KL19lx27").home.value());
}

TEST(HomePositionText, RefusesWhatTheEntryRefusesAndWhatNoFormReads) {
  struct Case {
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"91,0,N,0,0,E", "latitude degrees must be 0 to 90, not '91'"},
      {"-91,0,N,0,0,E", "latitude degrees must be 0 to 90, not '-91'"},
      {"90.5,0,N,0,0,E", "latitude degrees must be 0 to 90, not '90.5'"},
      {"90,0.5,N,0,0,E", "latitude is past 90 degrees"},
      {"0,60,N,0,0,E", "latitude minutes must be 0 to below 60, not '60'"},
      {"40,-5,N,73,-70,W", "latitude minutes must be 0 to below 60, not '-5'"},
      {"0,0,N,181,0,E", "longitude degrees must be 0 to 180, not '181'"},
      {"0,0,N,180,1,W", "longitude is past 180 degrees"},
      {"0,0,N,0,60,E", "longitude minutes must be 0 to below 60, not '60'"},
      {"1" + std::string(40, '0') + ",0,N,0,0,E", "a number is too large"},
      // Numbers in one plain form: no field without a digit, no blanks inside, none of
      // BASIC's hexadecimal, octal, exponent or type-mark forms.
      {"-,-,N,-,-,W", "latitude degrees must be a plain number, not '-'"},
      {".,.,N,.,.,E", "latitude degrees must be a plain number, not '.'"},
      {"+,+,N,+,+,E", "latitude degrees must be a plain number, not '+'"},
      {"&,&,N,&,&,E", "latitude degrees must be a plain number, not '&'"},
      {"4 0,3 0,N,7 3,0,W", "latitude degrees must be a plain number, not '4 0'"},
      {"&H28,0,N,73,0,W", "latitude degrees must be a plain number, not '&H28'"},
      {"40,&O17,N,73,0,W", "latitude minutes must be a plain number, not '&O17'"},
      {"4D1,0,N,73,0,W", "latitude degrees must be a plain number, not '4D1'"},
      {"-1e30,0,N,0,0,E", "latitude degrees must be a plain number, not '-1e30'"},
      {"40,30%,N,73,0,W", "latitude minutes must be a plain number, not '30%'"},
      {"40,30,N,73#,0,W", "longitude degrees must be a plain number, not '73#'"},
      {"40,30,N,73,1.2.3,W", "longitude minutes must be a plain number, not '1.2.3'"},
      // A script whose variables are unset: no position at all.
      {",,N,,,W", "latitude degrees are missing"},
      {",,,,,", "latitude degrees are missing"},
      {"40,,N,73,0,W", "latitude minutes are missing"},
      {"40,0,N,,0,W", "longitude degrees are missing"},
      {"40,0,X,75,0,W", "latitude hemisphere must be N or S, not 'X'"},
      {"40,0,,75,0,W", "latitude hemisphere must be N or S, not ''"},
      {"40,0,N,75,0,WEST", "longitude hemisphere must be E or W, not 'WEST'"},
      {"40,0,S,75,0,N", "longitude hemisphere must be E or W, not 'N'"},
      {"40,47,N,73,58",
       "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees LATITUDE,LONGITUDE "
       "or a grid locator"},
      {"40,47,N,73,58,W,1",
       "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees LATITUDE,LONGITUDE "
       "or a grid locator"},
      {"forty,47,N,73,58,W", "latitude degrees must be a plain number, not 'forty'"},
      {"90.0001,0", "latitude '90.0001' is outside -90 to 90"},
      {"-91,0", "latitude '-91' is outside -90 to 90"},
      {"0,180.5", "longitude '180.5' is outside -180 to 180"},
      {"0,-0181", "longitude '-0181' is outside -180 to 180"},
      {"4O.5,0", "'4O.5' is not a decimal latitude"},
      {"1e1,0", "'1e1' is not a decimal latitude"},
      {",0", "'' is not a decimal latitude"},
      {"40.7,west", "'west' is not a decimal longitude"},
      {"40.7,-", "'-' is not a decimal longitude"},
      {"40.7,1.2.3", "'1.2.3' is not a decimal longitude"},
      {"", "no position given"},
      {"FN3", "'FN3' is not a grid locator: it has 4, 6 or 8 characters"},
      // Counted in characters: six of them, the fifth no letter A to X.
      {"FN31\xc3\xa9r",
       "'FN31\xc3\xa9r' is not a grid locator: character 5 must be a letter A to X"},
      {"40.78", "'40.78' is not a grid locator: it has 4, 6 or 8 characters"},
  };
  for (const Case& c : cases) {
    HomePositionRead read = readHomePosition(c.text);
    EXPECT_FALSE(read.home) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace beam
