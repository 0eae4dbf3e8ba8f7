#include "cli/json_stream.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/captured_stream.h"

namespace beam {
namespace {

using Tree = nlohmann::ordered_json;

// Streams a document given as a tree, member by member, as a listing streams its rows.
void stream(JsonStream& out, const Tree& tree) {
  if (tree.is_object()) {
    out.beginObject();
    for (const auto& [name, member] : tree.items()) {
      out.key(name);
      stream(out, member);
    }
    out.endObject();
  } else if (tree.is_array()) {
    out.beginArray();
    for (const Tree& element : tree)
      stream(out, element);
    out.endArray();
  } else if (tree.is_string()) {
    out.value(tree.get_ref<const std::string&>());
  } else if (tree.is_number_integer()) {
    out.value(tree.get<long>());
  } else {
    out.value(tree.get<double>());
  }
}

// The stream must give the bytes nlohmann-json's dump of the whole tree gives.
TEST(JsonStream, WritesWhatTheDumpOfTheWholeDocumentWrites) {
  const Tree documents[] = {
      Tree::object(),
      Tree::array(),
      Tree{{"rows", Tree::array()}, {"home", Tree::object()}},
      Tree{{"a", 1}, {"b", Tree{{"c", Tree::array({1, 2, Tree::object(), Tree::array()})}}}},
      Tree::array({Tree{{"x", -3}}, Tree{{"y", 0.5}}}),
      // Deeper than a listing goes.
      Tree::parse(std::string(20, '[') + "1" + std::string(20, ']')),
      // Figures as the listing has them: whole, negative, four places, a whole double.
      Tree{{"latitude", -24.5},
           {"longitude", 26.0},
           {"zero", 0.0},
           {"small", 1e-4},
           {"short_path", 104L},
           {"km", -7752L}},
      // Texts that need escapes, and bytes that are no UTF-8.
      Tree{{"quote \" and \\", "line\nend\ttab\x01"}, {"place", "Z\xfcrich caf\xc3\xa9"}},
  };
  for (const Tree& document : documents) {
    testing::CapturedStream captured;
    StreamWriter writer(captured.file());
    JsonStream out(writer);
    stream(out, document);
    out.end();
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(captured.text(), document.dump(2, ' ', false, Tree::error_handler_t::replace) + "\n");
  }
}

// Members taken out of one document and put into another at the same depth: the second
// document reads as if they had been written in it.
TEST(JsonStream, MembersTakenFromOneDocumentStandInAnother) {
  testing::CapturedStream unused;
  StreamWriter unusedWriter(unused.file());
  JsonStream source(unusedWriter);
  source.beginArray();
  source.beginObject();
  source.take();
  source.member("name", "caf\xc3\xa9 \"x\"");
  source.member("at", -24.5);
  const std::string members = source.take();

  testing::CapturedStream captured;
  StreamWriter writer(captured.file());
  JsonStream out(writer);
  out.beginArray();
  for (int row = 0; row < 2; ++row) {
    out.beginObject();
    out.members(members);
    out.member("row", static_cast<long>(row));
    out.endObject();
  }
  out.endArray();
  out.end();
  ASSERT_TRUE(writer.finish());
  const Tree row0 = {{"name", "caf\xc3\xa9 \"x\""}, {"at", -24.5}, {"row", 0}};
  const Tree row1 = {{"name", "caf\xc3\xa9 \"x\""}, {"at", -24.5}, {"row", 1}};
  EXPECT_EQ(captured.text(), Tree::array({row0, row1}).dump(2) + "\n");
}

}  // namespace
}  // namespace beam
