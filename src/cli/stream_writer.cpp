#include "cli/stream_writer.h"

#include <cerrno>

namespace beam {
namespace {

// Some streams fail without saying why; a failure must never read as success.
int errorOr(int error) {
  return error != 0 ? error : EIO;
}

}  // namespace

void StreamWriter::write(std::string_view text) {
  if (failed() || text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) error_ = errorOr(errno);
}

bool StreamWriter::finish() {
  if (failed()) return false;
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) error_ = errorOr(errno);
  return !failed();
}

}  // namespace beam
