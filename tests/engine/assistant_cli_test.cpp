// qx assistant read|write and qx preset show|save 内挂.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/json/json_reader.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::RunQx;

class AssistantCli : public ::testing::Test {
 protected:
  AssistantCli() {
    drive.Write("Mir/Mir200/!Setup.txt", "[Setup]\r\nClientConfig19=1\r\n");
    drive.Write("Mir/登录器/Config.ini", "[Setup]\r\nChecked19=1\r\n");
  }
  // --page takes a file, so the JSON is written to the drive and its path is returned.
  std::string Page(const std::string& json) const {
    drive.Write("page.json", json);
    return drive / "page.json";
  }
  std::string Setup(const char* key) { return ReadItem(drive / "Mir/Mir200/!Setup.txt", "Setup", key, "<none>"); }

  test::TempDrive drive;
  test::ToolDirScope tool;
};

// Family 1 prints one "[x]" or "[ ]" line per item, with label and key, starting with the first
// tab. Family 0's JSON has five members, with 53 controls and 52 defaults.
TEST_F(AssistantCli, ReadPrintsOneLinePerItemOrThePageJson) {
  test::CliResult result =
      RunQx({"assistant", "read", "D:\\Mir", "--family", "1", "--launcher", "D:\\Mir\\登录器"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_NE(result.out.find("[x] 隐藏尸体 ClientConfig19\n"), std::string::npos);
  EXPECT_NE(result.out.find("[x] Shift开关 Checked19\n"), std::string::npos);
  EXPECT_TRUE(result.out.starts_with("[ ] 基本 ClientConfigTabSheetVisible0\n"));

  result = RunQx({"--json", "assistant", "read", "D:\\Mir", "--family", "0", "--launcher", "D:\\Mir\\登录器"});
  const std::optional<JsonValue> json = ReadJson(result.out);
  ASSERT_TRUE(json) << result.out;
  ASSERT_EQ(json->members.size(), 5u);
  EXPECT_EQ(json->members[0].name, "引擎_内挂_允许内挂");
  EXPECT_EQ(json->Member("引擎_内挂_内挂控制")->members.size(), 53u);
  EXPECT_EQ(json->Member("引擎_内挂_默认内挂")->members.size(), 52u);
}

// The first write names 毒符互换, which family 1 does not have. It exits 1 naming the label, and the
// file stays byte-identical because the whole page is checked before anything is written.
TEST_F(AssistantCli, WriteSetsTheNamedItemsAndRefusesUnknownLabels) {
  const std::string before = drive.Read("Mir/Mir200/!Setup.txt");
  test::CliResult result = RunQx({"assistant", "write", "D:\\Mir", "--family", "1", "--launcher", "D:\\Mir\\登录器",
                                  "--page", Page(R"({"引擎_内挂_内挂控制":{"毒符互换":true}})")});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("毒符互换"), std::string::npos);
  EXPECT_EQ(drive.Read("Mir/Mir200/!Setup.txt"), before);

  // Setting 仿及时雨 gives StartGameAuxiliary=0 and PlugIn=1, and 显示血条 sets ClientConfig0. Keys the
  // page leaves out, such as ClientConfig19 and the launcher's Checked19, keep the values that
  // were read.
  result = RunQx({"assistant", "write", "D:\\Mir", "--family", "1", "--launcher", "D:\\Mir\\登录器", "--page",
                  Page(R"({"引擎_内挂_仿及时雨":true,"引擎_内挂_内挂控制":{"显示血条":true}})")});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "完成\n");
  EXPECT_EQ(Setup("ClientConfig0"), "1");
  EXPECT_EQ(Setup("ClientConfig19"), "1") << "items left out keep what was read";
  EXPECT_EQ(Setup("StartGameAuxiliary"), "0");
  EXPECT_EQ(Setup("PlugIn"), "1");
  EXPECT_EQ(ReadItem(drive / "Mir/登录器/Config.ini", "Setup", "Checked19"), "1");

  // Without the launcher's Config.ini the write is refused with exit 1, and the server file keeps
  // PlugIn=1 from the previous write.
  std::filesystem::remove(drive / "Mir/登录器/Config.ini");
  result = RunQx({"assistant", "write", "D:\\Mir", "--family", "1", "--launcher", "D:\\Mir\\登录器", "--page",
                  Page("{}")});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("登录器Config.ini不存在，未写入"), std::string::npos);
  EXPECT_EQ(Setup("PlugIn"), "1");
}

// show without --family exits 2. Save checks labels against the list they are given under: Shift开关
// fails under 内挂控制 but is accepted under 默认内挂. Showing on family 0 then matches by label, so 免助跑
// is checked, 显示血条 is not, and the 52 defaults are all listed.
TEST_F(AssistantCli, PresetsOfKind内挂NeedTheFamilyAndShowWhatLoadingSets) {
  EXPECT_EQ(RunQx({"preset", "show", "内挂", "x"}).code, 2);
  test::CliResult result = RunQx({"preset", "save", "内挂", "甲", "--family", "1", "--page",
                                  Page(R"({"引擎_内挂_内挂控制":{"免助跑":true,"Shift开关":true}})")});
  EXPECT_EQ(result.code, 1) << "Shift开关 is no M2 item on GEE";
  result = RunQx({"preset", "save", "内挂", "甲", "--family", "1", "--page",
                  Page(R"({"引擎_内挂_内挂控制":{"免助跑":true},"引擎_内挂_默认内挂":{"Shift开关":true}})")});
  ASSERT_EQ(result.code, 0) << result.err;
  result = RunQx({"--json", "preset", "show", "内挂", "甲", "--family", "0"});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::optional<JsonValue> json = ReadJson(result.out);
  ASSERT_TRUE(json);
  EXPECT_TRUE(json->Member("引擎_内挂_内挂控制")->Member("免助跑")->boolean);
  EXPECT_FALSE(json->Member("引擎_内挂_内挂控制")->Member("显示血条")->boolean);
  EXPECT_EQ(json->Member("引擎_内挂_默认内挂")->members.size(), 52u);
}

}  // namespace
}  // namespace qx
