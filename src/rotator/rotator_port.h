#pragma once

#include <string>

namespace beam {

// The azimuths a rotator can be sent to, in degrees, as the rotator reports them: 0 to
// 360, -180 to 180, or an overlap rotator's 0 to 450.
struct RotatorRange {
  float minAzimuth = 0;
  float maxAzimuth = 360;
};

enum class RotatorFault {
  None,
  NotListening,  // nothing at the address, or the device cannot be opened
  Refused,       // the rotator answered no (rotctld's "RPRT -1"), e.g. out of its range
  NoAnswer,      // no answer within the port's bound
  Failed,        // anything else the rotator library reports
};

// What a call of the port came to; `message` is one line for the user when it failed.
struct RotatorStatus {
  RotatorFault fault = RotatorFault::None;
  std::string message;

  bool ok() const { return fault == RotatorFault::None; }
};

struct RotatorReading {
  float azimuth = 0;
  RotatorStatus status;
};

// An open rotator: where it stands, where it is sent, and a stop. Each call returns
// within the port's own bound.
class RotatorPort {
 public:
  virtual ~RotatorPort() = default;
  virtual RotatorRange range() const = 0;
  virtual RotatorStatus setAzimuth(float azimuth) = 0;
  virtual RotatorReading azimuth() = 0;
  virtual RotatorStatus stop() = 0;
};

}  // namespace beam
