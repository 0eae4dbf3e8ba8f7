#include "cli/home_position_text.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(homeOf("RR99XX99"), (HomeLocation{89, 59.875f, "N", 179, 59.75f, "E", ""}));
}

TEST(HomePositionText, SixFieldsAreStoredAsTheHomeEntryStoresThem) {
  // Hemispheres as typed, fractions and negative values kept, blanks around fields.
  EXPECT_EQ(homeOf("33,54,s,151,13,e"), (HomeLocation{33, 54, "s", 151, 13, "e", ""}));
  EXPECT_EQ(homeOf("-30,-10,N,24.5,0,W"), (HomeLocation{-30, -10, "N", 24.5f, 0, "W", ""}));
  EXPECT_EQ(homeOf(" 40 , 47 , N , 73 , 58 , W "), (HomeLocation{40, 47, "N", 73, 58, "W", ""}));
  // The bounds are inclusive: 90 degrees 59 minutes passes, as at the entry.
  EXPECT_EQ(homeOf("90,59,N,180,59,E"), (HomeLocation{90, 59, "N", 180, 59, "E", ""}));
}

TEST(HomePositionText, RefusesWhatTheEntryRefusesAndWhatNoFormReads) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"91,0,N,0,0,E", "latitude degrees above 90"},
      {"90.5,0,N,0,0,E", "latitude degrees above 90"},
      {"0,60,N,0,0,E", "latitude minutes above 59"},
      {"0,59.5,N,0,0,E", "latitude minutes above 59"},
      {"0,0,N,181,0,E", "longitude degrees above 180"},
      {"0,0,N,0,60,E", "longitude minutes above 59"},
      {"1E39,0,N,0,0,E", "a number is too large"},
      {"40,47,N,73,58",
       "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees LATITUDE,LONGITUDE "
       "or a grid locator"},
      {"40,47,N,73,58,W,1",
       "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees LATITUDE,LONGITUDE "
       "or a grid locator"},
      {"forty,47,N,73,58,W",
       "expected DEGREES,MINUTES,N/S,DEGREES,MINUTES,E/W, decimal degrees LATITUDE,LONGITUDE "
       "or a grid locator"},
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
