// The Win32 platform layer under Windows (Wine here): the same promises the Linux layer
// keeps, tried on folders named in Chinese and in GBK's user-defined area.
#include <gtest/gtest.h>
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "common/files/file_ops.h"
#include "common/filesys/folder_entries.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/paths/comparable_path.h"
#include "common/paths/host_path.h"
#include "common/platform/archive_tool.h"
#include "common/platform/own_program.h"
#include "common/platform/platform.h"
#include "common/platform/shortcut_icon.h"
#include "common/platform/single_instance.h"
#include "common/platform/windows/wide_text.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// U+E000 and U+E001: GBK's user-defined area (AAA1, AAA2), which only a lossless path
// through UTF-16 keeps.
const std::string kArea = "\xEE\x80\x80", kArea2 = "\xEE\x80\x81";

// A fresh folder under the system's temporary folder, named in Chinese; removed at the end.
class Folder {
 public:
  // Makes a unique folder under TEMP whose name prefix holds Chinese and a user-defined-area
  // character, so every path below it must survive the platform's path conversion. Tests check
  // that the path is not empty before they use it.
  explicit Folder(const std::string& name) {
    const std::string temp = EnvironmentText("TEMP");
    path_ = MakeHostTemporaryFolder(temp + "/qx-测试" + kArea + name + "-");
  }
  // The destructor removes the whole tree, even when a failed ASSERT leaves the test early.
  ~Folder() { DeleteFolderTree(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sorting makes comparisons independent of the order in which entries are enumerated.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  FolderHandle::Open(folder).ForEachEntry([&names](const FolderEntry& entry) { names.push_back(entry.name); });
  std::sort(names.begin(), names.end());
  return names;
}

// Names holding user-defined-area characters must round-trip through folder creation, writing,
// listing and renaming. The size of 18 is six Chinese characters at 3 UTF-8 bytes each, so the
// content is stored unconverted.
TEST(WinHostEntries, FoldersFilesAndRenamesKeepTheirNames) {
  Folder folder("entries");
  ASSERT_FALSE(folder.path().empty());
  const std::string sub = folder / ("传奇" + kArea + "区");
  ASSERT_TRUE(MakeHostFolder(sub));
  EXPECT_FALSE(MakeHostFolder(sub)) << "made twice";
  const std::string file = sub + "/地图" + kArea2 + ".txt";
  ASSERT_TRUE(WriteBytes(file, "启动服务完成"));
  EXPECT_EQ(ReadBytes(file), "启动服务完成");

  EXPECT_TRUE(HostEntryFacts(sub).IsFolder());
  const EntryFacts facts = HostEntryFacts(file);
  EXPECT_TRUE(facts.IsFile());
  EXPECT_EQ(facts.size, 18);
  EXPECT_FALSE(HostEntryFacts(sub + "/missing").Exists());
  EXPECT_EQ(Names(sub), std::vector<std::string>{"地图" + kArea2 + ".txt"});

  const std::string other = sub + "/other.txt";
  ASSERT_TRUE(WriteBytes(other, "x"));
  EXPECT_FALSE(RenameHostEntryNoReplace(other, file)) << "an existing target is never replaced";
  EXPECT_EQ(ReadBytes(file), "启动服务完成");
  EXPECT_TRUE(RenameHostEntry(other, file)) << "the plain rename replaces";
  EXPECT_EQ(ReadBytes(file), "x");

  // Resolving . and .. must reach the same real path, and a trailing slash must not change the
  // comparable form.
  EXPECT_EQ(RealHostPath(sub + "/./../" + "传奇" + kArea + "区"), RealHostPath(sub));
  EXPECT_EQ(ComparablePath(sub), ComparablePath(sub + "/"));
}

// A read-only target blocks CopyFileTo even with replacing allowed, until ClearHostReadOnly
// removes the attribute. With true, any existing target is refused.
TEST(WinHostEntries, ReadOnlyFilesAreNotReplacedUntilCleared) {
  Folder folder("readonly");
  const std::string file = folder / "只读.ini", other = folder / "new.ini";
  ASSERT_TRUE(WriteBytes(file, "old"));
  ASSERT_TRUE(WriteBytes(other, "new"));
  ASSERT_TRUE(::SetFileAttributesW(windows::WidePath(file).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(HostEntryFacts(file).readOnly);
  EXPECT_FALSE(CopyFileTo(other, file, false)) << "a read-only file is never replaced";
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_TRUE(ClearHostReadOnly(file));
  EXPECT_FALSE(HostEntryFacts(file).readOnly);
  EXPECT_TRUE(CopyFileTo(other, file, false));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_FALSE(CopyFileTo(other, file, true)) << "failIfExists";
}

// A nested tree with files and a user-defined-area name must go in one call.
TEST(WinHostEntries, DeleteFolderTreeRemovesEverything) {
  Folder folder("tree");
  const std::string top = folder / "补丁";
  ASSERT_TRUE(MakeFolderPath(top + "/Data/深" + kArea));
  ASSERT_TRUE(WriteBytes(top + "/Data/深" + kArea + "/a.pak", "pak"));
  ASSERT_TRUE(WriteBytes(top + "/b.txt", "b"));
  EXPECT_TRUE(DeleteFolderTree(top));
  EXPECT_FALSE(HostEntryFacts(top).Exists());
}

// The snapshot must list this program under its case-folded file name. ModulePath must give drive
// form, with the second and third characters being :\. Terminate must refuse the caller itself.
TEST(WinProcesses, TheSnapshotHoldsThisProgramWithItsPath) {
  Platform& system = SystemPlatform();
  const ProcessId self = system.processes.CurrentProcessId();
  const std::vector<ProcessEntry> processes = system.processes.Snapshot(true);
  const auto it =
      std::find_if(processes.begin(), processes.end(), [self](const ProcessEntry& p) { return p.id == self; });
  ASSERT_NE(it, processes.end());
  EXPECT_EQ(FoldUtf8Case(it->name), "test_windows_platform.exe");
  const std::optional<std::string> path = system.processes.ModulePath(self);
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->ends_with("\\test_windows_platform.exe")) << *path;
  EXPECT_EQ(path->substr(1, 2), ":\\") << "drive form";
  EXPECT_FALSE(system.processes.Terminate(self)) << "never the tool itself";
}

// ping with 30 echoes stays alive long enough. ModulePath is polled up to 100 times, 50 ms apart,
// about five seconds in all, because a new process may not report its module at once.
TEST(WinProcesses, AStartedProgramIsSeenAndEnded) {
  Platform& system = SystemPlatform();
  // ping waits between its echoes: a program that lives long enough to be looked at.
  const StartResult started =
      system.programs.StartProgram("C:\\windows\\system32\\ping.exe", {"-n", "30", "127.0.0.1"}, "");
  ASSERT_TRUE(started.started()) << started.error;
  const auto id = static_cast<ProcessId>(started.processId);
  std::optional<std::string> path;
  for (int i = 0; i < 100 && !path; ++i) {
    path = system.processes.ModulePath(id);
    if (!path) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(path);
  EXPECT_EQ(FoldUtf8Case(*path), "c:\\windows\\system32\\ping.exe");
  EXPECT_TRUE(system.processes.Terminate(id));
  EXPECT_FALSE(system.programs.StartProgram("C:\\no\\such.exe", {}, "").started());
}

// Listens on a loopback port the system picks and reads it back with getsockname. The test then
// expects a LISTENING row for that port in netstat -ano that ends with this process's id.
TEST(WinPorts, NetstatComesFromTheSystemsTablesWithTheOwningProcess) {
  WSADATA data;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  int length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string local = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  // The listener closes only after the table is captured, so its row is still present.
  const std::string table = SystemPlatform().commands.RunCommand("netstat -ano");
  ::closesocket(listener);
  ::WSACleanup();
  EXPECT_TRUE(table.starts_with("\r\nActive Connections\r\n")) << table;
  const std::size_t row = table.find("  TCP    " + local + " ");
  ASSERT_NE(row, std::string::npos) << table;
  const std::string line = table.substr(row, table.find("\r\n", row) - row);
  EXPECT_NE(line.find("LISTENING"), std::string::npos) << line;
  // Wine is detected by ntdll exporting wine_get_version. There an owner of 0 skips the check
  // instead of failing it.
  const bool underWine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (underWine && line.ends_with(" 0")) GTEST_SKIP() << "Wine's connection tables carry no owning process";
  EXPECT_TRUE(line.ends_with(" " + std::to_string(::GetCurrentProcessId()))) << line;
}

// The process id in the name keeps parallel runs apart. A second claimant is refused but can ask
// the holder to show itself. The holder's handler count is polled for up to about two seconds.
// Asking a name with no holder fails.
TEST(WinSingleInstance, OneHolderPerNameWhichIsAskedToShowItself) {
  const std::string name = "QX测试" + kArea + std::to_string(::GetCurrentProcessId());
  const std::unique_ptr<SingleInstance> first = MakeSingleInstance();
  std::atomic<int> shown = 0;
  first->SetShowHandler([&shown] { ++shown; });
  ASSERT_TRUE(first->Claim(name));
  const std::unique_ptr<SingleInstance> second = MakeSingleInstance();
  EXPECT_FALSE(second->Claim(name)) << "the name is held";
  EXPECT_TRUE(second->AskHolderToShow(name));
  for (int i = 0; i < 100 && shown == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(MakeSingleInstance()->AskHolderToShow(name + "-nobody")) << "no holder, nothing delivered";
}

// A shortcut written by the shell must read back to its program, compared in comparable form. A
// plain program yields no icon, and opening or showing a missing file fails.
TEST(WinShell, ShortcutsAreWrittenAndReadBack) {
  Folder folder("shortcut");
  const std::string program = folder / ("地图" + kArea + ".exe");
  ASSERT_TRUE(WriteBytes(program, "MZ"));
  const std::string shortcut = folder / "地图.LNK";
  ASSERT_TRUE(SystemPlatform().shell.CreateShortcut(program, shortcut, "D:\\Mir\\"));
  const std::optional<ShortcutIcon> icon = ShortcutIconOf(shortcut);
  ASSERT_TRUE(icon);
  EXPECT_EQ(ComparablePath(icon->program), ComparablePath(program));
  EXPECT_FALSE(ShortcutIconOf(program)) << "not a shortcut";
  EXPECT_FALSE(SystemPlatform().shell.DesktopFolder().empty());
  EXPECT_FALSE(SystemPlatform().shell.Open(folder / "missing.txt", "")) << "only a missing file is refused";
  EXPECT_FALSE(SystemPlatform().shell.ShowInFolder(folder / "missing.txt"));
}

// Values are written under the current user. Reading a string as a DWORD gives nullopt, and so
// does reading a missing value.
TEST(WinRegistry, ValuesOfTheCurrentUserRoundTrip) {
  Registry& registry = SystemPlatform().registry;
  const std::string key = "Software\\QX测试" + kArea;
  ASSERT_TRUE(registry.WriteString(RegistryRoot::kCurrentUser, key, "版本路径", "D:\\传奇" + kArea + "\\"));
  ASSERT_TRUE(registry.WriteDword(RegistryRoot::kCurrentUser, key, "端口", 7000));
  EXPECT_EQ(registry.ReadString(RegistryRoot::kCurrentUser, key, "版本路径"), "D:\\传奇" + kArea + "\\");
  EXPECT_EQ(registry.ReadDword(RegistryRoot::kCurrentUser, key, "端口"), 7000u);
  EXPECT_EQ(registry.ReadDword(RegistryRoot::kCurrentUser, key, "版本路径"), std::nullopt) << "a string is no number";
  EXPECT_EQ(registry.ReadString(RegistryRoot::kCurrentUser, key, "missing"), std::nullopt);
}

// Packs a zip with the 7za.exe beside the test program through the command shell, then extracts it
// with the console archive tool. The request carries -xr!登录器, so that subfolder is left out while
// the rest lands under 出/源.
TEST(WinArchives, TheArchiverBesideTheProgramExtractsGbkNames) {
  ASSERT_TRUE(ArchiverAvailable()) << "7za.exe beside the test program";
  Folder folder("archive");
  const std::string source = folder / "源";
  ASSERT_TRUE(MakeFolderPath(source + "/登录器"));
  ASSERT_TRUE(WriteBytes(source + "/登录器/Config.ini", "[Setup]\r\n"));
  ASSERT_TRUE(WriteBytes(source + "/说明.txt", "启动服务完成"));
  // Packed with the same 7za.exe, as a release archive is.
  std::string archiver = OwnProgramPath().substr(0, OwnProgramPath().rfind('/')) + "/7za.exe";
  std::replace(archiver.begin(), archiver.end(), '/', '\\');
  std::string zip = folder / "包.zip", from = source;
  std::replace(zip.begin(), zip.end(), '/', '\\');
  std::replace(from.begin(), from.end(), '/', '\\');
  const std::string packed =
      SystemPlatform().commands.RunCommand("call \"" + archiver + "\" a -tzip \"" + zip + "\" \"" + from + "\"");
  ASSERT_TRUE(HostEntryFacts(folder / "包.zip").IsFile()) << packed;

  const std::unique_ptr<ArchiveTool> archives = MakeConsoleArchiveTool(false);
  ExtractRequest request{folder / "包.zip", folder / "出", "X -Y", "", "-xr!登录器"};
  const ExtractResult result = archives->Extract(request);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(ReadBytes(folder / "出/源/说明.txt"), "启动服务完成");
  EXPECT_FALSE(HostEntryFacts(folder / "出/源/登录器").Exists()) << "left out by the exclusion";
  EXPECT_EQ(Names(folder / "出"), std::vector<std::string>{"源"}) << "the private folder is gone";

  // Extract must report failure for a missing archive.
  request.archive = folder / "missing.zip";
  EXPECT_FALSE(archives->Extract(request).ok);
}

}  // namespace
}  // namespace qx
