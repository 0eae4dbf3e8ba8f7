#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace beam::testing {

// A directory of the test's own, made empty and removed with everything in it. It sits
// under /tmp when the system's temporary directory would make a socket path in it too
// long for a sockaddr_un.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(std::string_view prefix = "beam-test") {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (base.string().size() > 60) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // Empty when the directory could not be made.
  const std::filesystem::path& path() const { return path_; }
  // A socket path in it where nothing listens.
  std::filesystem::path socket() const { return path_ / "spooler.sock"; }
  // The contents of a file in it, or the empty text.
  std::string read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace beam::testing
