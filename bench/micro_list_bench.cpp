// The micro-client window with 1,000 registered micro-clients of mixed kinds (GOM, GEE,
// BLUE and folders of no kind):
// - 刷新 in 微端管理 (LoadRegistry with the list shown row by row and events processed),
//   against LoadRegistry of the core on the same folders without widgets;
// - one selection change in the window (the row read again, the panel filled).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/paths/drive_map.h"
#include "common/platform/platform.h"
#include "common/text/gbk.h"
#include "common/ui/qt_ui_port.h"
#include "microclient/micro_registry.h"
#include "microclient/system_micro_context.h"
#include "microclient/ui/micro_client_window.h"
#include "silent_ui.h"
#include "bench_folder.h"

namespace {

constexpr int kMicroClients = 1000;

void WriteGbk(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << qx::Utf8ToGbk(text);
}

// One micro-client of the kind chosen by its number, as its engine lays it out.
void MakeMicroClient(const std::filesystem::path& folder, int number) {
  switch (number % 4) {
    case 0:
      WriteGbk(folder / "UpdateServer/Config.ini",
               "[Setup]\r\nMirFilePath=D:\\16周年\r\nPassword=RoadToSky\r\nServerHost=1.2.3.4\r\nServerPort=" +
                   std::to_string(9000 + number) + "\r\nGatePort=8100\r\nResources=补丁\r\nGateAddr=0.0.0.0\r\n");
      WriteGbk(folder / "UpdateGate/UpdateGate.ini", "[Setup]\r\nGatePort=8000\r\nServerPort=8100\r\n");
      WriteGbk(folder / "UpdateGate/!serverinfo.txt", "127.0.0.1:8888 默认\r\n1.2.3.4:9100 默认\r\n");
      break;
    case 1:
      WriteGbk(folder / "微端程序/UpdateServer.ini",
               "[Setup]\r\nMirClientPath=D:\\16周年\r\nPassword=KupT7\r\nUpdateServerPort=9100\r\n"
               "UpdateGatePort=8100\r\nResourcesDir=补丁\r\n[UpdateGateList]\r\n1=0.0.0.0\r\n");
      WriteGbk(folder / "微端网关/Config.ini", "[Setup]\r\nGatePort=" + std::to_string(8000 + number) + "\r\n");
      WriteGbk(folder / "微端网关/!serverinfo.txt", "1.2.3.4:8100 默认\r\n");
      break;
    case 2:
      WriteGbk(folder / "config.json", "{\"data_dir\": \"D:/16周年/补丁/DATA/\", \"port\": \"8000\"}");
      WriteGbk(folder / "MirPatchSvr.exe", "MZ");
      break;
    default:
      WriteGbk(folder / "readme.txt", "no engine here");
  }
}

// The micro-clients on drive D: and their registry, made once and removed at the end.
class Registry {
 public:
  Registry() {
    std::filesystem::create_directories(root_ + "/tool");
    std::string lines;
    for (int i = 0; i < kMicroClients; ++i) {
      MakeMicroClient(root_ + "/d/微端" + std::to_string(i), i);
      lines += (i ? "\r\n" : "") + std::string("D:\\微端") + std::to_string(i);
    }
    WriteGbk(root_ + "/tool/QX微端列表.txt", lines);
    qx::DriveMap drives;
    drives.Set('D', root_ + "/d");
    qx::InstallDriveMap(drives);
  }
  std::string toolDir() const { return root_ + "/tool"; }

 private:
  qx::bench::BenchFolder folder_;
  const std::string& root_ = folder_.path;
};

const Registry& Folders() {
  static const Registry registry;
  return registry;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "micro_list_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never destroyed: the windows' resources may outlive the benchmarks' own statics.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

using qx::bench::SilentUi;

qx::MicroContext Context() { return qx::SystemMicroContext(qx::SystemPlatform(), Folders().toolDir()); }

void BM_CoreLoadRegistry(benchmark::State& state) {
  const qx::MicroContext context = Context();
  SilentUi ui;
  for (auto _ : state) {
    qx::MicroPage page;
    qx::LoadRegistry(page, context, ui);
    if (page.微端列表.size() != kMicroClients) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_CoreLoadRegistry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowRefresh(benchmark::State& state) {
  App();
  qx::QtUiPort ui;
  qx::MicroClientWindow window(Context(), ui);
  window.show();
  for (auto _ : state) {
    window.ToolBarAction("刷新")->trigger();
    if (window.page().微端列表.size() != kMicroClients) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowSelectionChange(benchmark::State& state) {
  App();
  qx::QtUiPort ui;
  qx::MicroClientWindow window(Context(), ui);
  window.show();
  auto* list = window.findChild<QTreeWidget*>(QStringLiteral("超列_微端列表"));
  int row = 0;
  for (auto _ : state) {
    row = row == 0 ? 1 : 0;  // a GOM and a GEE micro-client in turn
    list->setCurrentItem(list->topLevelItem(row));
    if (window.page().CurrentMicroClient.empty()) state.SkipWithError("nothing shown");
  }
}
BENCHMARK(BM_WindowSelectionChange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
