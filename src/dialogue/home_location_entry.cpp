/*
 * Asks for a new home position and place name and writes each answer straight into the caller's
 * HomeLocation. The latitude is read first, then the longitude, both through readPosition(), and
 * last the name, which is taken as typed. A position out of bounds brings up the error line and
 * starts the whole entry over from the latitude, even when only the longitude was refused.
 */
#include "dialogue/home_location_entry.h"

#include <array>
#include <string_view>

#include "console/pc_palette.h"
#include "pathcalc/home_bounds.h"

namespace beam {
namespace {

constexpr std::string_view kLatitudePrompt = "PLEASE ENTER NEW HOME LATITUDE (DEGREES,MINUTES,N/S)";
constexpr std::string_view kLongitudePrompt =
    "PLEASE ENTER NEW HOME LONGITUDE (DEGREES,MINUTES,E/W)";
constexpr std::string_view kPlaceNamePrompt = "PLEASE ENTER THE NAME OF THIS LOCATION (no commas) ";
constexpr std::string_view kInputError = "INPUT ERROR - HIT ANY KEY TO TRY AGAIN ";

constexpr std::array kPlaceNameFields = {FieldKind::TextField};

}  // namespace

void HomeLocationEntry::enter(HomeLocation& home) {
  for (;;) {
    console_.clearScreen();
    console_.setColors(pc_colour::kLightRed);
    console_.moveCursor(6);

    console_.beep();
    if (!readPosition(kLatitudePrompt, home.latitudeDegrees, home.latitudeMinutes,
                      home.latitudeHemisphere, kMaxLatitudeDegrees)) {
      showInputError();
      continue;
    }

    console_.beep();
    screen_.endLine();
    // The bound is inclusive: 180,0 passes, while 181,0 and 100,60 are both refused.
    if (!readPosition(kLongitudePrompt, home.longitudeDegrees, home.longitudeMinutes,
                      home.longitudeHemisphere, kMaxLongitudeDegrees)) {
      showInputError();
      continue;
    }

    console_.beep();
    screen_.endLine();
    std::vector<FieldValue> name = lineInput_.readFields(kPlaceNamePrompt, kPlaceNameFields);
    home.placeName = std::get<std::string>(name[0]);

    console_.setColors(pc_colour::kLightGreen);
    return;
  }
}

bool HomeLocationEntry::readPosition(std::string_view prompt, float& degrees, float& minutes,
                                     std::string& hemisphere, float maxDegrees) {
  // The values come back in the order of kPositionFields, number, number, text, and the std::get
  // types below must match it.
  std::vector<FieldValue> values = lineInput_.readFields(prompt, kPositionFields);
  // Stored as read, in range or not: the entry is not left until every line is.
  degrees = std::get<float>(values[0]);
  minutes = std::get<float>(values[1]);
  hemisphere = std::get<std::string>(values[2]);
  return withinPositionBounds(degrees, minutes, maxDegrees);
}

void HomeLocationEntry::showInputError() {
  console_.moveCursor(23, 1);
  screen_.printLine(kInputError);
  // Holds the message on the screen, since enter() clears it as soon as this returns.
  console_.waitForKey();
}

}  // namespace beam
