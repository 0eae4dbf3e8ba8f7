// `beam-headings --to=TARGET --rotate` against a real rotctld and its dummy rotator: the
// turn shown on the terminal, the rotator's range, its faults, and a stop by Ctrl+C.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/rotator_daemon.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBinary = BEAM_BINARY;
// The dummy turns about six degrees a second; the longest turn here is 25 degrees.
constexpr std::chrono::milliseconds kTurnDeadline{30s};

bool near(std::optional<float> azimuth, float expected) {
  return azimuth && std::fabs(*azimuth - expected) <= 2.0f;
}

TEST(Rotator, TurnsToACallSignsShortPathShowingWhereItIs) {
  RotatorDaemon daemon;
  ASSERT_TRUE(daemon.running());
  // Japan is 335 degrees from FN31pr; the dummy's range (-180 to 450) takes it as -25,
  // 25 degrees from where it stands rather than 335.
  TmuxSession shell = TmuxSession::shell();
  shell.typeLine(shellQuoted(kBinary) + " --to=JA1XYZ --home=FN31pr --rotate=" + daemon.address() +
                 " >/dev/null" + std::string(kShowStatus));
  EXPECT_TRUE(shell.waitForText("rotator at ")) << shell.screenText();
  EXPECT_TRUE(shell.waitForText(", turning to -25")) << shell.screenText();
  EXPECT_TRUE(shell.waitForText(exitedWith(0), kTurnDeadline)) << shell.screenText();
  EXPECT_TRUE(near(daemon.azimuth(), -25)) << daemon.azimuth().value_or(999);
}

TEST(Rotator, TakesTheLongPathWithinTheRotatorsRange) {
  const struct {
    std::string settings;
    std::string target;
    float azimuth;
  } cases[] = {
      {"", "--to=-30,-76", 3},                         // long path 3 degrees
      {"min_az=-180,max_az=180", "--to=-60,-70", -1},  // long path 359 degrees
  };
  for (const auto& c : cases) {
    RotatorDaemon daemon(c.settings);
    ASSERT_TRUE(daemon.running());
    ProcessResult result = runProcess({kBinary, c.target, "--home=FN31pr", "--long-path",
                                       "--format=csv", "--rotate=" + daemon.address()});
    EXPECT_EQ(result.status, 0) << c.target << ": " << result.errors;
    EXPECT_EQ(result.errors, "") << c.target;  // no progress line off a terminal
    EXPECT_NE(result.output.find(",to,"), std::string::npos) << result.output;
    EXPECT_TRUE(near(daemon.azimuth(), c.azimuth)) << c.target;
  }
}

// A model other than the network one is opened in the program itself, on its port: Hamlib's
// dummy (model 1) needs none that answers.
TEST(Rotator, TurnsARotatorOfAnotherModelOnItsPort) {
  ProcessResult result = runProcess({kBinary, "--to=-30,-76", "--home=FN31pr", "--long-path",
                                     "--rotator=1", "--rotator-port=/dev/null"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  ProcessResult none =
      runProcess({kBinary, "--to=FN42", "--rotator=999999", "--rotator-port=/dev/null"});
  EXPECT_EQ(none.status, 69);
  EXPECT_EQ(none.errors,
            "beam-headings: no rotator model 999999 (rotctl --list shows the models)\n");
}

TEST(Rotator, NamesEachFaultWithItsStatus) {
  RotatorDaemon refusing("min_el=10");
  RotatorDaemon half("min_az=0,max_az=180");
  ASSERT_TRUE(refusing.running() && half.running());
  const std::string nobody = "127.0.0.1:" + std::to_string(unusedLoopbackPort());
  const struct {
    std::string address;
    std::string target;
    int status;
    std::string message;
  } cases[] = {
      {refusing.address(), "--to=FN42", 76,
       "beam-headings: the rotator at " + refusing.address() + " refused azimuth 58 (RPRT -1)\n"},
      {half.address(), "--to=JA1XYZ", 76,
       "beam-headings: heading 335 is outside the rotator's range 0 to 180\n"},
      {nobody, "--to=FN42", 69,
       "beam-headings: no rotator at " + nobody + ": is rotctld running?\n"},
      {nobody, "--to=QQ1ABC", 65, "beam-headings: --to: no country for 'QQ1ABC'\n"},
  };
  for (const auto& c : cases) {
    ProcessResult result =
        runProcess({kBinary, c.target, "--home=FN31pr", "--rotate=" + c.address});
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_EQ(result.errors, c.message);
  }
  SilentListener silent;
  ProcessResult mute = runProcess({kBinary, "--to=FN42", "--rotate=" + silent.address()});
  EXPECT_EQ(mute.status, 75);
  EXPECT_EQ(mute.errors, "beam-headings: no answer from the rotator at " + silent.address() +
                             " within 2000 ms\n");
}

TEST(Rotator, CtrlCWhileItTurnsStopsItWhereItIs) {
  RotatorDaemon daemon;
  ASSERT_TRUE(daemon.running());
  TmuxSession shell = TmuxSession::shell();
  // The long path to Japan, 155 degrees: some 25 seconds of turning.
  shell.typeLine(shellQuoted(kBinary) + " --to=JA1XYZ --home=FN31pr --long-path --rotate=" +
                 daemon.address() + " >/dev/null" + std::string(kShowStatus));
  ASSERT_TRUE(shell.waitFor([](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      std::size_t at = row.find("rotator at ");
      if (at != std::string::npos && std::stof(row.substr(at + 11)) >= 10) return true;
    }
    return false;
  })) << shell.screenText();
  shell.sendKeys({"C-c"});
  EXPECT_TRUE(shell.waitForText(exitedWith(130))) << shell.screenText();
  EXPECT_TRUE(shell.waitForText("beam-headings: stopped the rotator at ")) << shell.screenText();
  std::optional<float> stopped = daemon.azimuth();
  std::this_thread::sleep_for(1s);
  std::optional<float> later = daemon.azimuth();
  ASSERT_TRUE(stopped && later);
  EXPECT_EQ(*stopped, *later);
  EXPECT_GE(*stopped, 10);
  EXPECT_LT(*stopped, 150);
}

}  // namespace
}  // namespace beam::testing
