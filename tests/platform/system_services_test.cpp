#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "common/platform/fake/fake_services.h"
#include "common/platform/linux/linux_machine.h"
#include "common/platform/linux/profile_registry.h"
#include "common/platform/linux/program_launch.h"
#include "common/platform/linux/xdg_shell.h"
#include "common/text/gbk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using linux_platform::ProfileRegistry;

constexpr const char* kWinHttp = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\WinHttp";

TEST(ProfileRegistry, KeepsValuesInAProfileFileOfTheToolFolder) {
  test::TempDir tool;
  ProfileRegistry registry(tool / "QX注册表.ini");
  // ReadRegistryDword turns a missing value into 0, whereas ReadDword reports nullopt.
  EXPECT_EQ(ReadRegistryDword(registry, RegistryRoot::kLocalMachine, kWinHttp, "DefaultSecureProtocols"), 0u);
  ASSERT_TRUE(registry.WriteDword(RegistryRoot::kLocalMachine, kWinHttp, "DefaultSecureProtocols", 0xA00));
  ASSERT_TRUE(registry.WriteString(RegistryRoot::kCurrentUser, "Software\\工具", "版本路径", "D:\\Mir\\"));
  EXPECT_EQ(ReadRegistryDword(registry, RegistryRoot::kLocalMachine, kWinHttp, "DefaultSecureProtocols"), 0xA00u);
  EXPECT_EQ(registry.ReadDword(RegistryRoot::kLocalMachine, "software\\microsoft\\windows\\currentversion\\"
                                                            "internet settings\\winhttp", "defaultsecureprotocols"),
            0xA00u)
      << "keys and names without letter case";
  // Roots are kept apart: the same key under the current user holds nothing.
  EXPECT_EQ(registry.ReadDword(RegistryRoot::kCurrentUser, kWinHttp, "DefaultSecureProtocols"), std::nullopt);
  EXPECT_EQ(registry.ReadString(RegistryRoot::kCurrentUser, "Software\\工具", "版本路径"), "D:\\Mir\\");
  // Values are typed: a string is not read as a dword, nor a dword as a string.
  EXPECT_EQ(registry.ReadDword(RegistryRoot::kCurrentUser, "Software\\工具", "版本路径"), std::nullopt);
  EXPECT_EQ(registry.ReadString(RegistryRoot::kLocalMachine, kWinHttp, "DefaultSecureProtocols"), std::nullopt);
  // The section header is root\key, and the file is stored in GBK, so the Chinese key name is
  // found only in its GBK form.
  EXPECT_NE(tool.Read("QX注册表.ini").find(Utf8ToGbk("[HKEY_CURRENT_USER\\Software\\工具]")), std::string::npos);

  tool.Write("bad.ini", "[HKEY_USERS\\k]\r\na=dword:xyz\r\nb=dword:\r\nc=dword:123456789\r\n");
  ProfileRegistry bad(tool / "bad.ini");
  // A non-number, an empty value, a nine-digit value and a missing name all read as nullopt.
  for (const char* name : {"a", "b", "c", "missing"})
    EXPECT_EQ(bad.ReadDword(RegistryRoot::kUsers, "k", name), std::nullopt) << name;
  // Writing fails when the profile file's folder does not exist.
  EXPECT_FALSE(ProfileRegistry(tool / "no/folder.ini").WriteDword(RegistryRoot::kUsers, "k", "v", 1));
}

TEST(FakeRegistry, ReadRegistryDwordIsZeroWhenMissing) {
  test::FakeRegistry registry;
  registry.dwords[{RegistryRoot::kCurrentUser, "k", "v"}] = 7;
  EXPECT_EQ(ReadRegistryDword(registry, RegistryRoot::kCurrentUser, "k", "v"), 7u);
  EXPECT_EQ(ReadRegistryDword(registry, RegistryRoot::kCurrentUser, "k", "w"), 0u);
}

TEST(XdgShell, DesktopFolderFromUserDirs) {
  struct Case {
    const char* file;
    const char* desktop;
  } cases[] = {{"XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", "/home/u/桌面"},
               {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\nXDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk"},
               {"XDG_DESKTOP_DIR=relative\n", ""},
               {"", ""}};
  // $HOME is replaced by the given home and a trailing slash is dropped; other keys are skipped. A
  // value that is neither quoted nor absolute, or no entry at all, gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(linux_platform::DesktopDirFromUserDirs(c.file, "/home/u"), c.desktop);
}

TEST(XdgShell, OpenIsFalseOnlyForAMissingFile) {
  test::TempDrive drive('D');
  linux_platform::XdgShell shell;
  EXPECT_FALSE(shell.Open("D:\\missing.txt", ""));
  EXPECT_FALSE(shell.ShowInFolder("D:\\missing.txt"));
}

TEST(XdgShell, ShortcutsBecomeDesktopEntries) {
  test::TempDrive drive('D');
  drive.Write("Mir/GameCenter.exe", "MZ");
  drive.Write("桌面/other.txt", "");
  linux_platform::XdgShell shell;
  // The .lnk target is written as a .desktop file with the same stem, and Name is that stem.
  ASSERT_TRUE(shell.CreateShortcut("D:\\Mir\\GameCenter.exe", "D:\\桌面\\控制台.lnk", "D:\\Mir\\"));
  // A Windows program runs through wine under its host path. Each backslash of the argument
  // appears four times: once doubled by Exec quoting, then again by value escaping. Path= is the
  // program's folder.
  EXPECT_EQ(drive.Read("桌面/控制台.desktop"),
            "[Desktop Entry]\nType=Application\nName=控制台\nExec=wine \"" + drive.path() +
                "/Mir/GameCenter.exe\" \"D:\\\\\\\\Mir\\\\\\\\\"\nPath=" + drive.path() + "/Mir\nTerminal=false\n");
  struct stat st;
  ASSERT_EQ(::stat((drive / "桌面/控制台.desktop").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // The $ gets an Exec escape whose backslash is then doubled, so it reads back as a literal
  // character; a program without .exe runs without wine.
  EXPECT_EQ(linux_platform::DesktopEntryText("a", "/x/run", "$(rm -rf ~)"),
            "[Desktop Entry]\nType=Application\nName=a\nExec=\"/x/run\" \"\\\\$(rm -rf ~)\"\nPath=/x\n"
            "Terminal=false\n");
}

TEST(XdgShell, DesktopEntriesRefuseLineBreaksAndControlCharactersInEveryField) {
  const std::array<std::string, 3> good = {"工具", "/x/run", "D:\\Mir\\"};
  ASSERT_TRUE(linux_platform::DesktopEntryText(good[0], good[1], good[2]));
  for (std::size_t field = 0; field < good.size(); ++field) {
    // Line feed, carriage return, tab, escape, delete and NUL each make the entry refused; the NUL
    // string needs its explicit length to keep the byte.
    for (const std::string& bad : {std::string("a\nExec=evil"), std::string("a\rb"), std::string("a\tb"),
                                   std::string("a\x1b"), std::string("a\x7f"), std::string("a\0b", 3)}) {
      std::array<std::string, 3> fields = good;
      fields[field] = field == 1 ? "/x/" + bad : bad;
      EXPECT_EQ(linux_platform::DesktopEntryText(fields[0], fields[1], fields[2]), std::nullopt)
          << "field " << field << ": " << bad;
    }
  }
  test::TempDrive drive('D');
  drive.Write("a\nExec=evil.exe", "MZ");
  linux_platform::XdgShell shell;
  // CreateShortcut refuses the same way and leaves no .desktop file behind.
  EXPECT_FALSE(shell.CreateShortcut("D:\\a\nExec=evil.exe", "D:\\s.lnk", ""));
  EXPECT_FALSE(std::filesystem::exists(drive / "s.desktop"));
}

TEST(XdgShell, DesktopEntryValuesAreEscapedAndReadBackUnchanged) {
  // Leading and trailing blanks in Name become \s and backslashes are doubled. In Exec, % becomes
  // %%, and quote, backtick, dollar and backslash get an Exec escape before value escaping doubles
  // every backslash. Path gets only the value escaping.
  EXPECT_EQ(linux_platform::DesktopEntryText(" a\\b ", "/x\\y/run", "%1 \"`$\\"),
            "[Desktop Entry]\nType=Application\nName=\\sa\\\\b\\s\n"
            "Exec=\"/x\\\\\\\\y/run\" \"%%1 \\\\\"\\\\`\\\\$\\\\\\\\\"\nPath=/x\\\\y\nTerminal=false\n");
  // What the entry says is what starts: the program and its argument come back as given.
  test::TempDrive drive('D');
  const std::string folder = "b $c %d \"e\" `f`";  // (a "\\" would separate folders here)
  drive.Write(folder + "/run.sh", "#!/bin/sh\n");
  ::chmod((drive / (folder + "/run.sh")).c_str(), 0755);
  linux_platform::XdgShell shell;
  const std::string argument = "D:\\My Mir\\ 100% $HOME \\\"";
  ASSERT_TRUE(shell.CreateShortcut(drive / (folder + "/run.sh"), "D:\\工具.lnk", argument));
  DriveMap none;
  // Empty drive maps keep the plan on host paths, so argv compares directly with what was written.
  const linux_platform::LaunchPlan plan = linux_platform::PlanLaunch(drive / "工具.desktop", {}, "", none, none);
  EXPECT_EQ(plan.argv, (std::vector<std::string>{drive / (folder + "/run.sh"), argument})) << plan.error;
  EXPECT_EQ(plan.workingFolder, drive / folder);
}

TEST(LinuxMachine, DrivesAndTheWidthOfTheWinePrefix) {
  test::TempDrive drive('D');
  linux_platform::LinuxMachine machine;
  ASSERT_EQ(machine.Drives().size(), 1u);
  EXPECT_EQ(machine.Drives()[0].name, "D:");
  EXPECT_EQ(machine.Drives()[0].kind, DriveKind::kFixed);
  // The kind comes from the file system of the drive's folder.
  EXPECT_EQ(linux_platform::DriveKindOfFolder("/proc"), DriveKind::kUnknown);
  // A missing folder gives kNoRootDir, and /proc gives kUnknown, which holds no folders.
  EXPECT_EQ(linux_platform::DriveKindOfFolder(drive / "gone"), DriveKind::kNoRootDir);
  EXPECT_FALSE(HoldsFolders(linux_platform::DriveKindOfFolder("/proc")));
  EXPECT_EQ(machine.SystemFolder(), "C:\\windows\\system32\\");
  // The architecture is the value of the #arch= line, with a CR ending trimmed; text without that
  // line gives an empty string.
  EXPECT_EQ(linux_platform::WineArchitecture("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                                             "#arch=win32\n"),
            "win32");
  EXPECT_EQ(linux_platform::WineArchitecture("#arch=win64\r\n"), "win64");
  EXPECT_EQ(linux_platform::WineArchitecture("[Software]\n"), "");
}

}  // namespace
}  // namespace qx
