#include "app/host_startup_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(FindProgramOnPath, FirstExecutableFileWins) {
  test::TempDir dirs;
  dirs.Write("plain/7za", "not executable");
  fs::create_directories(dirs / "folder/7za");
  dirs.Write("first/7za", "#!/bin/sh\n");
  dirs.Write("second/7za", "#!/bin/sh\n");
  for (const char* name : {"first/7za", "second/7za"})
    fs::permissions(dirs / name, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string path =
      dirs / "missing" + "::" + dirs / "plain" + ":" + dirs / "folder" + ":" + dirs / "first" + ":" + dirs / "second";
  EXPECT_EQ(FindProgramOnPath("7za", path), dirs / "first/7za");
  EXPECT_EQ(FindProgramOnPath("7z", path), "");
  EXPECT_EQ(FindProgramOnPath("7za", ""), "");
}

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
