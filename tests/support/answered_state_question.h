#pragma once

#include <functional>
#include <string>
#include <utility>

#include "report/state_question.h"

namespace beam::testing {

// The state question answered without a menu: with the state a test chose, each time
// it is asked, so a listing can be played without the dialogue above it.
class AnsweredStateQuestion final : public StateQuestion {
 public:
  std::string selectState() override {
    ++asked_;
    if (onAsk_) onAsk_();
    return answer_;
  }

  void answer(std::string stateName) { answer_ = std::move(stateName); }
  // Runs when the question is asked, before it is answered.
  void onAsk(std::function<void()> hook) { onAsk_ = std::move(hook); }
  int asked() const { return asked_; }

 private:
  std::string answer_ = "ALL";
  std::function<void()> onAsk_;
  int asked_ = 0;
};

}  // namespace beam::testing
