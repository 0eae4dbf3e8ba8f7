/*
 * Turns a rotator daemon through the Hamlib port and checks the outcome, the azimuth commanded and
 * the wording of faults. Most cases go through turnTo, which opens the port, notes its range and
 * runs turnRotator to its end on a real clock, so these tests take real time. The cases where
 * opening must fail call openHamlibRotator directly.
 */
#include "platform/hamlib/hamlib_rotator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/program_exit.h"
#include "platform/posix/steady_clock.h"
#include "rotator/rotator_turn.h"
#include "support/rotator_daemon.h"

namespace beam {
namespace {

using namespace std::chrono_literals;
using testing::RotatorDaemon;

// The no-answer message below spells this out as 1000 ms, so the two change together.
constexpr std::chrono::milliseconds kBound = 1000ms;

struct RealTurn {
  TurnReport report;
  RotatorRange range;
  int readings = 0;
};

// ASSERT_TRUE can't be used in a function that returns a value, so a failed opening is recorded
// and the turn comes back with its defaults, before the null port is dereferenced.
RealTurn turnTo(const std::string& address, float heading, TurnSettings settings = {}) {
  RealTurn turn;
  HamlibRotatorOpen open = openHamlibRotator(kNetworkRotatorModel, address, kBound);
  EXPECT_TRUE(open.port) << open.status.message;
  if (!open.port) return turn;
  turn.range = open.port->range();
  SteadyClock clock;
  turn.report = turnRotator(
      *open.port, heading, settings, clock, [] { return 0; },
      [&](const TurnProgress&) { ++turn.readings; });
  return turn;
}

TEST(HamlibRotator, TurnsTheDummyRotatorAndArrivesWithinTheTolerance) {
  RotatorDaemon daemon;
  ASSERT_TRUE(daemon.running());
  RealTurn turn = turnTo(daemon.address(), 15);
  EXPECT_EQ(turn.report.outcome, TurnOutcome::Arrived) << turn.report.fault.message;
  EXPECT_EQ(turn.report.commanded, 15);
  EXPECT_GT(turn.readings, 2);  // it took its time, read on the way
  // Asks the daemon itself where it stands, rather than relying on the turn's own report.
  std::optional<float> at = daemon.azimuth();
  ASSERT_TRUE(at);
  EXPECT_LE(std::fabs(*at - 15), TurnSettings::kTolerance);
}

TEST(HamlibRotator, TakesTheRangeTheDaemonReports) {
  // The dummy's own range overlaps (-180 to 450): 350 is nearer from 0 as -10; a
  // rotator of -180 to 180 can only take it so.
  for (const std::string& settings : {std::string(), std::string("min_az=-180,max_az=180")}) {
    // A new daemon for each pass: the nearer way round depends on where the rotator stands, and
    // the last turn would have left it at -10.
    RotatorDaemon daemon(settings);
    ASSERT_TRUE(daemon.running());
    RealTurn turn = turnTo(daemon.address(), 350);
    EXPECT_EQ(turn.range.minAzimuth, -180) << settings;
    EXPECT_EQ(turn.report.outcome, TurnOutcome::Arrived) << turn.report.fault.message;
    EXPECT_EQ(turn.report.commanded, -10) << settings;
  }
  // Neither 270 nor its equivalent -90 lies within 0 to 180, so no way round is left.
  RotatorDaemon half("min_az=0,max_az=180");
  ASSERT_TRUE(half.running());
  RealTurn outside = turnTo(half.address(), 270);
  EXPECT_EQ(outside.report.outcome, TurnOutcome::OutOfRange);
}

TEST(HamlibRotator, NamesARefusalNothingListeningAndNoAnswer) {
  // A rotator that goes no lower than 10 degrees refuses a beam's turn at the horizon.
  RotatorDaemon daemon("min_el=10");
  ASSERT_TRUE(daemon.running());
  RealTurn refused = turnTo(daemon.address(), 90);
  EXPECT_EQ(refused.report.outcome, TurnOutcome::Fault);
  EXPECT_EQ(refused.report.fault.fault, RotatorFault::Refused);
  EXPECT_EQ(refused.report.fault.message,
            "the rotator at " + daemon.address() + " refused azimuth 90 (RPRT -1)");
  EXPECT_EQ(turnExitStatus(refused.report), exit_status::kRotatorRefused);

  const std::string nobody = "127.0.0.1:" + std::to_string(testing::unusedLoopbackPort());
  HamlibRotatorOpen none = openHamlibRotator(kNetworkRotatorModel, nobody, kBound);
  EXPECT_FALSE(none.port);
  EXPECT_EQ(none.status.fault, RotatorFault::NotListening);
  EXPECT_EQ(none.status.message, "no rotator at " + nobody + ": is rotctld running?");

  testing::SilentListener silent;
  // Timed from before the opening; the limit of five bounds leaves room for a slow machine yet
  // still catches a hang.
  const auto begun = std::chrono::steady_clock::now();
  HamlibRotatorOpen mute = openHamlibRotator(kNetworkRotatorModel, silent.address(), kBound);
  EXPECT_FALSE(mute.port);
  EXPECT_EQ(mute.status.fault, RotatorFault::NoAnswer);
  EXPECT_EQ(mute.status.message,
            "no answer from the rotator at " + silent.address() + " within 1000 ms");
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 5 * kBound);
}

}  // namespace
}  // namespace beam
