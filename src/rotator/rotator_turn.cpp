/*
 * Turns a rotator to a heading and puts the result into words and an exit status. turnRotator()
 * reads the present azimuth, lets commandedAzimuth() pick the equivalent azimuth to send, sends it
 * and, if asked to wait, polls until the turn ends. All it learns goes into one TurnReport, which
 * turnExitStatus() and turnMessage() later read without touching the port.
 */
#include "rotator/rotator_turn.h"

#include <cmath>
#include <cstdio>

#include "console/program_exit.h"

namespace beam {
namespace {

// An azimuth as a message writes it: whole degrees unless it has a fraction.
std::string degreesText(float azimuth) {
  char text[32];
  // 350 gives "350" and 123.4 gives "123.4".
  if (azimuth == std::round(azimuth)) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(azimuth));
  } else {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(azimuth));
  }
  return text;
}

}  // namespace

std::string progressText(const TurnProgress& progress) {
  char at[32];
  std::snprintf(at, sizeof at, "%.1f", static_cast<double>(progress.azimuth));
  return "rotator at " + std::string(at) + ", turning to " + degreesText(progress.commanded);
}

std::optional<float> commandedAzimuth(float heading, const RotatorRange& range, float current) {
  // The heading within one turn first, so that a whole number of turns either way
  // covers every range a rotator reports (at most two turns wide).
  float base = std::fmod(heading, 360.0f);
  // fmod keeps the sign of the heading, so -90 stays -90 and becomes 270 here.
  if (base < 0) base += 360.0f;
  std::optional<float> best;
  // Fewer turns first: of two as far (180 on a -180 to 180 rotator) the plain one wins.
  for (int turns : {0, -1, 1, -2, 2}) {
    const float candidate = base + 360.0f * static_cast<float>(turns);
    // Both ends of the range count as inside. On a 0 to 360 rotator standing at 350, heading 0
    // offers 0 and 360, and 360 wins as only 10 degrees away.
    if (candidate < range.minAzimuth || candidate > range.maxAzimuth) continue;
    if (!best || std::fabs(candidate - current) < std::fabs(*best - current)) best = candidate;
  }
  return best;
}

TurnReport turnRotator(RotatorPort& port, float heading, const TurnSettings& settings, Clock& clock,
                       const std::function<int()>& endRequest,
                       const std::function<void(const TurnProgress&)>& progress) {
  TurnReport report;
  RotatorReading start = port.azimuth();
  if (!start.status.ok()) {
    report.outcome = TurnOutcome::Fault;
    report.fault = start.status;
    return report;
  }
  // Kept up to date with each good reading, so a report of a failed turn still tells where the
  // rotator was last seen.
  report.lastAzimuth = start.azimuth;
  std::optional<float> commanded = commandedAzimuth(heading, port.range(), start.azimuth);
  if (!commanded) {
    report.outcome = TurnOutcome::OutOfRange;
    return report;
  }
  report.commanded = *commanded;
  auto endRequested = [&] {
    report.signal = endRequest();
    return report.signal != 0;
  };
  // The last look for an end signal before the rotator is told to move; leaving here needs no
  // stop.
  if (endRequested()) {
    report.outcome = TurnOutcome::Stopped;
    return report;  // nothing sent yet
  }
  if (RotatorStatus sent = port.setAzimuth(*commanded); !sent.ok()) {
    report.outcome = TurnOutcome::Fault;
    report.fault = sent;
    return report;
  }
  if (!settings.wait) {
    report.outcome = TurnOutcome::Sent;
    return report;
  }

  const Clock::Duration begun = clock.now();
  Clock::Duration lastMoved = begun;
  float stillAt = start.azimuth;
  // Ends an unfinished turn by stopping the rotator. If the stop fails, a stall or timeout is
  // reported as that fault, but a signal keeps its own outcome so that the exit status still
  // reflects it.
  auto stopWith = [&](TurnOutcome outcome) {
    report.outcome = outcome;
    RotatorStatus stopped = port.stop();
    if (!stopped.ok() && outcome != TurnOutcome::Stopped) {
      report.outcome = TurnOutcome::Fault;
      report.fault = stopped;
    }
    return report;
  };
  progress({start.azimuth, *commanded});
  for (;;) {
    // Tested before the other endings, so a rotator already in place returns without a sleep or a
    // stop. For 350, a reading of 348 has arrived and 347.5 has not.
    if (std::fabs(report.lastAzimuth - *commanded) <= TurnSettings::kTolerance) {
      report.outcome = TurnOutcome::Arrived;
      return report;
    }
    if (endRequested()) return stopWith(TurnOutcome::Stopped);
    const Clock::Duration now = clock.now();
    // The timeout runs from after the command was sent and is tested once per poll; when a stall
    // is due as well, the timeout is reported.
    if (now - begun >= settings.timeout) return stopWith(TurnOutcome::TimedOut);
    if (now - lastMoved >= TurnSettings::kStallTime) return stopWith(TurnOutcome::Stalled);

    clock.sleepFor(TurnSettings::kPollInterval);
    // Catches a signal that came during the sleep before another reading is waited for.
    if (endRequested()) return stopWith(TurnOutcome::Stopped);
    RotatorReading reading = port.azimuth();
    if (!reading.status.ok()) {
      // It may be turning still: a stop is tried, the failure reported.
      port.stop();
      report.outcome = TurnOutcome::Fault;
      report.fault = reading.status;
      return report;
    }
    report.lastAzimuth = reading.azimuth;
    // Measured from the last azimuth that counted as movement, not from the previous reading, so a
    // slow turn is no stall: 10.0, 10.2, 10.4, 10.6 resets the stall time at 10.6.
    if (std::fabs(reading.azimuth - stillAt) >= TurnSettings::kStillMovement) {
      stillAt = reading.azimuth;
      lastMoved = clock.now();
    }
    progress({reading.azimuth, *commanded});
  }
}

int turnExitStatus(const TurnReport& report) {
  switch (report.outcome) {
    case TurnOutcome::Arrived:
    case TurnOutcome::Sent:
      return exit_status::kOrderly;
    case TurnOutcome::OutOfRange:
      return exit_status::kRotatorRefused;
    case TurnOutcome::Stalled:
      return exit_status::kRotatorStalled;
    case TurnOutcome::TimedOut:
      return exit_status::kRotatorTimedOut;
    case TurnOutcome::Stopped:
      return exit_status::forSignal(report.signal);
    // Only a fault goes on to the second switch, where the kind of port failure decides the
    // status.
    case TurnOutcome::Fault:
      break;
  }
  switch (report.fault.fault) {
    case RotatorFault::Refused:
      return exit_status::kRotatorRefused;
    case RotatorFault::NoAnswer:
      return exit_status::kRotatorNoAnswer;
    default:
      return exit_status::kRotatorUnreachable;
  }
}

std::string turnMessage(const TurnReport& report, float heading, const RotatorRange& range) {
  const std::string at = degreesText(report.lastAzimuth);
  const std::string to = degreesText(report.commanded);
  switch (report.outcome) {
    case TurnOutcome::Arrived:
    case TurnOutcome::Sent:
      return {};
    case TurnOutcome::OutOfRange:
      // Names the heading asked for, since no azimuth was chosen and report.commanded is still 0.
      return "heading " + degreesText(heading) + " is outside the rotator's range " +
             degreesText(range.minAzimuth) + " to " + degreesText(range.maxAzimuth);
    case TurnOutcome::Stalled:
      return "the rotator stopped at " + at + " short of " + to;
    case TurnOutcome::TimedOut:
      return "the rotator was still at " + at + " short of " + to +
             " at the timeout; stopped there";
    case TurnOutcome::Stopped:
      return "stopped the rotator at " + at + " on its way to " + to;
    case TurnOutcome::Fault:
      break;
  }
  return report.fault.message;
}

}  // namespace beam
