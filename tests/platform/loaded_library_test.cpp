// Libraries opened on first use: a missing one is told, never a crash; the ones the tool
// opens this way are complete.
#include "common/platform/linux/loaded_library.h"

#include <gtest/gtest.h>

#include "common/http/curl_api.h"
#include "common/platform/linux/xcb_api.h"

namespace qx::linux_platform {
namespace {

TEST(LoadedLibrary, AMissingLibraryOrSymbolBindsNothing) {
  const LoadedLibrary missing("libqx-no-such-library.so.9");
  EXPECT_FALSE(missing.loaded());
  int (*function)() = nullptr;
  EXPECT_FALSE(missing.Bind(function, "anything"));
  EXPECT_EQ(function, nullptr);

  const LoadedLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.loaded());
  EXPECT_FALSE(libc.Bind(function, "qx_no_such_symbol"));
  EXPECT_EQ(function, nullptr);
  int (*getPid)() = nullptr;
  EXPECT_TRUE(libc.Bind(getPid, "getpid"));
  EXPECT_GT(getPid(), 0);
}

TEST(LoadedLibrary, TheToolsLibrariesLoadWhole) {
  EXPECT_NE(LoadCurl(), nullptr);
  EXPECT_NE(LoadXcb(), nullptr);
}

}  // namespace
}  // namespace qx::linux_platform
