#pragma once
// The engine configuration window over the sample GEE installation on D:\Mir\ with the
// tool folder D:\工具\: the fixture of the tests of the window's pages. A test's own
// constructor prepares what its pages need, then opens the window.
#include <filesystem>
#include <memory>

#include "engine/engine_family.h"
#include "engine/sample_installation.h"
#include "engine_window/ui/engine_window.h"
#include "gui_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tool/app_context.h"

namespace qx::test {

class SampleEngineWindow : public ::testing::Test {
 protected:
  SampleEngineWindow() {
    std::filesystem::create_directory(drive / "Mir");
    BuildSampleInstallation("D:\\Mir\\", kGee);
    engine.toolDir = "D:\\工具";
  }

  void OpenWindow() {
    window = std::make_unique<EngineWindow>(context, engine);
    window->show();
  }

  TempDrive drive;
  ToolValues values;
  ScriptedUi ui;
  AppContext context{values, ui};
  EngineContext engine;
  std::unique_ptr<EngineWindow> window;
};

}  // namespace qx::test
