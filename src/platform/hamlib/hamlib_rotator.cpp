/*
 * Drives an antenna rotator through Hamlib behind the RotatorPort interface. openHamlibRotator
 * creates and configures a handle, opens it and hands it to a HamlibRotator, which keeps it until
 * destroyed. Hamlib's result codes come back as a RotatorStatus: a fault kind for the program and
 * a sentence for the user. setAzimuth sorts out refusals itself; what remains, and the errors of
 * the other calls, go through failure().
 */
#include "platform/hamlib/hamlib_rotator.h"

#include <hamlib/rotator.h>

#include <cstdio>

namespace beam {
namespace {

std::string wholeDegrees(float azimuth) {
  // %g drops trailing zeros: 90 reads "90" and 12.5 reads "12.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(azimuth));
  return text;
}

// Hamlib's error codes are negated rig_errcode_e values; rotctld answers "RPRT -N" with
// the same N.
class HamlibRotator final : public RotatorPort {
 public:
  HamlibRotator(ROT* rot, std::string where, std::chrono::milliseconds bound)
      : rot_(rot), where_(std::move(where)), bound_(bound) {}
  // Closing comes first, since rot_cleanup frees the handle.
  ~HamlibRotator() override {
    rot_close(rot_);
    rot_cleanup(rot_);
  }
  // The handle has one owner; a copy would close and free it a second time.
  HamlibRotator(const HamlibRotator&) = delete;
  HamlibRotator& operator=(const HamlibRotator&) = delete;

  RotatorRange range() const override {
    return {static_cast<float>(rot_->state.min_az), static_cast<float>(rot_->state.max_az)};
  }

  RotatorStatus setAzimuth(float azimuth) override {
    // A beam antenna's turn: the elevation stays at the horizon.
    int code = rot_set_position(rot_, azimuth, 0);
    if (code == RIG_OK) return {};
    // These codes mean the position was turned down, not that the link failed. The code is already
    // negative, so -RIG_EINVAL prints as "RPRT -1".
    if (code == -RIG_EINVAL || code == -RIG_ERJCTED || code == -RIG_EDOM) {
      return {RotatorFault::Refused, "the rotator at " + where_ + " refused azimuth " +
                                         wholeDegrees(azimuth) + " (RPRT " + std::to_string(code) +
                                         ")"};
    }
    return failure(code, "setting azimuth " + wholeDegrees(azimuth));
  }

  RotatorReading azimuth() override {
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    int code = rot_get_position(rot_, &azimuth, &elevation);
    if (code != RIG_OK) return {0, failure(code, "reading its position")};
    return {static_cast<float>(azimuth), {}};
  }

  RotatorStatus stop() override {
    int code = rot_stop(rot_);
    return code == RIG_OK ? RotatorStatus{} : failure(code, "stopping it");
  }

 private:
  // `doing` ends or continues the sentence, so callers pass a phrase such as "stopping it".
  RotatorStatus failure(int code, const std::string& doing) const {
    if (code == -RIG_ETIMEOUT) {
      return {RotatorFault::NoAnswer, "no answer from the rotator at " + where_ + " within " +
                                          std::to_string(bound_.count()) + " ms, " + doing};
    }
    if (code == -RIG_EIO) {
      return {RotatorFault::NotListening, "the rotator at " + where_ + " went away, " + doing};
    }
    return {RotatorFault::Failed, "the rotator at " + where_ + " failed " + doing +
                                      " (Hamlib error " + std::to_string(code) + ")"};
  }

  ROT* rot_;
  std::string where_;
  std::chrono::milliseconds bound_;
};

// Hamlib settings are set by token, looked up from the name for this model; false when the setting
// is not accepted.
bool setConf(ROT* rot, const char* name, const std::string& value) {
  return rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str()) == RIG_OK;
}

}  // namespace

HamlibRotatorOpen openHamlibRotator(int model, const std::string& pathname,
                                    std::chrono::milliseconds answerBound) {
  // Hamlib's own tracing would write over the progress line.
  rig_set_debug(RIG_DEBUG_NONE);
  ROT* rot = rot_init(model);
  if (rot == nullptr) {
    return {nullptr,
            {RotatorFault::Failed,
             "no rotator model " + std::to_string(model) + " (rotctl --list shows the models)"}};
  }
  const bool network = model == kNetworkRotatorModel;
  // The settings must be in place before rot_open, which already uses them. Without retries, a
  // silent rotator costs one timeout rather than several.
  if (!setConf(rot, "rot_pathname", pathname) ||
      !setConf(rot, "timeout", std::to_string(answerBound.count())) ||
      !setConf(rot, "retry", "0")) {
    // Not opened yet, so there is nothing to close, only the handle to free.
    rot_cleanup(rot);
    return {nullptr,
            {RotatorFault::Failed,
             "rotator model " + std::to_string(model) + " does not take the port " + pathname}};
  }
  int code = rot_open(rot);
  // From here the port owns the handle; on the failure paths below it is freed here instead.
  if (code == RIG_OK) return {std::make_unique<HamlibRotator>(rot, pathname, answerBound), {}};
  rot_cleanup(rot);
  if (code == -RIG_ETIMEOUT) {
    return {nullptr,
            {RotatorFault::NoAnswer, "no answer from the rotator at " + pathname + " within " +
                                         std::to_string(answerBound.count()) + " ms"}};
  }
  if (network) {
    return {nullptr,
            {RotatorFault::NotListening, "no rotator at " + pathname + ": is rotctld running?"}};
  }
  return {nullptr,
          {RotatorFault::NotListening,
           "no rotator at " + pathname + " (Hamlib error " + std::to_string(code) + ")"}};
}

}  // namespace beam
