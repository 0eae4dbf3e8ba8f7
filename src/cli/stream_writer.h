#pragma once

#include <cstdio>
#include <string_view>

namespace beam {

// Text to a stdio stream that remembers its first failure. After it nothing more is
// written, so a listing whose reader has gone away stops instead of writing on.
class StreamWriter {
 public:
  explicit StreamWriter(std::FILE* stream) : stream_(stream) {}

  void write(std::string_view text);
  // Pushes out what the stream holds; false when anything failed.
  bool finish();

  bool failed() const { return error_ != 0; }
  // The errno of the first failure (EPIPE: the reader went away), 0 when none.
  int error() const { return error_; }

 private:
  std::FILE* stream_;
  int error_ = 0;
};

}  // namespace beam
