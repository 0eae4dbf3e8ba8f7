// The map's header line says the home as the text listing's header does, a long place
// name cut there between the same two characters rather than dropped.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "list_run.h"
#include "map/map_layout.h"

namespace beam {
namespace {

std::string secondLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  return line;
}

TEST(MapHeader, CutsALongPlaceNameAsTheTextListingDoes) {
  const std::vector<LandPolygon> land;
  const std::string cases[] = {
      "NEWINGTON",
      "NEWINGTON CONNECTICUT USA",  // 25: one more than the line leaves
      "NEWINGTON CONNECTICUT US",   // 24: just fits
      "NEWINGTON CONNECTICUT USA NORTH AMERICA",
      "NEWINGTON CONNECTICUT U\u00c9TATS-UNIS",  // the cut falls inside the two-byte letter
  };
  for (const std::string& place : cases) {
    SCOPED_TRACE(place);
    const std::string option = "--place=" + place;
    const std::vector<std::string_view> arguments{"--map=m.pdf", "--home=FN31pr", option};
    const CommandRead read = readCommandLine(arguments);
    ASSERT_TRUE(read.command) << read.problem;
    const MapLayout map = layoutMap(read.command->map.request, paperCanvas(kA4Paper, 0.6), land);
    const testing::ListRun listing = testing::listWith({"--home=FN31pr", option});
    ASSERT_EQ(listing.status, 0) << listing.errors;
    const std::string header = secondLine(listing.output);
    ASSERT_NE(header.find("NEWINGTON"), std::string::npos) << header;
    EXPECT_EQ(map.texts.at(1).text, header);
  }
}

}  // namespace
}  // namespace beam
