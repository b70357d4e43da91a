// The BLUE kind's config.json: read with encoding detection, written by the JSON writer so
// every other member keeps its value and place.
#include "microclient/blue_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/json/json_reader.h"
#include "common/json/json_writer.h"
#include "common/text/gbk.h"
#include "microclient/micro_read.h"
#include "microclient/micro_write.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

using Pair = std::pair<std::string, std::string>;

// One parameter row: a test label, the bytes planted as config.json, and the expected folder and
// port.
struct ReadCase {
  const char* label;
  std::string bytes;  // the file; empty: no file
  Pair expected;
};

class ReadBlue : public testing::TestWithParam<ReadCase> {};

// The drive path D:\B\config.json maps to B/config.json on the temporary drive. An empty bytes
// value means the file is not written at all.
TEST_P(ReadBlue, DataFolderAndPort) {
  test::TempDrive drive;
  if (!GetParam().bytes.empty()) drive.Write("B/config.json", GetParam().bytes);
  EXPECT_EQ(ReadBlueConfig("D:\\B\\config.json"), GetParam().expected);
}

// Slashes become backslashes, and a trailing /DATA/ is dropped only in upper case. Lower-case data
// keeps its folder with a trailing backslash. A UTF-8 byte-order mark is detected, and a numeric
// port comes back as text. Every failure gives 错误 for both values.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadBlue,
    testing::Values(ReadCase{"SlashesAndDataRemoved",
                             Utf8ToGbk(R"({"data_dir":"D:/客户端/补丁/DATA/","port":"8000"})"),
                             {"D:\\客户端\\补丁", "8000"}},
                    ReadCase{"Utf8WithNumberPort",
                             "\xEF\xBB\xBF{\"port\":7000,\"data_dir\":\"E:/中文/DATA/\"}",
                             {"E:\\中文", "7000"}},
                    ReadCase{"LowerCaseDataStays", R"({"data_dir":"D:/a/data/","port":"1"})", {"D:\\a\\data\\", "1"}},
                    ReadCase{"MissingMembers", R"({"other":1})", {"错误", "错误"}},
                    ReadCase{"NotJson", "data_dir=D:/a", {"错误", "错误"}},
                    ReadCase{"NotAnObject", R"(["D:/a/DATA/"])", {"错误", "错误"}},
                    ReadCase{"NoFile", "", {"错误", "错误"}}),
    [](const auto& info) { return info.param.label; });

// The client folder keeps the separators it was given ("d:/客户端/" joined with "a\\b"). The result
// is nullopt when the client folder is not absolute with a drive, or when the patch is absolute.
// It is also nullopt when a ".." step leaves the client folder, which includes a ".." inside the
// client folder itself.
TEST(BlueBaseFolder, AbsoluteDriveClientAndAPatchThatStaysInside) {
  EXPECT_EQ(BlueBaseFolder("D:\\客户端\\", "补丁"), "D:\\客户端\\补丁");
  EXPECT_EQ(BlueBaseFolder("d:/客户端/", "a\\b"), "d:/客户端/a\\b");
  for (const auto& [client, patch] : std::vector<Pair>{{"客户端\\", "补丁"},
                                                       {"\\客户端\\", "补丁"},
                                                       {"D:", "补丁"},
                                                       {"D:\\客户端\\", "..\\补丁"},
                                                       {"D:\\客户端\\", "a\\..\\..\\b"},
                                                       {"D:\\客户端\\", "E:\\补丁"},
                                                       {"D:\\..\\", "补丁"}})
    EXPECT_EQ(BlueBaseFolder(client, patch), std::nullopt) << client << " + " << patch;
  EXPECT_TRUE(BlueBaseFolder("D:\\客户端\\", "a..b").has_value()) << "two dots inside a name are fine";
}

class WriteBlue : public testing::Test {
 protected:
  // Reads config.json as GBK, converts it to UTF-8, then parses it, so a test sees values just as
  // the writer stored them.
  std::optional<JsonValue> Written() { return ReadJson(GbkToUtf8(drive.Read("B/config.json"))); }
  test::TempDrive drive;
};

TEST_F(WriteBlue, EscapedMembersStayValidUnchangedAndInOrder) {
  // The input has string escapes, a surrogate pair, a mixed array and a nested object, so the test
  // can check that untouched members serialize again exactly as before.
  const std::string original =
      R"({"name":"a\"b\\c\nd\u4e2d\ud83d\ude00","port":"7000","list":[1,2.5,true,null],"data_dir":"x","tail":{"k":"v"}})";
  drive.Write("B/config.json", original);
  drive.Write("B/客户端/补丁/data/a.pak", "");
  drive.Write("B/客户端/补丁/Wav/a.wav", "");
  drive.Write("B/客户端/补丁/MAP/0.map", "");
  // The patch folder holds lower-case data, mixed-case Wav and upper-case MAP folders. Writing
  // must rename them to upper case.
  ASSERT_EQ(WriteBlueConfig("D:\\B\\config.json", "D:\\B\\客户端\\补丁", "8100"), BlueWrite::kWritten);

  const std::optional<JsonValue> before = ReadJson(original);
  const std::optional<JsonValue> after = Written();
  ASSERT_TRUE(after.has_value()) << drive.Read("B/config.json");
  std::vector<std::string> names;
  for (const JsonMember& member : after->members) names.push_back(member.name);
  // Existing members keep their order, and wav_dir and map_dir are appended after them.
  EXPECT_EQ(names, (std::vector<std::string>{"name", "port", "list", "data_dir", "tail", "wav_dir", "map_dir"}));
  for (const char* kept : {"name", "list", "tail"})
    EXPECT_EQ(WriteJson(*after->Member(kept)), WriteJson(*before->Member(kept))) << kept;
  EXPECT_EQ(after->Member("name")->text, "a\"b\\c\nd中\U0001F600");
  EXPECT_EQ(after->Member("port")->text, "8100");
  // Folder values use forward slashes and end with the upper-case folder name and a slash.
  EXPECT_EQ(after->Member("data_dir")->text, "D:/B/客户端/补丁/DATA/");
  EXPECT_EQ(after->Member("wav_dir")->text, "D:/B/客户端/补丁/WAV/");
  EXPECT_EQ(after->Member("map_dir")->text, "D:/B/客户端/补丁/MAP/");
  EXPECT_NE(drive.Read("B/config.json").find("\\ud83d\\ude00"), std::string::npos) << "GBK has no code for it";
  EXPECT_NE(drive.Read("B/config.json").find("\n    \"port\": \"8100\","), std::string::npos) << "laid out";
  for (const char* folder : {"DATA/a.pak", "WAV/a.wav", "MAP/0.map"})
    EXPECT_TRUE(std::filesystem::exists(drive / ("B/客户端/补丁/" + std::string(folder)))) << folder;
}

// The UTF-8 input with a byte-order mark and a numeric port is written back as GBK without the
// mark. Reading the file again gives the new base folder and port 8000.
TEST_F(WriteBlue, AUtf8FileIsWrittenInGbkWithItsValues) {
  drive.Write("B/config.json", "\xEF\xBB\xBF{\"名称\": \"传奇\\u00e9\", \"port\": 7000}");
  ASSERT_EQ(WriteBlueConfig("D:\\B\\config.json", "D:\\客户端\\补丁", "8000"), BlueWrite::kWritten);
  const std::string bytes = drive.Read("B/config.json");
  EXPECT_NE(bytes.find(Utf8ToGbk("\"名称\": \"传奇")), std::string::npos) << "GBK, no byte-order mark";
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(Written()->Member("名称")->text, "传奇é");
  EXPECT_EQ(ReadBlueConfig("D:\\B\\config.json"), (Pair{"D:\\客户端\\补丁", "8000"}));
}

// Neither text that is not a JSON object nor an empty file is rewritten. The lower-case data
// folder also keeps its name, because the renames come after a successful read. A missing file
// gives the same result.
TEST_F(WriteBlue, AFileThatIsNoJsonObjectIsLeftAloneAndNothingRenamed) {
  for (const std::string text : {"port=8000", "[1,2]", ""}) {
    drive.Write("B/config.json", text);
    drive.Write("B/p/data/a.pak", "");
    EXPECT_EQ(WriteBlueConfig("D:\\B\\config.json", "D:\\B\\p", "8100"), BlueWrite::kUnreadable);
    EXPECT_EQ(drive.Read("B/config.json"), text);
    EXPECT_TRUE(std::filesystem::exists(drive / "B/p/data/a.pak"));
  }
  std::filesystem::remove(drive / "B/config.json");
  EXPECT_EQ(WriteBlueConfig("D:\\B\\config.json", "D:\\B\\p", "8100"), BlueWrite::kUnreadable);
}

// A nullopt port leaves the number 7000 unquoted, and a trailing backslash on the base folder does
// not show up in data_dir. The existing DATA folder is used while data stays where it is.
TEST_F(WriteBlue, PortKeptWhenNotGivenAndAnUpperCaseFolderStays) {
  drive.Write("B/config.json", R"({"port":7000})");
  drive.Write("B/p/DATA/a.pak", "");
  drive.Write("B/p/data/b.pak", "");  // both spellings: the rename fails and is ignored
  ASSERT_EQ(WriteBlueConfig("D:\\B\\config.json", "D:\\B\\p\\", std::nullopt), BlueWrite::kWritten);
  EXPECT_EQ(WriteJson(*Written()->Member("port")), "7000");
  EXPECT_EQ(Written()->Member("data_dir")->text, "D:/B/p/DATA/");
  EXPECT_TRUE(std::filesystem::exists(drive / "B/p/data/b.pak"));
}

// The panel's write for BLUE: the base folder must be safe, read failures stay out.
class BluePanel : public testing::Test {
 protected:
  // Builds a BLUE micro client under B and loads it into the page, so each test starts from the
  // values that folder holds.
  void SetUp() override {
    test::MakeMicroClient(drive, "B", "BLUE");
    page.CurrentMicroClient = "D:\\B\\";
    ReadMicroClient(page, context, ui, page.CurrentMicroClient, -1, true);
  }
  test::TempDrive drive;
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

// The fixture's client folder and patch are joined into D:\16周年\补丁. The port comes from the page's
// 列表端口 field.
TEST_F(BluePanel, WritesClientPlusPatchAndThePort) {
  ASSERT_EQ(page.配置.客户端文件夹.text, "D:\\16周年\\");
  ASSERT_EQ(page.配置.补丁文件夹.text, "补丁");
  page.配置.列表端口.text = "8100";
  const MicroWriteReport report = WriteMicroClientConfig(page, context, ui);
  EXPECT_EQ(report.written, std::vector<std::string>{"config.json"});
  EXPECT_EQ(ReadBlueConfig("D:\\B\\config.json"), (Pair{"D:\\16周年\\补丁", "8100"}));
}

// A patch that climbs out of the client folder writes nothing and raises only kBlueBaseNotice. A
// config.json that cannot be read is reported as failed and named in the write notice, and its
// bytes stay the same.
TEST_F(BluePanel, AnUnsafeBaseOrAnUnreadableFileWritesNothing) {
  const std::string before = drive.Read("B/config.json");
  page.配置.补丁文件夹.text = "..\\..\\Windows";
  WriteMicroClientConfig(page, context, ui);
  EXPECT_EQ(drive.Read("B/config.json"), before);
  EXPECT_EQ(ui.notices, std::vector<std::string>{std::string(kBlueBaseNotice)});

  drive.Write("B/config.json", "not json");
  page.配置.补丁文件夹.text = "补丁";
  const MicroWriteReport report = WriteMicroClientConfig(page, context, ui);
  EXPECT_EQ(report.failed, std::vector<std::string>{"config.json"});
  EXPECT_EQ(drive.Read("B/config.json"), "not json");
  EXPECT_EQ(ui.notices.back(), "以下文件无法写入：config.json");
}

// The client folder holds 错误, the text ReadBlueConfig returns on failure. The write reports that
// field as skipped and does not touch the file.
TEST_F(BluePanel, ReadFailuresLeaveTheFileAlone) {
  page.配置.客户端文件夹.text = "错误";
  const std::string before = drive.Read("B/config.json");
  const MicroWriteReport report = WriteMicroClientConfig(page, context, ui);
  EXPECT_EQ(drive.Read("B/config.json"), before);
  EXPECT_EQ(report.skipped, std::vector<std::string>{"客户端文件夹"});
}

}  // namespace
}  // namespace qx
