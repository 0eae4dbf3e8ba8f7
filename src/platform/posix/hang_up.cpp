/*
 * Requests no events, since poll reports hang-ups, errors and bad descriptors unasked.
 */
#include "platform/posix/hang_up.h"

#include <poll.h>

namespace beam {

bool hungUp(int descriptor) {
  pollfd watched{descriptor, 0, 0};
  return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace beam
