#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>

namespace beam {

// A file written whole under a temporary name beside its target, then renamed over it,
// as careful tools write: a failure or an end leaves the target as it was and no
// temporary behind.
//
// A symlink at the name is followed to the file it names, which is replaced while the
// link stays a link. An existing file keeps its mode and, where the program may set
// them, its owner and group; a new one gets the mode the umask allows. A name that holds
// something other than a regular file (a directory, a device, a fifo), or a file no one
// may write, is refused. The temporary's name fits NAME_MAX whatever the target's length.
class ReplacedFile {
 public:
  ReplacedFile() = default;
  ~ReplacedFile() { discard(); }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Opens the temporary for the target `name`; false with `problem` set (a message's
  // tail, such as "Permission denied") when it cannot be written.
  bool open(const std::string& name, std::string& problem);
  std::FILE* stream() const { return out_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Writes the temporary out to the disk and renames it over the target; false with
  // `problem` set when that fails, the temporary then gone.
  bool commit(std::string& problem);
  // Closes and removes the temporary, if there is one.
  void discard();

 private:
  struct Existing {
    mode_t mode;
    uid_t owner;
    gid_t group;
  };

  std::FILE* out_ = nullptr;
  std::string target_;
  std::string temporary_;
  std::optional<Existing> existing_;
};

}  // namespace beam
