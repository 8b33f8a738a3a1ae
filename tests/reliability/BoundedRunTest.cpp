// The harness itself: a child under a memory budget runs what it was given, however large
// its command line and whatever allocator the harness's own process uses.
#include <gtest/gtest.h>

#include "tests/reliability/BoundedRun.h"

namespace {

TEST(BoundedRun, ALongCommandLineRunsUnderASmallAddressSpace) {
  // A command line this long needs a large block for its argument list: made after the
  // address-space limit (in the child), that block cannot be mapped and the child dies
  // before its exec.
  std::vector<std::string> argv = {"/bin/echo"};
  for (int i = 0; i < 30000; ++i) argv.push_back("x");
  const auto run = reliability::RunBounded(argv, {2, 10, 64});
  EXPECT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output.substr(0, 500);
  EXPECT_EQ(run.output.size(), 30000u * 2) << run.output.substr(0, 500);
}

}  // namespace
