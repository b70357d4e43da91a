/*
 * Pins the grammar that ParseNotice applies to a note: an update section with seven marked fields,
 * plus file and advertisement sections whose lines become NoticeFile and NoticeAd entries. The
 * notice_text.h builders assemble the notes. The parameterised cases show that entries are listed
 * only when every update field is found. They also show that sections may come in any order, and
 * that an entry must sit on one line with no blanks in its fields. Later tests cover what a failed
 * parse leaves in a reused record, very large and malformed inputs, and RemoteNotice, whose
 * snapshots must never mix two parses.
 */
#include "remote/notice_grammar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "notice_text.h"
#include "remote/remote_notice.h"

namespace qx {
namespace {

using test::AdSection;
using test::FileLine;
using test::FileSection;
using test::UpdateSection;

const std::string kMd5 = "0123456789abcdef0123456789abcdef";

TEST(NoticeGrammar, ReadsEveryFieldFileAndAdvertisement) {
  NoticeRecord record;
  const std::string note = "公告\r\n" + AdSection("-标题-引擎下载-https://a.example/x_y-链接-\r\n") +
                           FileSection(FileLine("微端.zip", "http://f.example/1.zip", kMd5, "微端") +
                                       FileLine("工具.EXE", "http://f.example/2.exe", kMd5, "工具")) +
                           UpdateSection("39");
  ASSERT_TRUE(ParseNotice(note, record));
  // The record keeps the whole note verbatim next to the parsed fields.
  EXPECT_EQ(record.noteText, note);
  EXPECT_EQ(record.version, "39");
  EXPECT_EQ(record.onlineAddress, test::kAnnouncedCountAddress);
  EXPECT_EQ(record.feedbackAddress, "https://feedback.example/q?a=1");
  EXPECT_EQ(record.cloudLink, "https://drive.example/s/k");
  EXPECT_EQ(record.updateLink, "https://update.example/QX39.zip");
  EXPECT_EQ(record.forcedVersion, "30");
  EXPECT_EQ(record.updateLog, "【V38】\r\n新增：\r\n下载更新\r\n");  // untrimmed
  ASSERT_EQ(record.files.size(), 2u);
  EXPECT_EQ(record.files[1].name, "工具.EXE");
  EXPECT_EQ(record.files[1].url, "http://f.example/2.exe");
  EXPECT_EQ(record.files[1].md5, kMd5);
  EXPECT_EQ(record.files[1].category, "工具");
  ASSERT_EQ(record.ads.size(), 1u);
  EXPECT_EQ(record.ads[0].title, "引擎下载");
  EXPECT_EQ(record.ads[0].link, "https://a.example/x_y");
}

// Both groups are greedy runs of non-blanks: the last "-" before "链接-" starts the link, so
// a link holding "-" gives its front to the title.
TEST(NoticeGrammar, ALinkWithADashKeepsOnlyItsLastPart) {
  NoticeRecord record;
  ASSERT_TRUE(ParseNotice(UpdateSection() + AdSection("-标题-站-https://a-b.example/-链接-\r\n"), record));
  ASSERT_EQ(record.ads.size(), 1u);
  // The title takes everything from after the title marker up to that last dash.
  EXPECT_EQ(record.ads[0].title, "站-https://a");
  EXPECT_EQ(record.ads[0].link, "b.example/");
}

// One case: its test name, the note, what ParseNotice should return, and how many files and ads it
// should list.
struct GrammarCase {
  const char* name;
  std::string note;
  bool read;
  std::size_t files, ads;
};

class NoticeGrammarCases : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(NoticeGrammarCases, ListsOnlyWhenAllSevenFieldsAreSet) {
  NoticeRecord record;
  EXPECT_EQ(ParseNotice(GetParam().note, record), GetParam().read);
  EXPECT_EQ(record.files.size(), GetParam().files);
  EXPECT_EQ(record.ads.size(), GetParam().ads);
}

// Erases the forced-version field up to, but not including, its CRLF, which leaves an empty line
// in its place.
std::string WithoutForcedVersion() {
  std::string update = UpdateSection();
  const auto at = update.find("-强制更新版本-【");
  update.erase(at, update.find("\r\n", at) - at);
  return update;
}

const std::string kOneFile = FileSection(FileLine("a.zip", "http://f/a.zip", "d", "引擎"));
const std::string kOneAd = AdSection("-标题-站-http://s/-链接-");

// A note with every field but no entry lines still reads as true. A field split over two lines, or
// one holding a blank, is dropped without failing the parse. Nested start markers still find the
// file line. A log marker that appears only once makes the update section unreadable.
INSTANTIATE_TEST_SUITE_P(
    Edges, NoticeGrammarCases,
    ::testing::Values(
        GrammarCase{"AdsWithoutUpdateSection", kOneAd, false, 0, 0},
        GrammarCase{"UpdateWithoutForcedVersion", WithoutForcedVersion() + kOneFile + kOneAd, false, 0, 0},
        GrammarCase{"LogMarkerOnce", "-更新开始--日志-只有一个\r\n-版本号-【1】-版本号--更新结束-" + kOneFile, false, 0,
                    0},
        GrammarCase{"BlankInsideAField", UpdateSection() + FileSection(FileLine("a b.zip", "http://f/a", "d", "引擎")),
                    true, 0, 0},
        GrammarCase{"CompleteWithoutMatches", UpdateSection(), true, 0, 0},
        GrammarCase{"SectionsInAnyOrder", kOneAd + kOneFile + UpdateSection(), true, 1, 1},
        GrammarCase{"EntryBrokenOverLines",
                    UpdateSection() + FileSection("-文件-【a.zip】-【http://f/a】\r\n-更新-【d】-【引擎】-"), true, 0,
                    0},
        GrammarCase{"NestedMarkers", UpdateSection() + "-文件开始-" + kOneFile + "-文件结束-", true, 1, 0},
        GrammarCase{"NoMarkers", "只有一行公告", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoticeGrammar, LogIsWhatLiesBetweenItsFirstTwoMarkers) {
  NoticeRecord record;
  // The log here holds a third marker, and only the text before it, blanks included, is kept.
  ASSERT_TRUE(ParseNotice(UpdateSection("38", " a -日志- b "), record));
  EXPECT_EQ(record.updateLog, " a ");
}

TEST(NoticeGrammar, AReadWithoutSectionsKeepsTheFieldsAndEmptiesTheLists) {
  NoticeRecord record;
  ASSERT_TRUE(ParseNotice(UpdateSection("41") + kOneFile + kOneAd, record));
  // A note without markers fails, yet the earlier fields stay while noteText takes the new text
  // and both lists are emptied.
  EXPECT_FALSE(ParseNotice("nothing", record));
  EXPECT_EQ(record.version, "41");
  EXPECT_EQ(record.noteText, "nothing");
  EXPECT_TRUE(record.files.empty());
  EXPECT_TRUE(record.ads.empty());
  // A section without the update part replaces the fields with empty ones.
  EXPECT_FALSE(ParseNotice(kOneAd, record));
  EXPECT_EQ(record.version, "");
}

TEST(NoticeGrammar, UpdateDigestIsOptional) {
  NoticeRecord record;
  std::string update = UpdateSection();
  ASSERT_TRUE(ParseNotice(update, record));
  EXPECT_EQ(record.updateDigest, "");
  // The digest field goes just before the end marker, and adding it leaves the other fields as
  // they were.
  update.insert(update.find("-更新结束-"), "-自动MD5-【" + kMd5 + "】-自动MD5-\r\n");
  ASSERT_TRUE(ParseNotice(update, record));
  EXPECT_EQ(record.updateDigest, kMd5);
  EXPECT_EQ(record.updateLink, "https://update.example/QX39.zip");
}

TEST(NoticeGrammar, HostileNamesAreListedAsWritten) {
  NoticeRecord record;
  // The grammar lists names as written. Refusing names like these happens in DownloadLocalPath, as
  // its own test shows.
  ASSERT_TRUE(ParseNotice(UpdateSection() + FileSection(FileLine("..\\evil.exe", "http://f/e", kMd5, "工具") +
                                                        FileLine("a/b.zip", "http://f/b", kMd5, "引擎")),
                          record));
  ASSERT_EQ(record.files.size(), 2u);
  EXPECT_EQ(record.files[0].name, "..\\evil.exe");
  EXPECT_EQ(record.files[1].name, "a/b.zip");
}

TEST(NoticeGrammar, ATenMegabyteNoteIsRead) {
  std::string lines;
  // Lines are added until the text passes 10 MiB. The parse must finish and keep the last line's
  // fields.
  for (int i = 0; lines.size() < 10u * 1024 * 1024; ++i)
    lines += FileLine("f" + std::to_string(i) + ".zip", "http://f/" + std::to_string(i), kMd5, "工具");
  NoticeRecord record;
  ASSERT_TRUE(ParseNotice(UpdateSection() + FileSection(lines), record));
  EXPECT_GT(record.files.size(), 50000u);
  EXPECT_EQ(record.files.back().category, "工具");
}

// Lines that would make a backtracking search give up cost no other line its entry.
TEST(NoticeGrammar, AMalformedLineCostsNoOtherEntry) {
  // Each bad line repeats a piece 3000 times. The file line keeps opening fields without ending
  // the entry, and the ad line is only dashes. The good lines around them must still be found.
  std::string badFile = "-文件-【", badAd = "-标题-";
  for (int i = 0; i < 3000; ++i) badFile += "】-【";
  for (int i = 0; i < 3000; ++i) badAd += "-";
  const std::string files =
      FileLine("a.zip", "http://f/a", kMd5, "引擎") + badFile + "\r\n" + FileLine("b.zip", "http://f/b", kMd5, "工具");
  const std::string ads = "-标题-甲-http://a/-链接-\r\n" + badAd + "\r\n-标题-乙-http://b/-链接-\r\n";
  NoticeRecord record;
  ASSERT_TRUE(ParseNotice(UpdateSection() + FileSection(files) + AdSection(ads), record));
  ASSERT_EQ(record.files.size(), 2u);
  EXPECT_EQ(record.files[0].name, "a.zip");
  EXPECT_EQ(record.files[1].name, "b.zip");
  EXPECT_EQ(record.files[1].category, "工具");
  ASSERT_EQ(record.ads.size(), 2u);
  EXPECT_EQ(record.ads[1].title, "乙");
}

TEST(RemoteNotice, ReadersRacingAWriterNeverSeeHalfAList) {
  RemoteNotice notice;
  const std::string small = UpdateSection() + kOneFile + kOneAd;
  std::string large = UpdateSection();
  std::string files, ads;
  for (int i = 0; i < 200; ++i) {
    files += FileLine("f" + std::to_string(i) + ".zip", "http://f/", "d", "引擎");
    ads += "-标题-t" + std::to_string(i) + "-http://a/-链接-\r\n";
  }
  large += FileSection(files) + AdSection(ads);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    // The writer alternates a large note (200 files, 200 ads) with a small one (one of each) 300
    // times. Each snapshot must come from a single parse, so its file and ad counts must agree.
    for (int i = 0; i < 300; ++i) notice.ReadNote(i % 2 ? small : large);
    done = true;
  });
  int unequal = 0, seen = 0;
  while (!done) {
    const auto record = notice.Snapshot();
    if (record->files.size() != record->ads.size()) ++unequal;
    ++seen;
  }
  writer.join();
  EXPECT_EQ(unequal, 0);
  EXPECT_GT(seen, 0);
}

TEST(RemoteNotice, ANoteReadKeepsTheOnlineCount) {
  RemoteNotice notice;
  notice.SetOnlineCount("12");
  // ReadNote replaces the parsed fields but keeps the separately set online count. The default
  // section gives version 38.
  notice.ReadNote(UpdateSection());
  EXPECT_EQ(notice.Snapshot()->onlineCount, "12");
  EXPECT_EQ(notice.Snapshot()->version, "38");
}

}  // namespace
}  // namespace qx
