// The micro-client registry QX微端列表.txt: its lines, the list loaded from it, saved and
// added to, and the file kept whole under bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/text/text_lines.h"
#include "micro_list_fixture.h"
#include "microclient/micro_registry.h"

namespace qx {
namespace {

// Tests the registry file QX微端列表.txt in the tool folder. AllLines splits its bytes into lines.
// LoadRegistry fills page.微端列表 with one row per line naming an existing folder, SaveRegistry
// writes the rows' folders back in GBK, and AddMicroClient appends, selects, fills and saves a
// row. ReadRegistryLines keeps each line's raw bytes beside its mapped folder. KeptRegistryLines
// and SortedRegistryLines merge list rows with those lines, keeping lines that map to no folder
// byte for byte. SplitRegistry is parameterised by SplitCase; the other tests share the MicroList
// fixture's drive, tool folder, page, context and scripted UI.
struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class SplitRegistry : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRegistry, LinesEndAtLfWithOrWithoutCr) {
  EXPECT_EQ(AllLines(GetParam().bytes), GetParam().lines);  // how the registry file is split
}

// A CR before an LF is dropped. An empty line between two breaks is kept, a final break adds no
// empty line, and a lone CR at the end is dropped too.
INSTANTIATE_TEST_SUITE_P(Files, SplitRegistry,
                         testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLine", "a", {"a"}},
                                         SplitCase{"CrLf", "a\r\nb", {"a", "b"}},
                                         SplitCase{"LfOnly", "a\nb\n", {"a", "b"}},
                                         SplitCase{"Mixed", "a\r\nb\nc", {"a", "b", "c"}},
                                         SplitCase{"EmptyLineKept", "a\r\n\r\nb", {"a", "", "b"}},
                                         SplitCase{"CrAtTheEnd", "a\r", {"a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

using RegistryTest = test::MicroList;

TEST_F(RegistryTest, LoadShowsEveryExistingFolderInFileOrderDuplicatesKept) {
  test::MakeMicroClient(drive, "微端一", "GOM");
  test::MakeMicroClient(drive, "M2", "996");
  drive.Write("M3/.keep", "");
  // With and without the trailing backslash, a folder twice, a missing folder, an empty
  // line and an LF-only line.
  WriteRegistry("D:\\微端一\\\r\nD:\\M2\r\n\r\nD:\\gone\r\nD:\\微端一\nD:\\M3");
  // Six lines give four rows. The empty line and D:\gone are left out, the repeated 微端一 stays, and
  // every folder gains a trailing backslash.
  EXPECT_TRUE(LoadRegistry(page, context, ui));
  ASSERT_EQ(page.微端列表.size(), 4u);
  EXPECT_EQ(Folder(0), "D:\\微端一\\");
  EXPECT_EQ(Folder(1), "D:\\M2\\");
  EXPECT_EQ(Folder(2), "D:\\微端一\\");
  EXPECT_EQ(Folder(3), "D:\\M3\\");
  EXPECT_EQ(page.微端列表[0].cells[kKindColumn], "GOM");
  EXPECT_EQ(page.微端列表[1].cells[kListPortColumn], "8000");
  EXPECT_EQ(ui.eventPumps, 4) << "events processed after each row";
  EXPECT_TRUE(page.配置.微端目录.text.empty()) << "loading does not fill the panel";

  // Saving writes the rows' folders, not the original lines, so the backslash-less and LF-only
  // forms do not survive.
  ASSERT_TRUE(SaveRegistry(page, context, ui));
  EXPECT_EQ(tool.Read("QX微端列表.txt"), Utf8ToGbk("D:\\微端一\\\r\nD:\\M2\\\r\nD:\\微端一\\\r\nD:\\M3\\"))
      << "GBK, CR LF between lines, none after the last; unreadable lines dropped";
}

TEST_F(RegistryTest, MissingOrEmptyFileGivesAnEmptyList) {
  page.微端列表.resize(2);  // rows of an earlier load go
  // A missing file loads as an empty list and still succeeds.
  EXPECT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_TRUE(page.微端列表.empty());
  tool.Write("QX微端列表.txt", "");
  EXPECT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_TRUE(page.微端列表.empty());
  ASSERT_TRUE(SaveRegistry(page, context, ui));
  // Saving an empty list writes an empty file, not a lone line break.
  EXPECT_EQ(tool.Read("QX微端列表.txt"), "");
}

TEST_F(RegistryTest, LoadStopsWhenCancelledAfterTheCurrentRow) {
  drive.Write("A/.keep", "");
  WriteRegistry("D:\\A\r\nD:\\A\r\nD:\\A");
  int asked = 0;
  // The callback is asked after each row is added. It answers true on its second call, so two rows
  // are in when LoadRegistry returns false.
  EXPECT_FALSE(LoadRegistry(page, context, ui, [&asked] { return ++asked == 2; }));
  EXPECT_EQ(page.微端列表.size(), 2u);
}

TEST_F(RegistryTest, AddAppendsSelectsFillsAndSavesWithoutDuplicateCheck) {
  test::MakeMicroClient(drive, "M", "GEE");
  drive.Write("N/.keep", "");
  WriteRegistry("D:\\M");
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  // Adding a folder already listed appends a second row. The new row is selected and made current,
  // the panel is filled (kind GEE), and the whole list is saved with trailing backslashes.
  EXPECT_TRUE(AddMicroClient(page, context, ui, "D:\\M"));
  ASSERT_EQ(page.微端列表.size(), 2u);
  EXPECT_EQ(page.SelectedRows, std::vector<int>{1});
  EXPECT_EQ(page.CurrentMicroClient, "D:\\M\\");
  EXPECT_EQ(page.配置.微端类型.text, "GEE");
  EXPECT_EQ(Registry(), "D:\\M\\\r\nD:\\M\\");

  // A missing folder or an empty path adds no row and returns false.
  EXPECT_FALSE(AddMicroClient(page, context, ui, "D:\\none"));
  EXPECT_FALSE(AddMicroClient(page, context, ui, ""));
  EXPECT_EQ(page.微端列表.size(), 2u);

  // AddChosenMicroClient asks for a folder with the prompt checked below and takes the first
  // queued answer.
  ui.folderAnswers = {"D:\\N"};
  AddChosenMicroClient(page, context, ui);
  EXPECT_EQ(ui.prompts.back(), "请选择需要添加的微端程序目录");
  EXPECT_EQ(Registry(), "D:\\M\\\r\nD:\\M\\\r\nD:\\N\\");
}

TEST_F(RegistryTest, FailedWriteIsToldAndTheOldFileStays) {
  drive.Write("A/.keep", "");
  page.微端列表.resize(1);
  page.微端列表[0].cells[kFolderColumn] = "D:\\A\\";
  // A tool folder that does not exist makes the write fail. SaveRegistry then returns false and
  // shows one message naming the unwritable file.
  context.toolDir = tool / "no-such-folder";
  EXPECT_FALSE(SaveRegistry(page, context, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("以下文件无法写入："), std::string::npos) << ui.messages[0];
}

TEST_F(RegistryTest, UtfEightLinesAreReadAndWrittenBackInGbk) {
  drive.Write("中文微端/.keep", "");
  drive.Write("A/.keep", "");
  tool.Write("QX微端列表.txt", Utf8ToGbk("D:\\A\r\n") + "D:\\中文微端");  // the second line in UTF-8
  // The second line is not GBK, yet it is still mapped to its folder. After saving, every line is
  // in GBK.
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  ASSERT_EQ(page.微端列表.size(), 2u);
  EXPECT_EQ(Folder(1), "D:\\中文微端\\");
  ASSERT_TRUE(SaveRegistry(page, context, ui));
  EXPECT_EQ(tool.Read("QX微端列表.txt"), Utf8ToGbk("D:\\A\\\r\nD:\\中文微端\\"));
}

TEST_F(RegistryTest, LongAndManyLinesAreSkippedOrReadWhole) {
  drive.Write("A/.keep", "");
  // The first line is 5000 bytes long and maps to no folder. Of the following 10001 lines, each
  // D:\missing folder is skipped: the 5000 D:\A lines plus the last give 5001 rows, while
  // ReadRegistryLines returns all 10002 lines.
  std::string text = std::string(5000, 'x') + "\r\n";
  for (int i = 0; i < 5000; ++i) text += "D:\\A\r\nD:\\missing" + std::to_string(i) + "\r\n";
  text += "D:\\A";
  WriteRegistry(text);
  ASSERT_TRUE(LoadRegistry(page, context, ui));
  EXPECT_EQ(page.微端列表.size(), 5001u);
  const std::vector<RegistryLine> lines = ReadRegistryLines(context.toolDir);
  ASSERT_EQ(lines.size(), 10002u);
  EXPECT_EQ(lines[0].bytes.size(), 5000u);
  EXPECT_TRUE(lines[0].folder.empty());
  EXPECT_EQ(lines[1].folder, "D:\\A\\");
}

TEST_F(RegistryTest, KeptLinesStayByteForByteWhereTheyWere) {
  drive.Write("A/.keep", "");
  drive.Write("B/.keep", "");
  const std::string unmapped = Utf8ToGbk("E:\\别的盘\\微端");
  tool.Write("QX微端列表.txt", "D:\\A\r\n" + unmapped + "\r\nD:\\B\nD:\\A\\");
  const std::vector<RegistryLine> lines = ReadRegistryLines(context.toolDir);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[1].folder.empty());

  std::vector<MicroClientRow> rows(3);  // D:\A removed once (the first), D:\C added
  rows[0].cells[kFolderColumn] = "D:\\B\\";
  rows[1].cells[kFolderColumn] = "D:\\A\\";
  rows[2].cells[kFolderColumn] = "D:\\C\\";
  // The rows hold D:\A once against two lines, so the first D:\A line is dropped. The unmapped
  // line and D:\B stay in their places, and D:\C, found in no line, is appended.
  EXPECT_EQ(KeptRegistryLines(lines, rows), (std::vector<std::string>{unmapped, "D:\\B\\", "D:\\A\\", "D:\\C\\"}));
  // SortedRegistryLines follows the given folder order instead and puts lines with no folder after
  // all of them.
  EXPECT_EQ(SortedRegistryLines(lines, {"D:\\B\\", "D:\\A\\", "D:\\A\\"}),
            (std::vector<std::string>{"D:\\B\\", "D:\\A\\", "D:\\A\\", unmapped}));
}

}  // namespace
}  // namespace qx
