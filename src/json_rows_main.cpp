// Run when the program is built: writes the C++ source of builtInRecordMembers(), each
// record's members of the listing's JSON rows as writeRecordMembers writes them inside
// the rows of a document, read from the built-in catalogue itself.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "catalogue/catalogue_sentinels.h"
#include "cli/json_stream.h"
#include "cli/record_json.h"
#include "cli/stream_writer.h"

namespace {

using beam::ListingLayout;

// A text as a C++ string literal: a line end, a quote and a backslash by their escapes,
// anything else but printable ASCII as three octal digits, which no digit after them can
// lengthen.
std::string literalOf(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      literal += "\\n";
    } else if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      literal += '\\';
      literal += static_cast<char>('0' + (byte >> 6));
      literal += static_cast<char>('0' + ((byte >> 3) & 7));
      literal += static_cast<char>('0' + (byte & 7));
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  // Each record's members are cut out of a document of the listing's shape, where its
  // rows stand; nothing of it goes to the writer.
  beam::StreamWriter unused(stdout);
  beam::JsonStream json(unused);
  json.beginObject();
  json.key("rows");
  json.beginArray();
  std::vector<std::string> members;
  int firstUnitedStates = -1;
  beam::CatalogueReader reader;
  for (;;) {
    const beam::LocationRecord record = reader.readNext();
    if (beam::isUnitedStatesEnd(record)) break;
    const bool unitedStates = firstUnitedStates >= 0;
    if (beam::isInternationalEnd(record)) firstUnitedStates = reader.index() + 1;
    json.beginObject();
    json.take();
    beam::writeRecordMembers(json, record,
                             unitedStates ? ListingLayout::ListForm::UnitedStates
                                          : ListingLayout::ListForm::International);
    members.push_back(json.take());
    json.endObject();
    json.take();
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by beam_json_rows (src/json_rows_main.cpp) from the built-in catalogue.\n"
         "#include \"cli/record_json.h\"\n\n"
         "namespace beam {\nnamespace {\n\n"
         "constexpr std::uint32_t kEnds[] = {\n";
  std::uint32_t end = 0;
  for (const std::string& text : members) {
    end += static_cast<std::uint32_t>(text.size());
    out << "    " << end << ",\n";
  }
  // One literal, so that no pointer of the table needs relocating when the program
  // starts; both compilers take it, longer than the standard asks them to.
  out << "};\n\n#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n"
         "constexpr char kText[] =\n";
  for (const std::string& text : members)
    out << "    " << literalOf(text) << "\n";
  out << "    \"\";\n\n}  // namespace\n\n"
         "BuiltInRecordMembers builtInRecordMembers() {\n"
         "  return {std::string_view(kText, sizeof kText - 1), kEnds, "
      << firstUnitedStates
      << "};\n}\n\n"
         "}  // namespace beam\n";
  out.close();
  return out ? 0 : 1;
}
