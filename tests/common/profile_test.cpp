/*
 * Tests the INI-style profile routines on files in a temporary drive. ReadItem finds a key by
 * section, folding letter case per character, and returns trimmed, unquoted text or the default.
 * WriteItem, WriteItems, DeleteItem and DeleteSection rewrite only the lines they must and keep
 * every other byte, including line endings, comments, invalid GBK and NUL bytes. A file with a
 * UTF-8 byte order mark stays UTF-8, and WriteItems must give the same file as the same writes
 * done one by one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// GBK bytes of a sample server file: CR LF lines, comments, odd lines, a byte that is not
// valid GBK, duplicate sections and keys, quoted values and a Chinese section.
const std::string kSample =
    "; top comment\r\n"
    "orphan=before any section\r\n"
    "[Server]\r\n"
    "  GatePort = 7200  \r\n"
    "Name=\"Mir Server\"\r\n"
    "Single='x'\r\n"
    "Mixed=\"x'\r\n"
    "Empty=\r\n"
    "no equals sign here\r\n"
    "GatePort=9999\r\n"
    "Odd=\xFF\x81\r\n"
    "\r\n"
    "[\xB5\xC7\xC2\xBC\xC6\xF7\xC5\xE4\xD6\xC3]\r\n"  // [登录器配置]
    "\xC3\xFB\xB3\xC6=\xCA\xA2\xCA\xC0\r\n"           // 名称=盛世
    "[server]\r\n"
    "Late=1\r\n";

// One ReadItem lookup: the section, key and default passed in, and the text expected back; name
// labels the case.
struct ReadCase {
  const char* name;
  const char* section;
  const char* key;
  const char* defaultValue;
  const char* expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadItemTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadItemTest, ReadsAsWindowsDoes) {
  test::TempDrive drive;
  drive.Write("Config.ini", kSample);
  const ReadCase& c = GetParam();
  EXPECT_EQ(ReadItem("D:\\Config.ini", c.section, c.key, c.defaultValue), c.expected);
}

// kSample holds GatePort twice, and the first value, 7200, wins. Late sits in a later [server]
// section that is never searched. With an empty section name the result is empty text, neither the
// default nor the orphan value. The bytes 0xFF 0x81 come back as escape characters rather than
// replacements.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadItemTest,
    testing::Values(ReadCase{"TrimmedValue", "Server", "GatePort", "d", "7200"},
                    ReadCase{"FirstKeyWins", "SERVER", "gateport", "d", "7200"},
                    ReadCase{"LeadingControlCharactersSkipped", "\x01 Server", "\t GatePort", "d", "7200"},
                    ReadCase{"DoubleQuotesRemoved", "Server", "Name", "d", "Mir Server"},
                    ReadCase{"SingleQuotesRemoved", "Server", "Single", "d", "x"},
                    ReadCase{"UnmatchedQuotesKept", "Server", "Mixed", "d", "\"x'"},
                    ReadCase{"EmptyValueIsNotTheDefault", "Server", "Empty", "d", ""},
                    ReadCase{"MissingKeyGivesDefault", "Server", "Nope", "d", "d"},
                    ReadCase{"MissingSectionGivesDefault", "Nope", "GatePort", "d", "d"},
                    ReadCase{"OnlyTheFirstSectionOfANameIsRead", "Server", "Late", "d", "d"},
                    ReadCase{"LineWithoutEqualsIsNoKey", "Server", "no equals sign here", "d", "d"},
                    ReadCase{"KeysBeforeAnySectionAreNotFound", "", "orphan", "d", ""},
                    ReadCase{"EmptyKeyGivesEmptyText", "Server", "", "d", ""},
                    ReadCase{"BlankKeyGivesEmptyText", "Server", "   ", "d", ""},
                    ReadCase{"ChineseNames", "登录器配置", "名称", "d", "盛世"},
                    ReadCase{"InvalidGbkIsKeptAsByteEscapes", "Server", "Odd", "d", "\xED\xB3\xBF\xED\xB2\x81"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadItem, MissingFileGivesTheDefaultAndEmptyPathGivesEmptyText) {
  test::TempDrive drive;
  EXPECT_EQ(ReadItem("D:\\missing.ini", "S", "K", "dflt"), "dflt");
  // A path of only a space counts as empty and gives empty text rather than the default.
  EXPECT_EQ(ReadItem(" ", "S", "K", "dflt"), "");
}

TEST(ReadItem, KeysWhoseSecondByteIsALetterAreNotFoldedTogether) {
  test::TempDrive drive;
  // The two keys differ only in a trail byte that looks like a or A; folding byte by byte would
  // merge them.
  drive.Write("a.ini", "[S]\r\n\x81\x61=lower\r\n\x81\x41=upper\r\n");
  EXPECT_EQ(ReadItem("D:\\a.ini", "S", GbkToUtf8("\x81\x41")), "upper");
  EXPECT_EQ(ReadItem("D:\\a.ini", "S", GbkToUtf8("\x81\x61")), "lower");
  drive.Write("b.ini", "[S]\r\n\xA3\xC1=fullwidth\r\n");
  // Full-width letters fold as characters, so the lowercase full-width key finds the key written
  // in capital full-width form.
  EXPECT_EQ(ReadItem("D:\\b.ini", "s", "ａ"), "fullwidth");
}

TEST(ReadItem, LongValuesAreCutAt10239BytesWithoutSplittingACharacter) {
  test::TempDrive drive;
  drive.Write("long.ini", "[S]\r\nA=" + std::string(20000, 'a') + "\r\nC=" + std::string(6000, '\xD6') + "\r\n");
  EXPECT_EQ(ReadItem("D:\\long.ini", "S", "A"), std::string(10239, 'a'));
  std::string chinese;
  // 5119 two-byte characters fill 10238 bytes; one more would need 10240, past the 10239-byte
  // limit.
  for (int i = 0; i < 5119; ++i) chinese += "中";
  drive.Write("zh.ini", "[S]\r\nC=" + Utf8ToGbk(chinese + "中中") + "\r\n");
  EXPECT_EQ(ReadItem("D:\\zh.ini", "S", "C"), chinese);  // 10,238 bytes: the next character would split
}

struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteItemTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteItemTest, ChangesOnlyTheLineItMust) {
  test::TempDrive drive;
  const WriteCase& c = GetParam();
  if (c.before != "<none>") drive.Write("w.ini", c.before);
  EXPECT_TRUE(WriteItem("D:\\w.ini", c.section, c.key, c.value));
  EXPECT_EQ(drive.Read("w.ini"), c.after);
}

// In place, the key's spelling, its leading spaces and the space before = stay, while the old
// value and its trailing spaces go. A new key goes after the section's last non-blank line, before
// blank lines. Only the first of two duplicate keys changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteItemTest,
    testing::Values(WriteCase{"CreatesTheFile", "<none>", "S", "K", "V", "[S]\r\nK=V\r\n"},
                    WriteCase{"ReplacesInPlaceKeepingKeySpelling", "[S]\r\n  port = 1 \r\nB=2\r\n", "s", "PORT", "7000",
                              "[S]\r\n  port =7000\r\nB=2\r\n"},
                    WriteCase{"AppendsKeyBeforeTrailingBlankLines", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n", "a", "Z", "3",
                              "[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"},
                    WriteCase{"AppendsSectionAtTheEnd", "[A]\r\nX=1", "B", "Y", "2", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
                    WriteCase{"KeepsLfOnlyLines", "[A]\nX=1\n", "A", "Y", "2", "[A]\nX=1\nY=2\n"},
                    WriteCase{"EmptyValueKeepsTheKey", "[A]\r\nX=1\r\n", "A", "X", "", "[A]\r\nX=\r\n"},
                    WriteCase{"ValueWrittenAsGiven", "[A]\r\n", "A", "X", " \"q\" ", "[A]\r\nX= \"q\" \r\n"},
                    WriteCase{"FirstOfDuplicateKeys", "[A]\r\nX=1\r\nX=2\r\n", "A", "x", "9", "[A]\r\nX=9\r\nX=2\r\n"},
                    WriteCase{"KeepsCommentsOddLinesAndInvalidBytes", "; c\xFF\r\n[A]\r\n\x81\x20odd\r\nX=1\r\n", "A",
                              "X", "2", "; c\xFF\r\n[A]\r\n\x81\x20odd\r\nX=2\r\n"},
                    WriteCase{"ChineseNamesInGbk", "", "登录器配置", "名称", "盛世",
                              "[\xB5\xC7\xC2\xBC\xC6\xF7\xC5\xE4\xD6\xC3]\r\n\xC3\xFB\xB3\xC6=\xCA\xA2\xCA\xC0\r\n"},
                    WriteCase{"KeyInSectionWithoutFinalLineBreak", "[A]\r\nX=1", "A", "Y", "2",
                              "[A]\r\nX=1\r\nY=2\r\n"},
                    WriteCase{"NulBytesKept", std::string("[A]\r\nN=\0\0\r\n", 11), "A", "X", "1",
                              std::string("[A]\r\nN=\0\0\r\nX=1\r\n", 16)}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only file, a file in a missing folder and a folder named like a file are each refused,
// and nothing is changed or created.
TEST(WriteItem, RefusesWhatItCannotWriteAndTouchesNothing) {
  test::TempDrive drive;
  drive.Write("ro.ini", "[A]\r\nX=1\r\n");
  fs::permissions(drive / "ro.ini", fs::perms::owner_read);
  EXPECT_FALSE(WriteItem("D:\\ro.ini", "A", "X", "2"));
  EXPECT_EQ(drive.Read("ro.ini"), "[A]\r\nX=1\r\n");
  EXPECT_FALSE(WriteItem("D:\\missing\\a.ini", "A", "X", "2"));
  EXPECT_FALSE(fs::exists(drive / "missing"));
  fs::create_directory(drive / "dir.ini");
  EXPECT_FALSE(WriteItem("D:\\dir.ini", "A", "X", "2"));
  drive.Write("ok.ini", "[A]\r\n");
  // Refused before writing: a value or section holding a line break, a key holding =, an empty
  // section and a blank key.
  for (auto [section, key, value] : {std::tuple{"A", "X", "1\r\n[B]"}, std::tuple{"A\n", "X", "1"},
                                     std::tuple{"A", "X=Y", "1"}, std::tuple{"", "X", "1"}, std::tuple{"A", " ", "1"}})
    EXPECT_FALSE(WriteItem("D:\\ok.ini", section, key, value)) << section << "/" << key;
  EXPECT_EQ(drive.Read("ok.ini"), "[A]\r\n");
}

TEST(ProfileFile, AFileWithAUtf8ByteOrderMarkKeepsUtf8) {
  test::TempDrive drive;
  // The byte order mark makes the file UTF-8, so names match as UTF-8 and PORT still finds port.
  drive.Write("u.ini", "\xEF\xBB\xBF[登录器配置]\r\n名称=盛世\r\nport=1\r\n");
  EXPECT_EQ(ReadItem("D:\\u.ini", "登录器配置", "名称"), "盛世");
  EXPECT_EQ(ReadItem("D:\\u.ini", "登录器配置", "PORT"), "1");
  ASSERT_TRUE(WriteItem("D:\\u.ini", "登录器配置", "名称", "传奇"));
  ASSERT_TRUE(WriteItems("D:\\u.ini", {{"新节", "键", "值"}}));
  // The mark stays first, and the changed value and the new section are written in UTF-8, not GBK.
  EXPECT_EQ(drive.Read("u.ini"), "\xEF\xBB\xBF[登录器配置]\r\n名称=传奇\r\nport=1\r\n[新节]\r\n键=值\r\n");
}

TEST(WriteItem, EmptyValueReadsBackAsEmptyText) {
  test::TempDrive drive;
  ASSERT_TRUE(WriteItem("D:\\e.ini", "A", "X", "1"));
  // Writing empty text keeps the key with nothing after =, so the read returns empty text rather
  // than the default.
  ASSERT_TRUE(WriteItem("D:\\e.ini", "A", "X", ""));
  EXPECT_EQ(ReadItem("D:\\e.ini", "A", "X", "dflt"), "");
}

TEST(DeleteItemAndSection, RemoveOnlyTheirLines) {
  test::TempDrive drive;
  drive.Write("d.ini", "[A]\r\nX=1\r\nY=2\r\n; keep\r\n[B]\r\nZ=3\r\n[C]\r\nW=4\r\n");
  // Section and key match without letter case, and only the X line is removed.
  EXPECT_TRUE(DeleteItem("D:\\d.ini", "a", "x"));
  EXPECT_EQ(drive.Read("d.ini"), "[A]\r\nY=2\r\n; keep\r\n[B]\r\nZ=3\r\n[C]\r\nW=4\r\n");
  EXPECT_TRUE(DeleteSection("D:\\d.ini", "b"));
  // Deleting B removes its header and its lines up to [C]; the comment above [B] stays with [A].
  EXPECT_EQ(drive.Read("d.ini"), "[A]\r\nY=2\r\n; keep\r\n[C]\r\nW=4\r\n");
  // Deleting a section or key that is not there succeeds and leaves the file unchanged.
  EXPECT_TRUE(DeleteItem("D:\\d.ini", "Nope", "X"));
  EXPECT_TRUE(DeleteSection("D:\\d.ini", "Nope"));
  EXPECT_EQ(drive.Read("d.ini"), "[A]\r\nY=2\r\n; keep\r\n[C]\r\nW=4\r\n");
  // Deleting from a missing file succeeds without creating the file.
  EXPECT_TRUE(DeleteSection("D:\\missing.ini", "A"));
  EXPECT_FALSE(fs::exists(drive / "missing.ini"));
}

TEST(WriteItems, GivesTheSameFileAsOneWriteAfterAnother) {
  test::TempDrive drive;
  const std::string start = kSample;
  drive.Write("one.ini", start);
  drive.Write("batch.ini", start);
  std::mt19937 random(7);
  // The lists hold case variants, Chinese names and keys already in kSample, so the batch has to
  // fold and match names the same way single writes do.
  const std::vector<std::string> sections = {"Server", "SERVER", "登录器配置", "New", "new", "Other"};
  const std::vector<std::string> keys = {"GatePort", "gateport", "名称", "Empty", "K1", "k1", "K2"};
  std::vector<ProfileItem> items;
  for (int i = 0; i < 300; ++i) {
    ProfileItem item{sections[random() % sections.size()], keys[random() % keys.size()],
                     random() % 5 == 0 ? "" : std::to_string(random() % 1000)};
    ASSERT_TRUE(WriteItem("D:\\one.ini", item.section, item.key, item.value));
    items.push_back(std::move(item));
  }
  ASSERT_TRUE(WriteItems("D:\\batch.ini", items));
  EXPECT_EQ(drive.Read("batch.ini"), drive.Read("one.ini"));
}

TEST(ProfileFile, HandlesHugeAndHostileFiles) {
  test::TempDrive drive;
  std::string big = "[Head]\r\nA=1\r\n";
  big.reserve(52 << 20);
  // Section names repeat every 997 iterations, giving many duplicate sections in a file of over 50
  // MiB.
  for (int i = 0; big.size() < (50 << 20); ++i)
    big += "[S" + std::to_string(i % 997) + "]\r\nKey" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
  big += "[Tail]\r\nLast=" + std::string(100000, 'x') + "\r\n";
  drive.Write("big.ini", big);
  // Tail comes after the first 50 MiB and is still found with its names given in lowercase.
  EXPECT_EQ(ReadItem("D:\\big.ini", "tail", "last").size(), 10239u);
  ASSERT_TRUE(WriteItem("D:\\big.ini", "Head", "A", "2"));
  const std::string after = drive.Read("big.ini");
  // A=1 becomes A=2, which has the same length, so the file keeps its size.
  EXPECT_EQ(after.size(), big.size());
  EXPECT_EQ(after.substr(0, 13), "[Head]\r\nA=2\r\n");

  std::string garbage;
  std::mt19937 random(3);
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(random());
  drive.Write("garbage.ini", garbage);
  // The result is ignored; the read only has to finish on arbitrary bytes.
  ReadItem("D:\\garbage.ini", "S", "K");
  // On random bytes, the write adds its section after the existing bytes, which stay as the start
  // of the file.
  ASSERT_TRUE(WriteItem("D:\\garbage.ini", "QxSection", "QxKey", "v"));
  EXPECT_EQ(ReadItem("D:\\garbage.ini", "QxSection", "QxKey"), "v");
  const std::string rewritten = drive.Read("garbage.ini");
  EXPECT_EQ(rewritten.substr(0, garbage.size()), garbage) << "existing bytes are kept";
}

}  // namespace
}  // namespace qx
