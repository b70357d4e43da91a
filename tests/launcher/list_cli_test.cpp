// qx list templates|history|generate and qx preset show|save 登录器.
#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/text/gbk.h"
#include "support/run_cli.h"
#include "support/tool_dir_scope.h"

namespace qx {
namespace {

using test::RunQx;

// Each test gets its own ToolDirScope, and every test here depends on RunQx reading the files
// written through dir. `dir` is a reference set while the fixture is built, so it has to be
// declared after `tool`. Members are initialised in declaration order, and reversing the two would
// bind `dir` to an object that does not exist yet.
class ListCli : public ::testing::Test {
 protected:
  test::ToolDirScope tool;
  const test::TempDir& dir = tool.dir;
};

TEST_F(ListCli, TemplatesAndHistoryArePrintedOnly) {
  // Two templates with differently cased names, plus the history file 微端记录.TXT in the same folder.
  // The history file holds a blank line between its two addresses.
  dir.Write("列表备份/b.txt", "");
  dir.Write("列表备份/A.TXT", "");
  dir.Write("列表备份/微端记录.TXT", "1.1.1.1\n\n2.2.2.2");
  // The history file is not listed although it sits among the templates. Each name ends with "\n",
  // including the last.
  EXPECT_EQ(RunQx({"list", "templates"}).out, "A.TXT\nb.txt\n");
  // The blank history line is dropped, and with --json the addresses come out as one JSON array on
  // a single line.
  EXPECT_EQ(RunQx({"--json", "list", "history"}).out, "[\"1.1.1.1\",\"2.2.2.2\"]\n");
  // Listing only reads: the history file keeps its bytes, blank line included.
  EXPECT_EQ(dir.Read("列表备份/微端记录.TXT"), "1.1.1.1\n\n2.2.2.2");
}

TEST_F(ListCli, GenerateFillsTheTemplateAndKeepsTheHistory) {
  dir.Write("t.txt", Utf8ToGbk("{名称}|{服务端IP}:{服务端端口}|{微端IP}:{微端端口}"));
  dir.Write("列表备份/微端记录.TXT", "9.9.9.9\r\n");
  const test::CliResult result =
      RunQx({"list", "generate", "--template", dir / "t.txt", "--name", "一区", "--server-ip", "10.0.0.5",
             "--server-port", "7000", "--micro-ip", "8.8.8.8", "--out", dir / "out.txt"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(dir.Read("out.txt"), Utf8ToGbk("一区|10.0.0.5:7000|8.8.8.8:"));
  // The new micro IP is put first and the older entry is kept after it. Every line ends in "\r\n",
  // even though the old file had only one line.
  EXPECT_EQ(dir.Read("列表备份/微端记录.TXT"), "8.8.8.8\r\n9.9.9.9\r\n");
  // A template that does not exist ends the command with exit code 1.
  EXPECT_EQ(RunQx({"list", "generate", "--template", dir / "none.txt", "--out", dir / "x.txt"}).code, 1);
}

TEST_F(ListCli, GenerateKeepsTemplateBytesThatAreNotGbk) {
  // These bytes are not valid GBK. Only the placeholder between them may change, so the output is
  // head + GBK name + tail, byte for byte.
  const std::string head = "\x80 \xFF\xFE|", tail = "|\x81";
  dir.Write("t.txt", head + Utf8ToGbk("{名称}") + tail);
  const test::CliResult result =
      RunQx({"list", "generate", "--template", dir / "t.txt", "--name", "一区", "--out", dir / "out.txt"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(dir.Read("out.txt"), head + Utf8ToGbk("一区") + tail);
}

TEST_F(ListCli, LauncherPresetsShowByFamilyAndSaveAPage) {
  // With no --family, the 默认 preset has 24 members, and 引擎_登录器_登录密码 is one of them. With --family
  // 996PC there are 22, and that key is absent.
  test::CliResult result = RunQx({"--json", "preset", "show", "登录器", "默认"});
  ASSERT_EQ(result.code, 0) << result.err;
  std::optional<JsonValue> json = ReadJson(result.out);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->members.size(), 24u);
  EXPECT_EQ(json->Member("引擎_登录器_登录密码")->text, "RoadToSky");
  result = RunQx({"--json", "preset", "show", "登录器", "默认", "--family", "996PC"});
  json = ReadJson(result.out);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->members.size(), 22u);
  EXPECT_EQ(json->Member("引擎_登录器_登录密码"), nullptr);

  dir.Write("page.json", R"({"引擎_登录器_登录器名":"甲","引擎_登录器_多开数量":"30","引擎_登录器_补丁目录":"p"})");
  result = RunQx({"preset", "save", "登录器", "乙", "--page", dir / "page.json"});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::string saved = GbkToUtf8(dir.Read("预设配置/乙.登录器预设"));
  // The section header comes first, then 登录器名, each line ending in "\r\n". 多开数量 is given as 30 but
  // stored as 8.
  EXPECT_TRUE(saved.starts_with("[登录器配置]\r\n登录器名=甲\r\n")) << saved;
  EXPECT_NE(saved.find("多开数量=8\r\n"), std::string::npos);
  // The 补丁目录 value "p" does not show up as the end of any saved line.
  EXPECT_EQ(saved.find("p\r\n"), std::string::npos);
  // Saving over the 默认 preset is refused with exit code 2.
  EXPECT_EQ(RunQx({"preset", "save", "登录器", "默认", "--page", dir / "page.json"}).code, 2);
}

}  // namespace
}  // namespace qx
