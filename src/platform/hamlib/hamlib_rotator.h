#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "rotator/rotator_port.h"

namespace beam {

// Hamlib's network rotator, which talks to rotctld; `rotctl --list` numbers the others.
inline constexpr int kNetworkRotatorModel = 2;
inline constexpr std::string_view kDefaultRotatorAddress = "localhost:4533";

struct HamlibRotatorOpen {
  std::unique_ptr<RotatorPort> port;
  RotatorStatus status;  // why there is no port
};

// The rotator of Hamlib model `model` at `pathname` (HOST:PORT for the network model, a
// serial device for the others), opened, with every exchange bounded by `answerBound`.
HamlibRotatorOpen openHamlibRotator(int model, const std::string& pathname,
                                    std::chrono::milliseconds answerBound);

}  // namespace beam
