#include "cli/script_listing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "cli/grid_locator.h"
#include "cli/text_characters.h"
#include "listing/listed_records.h"
#include "listing/listing_layout.h"
#include "listing/position_line.h"
#include "pathcalc/catalogue_paths.h"
#include "pathcalc/hemisphere.h"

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
    Steps(const StreamWriter& writer, ListStarts& list, Row& row)
        : writer(writer), list(list), row(row) {}
    bool goOn() override { return !writer.failed(); }
    void unitedStatesBegins() override { list(ListForm::UnitedStates); }
    void listed(const ListedRecord& listed) override {
      row(listed.record, rows[listed.index], listed.form);
    }
    const StreamWriter& writer;
    ListStarts& list;
    Row& row;
    CatalogueRows rows{};
  };
  Steps steps(writer, list, row);
  // Every row from the home at once, from the catalogue's worked-out terms.
  const CataloguePaths paths;
  paths.computeRows(home, steps.rows);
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

// Signed minutes as decimal degrees to four places, with no "-0.0000".
std::string fourPlacesText(double minutes) {
  double value = minutes / 60;
  std::array<char, 32> text{};
  auto written =
      std::to_chars(text.begin(), text.end(), std::fabs(value), std::chars_format::fixed, 4);
  std::string_view digits(text.data(), written.ptr - text.data());
  std::string shown;
  if (value < 0 && digits.find_first_not_of("0.") != std::string_view::npos) shown += '-';
  shown += digits;
  return shown;
}

// The number that text reads as, so that the JSON and the CSV give the same figure.
double fourPlaces(double minutes) {
  std::string text = fourPlacesText(minutes);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// What the CSV and the JSON say of a place besides its texts and its path.
struct PlaceFigures {
  std::string latitudeText;
  std::string longitudeText;
  double latitude = 0;
  double longitude = 0;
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
  figures.latitudeText = fourPlacesText(latitude);
  figures.longitudeText = fourPlacesText(longitude);
  figures.latitude = fourPlaces(latitude);
  figures.longitude = fourPlaces(longitude);
  figures.locator = gridLocatorOf(latitude, longitude);
  return figures;
}

std::string_view listName(ListForm form) {
  return form == ListForm::UnitedStates ? "us" : "international";
}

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
          line += csvField(text);
          line += ',';
        }
        line += place.latitudeText;
        line += ',';
        line += place.longitudeText;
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
  const std::string column(unitRow(unit).column);
  const std::string longColumn = "long_path_" + column;
  const PlaceFigures homePlace = placeFigures(home);
  nlohmann::ordered_json document;
  document["home"] = {
      {"latitude", homePlace.latitude}, {"longitude", homePlace.longitude},
      {"locator", homePlace.locator},   {"place", home.placeName},
      {"call", settings.callSign},
  };
  document["units"] = unitRow(unit).word;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const LocationRecord& record, const PathResult& path, ListForm form) {
        PlaceFigures place = placeFigures(record);
        rows.push_back({
            {"prefix", record.prefix},
            {"area", record.area},
            {"city", record.city},
            {"list", listName(form)},
            {"latitude", place.latitude},
            {"longitude", place.longitude},
            {"locator", place.locator},
            {"short_path", static_cast<long>(path.shortPathDegrees)},
            {"long_path", static_cast<long>(path.longPathDegrees)},
            {column, static_cast<long>(shortPathDistance(path, unit))},
            {longColumn, static_cast<long>(longPathDistance(path, unit))},
        });
      });
  document["rows"] = std::move(rows);
  // A place name or call sign that is no UTF-8 is written with replacement characters
  // rather than refused: the listing is still wanted.
  writer.write(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  writer.write("\n");
}

std::string ScriptListing::csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

}  // namespace beam
