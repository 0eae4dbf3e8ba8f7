#include "platform/nova/solar_position.h"

#include <libnova/ln_types.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <cmath>

namespace beam {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kDegreesPerSiderealHour = 15;

}  // namespace

SubsolarPoint subsolarPointAt(std::int64_t unixSeconds) {
  const double julianDay =
      kJulianDayOfUnixEpoch + static_cast<double>(unixSeconds) / kSecondsPerDay;
  // libnova gives the sun against the equinox of J2000; the Earth turns under the
  // equinox of the day, a quarter of a degree and more away by now.
  ln_equ_posn standard{};
  ln_get_solar_equ_coords(julianDay, &standard);
  ln_equ_posn sun{};
  ln_get_equ_prec(&standard, julianDay, &sun);
  const double greenwich = ln_get_apparent_sidereal_time(julianDay) * kDegreesPerSiderealHour;
  double longitude = std::fmod(sun.ra - greenwich, 360.0);
  if (longitude < -180) longitude += 360;
  if (longitude >= 180) longitude -= 360;
  return {sun.dec, longitude};
}

}  // namespace beam
