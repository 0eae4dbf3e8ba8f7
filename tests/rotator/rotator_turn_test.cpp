/*
 * Plays commandedAzimuth and turnRotator against a simulated rotator and a virtual clock, so
 * stalls and timeouts take no real waiting. The simulated rotator moves only when its azimuth is
 * read, which makes the number of readings decide how far it gets. Turn ties the pieces together:
 * its run() passes the rotator, the clock and two callbacks to turnRotator, one reporting an end
 * signal and the other collecting progress in seen. The tests then compare the report with what
 * the rotator was told and what was seen.
 */
#include "rotator/rotator_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/program_exit.h"
#include "support/virtual_clock.h"

namespace beam {
namespace {

using namespace std::chrono_literals;

// A rotator that moves `step` degrees towards its target at each reading, up to where
// it jams, if it does.
class FakeRotator final : public RotatorPort {
 public:
  explicit FakeRotator(RotatorRange range, float at = 0) : range_(range), at_(at), target_(at) {}

  RotatorRange range() const override { return range_; }
  RotatorStatus setAzimuth(float azimuth) override {
    // Recorded before the refusal check, so sent also holds a refused azimuth, while target_ keeps
    // its old value.
    sent.push_back(azimuth);
    if (refuse) return {RotatorFault::Refused, "refused"};
    target_ = azimuth;
    return {};
  }
  RotatorReading azimuth() override {
    const float way = target_ - at_;
    // A remainder shorter than step is taken whole, so the rotator lands on its target instead of
    // swinging about it.
    const float move = std::fabs(way) < step ? way : std::copysign(step, way);
    if (!(jamAt && std::fabs(at_ - *jamAt) < 0.01f)) at_ += move;
    // The product is zero or negative when this step reached or crossed the jam point. With a jam
    // at 35, a step from 30 to 40 gives 5 times -5, and the position is set back to 35; from then
    // on the line above lets nothing move.
    if (jamAt && (at_ - *jamAt) * (at_ - move - *jamAt) <= 0) at_ = *jamAt;
    return {at_, {}};
  }
  RotatorStatus stop() override {
    ++stops;
    // Making the present position the target keeps later readings from moving it on.
    target_ = at_;
    return {};
  }

  float step = 10;
  std::optional<float> jamAt;
  bool refuse = false;
  std::vector<float> sent;
  int stops = 0;

 private:
  RotatorRange range_;
  float at_;
  float target_;
};

constexpr RotatorRange kFullCircle{0, 360};
constexpr RotatorRange kSouthCentred{-180, 180};
constexpr RotatorRange kOverlap{0, 450};

TEST(CommandedAzimuth, FitsTheHeadingIntoTheRotatorsRange) {
  // The overlap rows turn on travel: from 400, heading 20 is 380 degrees away as 20 but only 20
  // away as 380. From 270, heading 89 is 181 away as 89 and 179 as 449, whereas 91 has no second
  // position, since 451 lies beyond 450.
  const struct {
    float heading;
    RotatorRange range;
    float current;
    std::optional<float> commanded;
  } cases[] = {
      {350, kFullCircle, 0, 350},
      {350, kSouthCentred, 0, -10},
      {180, kSouthCentred, 0, 180},
      {10, kSouthCentred, 170, 10},
      // An overlap rotator takes the way with less travel from where it stands.
      {20, kOverlap, 400, 380},
      {20, kOverlap, 100, 20},
      {89, kOverlap, 270, 449},
      {91, kOverlap, 270, 91},
      {360, kFullCircle, 10, 0},
      {-90, kFullCircle, 0, 270},
      // A rotator of half a circle cannot reach the other half.
      {270, RotatorRange{0, 180}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandedAzimuth(c.heading, c.range, c.current), c.commanded)
        << c.heading << " from " << c.current << " in " << c.range.minAzimuth << ".."
        << c.range.maxAzimuth;
  }
}

struct Turn {
  FakeRotator rotator;
  testing::VirtualClock clock;
  // A negative value means that no signal ever comes.
  int signalAfterReadings = -1;
  std::vector<TurnProgress> seen;

  explicit Turn(RotatorRange range, float at = 0) : rotator(range, at) {}

  TurnReport run(float heading, TurnSettings settings = {}) {
    return turnRotator(
        rotator, heading, settings, clock,
        [&] {
          // Tied to the size of seen, so the signal falls at a fixed point of the turn; 0 stands
          // for no signal.
          return signalAfterReadings >= 0 &&
                         seen.size() > static_cast<std::size_t>(signalAfterReadings)
                     ? 15
                     : 0;
        },
        [&](const TurnProgress& p) { seen.push_back(p); });
  }
};

TEST(TurnRotator, ArrivesWithinTheToleranceAndShowsEachReading) {
  Turn turn(kSouthCentred);
  TurnReport report = turn.run(350);
  EXPECT_EQ(report.outcome, TurnOutcome::Arrived);
  EXPECT_EQ(report.commanded, -10);
  EXPECT_EQ(turn.rotator.sent, std::vector<float>{-10});
  ASSERT_FALSE(turn.seen.empty());
  // The start shows as 0 because a reading taken before the command finds the target equal to the
  // position and moves nothing.
  EXPECT_EQ(turn.seen.front().azimuth, 0);
  EXPECT_EQ(turn.seen.back().azimuth, -10);
  EXPECT_EQ(turn.rotator.stops, 0);
  EXPECT_EQ(turnExitStatus(report), exit_status::kOrderly);
}

TEST(TurnRotator, ANearReadingIsArrivalAndNoWaitOnlySends) {
  Turn near(kFullCircle, 98.5f);
  EXPECT_EQ(near.run(100).outcome, TurnOutcome::Arrived);
  Turn sent(kFullCircle);
  TurnSettings settings;
  // Without waiting, the command goes out but no progress is reported, not even the start.
  settings.wait = false;
  TurnReport report = sent.run(200, settings);
  EXPECT_EQ(report.outcome, TurnOutcome::Sent);
  EXPECT_EQ(sent.rotator.sent, std::vector<float>{200});
  EXPECT_TRUE(sent.seen.empty());
}

TEST(TurnRotator, StopsAndSaysSoWhenItEndsShort) {
  Turn jammed(kFullCircle);
  // Readings climb by 10 to 40 and then repeat, which must end the turn as stalled rather than
  // timed out.
  jammed.rotator.jamAt = 40;
  TurnReport stalled = jammed.run(90);
  EXPECT_EQ(stalled.outcome, TurnOutcome::Stalled);
  EXPECT_EQ(stalled.lastAzimuth, 40);
  EXPECT_EQ(jammed.rotator.stops, 1);
  EXPECT_EQ(turnExitStatus(stalled), exit_status::kRotatorStalled);
  EXPECT_EQ(turnMessage(stalled, 90, kFullCircle), "the rotator stopped at 40 short of 90");

  Turn slow(kFullCircle);
  slow.rotator.step = 1;  // 4 degrees a second: 90 degrees take longer than 10 s
  TurnSettings settings;
  settings.timeout = 10s;
  TurnReport late = slow.run(90, settings);
  EXPECT_EQ(late.outcome, TurnOutcome::TimedOut);
  EXPECT_GE(slow.clock.now(), 10s);
  // The upper bound leaves room for the last polling interval but catches a turn that runs on well
  // past its timeout.
  EXPECT_LT(slow.clock.now(), 11s);
  EXPECT_EQ(slow.rotator.stops, 1);
  EXPECT_EQ(turnExitStatus(late), exit_status::kRotatorTimedOut);
}

TEST(TurnRotator, AnEndSignalStopsItWhereItIs) {
  Turn turn(kFullCircle);
  // Progress shows 0, 10, 20 and 30; the fourth entry makes the size exceed 3, and the callback
  // then returns 15.
  turn.signalAfterReadings = 3;
  TurnReport report = turn.run(180);
  EXPECT_EQ(report.outcome, TurnOutcome::Stopped);
  EXPECT_EQ(report.signal, 15);
  EXPECT_EQ(turn.rotator.stops, 1);
  EXPECT_EQ(report.lastAzimuth, 30);  // the start, then three readings
  EXPECT_EQ(turnExitStatus(report), exit_status::forSignal(15));
}

TEST(TurnRotator, NamesARefusalAndARangeItCannotReach) {
  Turn refused(kFullCircle);
  refused.rotator.refuse = true;
  TurnReport report = refused.run(90);
  EXPECT_EQ(report.outcome, TurnOutcome::Fault);
  EXPECT_EQ(turnExitStatus(report), exit_status::kRotatorRefused);
  EXPECT_EQ(turnMessage(report, 90, kFullCircle), "refused");

  Turn half(RotatorRange{0, 180});
  TurnReport outside = half.run(270);
  EXPECT_EQ(outside.outcome, TurnOutcome::OutOfRange);
  EXPECT_TRUE(half.rotator.sent.empty());
  // A refusal and an unreachable heading share one exit status, so only the outcome and the
  // message tell them apart. The unreachable heading is never sent.
  EXPECT_EQ(turnExitStatus(outside), exit_status::kRotatorRefused);
  EXPECT_EQ(turnMessage(outside, 270, RotatorRange{0, 180}),
            "heading 270 is outside the rotator's range 0 to 180");
}

}  // namespace
}  // namespace beam
