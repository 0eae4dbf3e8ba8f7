#include "cli/script_listing.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "cli/decimal_degrees.h"
#include "cli/grid_locator.h"
#include "cli/json_stream.h"
#include "cli/text_characters.h"
#include "listing/listed_records.h"
#include "listing/listing_layout.h"
#include "listing/position_line.h"
#include "pathcalc/fast_chain.h"
#include "pathcalc/hemisphere.h"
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
  struct Steps final : ListedRecordVisitor {
    Steps(const StreamWriter& writer, const HomeTerms& home, ListStarts& list, Row& row)
        : writer(writer), home(home), list(list), row(row) {}
    bool goOn() override { return !writer.failed(); }
    void unitedStatesBegins() override { list(ListForm::UnitedStates); }
    // Each listed record's path from the record just read: the catalogue is read once.
    void listed(const ListedRecord& listed) override {
      row(listed.record, computePath(home, targetTerms(listed.record)), listed.form);
    }
    const StreamWriter& writer;
    const HomeTerms& home;
    ListStarts& list;
    Row& row;
  };
  const HomeTerms homeTerms = beam::homeTerms(home);
  Steps steps(writer, homeTerms, list, row);
  list(firstListOf(settings.scope));
  forEachListedRecord(settings, steps);
}

// Counts the columns a line takes, writing nothing.
class MeasuringChannel final : public PrintChannel {
 public:
  void endLine() override { lineWidth_ = position_, position_ = 0; }
  int printPosition() const override { return position_; }
  int lineWidth() const { return lineWidth_; }

 protected:
  void send(std::uint8_t) override { ++position_; }

 private:
  int position_ = 0;
  int lineWidth_ = 0;
};

// As much of a text as fits a line after `used` columns without ending it early (a line
// filled to the last column goes on on the next one), cut between whole characters.
std::string_view fittingText(std::string_view text, int used) {
  const std::size_t room =
      static_cast<std::size_t>(std::max(PrintChannel::kLineWidth - 1 - used, 0));
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + characterAt(text, end).length;
    if (next > room) break;
    end = next;
  }
  return text.substr(0, end);
}

void writeHeader(StreamChannel& channel, ListForm form, const RunSettings& settings,
                 const HomeLocation& home, DistanceUnit unit) {
  channel.printText(ListingLayout::kHeaderTitle);
  channel.printText(fittingText(settings.callSign, channel.printPosition()));
  channel.endLine();
  HomeLocation shown = home;
  shown.placeName.clear();
  MeasuringChannel measure;
  writePositionLine(measure, shown);
  shown.placeName = fittingText(home.placeName, measure.lineWidth());
  writePositionLine(channel, shown);
  channel.printText(ListingLayout::listTitle(form));
  channel.endLine();
  channel.endLine();
  for (std::size_t i = 0; i < ListingLayout::kColumnHeadings.size(); ++i) {
    std::string_view heading = ListingLayout::kColumnHeadings[i];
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

// Degrees and minutes with their hemisphere as signed minutes of arc, south and west
// negative.
double signedMinutes(float degrees, float minutes, bool negative) {
  double value = static_cast<double>(degrees) * 60 + static_cast<double>(minutes);
  return negative ? -value : value;
}

// What the CSV and the JSON say of a place besides its texts and its path.
struct PlaceFigures {
  DecimalDegrees latitude;
  DecimalDegrees longitude;
  std::string locator;
};

// Of a record or of the home, which spell their positions alike.
template <typename Place>
PlaceFigures placeFigures(const Place& place) {
  const double latitude = signedMinutes(place.latitudeDegrees, place.latitudeMinutes,
                                        isSouth(place.latitudeHemisphere));
  const double longitude = signedMinutes(place.longitudeDegrees, place.longitudeMinutes,
                                         !isEast(place.longitudeHemisphere));
  PlaceFigures figures;
  figures.latitude = decimalDegreesOf(latitude);
  figures.longitude = decimalDegreesOf(longitude);
  figures.locator = gridLocatorOf(latitude, longitude);
  return figures;
}

std::string_view listName(ListForm form) {
  return form == ListForm::UnitedStates ? "us" : "international";
}

// A text value of the JSON's rows that often stands in the row before too (the U.S.
// list's prefix and state), serialized again only when it changes.
class RepeatedText {
 public:
  const JsonStream::Written& of(JsonStream& json, std::string_view text) {
    if (!known_ || text != text_) {
      text_ = text;
      json.rewrite(written_, text);
      known_ = true;
    }
    return written_;
  }

 private:
  bool known_ = false;
  std::string text_;
  JsonStream::Written written_;
};

void appendWhole(std::string& line, float value) {
  std::array<char, 16> text{};
  auto written = std::to_chars(text.begin(), text.end(), static_cast<long>(value));
  line.append(text.data(), written.ptr);
}

}  // namespace

void ScriptListing::writeText(StreamChannel& channel, const RunSettings& settings,
                              const HomeLocation& home, DistanceUnit unit) {
  bool first = true;
  walk(
      settings, home, channel.writer(),
      [&](ListForm form) {
        if (!first) channel.endLine();
        first = false;
        writeHeader(channel, form, settings, home, unit);
      },
      [&](const LocationRecord& record, const PathResult& path, ListForm) {
        PathResult shown = path;
        shown.distanceMiles = shortPathDistance(path, unit);
        ListingLayout::writeRow(channel, record, shown);
      });
}

std::string ScriptListing::csvHeader(DistanceUnit unit) {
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
  std::string line;
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const LocationRecord& record, const PathResult& path, ListForm form) {
        PlaceFigures place = placeFigures(record);
        line.clear();
        for (std::string_view text : {record.prefix, record.area, record.city}) {
          appendCsvField(line, text);
          line += ',';
        }
        line += place.latitude.text;
        line += ',';
        line += place.longitude.text;
        for (float value :
             {path.shortPathDegrees, path.longPathDegrees, shortPathDistance(path, unit)}) {
          line += ',';
          appendWhole(line, value);
        }
        line += ',';
        line += listName(form);
        line += ',';
        line += place.locator;
        line += ',';
        appendWhole(line, longPathDistance(path, unit));
        line += kCsvLineEnd;
        writer.write(line);
      });
}

void ScriptListing::writeJson(StreamWriter& writer, const RunSettings& settings,
                              const HomeLocation& home, DistanceUnit unit) {
  const std::string_view column = unitRow(unit).column;
  const std::string longColumn = "long_path_" + std::string(column);
  const PlaceFigures homePlace = placeFigures(home);
  JsonStream json(writer);
  json.beginObject();
  json.key("home");
  json.beginObject();
  json.key("latitude");
  json.value(homePlace.latitude.value);
  json.key("longitude");
  json.value(homePlace.longitude.value);
  json.key("locator");
  json.value(homePlace.locator);
  json.key("place");
  json.value(home.placeName);
  json.key("call");
  json.value(settings.callSign);
  json.endObject();
  json.key("units");
  json.value(unitRow(unit).word);
  json.key("rows");
  json.beginArray();
  // The rows' names, each written as often as there are rows.
  const JsonStream::Written prefix = json.keyOf("prefix"), area = json.keyOf("area"),
                            city = json.keyOf("city"), list = json.keyOf("list"),
                            latitude = json.keyOf("latitude"), longitude = json.keyOf("longitude"),
                            locator = json.keyOf("locator"), shortPath = json.keyOf("short_path"),
                            longPath = json.keyOf("long_path"), distance = json.keyOf(column),
                            longDistance = json.keyOf(longColumn);
  const JsonStream::Written listNames[] = {json.valueOf(listName(ListForm::International)),
                                           json.valueOf(listName(ListForm::UnitedStates))};
  RepeatedText lastPrefix;
  RepeatedText lastArea;
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const LocationRecord& record, const PathResult& path, ListForm form) {
        const PlaceFigures place = placeFigures(record);
        json.beginObject();
        json.key(prefix);
        json.value(lastPrefix.of(json, record.prefix));
        json.key(area);
        json.value(lastArea.of(json, record.area));
        json.key(city);
        json.value(record.city);
        json.key(list);
        json.value(listNames[form == ListForm::UnitedStates ? 1 : 0]);
        json.key(latitude);
        json.value(place.latitude.value);
        json.key(longitude);
        json.value(place.longitude.value);
        json.key(locator);
        json.value(place.locator);
        json.key(shortPath);
        json.value(static_cast<long>(path.shortPathDegrees));
        json.key(longPath);
        json.value(static_cast<long>(path.longPathDegrees));
        json.key(distance);
        json.value(static_cast<long>(shortPathDistance(path, unit)));
        json.key(longDistance);
        json.value(static_cast<long>(longPathDistance(path, unit)));
        json.endObject();
      });
  json.endArray();
  json.endObject();
  json.end();
}

void ScriptListing::appendCsvField(std::string& line, std::string_view text) {
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace beam
