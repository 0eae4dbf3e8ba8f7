#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/country_file.h"
#include "catalogue/location_record.h"

namespace beam {

// What a target of --to was read as.
enum class TargetKind { Locator, Position, CallSign };

// One station or place asked for with --to.
struct Target {
  std::string given;  // the text as given
  TargetKind kind = TargetKind::Position;
  // The target as the path chain and the listing's rows take it. A locator or position
  // has its text, as given, for its area; a call sign has itself in capitals for its
  // prefix and its entity's name (or the catalogue record's area and city) after it.
  LocationRecord place;
  // A call sign's country, when the country file answered.
  std::optional<CallSignMatch> country;
  // A call sign matched against the catalogue's own prefixes, for want of a country file.
  bool fromCatalogue = false;
};

struct TargetRead {
  std::optional<Target> target;
  std::string problem;  // one line naming the target and what is wrong with it
};

// A target, tried in this order: a grid locator of 4, 6 or 8 characters; a position as
// --home takes it (anything with a comma); else a call sign or prefix, through
// `countries`, or, when it is null, the longest of the catalogue's own prefixes.
TargetRead readTarget(std::string_view text, const CountryFile* countries);

// The country file Debian installs (hamradio-files).
inline constexpr std::string_view kDefaultCountryFile = "/usr/share/hamradio-files/cty.dat";

struct CountryFileLoad {
  std::optional<CountryFile> file;
  std::string problem;  // "FILE: line 12: ...", or why it could not be read
};

// The country file at `path` read whole.
CountryFileLoad loadCountryFile(const std::string& path);

}  // namespace beam
