// The micro-client preset kind: the built-in file byte for byte, loading per kind, saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "microclient/micro_preset.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// Writes the built-in preset into a temporary tool folder and fills fields the preset file does
// not hold. Tests can then see which fields a load leaves alone.
class MicroPreset : public testing::Test {
 protected:
  void SetUp() override {
    context.toolDir = tool.path();
    ASSERT_TRUE(WriteBuiltInMicroClientPreset(tool.path()));
    MicroConfigPanel& p = page.配置;
    p.微端密码.text = "旧密码";
    p.网关文本.text = "旧网关";
    p.IP.text = "1.2.3.4";
    p.补丁文件夹.text = "补丁";
    // A multi-machine row that no preset operation may change.
    page.多机.树形框[1] = {"5.6.7.8", "1", "2", "默认"};
  }
  test::TempDir tool;
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

// The written file must match BuiltInMicroClientPreset byte for byte, at 84 bytes.
TEST_F(MicroPreset, TheBuiltInFileIsExactlyItsEightyFourBytes) {
  const std::string bytes = tool.Read("预设配置/默认.微端预设");
  EXPECT_EQ(bytes.size(), 84u);
  EXPECT_EQ(bytes, BuiltInMicroClientPreset());
  EXPECT_EQ(bytes, std::string("[\xCE\xA2\xB6\xCB\xC5\xE4\xD6\xC3]\r\n"                   // [微端配置]
                               "\xBF\xCD\xBB\xA7\xB6\xCB\xCE\xC4\xBC\xFE\xBC\xD0=D:\\16"  // 客户端文件夹=D:\16
                               "\xD6\xDC\xC4\xEA\\\r\n"                                   // 周年\.
                               "\xB7\xFE\xCE\xF1\xC6\xF7\xB6\xCB\xBF\xDA=9100\r\n"        // 服务器端口
                               "\xCE\xA2\xB6\xCB\xB6\xCB\xBF\xDA=8100\r\n"                // 微端端口
                               "\xC1\xD0\xB1\xED\xB6\xCB\xBF\xDA=8000\r\n"));             // 列表端口
  // Overwriting the file and writing the built-in one again restores the 84 bytes.
  tool.Write("预设配置/默认.微端预设", "edited");
  ASSERT_TRUE(WriteBuiltInMicroClientPreset(tool.path()));
  EXPECT_EQ(tool.Read("预设配置/默认.微端预设").size(), 84u) << "edits never survive";
}

struct LoadCase {
  const char* kind;
  const char* password;
  const char* gateText;
};

class LoadPerKind : public MicroPreset, public testing::WithParamInterface<LoadCase> {};

// The folder and three ports always come from the file. The password and gate text depend on the
// kind. IP, patch folder and the multi-machine row keep their fixture values.
TEST_P(LoadPerKind, PortsAndFolderAlwaysPasswordAndGateTextByKind) {
  page.配置.微端类型.text = GetParam().kind;
  ASSERT_TRUE(LoadMicroPreset(page, context, ui, "默认"));
  const MicroConfigPanel& p = page.配置;
  EXPECT_EQ(p.客户端文件夹.text, "D:\\16周年\\");
  EXPECT_EQ(p.服务器端口.text, "9100");
  EXPECT_EQ(p.微端端口.text, "8100");
  EXPECT_EQ(p.列表端口.text, "8000");
  EXPECT_EQ(p.微端密码.text, GetParam().password);
  EXPECT_EQ(p.网关文本.text, GetParam().gateText);
  EXPECT_EQ(p.IP.text, "1.2.3.4");
  EXPECT_EQ(p.补丁文件夹.text, "补丁");
  EXPECT_EQ(page.多机.树形框[1][0], "5.6.7.8");
}

// GOM, GEE, 996 and HEG each set their own password, and the first two also set a gate text. LEG
// and BLUE clear both. "未知" and an empty kind keep "旧密码" and "旧网关". Test names are "Kind" plus the
// case index.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadPerKind,
    testing::Values(LoadCase{"GOM", "RoadToSky",
                             ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n"
                             "127.0.0.1:8888 网通\r\n"},
                    LoadCase{"GEE", "KupT7", ";微端IP:微端端口 关键字\r\n"}, LoadCase{"996", "381Q5", ""},
                    LoadCase{"HEG", "WQBT9", ""}, LoadCase{"LEG", "", ""}, LoadCase{"BLUE", "", ""},
                    LoadCase{"未知", "旧密码", "旧网关"}, LoadCase{"", "旧密码", "旧网关"}),
    [](const auto& info) { return "Kind" + std::to_string(info.index); });

// The save prompt shows the kind in brackets, and the queued answer names the preset. Loading it
// under kind 996 restores folder and port but keeps "旧密码", because a stored password overrides the
// kind's. The preset list then holds the built-in preset first, then the saved one.
TEST_F(MicroPreset, SavedItemsLoadBackAndTheStoredPasswordWins) {
  page.配置.微端类型.text = "GEE";
  page.配置.客户端文件夹.text = "E:\\客户端\\";
  page.配置.服务器端口.text = "9200";
  // Queued answer for the name prompt.
  ui.textAnswers.push_back("二区");
  ASSERT_EQ(SaveMicroPreset(page, context, ui), "二区");
  EXPECT_EQ(ui.prompts, std::vector<std::string>{"是否保存预设？\r\n输入保存的名称 [GEE]"});
  page.配置.微端类型.text = "996";
  page.配置.客户端文件夹.text.clear();
  ASSERT_TRUE(LoadMicroPreset(page, context, ui, "二区"));
  EXPECT_EQ(page.配置.客户端文件夹.text, "E:\\客户端\\");
  EXPECT_EQ(page.配置.服务器端口.text, "9200");
  EXPECT_EQ(page.配置.微端密码.text, "旧密码") << "默认密码 was saved and is loaded whatever the kind";
  ListMicroPresets(page, context, ui);
  EXPECT_EQ(page.配置.选择预设.items, (std::vector<std::string>{"默认", "二区"}));
}

// Without a kind the save returns nullopt and never prompts. Under kind GOM the name "默认" is
// refused with a notice, and the built-in file stays 84 bytes.
TEST_F(MicroPreset, NothingSavedWithoutAKindOrUnderTheBuiltInName) {
  EXPECT_EQ(SaveMicroPreset(page, context, ui), std::nullopt);
  EXPECT_TRUE(ui.prompts.empty()) << "no micro-client shown: not even asked";
  page.配置.微端类型.text = "GOM";
  ui.textAnswers.push_back("默认");
  EXPECT_EQ(SaveMicroPreset(page, context, ui), std::nullopt);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"默认为内置预设，请换个名字"});
  EXPECT_EQ(tool.Read("预设配置/默认.微端预设").size(), 84u);
}

// A name not present and a name starting with "..\" both give "配置不存在". The load returns false, and
// the password is left unchanged.
TEST_F(MicroPreset, AMissingPresetIsAMessageBoxAndChangesNothing) {
  page.配置.微端类型.text = "GOM";
  EXPECT_FALSE(LoadMicroPreset(page, context, ui, "不存在"));
  EXPECT_FALSE(LoadMicroPreset(page, context, ui, "..\\默认"));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"微端管理: 配置不存在", "微端管理: 配置不存在"}));
  EXPECT_EQ(page.配置.微端密码.text, "旧密码");
}

}  // namespace
}  // namespace qx
