#include "cli/script_listing.h"

#include <array>
#include <charconv>
#include <cmath>

#include "catalogue/catalogue_reader.h"
#include "pathcalc/catalogue_paths.h"
#include "report/listing_layout.h"
#include "report/listing_scope.h"
#include "report/position_line.h"

namespace beam {
namespace {

using ListForm = ListingLayout::ListForm;

constexpr std::string_view kCsvLineEnd = "\r\n";

// Goes through the scope's records as the listing pass does, handing each listed one
// with its path to `row` and each change of list to `list`, until the end or until the
// writer has failed.
template <typename ListStarts, typename Row>
void walk(const RunSettings& settings, const HomeLocation& home, const StreamWriter& writer,
          ListStarts list, Row row) {
  // Every row from the home at once, from the catalogue's worked-out terms.
  const CataloguePaths paths;
  CatalogueRows rows{};
  paths.computeRows(home, rows);
  CatalogueReader reader;
  ListingScopeFilter::start(reader, settings.scope);
  list(settings.scope == ListingScope::UnitedStates ? ListForm::UnitedStates
                                                    : ListForm::International);
  while (!writer.failed()) {
    LocationRecord record = reader.readNext();
    switch (ListingScopeFilter::turnFor(settings, record)) {
      case ListingScopeFilter::Turn::End:
        return;
      case ListingScopeFilter::Turn::BeginUnitedStates:
        list(ListForm::UnitedStates);
        break;
      case ListingScopeFilter::Turn::PassOver:
        break;
      case ListingScopeFilter::Turn::List:
        row(record, rows[reader.place()]);
        break;
    }
  }
}

void writeHeader(StreamChannel& channel, ListForm form, const RunSettings& settings,
                 const HomeLocation& home) {
  channel.printText(ListingLayout::kHeaderTitle);
  channel.printText(settings.callSign);
  channel.endLine();
  writePositionLine(channel, home);
  channel.printText(ListingLayout::listTitle(form));
  channel.endLine();
  channel.endLine();
  for (std::string_view heading : ListingLayout::kColumnHeadings) {
    channel.printText(heading);
    channel.endLine();
  }
  channel.printText(ListingLayout::kHeaderRule);
  channel.endLine();
  channel.endLine();
}

// Degrees and minutes with their hemisphere as signed degrees to four places: "S" and
// "W" are negative, as the catalogue spells its hemispheres.
void appendDegrees(std::string& line, float degrees, float minutes, bool negative) {
  double value = static_cast<double>(degrees) + static_cast<double>(minutes) / 60;
  std::array<char, 32> text{};
  auto written =
      std::to_chars(text.begin(), text.end(), std::fabs(value), std::chars_format::fixed, 4);
  std::string_view digits(text.data(), written.ptr - text.data());
  if (negative && digits.find_first_not_of("0.") != std::string_view::npos) line += '-';
  line += digits;
}

void appendWhole(std::string& line, float value) {
  std::array<char, 16> text{};
  auto written = std::to_chars(text.begin(), text.end(), static_cast<long>(value));
  line.append(text.data(), written.ptr);
}

}  // namespace

void ScriptListing::writeText(StreamChannel& channel, const RunSettings& settings,
                              const HomeLocation& home) {
  bool first = true;
  walk(
      settings, home, channel.writer(),
      [&](ListForm form) {
        if (!first) channel.endLine();
        first = false;
        writeHeader(channel, form, settings, home);
      },
      [&](const LocationRecord& record, const PathResult& path) {
        ListingLayout::writeRow(channel, record, path);
      });
}

void ScriptListing::writeCsv(StreamWriter& writer, const RunSettings& settings,
                             const HomeLocation& home) {
  writer.write(kCsvHeader);
  writer.write(kCsvLineEnd);
  std::string line;
  walk(
      settings, home, writer, [](ListForm) {},
      [&](const LocationRecord& record, const PathResult& path) {
        line.clear();
        for (std::string_view text : {record.prefix, record.area, record.city}) {
          line += csvField(text);
          line += ',';
        }
        appendDegrees(line, record.latitudeDegrees, record.latitudeMinutes,
                      record.latitudeHemisphere == "S");
        line += ',';
        appendDegrees(line, record.longitudeDegrees, record.longitudeMinutes,
                      record.longitudeHemisphere != "E");
        for (float value : {path.shortPathDegrees, path.longPathDegrees, path.distanceMiles}) {
          line += ',';
          appendWhole(line, value);
        }
        line += kCsvLineEnd;
        writer.write(line);
      });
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
