/*
 * Checks the fixed bytes of the two built-in presets and the setup of the tool folder. The first
 * two tests compare each preset with its expected text through the GBK conversions.
 * PrepareToolFolders is then run on temporary folders: it must make the four subfolders, restore
 * the two default presets, keep every other preset and fail when a file blocks the path.
 * ToolDirWritable must create a missing folder and leave it empty.
 */
#include "tool/tool_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text/gbk.h"
#include "support/temp_dir.h"
#include "tool/builtin_presets.h"

namespace qx {
namespace {

// The built-in presets exactly as the engine and launcher pages expect them.
constexpr const char* kEngineLines[] = {"[引擎配置]",
                                        "登录网关端口1=7000",
                                        "登录网关端口2=7001",
                                        "登录网关1=真",
                                        "登录网关2=假",
                                        "角色网关端口1=7002",
                                        "角色网关端口2=7003",
                                        "角色网关1=真",
                                        "角色网关2=假",
                                        "游戏网关端口1=7004",
                                        "游戏网关端口2=7005",
                                        "游戏网关端口3=7006",
                                        "游戏网关端口4=7007",
                                        "游戏网关端口5=7008",
                                        "游戏网关端口6=7009",
                                        "游戏网关端口7=7010",
                                        "游戏网关端口8=7011",
                                        "游戏网关连接1=7012",
                                        "游戏网关连接2=7013",
                                        "游戏网关连接3=7014",
                                        "游戏网关连接4=7015",
                                        "游戏网关连接5=7016",
                                        "游戏网关连接6=7017",
                                        "游戏网关连接7=7018",
                                        "游戏网关连接8=7019",
                                        "登录服务器连接端口=7020",
                                        "登录服务器通讯端口=7021",
                                        "登录服务器WEB端口=7022",
                                        "数据库服务器连接端口=7023",
                                        "数据库服务器通讯端口=7024",
                                        "游戏引擎服务器连接端口=7025",
                                        "游戏引擎服务器通讯端口=7026",
                                        "游戏引擎服务器WEB端口=7027",
                                        "日志服务器端口=7028",
                                        "日志服务器=假",
                                        "多线程网关=假",
                                        "游戏网关数量=1",
                                        "登录密码开关=假",
                                        "登录密码=",
                                        "数据备份开关=假",
                                        "收纳窗口=真",
                                        "角色限制=假",
                                        "注册限制=假",
                                        "严格账密名=假",
                                        "手机网关=假"};

// The engine preset is checked on its exact byte count as well as on its text after GBK decoding.
// Byte differences that decode to the same text would still fail the size check.
TEST(BuiltInPresets, EnginePresetIsTheFixedGbkFile) {
  std::string expected;
  // Joins the lines with a CR LF between neighbours and none after the last. For example, the
  // lines "a" and "b" become "a\r\nb", 4 characters.
  for (const char* line : kEngineLines) expected += (expected.empty() ? "" : "\r\n") + std::string(line);
  const std::string bytes = BuiltInEnginePreset();
  EXPECT_EQ(bytes.size(), 859u);
  EXPECT_EQ(GbkToUtf8(bytes), expected);
  // The engine preset ends on its last item, with no line break after it.
  EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n");  // no break after the last line
}

// Unlike the engine preset, the launcher text ends with CR LF, and the check runs the other way:
// the UTF-8 text is encoded to GBK and compared byte for byte.
TEST(BuiltInPresets, LauncherPresetIsTheFixedGbkFile) {
  const std::string expected =
      "[登录器配置]\r\n启动文字=正在载入\r\n默认列表=http://IP:端口/列表.txt\r\n备用列表=http://IP:端口/列表.txt\r\n"
      "微端模式=真\r\nTCP列表=假\r\n默认分辨率=真\r\n修改客户端=真\r\n客户端路径=D:\\16周年\r\n遍历MAP=真\r\n宏图=\r\n"
      "关闭所有游戏=真\r\n默认背包对比=真\r\n多开数量=3\r\n默认数字单位=真\r\n";
  const std::string bytes = BuiltInLauncherPreset();
  EXPECT_EQ(bytes.size(), 260u);
  EXPECT_EQ(bytes, Utf8ToGbk(expected));
}

TEST(PrepareToolFolders, MakesTheFoldersAndRestoresEditedDefaults) {
  test::TempDir tool;
  // Both files exist before the call. The edited default must come back as the built-in bytes,
  // while the user's own preset named GEE keeps its content.
  tool.Write("预设配置/默认.登录器预设", "edited");
  tool.Write("预设配置/GEE.登录器预设", "mine");
  EXPECT_TRUE(PrepareToolFolders(tool.path()));
  for (const char* folder : {"登录器备份", "列表备份", "扩展功能", "预设配置"})
    EXPECT_TRUE(std::filesystem::is_directory(tool / folder)) << folder;
  // The engine default was never written by the test, so PrepareToolFolders must create it.
  EXPECT_EQ(tool.Read("预设配置/默认.引擎预设"), BuiltInEnginePreset());
  EXPECT_EQ(tool.Read("预设配置/默认.登录器预设"), BuiltInLauncherPreset());
  EXPECT_EQ(tool.Read("预设配置/GEE.登录器预设"), "mine");
}

TEST(PrepareToolFolders, ReportsAToolDirThatCannotBeWritten) {
  test::TempDir tool;
  tool.Write("file", "a file stands where the folder should be");
  // The path runs through a regular file, so no folder can be made there, and both calls must
  // report false rather than succeed.
  const std::string blocked = tool / "file/QX";
  EXPECT_FALSE(PrepareToolFolders(blocked));
  EXPECT_FALSE(ToolDirWritable(blocked));
}

// Both folders in the path are missing, and ToolDirWritable must create them. Whatever it writes
// to test them must be gone afterwards, so the folder is empty.
TEST(ToolDirWritable, MakesAMissingFolderAndLeavesNothingBehind) {
  test::TempDir tool;
  const std::string folder = tool / "new/QX综合工具";
  EXPECT_TRUE(ToolDirWritable(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace qx
