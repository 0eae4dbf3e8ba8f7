/*
 * Gives tests two loopback peers: a rotctld process that answers, and a socket that takes
 * connections but stays silent. Both choose their port at construction and offer it through
 * address(). RotatorDaemon starts and reaps its process through the helpers in process.h and
 * counts as running only once its port has accepted a connection.
 */
#include "support/rotator_daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/private_spooler.h"
#include "support/process.h"

namespace beam::testing {
namespace {

// Address and port go in network byte order. Port 0 lets the kernel choose one at bind.
sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

bool accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address = loopback(port);
  bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

int unusedLoopbackPort() {
  return PrivateSpooler::freeLoopbackPort();
}

RotatorDaemon::RotatorDaemon(const std::string& settings) {
  // A port found free may be taken before rotctld binds it: then another is tried.
  for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
    port_ = unusedLoopbackPort();
    std::vector<std::string> arguments = {
        "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
    if (!settings.empty()) arguments.insert(arguments.end(), {"-C", settings});
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t pid = startProcess(arguments, childEnvironment(), quiet);
    if (quiet >= 0) ::close(quiet);
    if (pid < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 20 ms for up to five seconds, as rotctld needs a moment before it listens.
    while (!accepts(port_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (accepts(port_)) {
      pid_ = pid;
    } else {
      // The failed process is ended and reaped before the next attempt, and pid_ stays -1, which
      // keeps the loop going.
      kill(pid, SIGTERM);
      waitForProcess(pid);
    }
  }
}

RotatorDaemon::~RotatorDaemon() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitForProcess(pid_);
}

std::optional<float> RotatorDaemon::azimuth() const {
  ProcessResult result = runProcess({"rotctl", "-m", "2", "-r", address(), "p"});
  if (result.status != 0) return std::nullopt;
  try {
    // stof takes the leading number and ignores what follows; it throws when there is none, which
    // becomes an empty result.
    return std::stof(result.output);
  } catch (...) {
    return std::nullopt;
  }
}

SilentListener::SilentListener() {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  // Nothing calls accept: the kernel completes connections from the listen queue by itself, so a
  // client connects and then waits.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      listen(fd_, 4) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  // Reached only when every step worked; otherwise port_ stays 0.
  port_ = ntohs(address.sin_port);
}

SilentListener::~SilentListener() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace beam::testing
