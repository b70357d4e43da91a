#pragma once
// The micro-client window's state without a window: a drive D: for the micro-clients, a
// tool folder for the registry, the fake platform and a scripted UiPort.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/fake/fake_platform.h"
#include "common/process/running_processes.h"
#include "microclient/micro_context.h"
#include "microclient/micro_page.h"
#include "support/micro_clients.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx::test {

class MicroList : public testing::Test {
 protected:
  MicroList() {
    context.toolDir = tool.path();
    context.runningProcesses = [] { return RunningProcesses(); };
    context.platform = &fake.platform;
  }
  // The registry file's bytes: each line as GBK, joined as given.
  void WriteRegistry(const std::string& utf8Text) { WriteGbk(tool, "QX微端列表.txt", utf8Text); }
  std::string Registry() const { return ReadGbk(tool, "QX微端列表.txt"); }
  std::string Folder(int row) const { return page.微端列表.at(row).cells[kFolderColumn]; }

  TempDrive drive;
  TempDir tool;
  FakePlatform fake;
  MicroContext context;
  MicroPage page;
  ScriptedUi ui;
};

}  // namespace qx::test
