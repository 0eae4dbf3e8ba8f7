/*
 * Checks how catalogue text is cut into fields, as text or as numbers, and where the cutter stands
 * between them. The table of cases runs whole texts through cutAll, which compares the complete
 * list of fields, so a field that is lost, added or shifted shows up. The single tests below it
 * cover what such a list can't show: number conversion, the position after a line and the test for
 * the end.
 */
#include "catalogue/field_cutter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace beam {
namespace {

// Asks atEnd before each cut, so text with nothing but blanks left adds no empty field at its end.
// Line ends leave no trace in the result: the fields of all lines follow each other in one list.
std::vector<std::string> cutAll(std::string_view text) {
  FieldCutter cutter(text);
  std::vector<std::string> fields;
  while (!cutter.atEnd())
    fields.emplace_back(cutter.nextText());
  return fields;
}

struct CutCase {
  const char* what;
  std::string_view text;
  std::vector<std::string> fields;
};

class FieldCutterCases : public testing::TestWithParam<CutCase> {};

TEST_P(FieldCutterCases, CutsTheFields) {
  EXPECT_EQ(cutAll(GetParam().text), GetParam().fields) << GetParam().what;
}

// In the case without a closing quote, the line end stops the damage: the next line is still cut
// as a field of its own. The last case has two empty fields, one bare and one written as a pair of
// quotes, and both must come out as empty text.
INSTANTIATE_TEST_SUITE_P(
    CatalogueLines, FieldCutterCases,
    testing::Values(
        CutCase{"a plain line after its leading blank",
                " A2,BOTSWANA,GABORONE,24,30,S,26,0,E\n",
                {"A2", "BOTSWANA", "GABORONE", "24", "30", "S", "26", "0", "E"}},
        CutCase{"an empty field is the empty text and shifts nothing",
                " A6X,U. ARAB EMIRATES,,25,18,N,55,18,E\n",
                {"A6X", "U. ARAB EMIRATES", "", "25", "18", "N", "55", "18", "E"}},
        CutCase{"a quoted field keeps its commas and loses its quotes",
                " \"W,K,N-0\",COLORADO,BOULDER,40,0,N,105,16,W\n",
                {"W,K,N-0", "COLORADO", "BOULDER", "40", "0", "N", "105", "16", "W"}},
        CutCase{"a quoted field keeps its blanks, leading and trailing",
                "\"  A B  \",C\n",
                {"  A B  ", "C"}},
        CutCase{"a quote without its closing quote runs to the end of the line",
                "\"W,K,N-0\n NEXT\n",
                {"W,K,N-0", "NEXT"}},
        CutCase{
            "trailing spaces go, inner blanks stay", " COOK IS. (N)   ,X\n", {"COOK IS. (N)", "X"}},
        CutCase{"blanks and tabs before a field are skipped", "A,  \tB,\t C\n", {"A", "B", "C"}},
        CutCase{"blanks after a quoted field are skipped", "\"A,B\"  ,C\n", {"A,B", "C"}},
        CutCase{"characters are taken as stored",
                " KC4,ANTARCTICA,McMURDO\n",
                {"KC4", "ANTARCTICA", "McMURDO"}},
        CutCase{"a line end closes the last field; the next line follows",
                " A,B\n C,D\n",
                {"A", "B", "C", "D"}},
        CutCase{"the last line may lack its line end", " A,B", {"A", "B"}},
        CutCase{"a field with nothing before its comma, then the last one",
                "A,,\"\",B",
                {"A", "", "", "B"}}));

// Leading zeros don't make a number octal: 068 is 68. Comparing floats exactly is sound here
// because small whole numbers have an exact float value.
TEST(FieldCutter, ReadsNumbersWithLeadingZeros) {
  FieldCutter cutter("25,02,N,068,03,W,0,180\n");
  EXPECT_EQ(cutter.nextNumber(), 25.0f);
  EXPECT_EQ(cutter.nextNumber(), 2.0f);
  EXPECT_EQ(cutter.nextText(), "N");
  EXPECT_EQ(cutter.nextNumber(), 68.0f);
  EXPECT_EQ(cutter.nextNumber(), 3.0f);
  EXPECT_EQ(cutter.nextText(), "W");
  EXPECT_EQ(cutter.nextNumber(), 0.0f);
  EXPECT_EQ(cutter.nextNumber(), 180.0f);
  EXPECT_TRUE(cutter.atEnd());
}

// A field that gives zero is still used up, whether it holds a letter or nothing; otherwise the
// third call would not reach the 7.
TEST(FieldCutter, ReadsANumberFieldThatIsNoNumberAsZero) {
  FieldCutter cutter("N,,7\n");
  EXPECT_EQ(cutter.nextNumber(), 0.0f);
  EXPECT_EQ(cutter.nextNumber(), 0.0f);
  EXPECT_EQ(cutter.nextNumber(), 7.0f);
}

TEST(FieldCutter, StandsAtTheNextLineAfterALinesLastField) {
  const std::string_view text = " A,B\n C,D\n";
  FieldCutter cutter(text);
  cutter.nextText();
  cutter.nextText();
  // This is offset 5, the blank just after the line end, not the C at offset 6: blanks before a
  // field are left for the next cut.
  EXPECT_EQ(cutter.position(), text.find(" C"));
}

TEST(FieldCutter, StartsWhereItIsPlaced) {
  const std::string_view text = " A,B\n C,D\n";
  FieldCutter cutter(text, text.find(" C"));
  EXPECT_EQ(cutter.nextText(), "C");
}

TEST(FieldCutter, IsAtTheEndOnlyWhenNothingButBlanksIsLeft) {
  EXPECT_TRUE(FieldCutter("").atEnd());
  EXPECT_TRUE(FieldCutter(" \n\t\n").atEnd());
  EXPECT_FALSE(FieldCutter("\n A").atEnd());
}

}  // namespace
}  // namespace beam
