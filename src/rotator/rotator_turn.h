#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "console/clock.h"
#include "rotator/rotator_port.h"

namespace beam {

// The azimuth to send for a heading (degrees, any turn) so that the rotator gets there
// within its range: the heading plus or minus whole turns that lies in the range, and
// of two such (an overlap rotator, 0 to 450) the one nearer to where it stands. None
// when no turn of the heading lies in the range.
std::optional<float> commandedAzimuth(float heading, const RotatorRange& range, float current);

struct TurnSettings {
  // Arrived when the reading is this close to the commanded azimuth, in degrees.
  static constexpr float kTolerance = 2.0f;
  // Stalled when the reading moves less than this for kStallTime while short.
  static constexpr float kStillMovement = 0.5f;
  static constexpr std::chrono::seconds kStallTime{5};
  static constexpr std::chrono::milliseconds kPollInterval{250};

  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
  bool wait = true;  // false: send, and end there (--no-wait)
};

enum class TurnOutcome {
  Arrived,     // within the tolerance
  Sent,        // sent without waiting
  OutOfRange,  // no turn of the heading lies in the rotator's range; nothing sent
  Fault,       // the port failed: see `fault`
  Stalled,     // it stopped moving short of the target
  TimedOut,    // still short after the timeout; it is stopped
  Stopped,     // an end signal came while it turned; it is stopped
};

struct TurnReport {
  TurnOutcome outcome = TurnOutcome::Arrived;
  RotatorStatus fault;    // the port's failure, for TurnOutcome::Fault
  float commanded = 0;    // the azimuth sent
  float lastAzimuth = 0;  // the last reading
  int signal = 0;         // the end signal, for TurnOutcome::Stopped
};

// Where the rotator stands and where it goes, for a progress line.
struct TurnProgress {
  float azimuth = 0;
  float commanded = 0;
};

// The progress line's text: "rotator at 123.4, turning to 350".
std::string progressText(const TurnProgress& progress);

// Sends the rotator to `heading` and, unless told not to wait, reads it every poll
// interval until it arrives, stalls, times out or `endRequest` gives a signal's number;
// the last three stop it. `progress` hears every reading.
TurnReport turnRotator(RotatorPort& port, float heading, const TurnSettings& settings, Clock& clock,
                       const std::function<int()>& endRequest,
                       const std::function<void(const TurnProgress&)>& progress);

// The exit status of a turn (program_exit.h) and its line for the user, empty when it
// arrived or was sent.
int turnExitStatus(const TurnReport& report);
std::string turnMessage(const TurnReport& report, float heading, const RotatorRange& range);

}  // namespace beam
