/*
 * Tests ScanServerFolders, which returns one ServerListDrive per requested drive letter. Each
 * entry lists the top-level folders holding a Mir200 entry, coloured by whether the
 * running-process text names a path under them. Tests also that ScanServerList feeds the context's
 * drives and one fresh process list into 目录列表. ScopedDriveMap maps the letters onto temporary
 * folders while the test runs.
 */
#include "tool/server_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/server_root.h"
#include "engine_fixture.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(ServerScan, ListsFoldersHoldingMir200UnderEachDriveWithTheirRunningMark) {
  test::TempDir d, e;
  fs::create_directories(d / "Mir/Mir200");
  fs::create_directories(d / "srv2/MIR200");  // letter case does not matter
  fs::create_directories(d / "data/Mir");
  // A plain file named Mir200 qualifies its folder just as a subfolder does, while data, holding
  // only Mir, is left out.
  d.Write("notes/Mir200", "a file is an entry too");
  d.Write("file.txt", "");
  DriveMap map;
  map.Set('D', d.path());
  map.Set('E', e.path());
  ScopedDriveMap scope(map);
  const std::string running = "C:\\Windows\\explorer.exe\r\nd:\\mir\\mir200\\m2server.exe\r\n";
  const std::vector<ServerListDrive> list = ScanServerFolders({"D:", "E:", "Q:"}, running);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Title(), "盘符：D:");
  ASSERT_EQ(list[0].servers.size(), 3u);
  EXPECT_EQ(list[0].servers[0].folder, "D:\\Mir\\");
  EXPECT_EQ(list[0].servers[0].colour(), kRunningColour);
  EXPECT_EQ(list[0].servers[1].folder, "D:\\notes\\");
  EXPECT_EQ(list[0].servers[2].folder, "D:\\srv2\\");
  EXPECT_EQ(list[0].servers[2].colour(), kTakenColour);
  EXPECT_TRUE(list[1].servers.empty());
  EXPECT_EQ(list[2].Title(), "盘符：Q:") << "an unmapped drive keeps its header";
  EXPECT_TRUE(list[2].servers.empty());
}

TEST(ServerScan, TheWindowScansTheContextsDrivesWithAFreshProcessList) {
  test::SampleServer server(0);
  EngineContext context;
  int refreshes = 0;
  context.drives = [] { return std::vector<std::string>{"D:"}; };
  context.refreshRunningPaths = [&] {
    ++refreshes;
    return std::string("D:\\Mir\\Mir200\\M2Server.exe\r\n");
  };
  EnginePage page;
  test::ScriptedUi ui;
  ScanServerList(page, context, ui);
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(page.目录列表.size(), 1u);
  ASSERT_EQ(page.目录列表[0].servers.size(), 1u);
  EXPECT_TRUE(page.目录列表[0].servers[0].running);
}

}  // namespace
}  // namespace qx
