#pragma once
// What the windows of the application shell share: the tool's values, the UiPort, and the
// services bound at start-up. A service left empty is one this build does not offer yet;
// the windows then leave its control inactive.
#include <functional>
#include <string>
#include <vector>

#include "common/platform/program_starter.h"
#include "common/platform/stop_token.h"
#include "common/ui/ui_port.h"
#include "tool/notice_ad.h"
#include "tool/tool_values.h"

namespace qx {

class RemoteService;

struct AppContext {
  ToolValues& values;
  UiPort& ui;
  // Opens a file, folder or web address with the desktop's program for it (the feedback
  // link); false when it could not.
  std::function<bool(const std::string& path)> openWithShell;
  // Starts programs (the extension programs).
  ProgramStarter* programStarter = nullptr;
  // Ends the tool normally, as the main window's close button does: what
  // TerminateProcessById asks for when the process to end is the tool itself.
  std::function<void()> endTool;
  // One public address service (0 to 7); empty text when it gave nothing. Runs on a worker
  // thread; a stop ends the request early.
  std::function<std::string(int service, const StopToken& stop)> lookUpPublicAddress;
  // The version item of the status strip: compares with the remote notice and updates.
  std::function<void()> checkForUpdate;
  // The feedback link announced by the remote notice; empty when none is known.
  std::function<std::string()> feedbackLink;
  // The remote notice, its downloads and the update thread; null when this build reads no
  // notice (the advertisement lists stay empty, the download window shows nothing).
  RemoteService* remote = nullptr;
  // The advertisements of the remote notice as it stands now (the 广告列表 of every
  // window); empty when this build reads no notice.
  std::function<std::vector<NoticeAd>()> currentAds;
};

}  // namespace qx
