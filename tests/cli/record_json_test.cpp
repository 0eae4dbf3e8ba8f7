// The JSON rows' members made when the program is built must be what the listing would
// write for each record now, byte for byte.
#include "cli/record_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_reader.h"
#include "catalogue/catalogue_sentinels.h"
#include "catalogue/location_catalogue.h"
#include "cli/place_figures.h"
#include "support/captured_stream.h"

namespace beam {
namespace {

using Tree = nlohmann::ordered_json;
using ListForm = ListingLayout::ListForm;

// A record's members as nlohmann-json's dump lays them out in a listing's rows: the
// text between its row's braces.
std::string dumpedMembers(const LocationRecord& record, ListForm form) {
  const PlaceFigures place = placeFigures(record);
  const Tree row = {{"prefix", record.prefix},
                    {"area", record.area},
                    {"city", record.city},
                    {"list", listName(form)},
                    {"latitude", place.latitude.value},
                    {"longitude", place.longitude.value},
                    {"locator", place.locator}};
  const std::string document = Tree{{"rows", Tree::array({row})}}.dump(2);
  const std::string begin = "    {";
  const std::string end = "\n    }";
  const std::size_t from = document.find(begin) + begin.size();
  return document.substr(from, document.rfind(end) - from);
}

// The same written now by writeRecordMembers where a listing's rows stand.
std::string writtenMembers(const LocationRecord& record, ListForm form) {
  testing::CapturedStream captured;
  StreamWriter writer(captured.file());
  JsonStream json(writer);
  json.beginObject();
  json.key("rows");
  json.beginArray();
  json.beginObject();
  json.take();
  writeRecordMembers(json, record, form);
  return json.take();
}

TEST(RecordJson, BuiltInMembersAreWhatEachRecordWritesNow) {
  const BuiltInRecordMembers builtIn = builtInRecordMembers();
  CatalogueReader reader;
  ListForm form = ListForm::International;
  int listed = 0;
  for (LocationRecord record = reader.readNext(); !isUnitedStatesEnd(record);
       record = reader.readNext()) {
    if (isInternationalEnd(record)) {
      form = ListForm::UnitedStates;
      continue;
    }
    const int index = reader.index();
    const std::string_view members = builtIn.of(index, form);
    EXPECT_EQ(members, dumpedMembers(record, form)) << index;
    EXPECT_EQ(members, writtenMembers(record, form)) << index;
    // Never for the other list: that row is written as it goes.
    EXPECT_TRUE(builtIn
                    .of(index, form == ListForm::International ? ListForm::UnitedStates
                                                               : ListForm::International)
                    .empty())
        << index;
    ++listed;
  }
  EXPECT_EQ(listed,
            LocationCatalogue::kInternationalRecords + LocationCatalogue::kUnitedStatesRecords);
  EXPECT_TRUE(builtIn.of(-1, ListForm::International).empty());
  EXPECT_TRUE(builtIn.of(LocationCatalogue::kRecords, ListForm::UnitedStates).empty());
}

}  // namespace
}  // namespace beam
