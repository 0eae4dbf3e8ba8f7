#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

#include "support/tmux_session.h"

namespace beam::testing {

// The program just started in the session: waits for the title panel's first question,
// answers the three questions with one key each ("NDI": no new home, display,
// international) and waits for the call sign to be asked.
inline ::testing::AssertionResult reachCallSign(
    TmuxSession& session, std::string_view answers,
    std::chrono::milliseconds deadline = TmuxSession::kDeadline) {
  if (!session.waitForText("Change Home Location (Y/N) \u2584", deadline)) {
    return ::testing::AssertionFailure() << "no home question on\n" << session.screenText();
  }
  session.type(answers);
  if (!session.waitForText("PLEASE ENTER HOME CALL SIGN ?", deadline)) {
    return ::testing::AssertionFailure() << "no call sign prompt on\n" << session.screenText();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace beam::testing
