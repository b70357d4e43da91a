#include "launcher/launcher_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pe/icon_replacement.h"
#include "support/pe_maker.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// The executable on the disk is the image rebuilt in memory, byte for byte: the unchanged
// head and tail copied from the old file land where the rebuilt runs put them, around
// the new resources, with the checksum and the overlay.
TEST(LauncherIcon, TheWrittenExecutableIsTheRebuiltImage) {
  test::TempDrive drive;
  const std::string exe = test::MakePeFile({.resources = test::MakeLauncherResources(),
                                            .sectionAfterResources = true,
                                            .overlay = std::string(70000, 'o') + "end",
                                            .checkSum = true});
  drive.Write("L/GameLogin.exe", exe);
  for (const std::uint32_t colour : {0xFF00AA00u, 0xFF0000AAu}) {
    const std::string icon = test::MakeIcoFile({{32, colour}, {16, colour}});
    drive.Write("new.ico", icon);
    const std::string before = drive.Read("L/GameLogin.exe");
    const LauncherIconResult result = ReplaceLauncherIcon("D:\\L\\", "D:\\new.ico");
    EXPECT_TRUE(result.failed.empty() && result.problems.empty());
    const IconReplacement expected = ReplaceMainIconOfImage(before, icon);
    ASSERT_EQ(expected.error, IconReplacementError::kNone);
    EXPECT_EQ(drive.Read("L/GameLogin.exe"), expected.image.Joined());
    EXPECT_EQ(drive.Read("L/GameLogin.BF.exe"), exe);  // made once, from the first executable
  }
}

}  // namespace
}  // namespace qx
