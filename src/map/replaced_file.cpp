#include "map/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string_view>

namespace beam {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symlinks at `path` ends at (which need not exist yet).
bool followLinks(std::string path, std::string& resolved, std::string& problem) {
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      resolved = path;
      return true;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      problem = std::strerror(errno);
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
  }
  problem = std::strerror(ELOOP);
  return false;
}

// The longest start of `name` of at most `bytes` bytes that cuts no UTF-8 character.
std::string_view cutAtCharacter(std::string_view name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  return name.substr(0, end);
}

mode_t modeTheUmaskAllows() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReplacedFile::open(const std::string& name, std::string& problem) {
  discard();
  existing_.reset();
  if (!followLinks(name, target_, problem)) return false;
  struct stat status {};
  if (::stat(target_.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) {
      problem = S_ISDIR(status.st_mode) ? "is a directory, not a file; not replaced"
                                        : "is not a regular file; not replaced";
      return false;
    }
    // Read-only for everyone is a wish to keep the file, even of whoever could override it.
    if ((status.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) {
      problem = "the file is read-only; not replaced";
      return false;
    }
    existing_ = Existing{static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
  } else if (errno != ENOENT) {
    problem = std::strerror(errno);
    return false;
  }

  // ".NAME.<n>.tmp", the name cut so that the whole fits the directory's limit.
  std::random_device random;
  const std::string directory = directoryOf(target_);
  const std::string base = nameOf(target_);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string tail = "." + std::to_string(random()) + ".tmp";
    std::string temporary = "." + std::string(cutAtCharacter(base, NAME_MAX - 1 - tail.size()));
    temporary_ = directory + "/" + temporary + tail;
    // Only the owner may read it until it takes the target's mode.
    const int descriptor =
        ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0) {
      out_ = ::fdopen(descriptor, "wb");
      if (out_ != nullptr) return true;
      problem = std::strerror(errno);
      ::close(descriptor);
      ::unlink(temporary_.c_str());
      temporary_.clear();
      return false;
    }
    if (errno != EEXIST) break;
  }
  problem = std::strerror(errno);
  temporary_.clear();
  return false;
}

bool ReplacedFile::commit(std::string& problem) {
  const int descriptor = ::fileno(out_);
  bool good = std::fflush(out_) == 0 && ::fsync(descriptor) == 0;
  int error = good ? 0 : errno;
  if (good && existing_) {
    // The owner first: a change of owner may clear the set-id bits the mode then restores.
    if (::fchown(descriptor, existing_->owner, existing_->group) != 0) {
      [[maybe_unused]] const int kept =
          ::fchown(descriptor, static_cast<uid_t>(-1), existing_->group);
    }
    good = ::fchmod(descriptor, existing_->mode) == 0;
  } else if (good) {
    good = ::fchmod(descriptor, modeTheUmaskAllows()) == 0;
  }
  if (!good && error == 0) error = errno;
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  if (good && !closed) {
    good = false;
    error = errno;
  }
  if (good && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    good = false;
    error = errno;
  }
  if (!good) {
    discard();
    problem = error != 0 ? std::strerror(error) : "the file could not be written";
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacedFile::discard() {
  if (out_ != nullptr) std::fclose(out_);
  out_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace beam
