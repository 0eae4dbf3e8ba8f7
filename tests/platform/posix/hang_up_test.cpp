#include "platform/posix/hang_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace beam {
namespace {

// The read end of a pipe hangs up once its writer is gone, as a terminal's input does
// once the terminal closes; bytes waiting to be read are no hang-up.
TEST(HangUpTest, SeenOnlyOnceTheOtherEndIsGone) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_FALSE(hungUp(ends[0]));
  ASSERT_EQ(::write(ends[1], "x", 1), 1);
  EXPECT_FALSE(hungUp(ends[0]));
  ::close(ends[1]);
  EXPECT_TRUE(hungUp(ends[0]));
  ::close(ends[0]);
  EXPECT_TRUE(hungUp(ends[0])) << "a descriptor that is no longer open is gone too";
}

}  // namespace
}  // namespace beam
