/*
 * Exercises RemoteService over fake and loopback backends: update cycles that offer newer versions
 * once and show the online count, the version item that asks on every click, the background update
 * thread driven by a fake clock, startup reads bounded by a timeout, and self-updates that
 * download into the tool's 更新 folder and check an MD5. ScriptedUi answers the yes/no questions
 * from yesNoAnswers and records questions and messages. Downloads finish on other threads, so the
 * tests poll with WaitFor instead of asserting at once. SelfUpdateTest adds a route server that
 * serves a 500-byte package by ranges under /new/.
 */
#include "remote/remote_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/digest/md5.h"
#include "common/platform/fake/fake_services.h"
#include "notice_text.h"
#include "route_server.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::RecordedRequest;
using test::Response;

// Polls every 5 ms, at most 4000 times (about 20 s), then checks once more, so a condition that
// becomes true during the last sleep still counts.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 4000; ++i) {  // a bound for a broken program, not a speed check
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

class RemoteServiceTest : public ::testing::Test {
 protected:
  // Only the tool folder is set, to this test's temporary folder; every other setting keeps its
  // default.
  RemoteServiceSetup ServiceSetup() {
    RemoteServiceSetup setup;
    setup.toolDir = tool.path();
    return setup;
  }
  // The question of a version's update, naming the folder it goes to.
  std::string Question(const std::string& version) const {
    // Must match the asked text exactly, including the backslashes of the Windows-style folder
    // path.
    return "QX综合工具: 发现新版本 " + version + "，是否下载到 " + tool.path() + "\\更新\\？";
  }

  test::TempDir tool;
  test::ScriptedUi ui;
  // Records the time slept on it, which the update-thread test compares with the update period.
  test::FakeClock clock;
};

TEST_F(RemoteServiceTest, VersionsAboveOursAreOfferedOncePerVersion) {
  // The count each cycle reads again: the same as the one set, whenever the read ends.
  test::RouteServer count([](const RecordedRequest&) { return Response("200 OK", "", R"({"zx":"12"})"); });
  // Builds an update note for a version whose count address points at the count server, so each
  // cycle's count read finds "12".
  const auto note = [&](const std::string& version) {
    std::string text = test::UpdateSection(version);
    const std::string announced = test::kAnnouncedCountAddress;
    return text.replace(text.find(announced), announced.size(), count.Url("/zx"));
  };
  RemoteService service(ServiceSetup(), ui, clock);
  std::vector<std::string> shown;
  const auto show = [&](const std::string& text) { shown.push_back(text); };
  service.Notice().ReadNote(note("38"));
  service.Notice().SetOnlineCount("12");
  // Version 38 asks nothing, so it is not above the running version, and the cycle only shows the
  // count.
  service.RunCycle(show);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(shown, std::vector<std::string>{"在线人数：12"});

  // Two cycles on version 39 ask only once, because a version already offered is not offered
  // again.
  service.Notice().ReadNote(note("39"));
  service.RunCycle(show);
  service.RunCycle(show);
  EXPECT_EQ(ui.questions, std::vector<std::string>{Question("39")});
  // A higher version counts as new, so it is asked about even though 39 was.
  service.Notice().ReadNote(note("40"));
  service.RunCycle(show);
  ASSERT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.questions[1], Question("40"));
  service.Notice().ReadNote(note("四十一"));
  service.RunCycle(show);
  EXPECT_EQ(ui.questions.size(), 2u);  // not a number: 0
  // Every one of the five cycles showed the count, whether it asked or not.
  EXPECT_EQ(shown.size(), 5u);
}

TEST_F(RemoteServiceTest, TheVersionItemAsksOnEveryClick) {
  RemoteService service(ServiceSetup(), ui, clock);
  // No note has been read yet, so this click asks nothing; the two questions counted below come
  // from the next two clicks.
  service.CheckForUpdate();
  service.Notice().ReadNote(test::UpdateSection("39"));
  service.CheckForUpdate();
  service.CheckForUpdate();
  EXPECT_EQ(ui.questions.size(), 2u);
  service.RunCycle({});
  EXPECT_EQ(ui.questions.size(), 2u);  // asked already: the update thread does not ask again
}

TEST_F(RemoteServiceTest, TheUpdateThreadRunsCyclesOnTheClock) {
  RemoteService service(ServiceSetup(), ui, clock);
  service.Notice().SetOnlineCount("3");
  std::atomic<int> cycles{0};
  // The callback runs on the update thread, so the counter is atomic.
  service.StartUpdates([&](const std::string& text) {
    if (text == "在线人数：3") ++cycles;
  });
  EXPECT_TRUE(WaitFor([&] { return cycles >= 3; }));
  service.StopUpdates();
  const int stopped = cycles;
  // With the fake clock each cycle records at least one update period as slept, so three counted
  // cycles mean at least three periods.
  EXPECT_GE(clock.slept, 3 * kNoticeUpdatePeriodMs);
  // Waiting 20 ms of real time after StopUpdates shows that no cycle ran after it returned.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(cycles, stopped);
}

TEST_F(RemoteServiceTest, StartUpWaitsForANoticeThatNeverComesOnlyUpToTheBound) {
  // Holds every connection open until the client closes it and never answers, so the read can only
  // end by its time bound.
  test::LoopbackServer silent([](const RecordedRequest&, test::LoopbackConnection& connection) {
    connection.WaitUntilClosed();
    return false;
  });
  RemoteServiceSetup setup = ServiceSetup();
  setup.settings.shareLink = "https://share.example/s/k";
  setup.settings.shareEndpoint = silent.Url("");
  // A real clock, so the bound of 100 passed below is real time.
  RemoteService service(std::move(setup), ui, SteadyClock());
  EXPECT_FALSE(service.ReadAtStartup(100));
  // A failed startup read leaves the notice without a version.
  EXPECT_TRUE(service.Notice().Snapshot()->version.empty());
}

TEST_F(RemoteServiceTest, StartUpReadsTheNotice) {
  test::RouteServer share([](const RecordedRequest&) {
    return Response(
        "200 OK", "",
        R"({"data":{"rsp_body":{"RspMsg_body":{"note_list":[{"html_content":"<p>-更新开始-</p><p>-版本号-【38】-版本号-</p><p>-更新结束-</p>"}]}}}})");
  });
  RemoteServiceSetup setup = ServiceSetup();
  setup.settings.shareLink = "https://share.example/s/k";
  setup.settings.shareEndpoint = share.Url("");
  RemoteService service(std::move(setup), ui, SteadyClock());
  // The bound is generous because the local server answers at once; the version 38 comes out of
  // the p-wrapped html_content.
  EXPECT_TRUE(service.ReadAtStartup(20000));
  EXPECT_EQ(service.Notice().Snapshot()->version, "38");
}

class SelfUpdateTest : public RemoteServiceTest {
 protected:
  SelfUpdateTest()
      : server([this](const RecordedRequest& request) {
          return request.target.starts_with("/new/") ? test::ServeRanges(request, package)
                                                     : Response("404 Not Found", "", "");
        }) {}

  std::string Note(const std::string& link, const std::string& digest) {
    std::string note = test::UpdateSection("39");
    // The package link that UpdateSection's note announces is swapped for the given link.
    const std::string announced = "https://update.example/QX39.zip";
    note.replace(note.find(announced), announced.size(), link);
    // The digest section goes just before the end marker, and only when a digest is given.
    if (!digest.empty()) note.insert(note.find("-更新结束-"), "-自动MD5-【" + digest + "】-自动MD5-");
    return note;
  }

  std::string package = std::string(500, 'p');
  test::RouteServer server;
};

TEST_F(SelfUpdateTest, YesDownloadsIntoTheUpdateFolderAndNamesTheFile) {
  // An older file of the same name already sits in the update folder, and the download must
  // replace it.
  tool.Write("更新/QX39.zip", "old");
  RemoteService service(ServiceSetup(), ui, clock);
  service.Notice().ReadNote(Note(server.Url("/new/QX39.zip"), Md5OfBytes(package)));
  ui.yesNoAnswers = {true};
  service.CheckForUpdate();
  // Identifies the download slot by file name and target path, so the test can wait until that
  // download is no longer running.
  const DownloadOrder update{"QX39.zip", {}, {}, tool.path() + "\\更新\\QX39.zip", {}};
  ASSERT_TRUE(WaitFor([&] { return !service.Downloads().Running(DownloadSlot(update)); }));
  // The message can arrive after the slot stops running, so it is awaited separately.
  ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
  EXPECT_EQ(ui.messages[0], "下载更新: 新版本已下载：" + tool.path() + "\\更新\\QX39.zip\n下载完成");
  EXPECT_EQ(tool.Read("更新/QX39.zip"), package);
}

TEST_F(SelfUpdateTest, AWrongDigestKeepsTheOldFileAndTheRunningProgramIsNeverTaken) {
  tool.Write("更新/QX39.zip", "old");
  tool.Write("qx-gui.exe", "running");
  RemoteService service(ServiceSetup(), ui, clock);
  // A digest that is not the package's makes the check fail, and the old file in the update folder
  // stays.
  service.Notice().ReadNote(Note(server.Url("/new/QX39.zip"), std::string(32, '0')));
  // Answers in order: yes to this update, yes to the next, no to the third click.
  ui.yesNoAnswers = {true, true, false};
  service.CheckForUpdate();
  ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == 1; }));
  EXPECT_EQ(ui.messages[0], "下载更新: 新版本下载失败：MD5校验失败");
  EXPECT_EQ(tool.Read("更新/QX39.zip"), "old");

  // The package carries the running program's name, yet lands in 更新 and leaves qx-gui.exe
  // untouched.
  service.Notice().ReadNote(Note(server.Url("/new/QX-GUI.EXE"), Md5OfBytes(package)));
  service.CheckForUpdate();
  ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == 2; }));
  EXPECT_EQ(tool.Read("qx-gui.exe"), "running");
  EXPECT_EQ(tool.Read("更新/QX-GUI.EXE"), package);

  service.CheckForUpdate();  // No: nothing is fetched
  // The third click still asked; only the download was skipped.
  EXPECT_EQ(ui.questions.size(), 3u);
  EXPECT_EQ(server.Requests().size(), 4u);  // probe and one block for each of the two downloads
}

TEST_F(SelfUpdateTest, TheUpdateGoesIntoItsOwnFolderNeverOverAFileOfTheTool) {
  // The names of files in the tool's own folder; a package with any of these names must land in 更新
  // instead.
  const std::vector<std::string> names = {"qx", "QX.INI", "QX微端列表.txt", "QX引导列表.TXT"};
  for (const std::string& name : names) tool.Write(name, "mine");
  RemoteService service(ServiceSetup(), ui, clock);
  const std::string folder = tool.path() + "\\更新\\";
  for (std::size_t i = 0; i < names.size(); ++i) {
    service.Notice().ReadNote(Note(server.Url("/new/" + names[i]), Md5OfBytes(package)));
    ui.yesNoAnswers = {true};
    service.CheckForUpdate();
    // Each round adds exactly one message, so round i waits for i + 1 messages.
    ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == i + 1; })) << names[i];
    EXPECT_EQ(ui.questions.back(), Question("39"));
    EXPECT_EQ(ui.messages.back(), "下载更新: 新版本已下载：" + folder + names[i] + "\n下载完成");
    EXPECT_EQ(tool.Read(names[i]), "mine");
    EXPECT_EQ(tool.Read("更新/" + names[i]), package);
  }
}

}  // namespace
}  // namespace qx
