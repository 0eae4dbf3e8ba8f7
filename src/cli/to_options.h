#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace beam {

// What --rotate asks of the rotator.
struct RotateOptions {
  bool rotate = false;
  // Hamlib's model number as `rotctl --list` shows it: 2, its network rotator, talks to
  // rotctld at `address`; any other model to a rotator on the serial `device`.
  int model = 2;
  std::string address = "localhost:4533";
  std::string device;
  bool longPath = false;  // --long-path
  bool wait = true;       // --no-wait only sends
  std::chrono::seconds timeout{120};
};

// What --to is asked for, beside the listing's home, units and format.
struct ToOptions {
  std::vector<std::string> targets;        // as given; "-" reads them from standard input
  std::optional<std::string> countryFile;  // --cty; the installed one when none
  RotateOptions rotate;
};

}  // namespace beam
