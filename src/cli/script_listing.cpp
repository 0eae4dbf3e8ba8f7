/*
 * Writes the records of a listing, or the answers for single targets, as text in columns, CSV or
 * JSON. The three listing writers share walk, which works out each record's path and hands both to
 * the format's own row function; the target writers loop over answers whose paths are already
 * known. CSV and JSON take positions from placeFigures and drop the fractions of bearings and
 * distances in the same way, so both show equal numbers. The listings go out row by row and stop
 * once the writer has failed, while the JSON for targets is built in memory and written at the
 * end.
 */
#include "cli/script_listing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "cli/json_stream.h"
#include "cli/place_figures.h"
#include "cli/record_json.h"
#include "cli/text_characters.h"
#include "listing/listed_records.h"
#include "listing/listing_layout.h"
#include "listing/position_line.h"
#include "pathcalc/fast_chain.h"
#include "pathcalc/path_terms.h"

namespace beam {
namespace {

using ListForm = ListingLayout::ListForm;

constexpr std::string_view kCsvLineEnd = "\r\n";

// The scope's records with their paths from the home, handing each change of list to
// `list` (the first list too) and each listed record to `row`, until the end or until
// the writer has failed.
template <typename ListStarts, typename Row>
void walk(const RunSettings& settings, const HomeLocation& home, const StreamWriter& writer,
          ListStarts list, Row row) {
  // Turns the visitor's virtual calls into calls of the two callables. It holds references to
  // walk's own arguments and locals, so it must not outlive the call.
  struct Steps final : ListedRecordVisitor {
    Steps(const StreamWriter& writer, const HomeTerms& home, ListStarts& list, Row& row)
        : writer(writer), home(home), list(list), row(row) {}
    // Asked during the walk, so a closed pipe or a full disk ends the listing early instead of
    // computing paths nobody receives.
    bool goOn() override { return !writer.failed(); }
    void unitedStatesBegins() override { list(ListForm::UnitedStates); }
    // Each listed record's path from the record just read: the catalogue is read once.
    void listed(const ListedRecord& listed) override {
      row(listed, computePath(home, targetTerms(listed.record)));
    }
    const StreamWriter& writer;
    const HomeTerms& home;
    ListStarts& list;
    Row& row;
  };
  // The home's terms are worked out once and used for every record. The function needs its beam::
  // prefix because the new variable hides its name from here on.
  const HomeTerms homeTerms = beam::homeTerms(home);
  Steps steps(writer, homeTerms, list, row);
  // The first list is announced before any record is visited, so a text listing gets its header
  // even when no record follows.
  list(firstListOf(settings.scope));
  forEachListedRecord(settings, steps);
}

// Counts the columns a line takes, writing nothing.
class MeasuringChannel final : public PrintChannel {
 public:
  // The width is saved before the position returns to 0; lineWidth() then gives the width of the
  // line ended last.
  void endLine() override { lineWidth_ = position_, position_ = 0; }
  int printPosition() const override { return position_; }
  int lineWidth() const { return lineWidth_; }

 protected:
  // Counts one column for each byte sent, the same measure fittingText uses.
  void send(std::uint8_t) override { ++position_; }

 private:
  int position_ = 0;
  int lineWidth_ = 0;
};

// As much of a text as fits a line after `used` columns without ending it early (a line
// filled to the last column goes on on the next one), cut between whole characters.
std::string_view fittingText(std::string_view text, int used) {
  // With 20 columns used, the room is kLineWidth - 21 bytes. The lower bound of 0 matters: a
  // negative difference turned into size_t would become a huge room and nothing would be cut.
  const std::size_t room =
      static_cast<std::size_t>(std::max(PrintChannel::kLineWidth - 1 - used, 0));
  std::size_t end = 0;
  while (end < text.size()) {
    // Lengths are in bytes, so a character of two bytes takes two places of the room. One that
    // doesn't fit whole is left out, and the text ends before it.
    std::size_t next = end + characterAt(text, end).length;
    if (next > room) break;
    end = next;
  }
  return text.substr(0, end);
}

// Prints the call sign, the home's position, the list's title, the column headings and a rule.
// Both free texts, call sign and place name, are cut so that neither spills onto a second line.
void writeHeader(StreamChannel& channel, std::string_view title, const RunSettings& settings,
                 const HomeLocation& home, DistanceUnit unit) {
  channel.printText(ListingLayout::kHeaderTitle);
  channel.printText(fittingText(settings.callSign, channel.printPosition()));
  channel.endLine();
  HomeLocation shown = home;
  // The position line is first written without its place name to a channel that only counts. What
  // is left of the line is then the room for the name, so the position stays whole and only the
  // name is shortened.
  shown.placeName.clear();
  MeasuringChannel measure;
  writePositionLine(measure, shown);
  shown.placeName = fittingText(home.placeName, measure.lineWidth());
  writePositionLine(channel, shown);
  channel.printText(title);
  channel.endLine();
  channel.endLine();
  for (std::size_t i = 0; i < ListingLayout::kColumnHeadings.size(); ++i) {
    std::string_view heading = ListingLayout::kColumnHeadings[i];
    // Everything up to and including the last space is kept and the unit's heading put after it. A
    // heading without a space would be replaced entirely, since npos + 1 is 0.
    if (i + 1 == ListingLayout::kColumnHeadings.size()) {
      // The last word is the distance's unit.
      channel.printText(heading.substr(0, heading.rfind(' ') + 1));
      channel.printText(unitRow(unit).heading);
    } else {
      channel.printText(heading);
    }
    channel.endLine();
  }
  channel.printText(ListingLayout::kHeaderRule);
  channel.endLine();
  channel.endLine();
}

void appendWhole(std::string& line, float value) {
  std::array<char, 16> text{};
  // The cast cuts toward zero and does not round: 359.9 is written as 359. The JSON rows use the
  // same cast. The buffer's 16 characters are ample for bearings and distances on the earth.
  auto written = std::to_chars(text.begin(), text.end(), static_cast<long>(value));
  line.append(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
}

// The CSV's fields of one row, without its line end.
void appendCsvRow(std::string& line, const LocationRecord& record, const PathResult& path,
                  DistanceUnit unit, std::string_view list) {
  // The order of the fields must stay that of csvHeader: the short path's distance stands before
  // the list name and the long path's at the very end. Only prefix, area and city go through the
  // quoting.
  PlaceFigures place = placeFigures(record);
  for (std::string_view text : {record.prefix, record.area, record.city}) {
    ScriptListing::appendCsvField(line, text);
    line += ',';
  }
  line += place.latitude.text;
  line += ',';
  line += place.longitude.text;
  for (float value : {path.shortPathDegrees, path.longPathDegrees, shortPathDistance(path, unit)}) {
    line += ',';
    appendWhole(line, value);
  }
  line += ',';
  line += list;
  line += ',';
  line += place.locator;
  line += ',';
  appendWhole(line, longPathDistance(path, unit));
}

// The JSON's object of one row, with the CSV's fields.
nlohmann::ordered_json jsonRow(const LocationRecord& record, const PathResult& path,
                               DistanceUnit unit, std::string_view list) {
  const std::string column(unitRow(unit).column);
  PlaceFigures place = placeFigures(record);
  // The library takes a list of pairs that each start with a string as an object, and ordered_json
  // keeps them in this order. Names and order match what writeJson streams. The distance names
  // follow the unit, so a reader can't mistake one unit for another.
  return {
      {"prefix", record.prefix},
      {"area", record.area},
      {"city", record.city},
      {"list", list},
      {"latitude", place.latitude.value},
      {"longitude", place.longitude.value},
      {"locator", place.locator},
      {"short_path", static_cast<long>(path.shortPathDegrees)},
      {"long_path", static_cast<long>(path.longPathDegrees)},
      {column, static_cast<long>(shortPathDistance(path, unit))},
      {"long_path_" + column, static_cast<long>(longPathDistance(path, unit))},
  };
}

// The JSON's document head: the home and the unit.
nlohmann::ordered_json jsonDocument(const RunSettings& settings, const HomeLocation& home,
                                    DistanceUnit unit) {
  const PlaceFigures homePlace = placeFigures(home);
  nlohmann::ordered_json document;
  document["home"] = {
      {"latitude", homePlace.latitude.value},
      {"longitude", homePlace.longitude.value},
      {"locator", homePlace.locator},
      {"place", home.placeName},
      {"call", settings.callSign},
  };
  document["units"] = unitRow(unit).word;
  return document;
}

void writeJsonDocument(StreamWriter& writer, const nlohmann::ordered_json& document) {
  // A place name or call sign that is no UTF-8 is written with replacement characters
  // rather than refused: the listing is still wanted.
  writer.write(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  writer.write("\n");
}

// What a target is in the CSV's and the JSON's kind column.
std::string_view kindName(TargetKind kind) {
  // There is no default label, so a compiler can warn when a new kind is not handled here.
  switch (kind) {
    case TargetKind::Locator:
      return "locator";
    case TargetKind::Position:
      return "position";
    case TargetKind::CallSign:
      break;
  }
  return "call";
}

// Where a call sign's entity came from: the country file or the catalogue; "" for the rest.
std::string_view sourceName(const Target& target) {
  // The country file comes first: a target with a country is "cty" even if fromCatalogue is set
  // too.
  if (target.country) return "cty";
  return target.fromCatalogue ? "catalogue" : "";
}

// Stands in the list column of target rows, where listing rows have "us" or "international".
constexpr std::string_view kTargetList = "to";
constexpr std::string_view kTargetsTitle = "LISTING FOR THE TARGETS ASKED FOR:";

// A text cut to `room` characters, for a column of the text row.
std::string cutTo(std::string_view text, std::size_t room) {
  // Counts characters, not bytes as fittingText does, so an accented letter takes one place of the
  // column.
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < room; ++count)
    end += characterAt(text, end).length;
  return std::string(text.substr(0, end));
}

}  // namespace

void ScriptListing::writeText(StreamChannel& channel, const RunSettings& settings,
                              const HomeLocation& home, DistanceUnit unit) {
  bool first = true;
  walk(
      settings, home, channel.writer(),
      [&](ListForm form) {
        // Puts an empty line between two lists, but none before the first.
        if (!first) channel.endLine();
        first = false;
        writeHeader(channel, ListingLayout::listTitle(form), settings, home, unit);
      },
      [&](const ListedRecord& listed, const PathResult& path) {
        // The row is given its distance in distanceMiles whatever the unit, so the converted
        // figure goes into a copy. The conversion itself must start from the unchanged path.
        PathResult shown = path;
        shown.distanceMiles = shortPathDistance(path, unit);
        ListingLayout::writeRow(channel, listed.record, shown);
      });
}

std::string ScriptListing::csvHeader(DistanceUnit unit) {
  // The unit's name appears in both distance columns, so the header tells which unit the figures
  // are in. appendCsvRow writes its fields in this order.
  std::string column(unitRow(unit).column);
  return "prefix,area,city,latitude,longitude,short_path,long_path," + column +
         ",list,locator,long_path_" + column;
}

void ScriptListing::writeCsv(StreamWriter& writer, const RunSettings& settings,
                             const HomeLocation& home, DistanceUnit unit, bool header) {
  if (header) {
    writer.write(csvHeader(unit));
    writer.write(kCsvLineEnd);
  }
  // One string serves all rows and keeps its memory between them; each row reaches the writer in
  // one piece with its line end.
  std::string line;
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const ListedRecord& listed, const PathResult& path) {
        line.clear();
        appendCsvRow(line, listed.record, path, unit, listName(listed.form));
        line += kCsvLineEnd;
        writer.write(line);
      });
}

void ScriptListing::writeJson(StreamWriter& writer, const RunSettings& settings,
                              const HomeLocation& home, DistanceUnit unit) {
  const std::string_view column = unitRow(unit).column;
  const std::string longColumn = "long_path_" + std::string(column);
  const PlaceFigures homePlace = placeFigures(home);
  // Streams the document, so its size in memory doesn't grow with the number of rows. Every object
  // and array begun must be ended in reverse order, and end() comes last.
  JsonStream json(writer);
  json.beginObject();
  json.key("home");
  json.beginObject();
  json.member("latitude", homePlace.latitude.value);
  json.member("longitude", homePlace.longitude.value);
  json.member("locator", homePlace.locator);
  json.member("place", home.placeName);
  json.member("call", settings.callSign);
  json.endObject();
  json.member("units", unitRow(unit).word);
  json.key("rows");
  json.beginArray();
  // The names after the record's members, each written as often as there are rows.
  const JsonStream::Written shortPath = json.keyOf("short_path"),
                            longPath = json.keyOf("long_path"), distance = json.keyOf(column),
                            longDistance = json.keyOf(longColumn);
  // Holds ready-made text for the built-in catalogue's records, which saves working out and
  // formatting their positions in each run.
  const BuiltInRecordMembers builtIn = builtInRecordMembers();
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const ListedRecord& listed, const PathResult& path) {
        json.beginObject();
        // Empty for a record the table doesn't cover; its members are then written from the
        // record. Both ways must give the same members, or rows of one listing would differ.
        const std::string_view members = builtIn.of(listed.index, listed.form);
        if (members.empty()) {
          writeRecordMembers(json, listed.record, listed.form);
        } else {
          json.members(members);
        }
        json.member(shortPath, static_cast<long>(path.shortPathDegrees));
        json.member(longPath, static_cast<long>(path.longPathDegrees));
        json.member(distance, static_cast<long>(shortPathDistance(path, unit)));
        json.member(longDistance, static_cast<long>(longPathDistance(path, unit)));
        json.endObject();
      });
  // Reached also when the walk stopped early or found no record; in the latter case "rows" is an
  // empty array.
  json.endArray();
  json.endObject();
  json.end();
}

void ScriptListing::writeTargetsText(StreamChannel& channel, std::span<const TargetAnswer> answers,
                                     const RunSettings& settings, const HomeLocation& home,
                                     DistanceUnit unit) {
  writeHeader(channel, kTargetsTitle, settings, home, unit);
  constexpr std::size_t kIndent = 10;  // the area column
  for (const TargetAnswer& answer : answers) {
    if (channel.writer().failed()) return;
    const Target& target = answer.target;
    // The row as the listing writes one, each text cut to its column.
    LocationRecord shown = target.place;
    // Limits of 9, 19 and 15 characters keep a long text from pushing the columns after it to the
    // right. Only this copy is cut.
    shown.prefix = cutTo(shown.prefix, 9);
    shown.area = cutTo(shown.area, 19);
    shown.city = cutTo(shown.city, 15);
    PathResult path = answer.path;
    path.distanceMiles = shortPathDistance(answer.path, unit);
    ListingLayout::writeRow(channel, shown, path);

    // Taken from the target's own place. This second line gives the decimal position, locator and
    // long path, which the row above has no column for.
    PlaceFigures place = placeFigures(target.place);
    std::string line(kIndent, ' ');
    line += place.latitude.text + " " + place.longitude.text + " " + place.locator;
    line += "   LONG PATH ";
    appendWhole(line, longPathDistance(answer.path, unit));
    line += " ";
    line += unitRow(unit).heading;
    channel.printText(line);
    channel.endLine();
    line.assign(kIndent, ' ');
    if (target.country) {
      const CountryFacts& facts = target.country->facts;
      line += facts.name + ", CQ ZONE " + std::to_string(facts.cqZone) + ", ITU ZONE " +
              std::to_string(facts.ituZone) + ", " + facts.continent;
    } else if (target.fromCatalogue) {
      line += "BY THE CATALOGUE'S PREFIXES: NO COUNTRY FILE";
    } else {
      // A locator or a position has no entity to name, so its answer ends after two lines.
      continue;
    }
    // The entity's name comes from the country file and may be of any length, so the line is cut
    // to one printed line.
    channel.printText(fittingText(line, 0));
    channel.endLine();
  }
}

std::string ScriptListing::targetsCsvHeader(DistanceUnit unit) {
  // Adds seven columns after those of the listing, so the shared ones keep their places.
  return csvHeader(unit) + ",target,kind,entity,cq_zone,itu_zone,continent,source";
}

void ScriptListing::writeTargetsCsv(StreamWriter& writer, std::span<const TargetAnswer> answers,
                                    DistanceUnit unit, bool header) {
  if (header) {
    writer.write(targetsCsvHeader(unit));
    writer.write(kCsvLineEnd);
  }
  std::string line;
  for (const TargetAnswer& answer : answers) {
    if (writer.failed()) return;
    const Target& target = answer.target;
    line.clear();
    appendCsvRow(line, target.place, answer.path, unit, kTargetList);
    line += ',';
    // The target is quoted where needed: a position given with a comma would otherwise split into
    // two fields.
    line += csvField(target.given);
    line += ',';
    line += kindName(target.kind);
    line += ',';
    if (target.country) {
      const CountryFacts& facts = target.country->facts;
      line += csvField(facts.name) + "," + std::to_string(facts.cqZone) + "," +
              std::to_string(facts.ituZone) + "," + facts.continent;
    } else {
      // The three commas leave cq_zone, itu_zone and continent empty; the one added below starts
      // the source. Rows without a country thus have as many fields as the header.
      line += csvField(target.fromCatalogue ? target.place.area : "") + ",,,";
    }
    line += ',';
    line += sourceName(target);
    line += kCsvLineEnd;
    writer.write(line);
  }
}

void ScriptListing::writeTargetsJson(StreamWriter& writer, std::span<const TargetAnswer> answers,
                                     const RunSettings& settings, const HomeLocation& home,
                                     DistanceUnit unit) {
  nlohmann::ordered_json document = jsonDocument(settings, home, unit);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // Needs no check for a failed writer, as nothing is written until all rows are done.
  for (const TargetAnswer& answer : answers) {
    const Target& target = answer.target;
    nlohmann::ordered_json row = jsonRow(target.place, answer.path, unit, kTargetList);
    row["target"] = target.given;
    row["kind"] = kindName(target.kind);
    if (target.country) {
      const CountryFacts& facts = target.country->facts;
      row["entity"] = facts.name;
      row["cq_zone"] = facts.cqZone;
      row["itu_zone"] = facts.ituZone;
      row["continent"] = facts.continent;
    } else {
      // Unknown values are null rather than left out, so every row has the same keys. The CSV has
      // empty fields in these places.
      row["entity"] = target.fromCatalogue ? nlohmann::ordered_json(target.place.area) : nullptr;
      row["cq_zone"] = nullptr;
      row["itu_zone"] = nullptr;
      row["continent"] = nullptr;
    }
    std::string_view source = sourceName(target);
    // A default-made JSON value is null, which is what a locator or a position gets here.
    row["source"] = source.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(source);
    rows.push_back(std::move(row));
  }
  document["targets"] = std::move(rows);
  writeJsonDocument(writer, document);
}

void ScriptListing::appendCsvField(std::string& line, std::string_view text) {
  // Quotes are added only where a comma, a quote or a line break would upset the row: TX, USA
  // becomes "TX, USA", and plain text goes in unchanged.
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    // A quote inside the field is doubled: 5" MAST becomes "5"" MAST".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string ScriptListing::csvField(std::string_view text) {
  // The same rule for places that join fields in one expression, at the cost of a string of its
  // own.
  std::string field;
  appendCsvField(field, text);
  return field;
}

}  // namespace beam
