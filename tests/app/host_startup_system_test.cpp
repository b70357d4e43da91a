/*
 * Checks HostStartupSystem on the real file system. It moves a file into an existing folder and
 * refuses a second move. It also reports the running test binary's name and enables TLS.
 */
#include "app/host_startup_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(HostStartupSystem, MovesTheProgramAndReportsWhatItSees) {
  test::TempDir dirs;
  dirs.Write("Desktop/qx-gui", "program");
  fs::create_directories(dirs / "Desktop/QX综合工具");
  HostStartupSystem system;
  EXPECT_TRUE(system.MoveProgram(dirs / "Desktop\\qx-gui", dirs / "Desktop\\QX综合工具\\qx-gui"));
  EXPECT_EQ(dirs.Read("Desktop/QX综合工具/qx-gui"), "program");
  EXPECT_FALSE(fs::exists(dirs / "Desktop/qx-gui"));
  EXPECT_FALSE(system.MoveProgram(dirs / "Desktop\\qx-gui", dirs / "elsewhere\\qx-gui"));
  EXPECT_EQ(fs::path(system.ExecutablePath()).filename(), "test_app");
  EXPECT_TRUE(system.EnableModernTls());
}

}  // namespace
}  // namespace qx
