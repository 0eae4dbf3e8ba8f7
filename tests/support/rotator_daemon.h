#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace beam::testing {

// Hamlib's rotctld with its dummy rotator (model 1) on a free loopback port, for the
// length of the object: started and waited for at construction, ended with SIGTERM at
// destruction. The dummy starts at azimuth 0 and turns about six degrees a second.
class RotatorDaemon {
 public:
  // `settings` are rotctld's -C settings, such as "min_az=-180,max_az=180".
  explicit RotatorDaemon(const std::string& settings = {});
  ~RotatorDaemon();
  RotatorDaemon(const RotatorDaemon&) = delete;
  RotatorDaemon& operator=(const RotatorDaemon&) = delete;

  bool running() const { return pid_ > 0; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Where the dummy stands, asked by Hamlib's own rotctl.
  std::optional<float> azimuth() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A loopback port that takes connections and never answers.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port that nothing listens on.
int unusedLoopbackPort();

}  // namespace beam::testing
