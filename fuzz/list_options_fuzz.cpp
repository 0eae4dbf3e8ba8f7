// Random command lines for the front door and the option reader: the input split at NUL
// bytes into arguments. Whatever they are, a read ends in a command or one line of
// problem; a home that is read is a real position, a locator that is read is a square of
// the grid, a target of --to is a real position, an argument that is no UTF-8 is never
// taken, and the same arguments read the same way again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/grid_locator.h"
#include "cli/home_position_text.h"
#include "cli/target_reader.h"
#include "cli/text_characters.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkAxis(float degrees, float minutes, float maxDegrees) {
  check(std::isfinite(degrees) && std::isfinite(minutes));
  // Below what seven significant digits print as 60: a position line never says 60 MIN.
  check(degrees >= 0 && minutes >= 0 && minutes < 59.999995f);
  check(static_cast<double>(degrees) + static_cast<double>(minutes) / 60 <= maxDegrees);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    arguments.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  beam::CommandRead read = beam::readCommandLine(arguments);
  check(read.command.has_value() == read.problem.empty());
  check(read.problem.find('\n') == std::string::npos);
  // An argument that is no UTF-8 is never taken.
  for (std::string_view argument : arguments) {
    if (beam::firstStrayByte(argument)) check(!read.command);
  }
  if (read.command && (read.command->kind == beam::CommandKind::List ||
                       read.command->kind == beam::CommandKind::To)) {
    const beam::HomeLocation& home = read.command->list.home;
    checkAxis(home.latitudeDegrees, home.latitudeMinutes, 90);
    checkAxis(home.longitudeDegrees, home.longitudeMinutes, 180);
  }
  // Each target of --to read as --to reads it without a country file: a position on the
  // globe, or one line naming what is wrong.
  if (read.command && read.command->kind == beam::CommandKind::To) {
    for (const std::string& text : read.command->to.targets) {
      beam::TargetRead target = beam::readTarget(text, nullptr);
      check(target.target.has_value() == target.problem.empty());
      check(target.problem.find('\n') == std::string::npos);
      if (target.target) {
        const beam::LocationRecord& place = target.target->place;
        checkAxis(place.latitudeDegrees, place.latitudeMinutes, 90);
        checkAxis(place.longitudeDegrees, place.longitudeMinutes, 180);
      }
    }
  }
  beam::CommandRead again = beam::readCommandLine(arguments);
  check(again.problem == read.problem);

  // Each argument as a home position and as a locator on its own.
  for (std::string_view argument : arguments) {
    beam::HomePositionRead home = beam::readHomePosition(argument);
    check(home.home.has_value() == home.problem.empty());
    if (home.home && argument.find(',') != std::string_view::npos) {
      checkAxis(home.home->latitudeDegrees, home.home->latitudeMinutes, 90);
      checkAxis(home.home->longitudeDegrees, home.home->longitudeMinutes, 180);
    }
    beam::GridSquareRead square = beam::readGridSquare(argument);
    if (square.square) {
      check(square.square->southMinutes >= -90 * 60 && square.square->westMinutes >= -180 * 60);
      check(square.square->southMinutes + square.square->heightMinutes <= 90 * 60);
      check(square.square->westMinutes + square.square->widthMinutes <= 180 * 60);
      std::string back = beam::gridLocatorOf(square.square->centreLatitudeMinutes(),
                                             square.square->centreLongitudeMinutes());
      check(beam::readGridSquare(back).square.has_value());
    }
  }
  return 0;
}
