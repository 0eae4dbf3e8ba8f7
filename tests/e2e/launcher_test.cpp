// beam-headings starts its helper programs only from where it is itself installed: a
// program planted in the current directory is never run, even when the launcher cannot
// tell where it is (no /proc, as in a chroot or a minimal container).
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/text_lines.h"
#include "support/tmux_session.h"

namespace beam::testing {
namespace {

const std::string kBinary = BEAM_BINARY;

void plantProgram(const std::filesystem::path& path, const std::filesystem::path& mark) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\necho planted > " << shellQuoted(mark.string()) << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(Launcher, NeverStartsAProgramFromTheCurrentDirectoryWithoutProc) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
  if (runProcess({"unshare", "-m", "--propagation", "private", "true"}).status != 0)
    GTEST_SKIP() << "unshare is not permitted here";

  TemporaryDirectory directory;
  std::filesystem::path mark = directory.path() / "mark";
  std::filesystem::path work = directory.path() / "bin";
  // Where the launcher used to look when /proc/self/exe could not be read.
  plantProgram(work / "beam-headings-map", mark);
  plantProgram(directory.path() / "libexec/beam-headings/beam-headings-map", mark);

  auto withoutProc = [&](const std::string& arguments) {
    return runProcess({"unshare", "-m", "--propagation", "private", "sh", "-c",
                       "mount -t tmpfs none /proc && cd " + shellQuoted(work.string()) +
                           " && exec " + shellQuoted(kBinary) + arguments});
  };
  ProcessResult map = withoutProc(" --map=out.svg");
  EXPECT_EQ(map.status, 70) << map.errors;
  EXPECT_FALSE(std::filesystem::exists(mark)) << "the planted program ran";
  EXPECT_EQ(splitLines(map.errors).size(), 1u) << map.errors;
  EXPECT_TRUE(map.errors.starts_with("beam-headings: cannot find beam-headings-map")) << map.errors;

  // What needs no helper program still works there.
  ProcessResult version = withoutProc(" --version");
  EXPECT_EQ(version.status, 0) << version.errors;
  ProcessResult listed = withoutProc(" --list --format=csv");
  EXPECT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(printedLines(listed.output).size(), 788u);
  EXPECT_FALSE(std::filesystem::exists(mark)) << "the planted program ran";
}

}  // namespace
}  // namespace beam::testing
