#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/location_record.h"
#include "pathcalc/home_location.h"
#include "pathcalc/path_result.h"

namespace beam {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathResult. A row prints like 180/360/10737/9330.
inline void PrintTo(const PathResult& row, std::ostream* out) {
  *out << row.shortPathDegrees << "/" << row.longPathDegrees << "/" << row.distanceMiles << "/"
       << row.distanceNauticalMiles;
}

inline LocationRecord place(float latDeg, float latMin, std::string latHem, float lonDeg,
                            float lonMin, std::string lonHem) {
  return LocationRecord{"", "", "", latDeg, latMin, latHem, lonDeg, lonMin, lonHem};
}

inline HomeLocation homeAt(float latDeg, float latMin, std::string latHem, float lonDeg,
                           float lonMin, std::string lonHem) {
  return HomeLocation{latDeg, latMin, latHem, lonDeg, lonMin, lonHem, ""};
}

// A home standing on the place itself.
inline HomeLocation homeAtPlace(const LocationRecord& place) {
  return homeAt(place.latitudeDegrees, place.latitudeMinutes, place.latitudeHemisphere,
                place.longitudeDegrees, place.longitudeMinutes, place.longitudeHemisphere);
}

// The same place seen from the other side of the earth.
inline HomeLocation antipodeOf(const LocationRecord& place) {
  // Taking 179 degrees and 60 minutes gives 180 degrees less the longitude without borrowing: 26 0
  // E becomes 153 60 W, which is 154 W. Any latitude text but "S" counts as north and turns into
  // "S".
  return homeAt(place.latitudeDegrees, place.latitudeMinutes,
                place.latitudeHemisphere == "S" ? "N" : "S", 179 - place.longitudeDegrees,
                60 - place.longitudeMinutes, place.longitudeHemisphere == "E" ? "W" : "E");
}

// Homes at the chain's singular points and at the edges of what the home entry takes
// (no lower bound on degrees or minutes, any hemisphere text), all of them homes a
// person can type.
inline const std::vector<HomeLocation>& typedEdgeHomes() {
  static const std::vector<HomeLocation> homes = {
      DEFAULT_HOME,
      homeAt(90, 0, "N", 0, 0, "W"),
      homeAt(90, 0, "S", 45, 0, "E"),
      homeAt(89, 59.999f, "N", 120, 0, "E"),
      homeAt(0, 0, "N", 0, 0, "E"),
      homeAt(0, 0, "N", 0, 0, "W"),
      homeAt(0, 0, "N", 100, 0, "W"),
      homeAt(0, 0, "N", 180, 0, "W"),
      homeAt(0, 0, "S", 180, 0, "E"),
      homeAt(24, 38, "N", 180, 0, "E"),
      homeAt(-90, 0, "N", -180, 0, "W"),
      homeAt(90, 59, "N", 180, 59, "E"),
      homeAt(-30, -10, "N", -100, -59, "W"),
      homeAt(-0.0f, -0.0f, "S", -0.0f, -0.0f, "E"),
      homeAt(1e-40f, 0, "N", 1e-40f, 0, "W"),
      homeAt(24.5f, 0.25f, "s", 180, 0, "e"),
  };
  return homes;
}

// Random positions for the chain: degrees within +-360 and minutes within +-60, with the
// singular values (zero of either sign, quarter turns, whole turns) mixed in often
// enough to meet each other; with `hugeValues`, now and then one far out of range.
class RandomInputs {
 public:
  explicit RandomInputs(unsigned seed, bool hugeValues = false)
      : engine_(seed), hugeValues_(hugeValues) {}

  float degrees() {
    static constexpr std::array<float, 13> kSpecial{0.0f,    -0.0f,  90.0f,   -90.0f, 180.0f,
                                                    -180.0f, 270.0f, -270.0f, 360.0f, -360.0f,
                                                    45.0f,   -1e30f, -3e38f};
    if (pick(4) == 0) return kSpecial[pick(kSpecial.size() - (hugeValues_ ? 0 : 2))];
    return std::uniform_real_distribution<float>(-360.0f, 360.0f)(engine_);
  }
  float minutes() {
    static constexpr std::array<float, 5> kSpecial{0.0f, -0.0f, 60.0f, -60.0f, 30.0f};
    if (pick(3) == 0) return kSpecial[pick(kSpecial.size())];
    return std::uniform_real_distribution<float>(-60.0f, 60.0f)(engine_);
  }
  std::string hemisphere() {
    static const std::array<std::string, 7> kTexts{"N", "S", "E", "W", "s", "e", ""};
    return kTexts[pick(kTexts.size())];
  }
  HomeLocation home() {
    HomeLocation home;
    home.latitudeDegrees = degrees();
    home.latitudeMinutes = minutes();
    home.latitudeHemisphere = hemisphere();
    home.longitudeDegrees = degrees();
    home.longitudeMinutes = minutes();
    home.longitudeHemisphere = hemisphere();
    return home;
  }
  LocationRecord target() {
    const HomeLocation position = home();
    return place(position.latitudeDegrees, position.latitudeMinutes, position.latitudeHemisphere,
                 position.longitudeDegrees, position.longitudeMinutes,
                 position.longitudeHemisphere);
  }

 private:
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
  }
  std::mt19937 engine_;
  bool hugeValues_;
};

}  // namespace beam
