#pragma once
// The long operations of the home page (deleting, unpacking, installing) in two halves:
// the checks and questions run on the user-interface thread and give a task; the task
// does the file work, on a worker in the window, at once on the command line. A task
// touches no page state and asks nothing: it reports progress and ends with an outcome.
#include <functional>
#include <string>

#include "common/platform/stop_token.h"

namespace qx {

class UiPort;

// A line for the user while the work goes on ("已删除 1200 个文件").
using TaskProgress = std::function<void(const std::string& step)>;

struct TaskOutcome {
  std::string notice;   // shown when the task ends; empty: nothing to tell
  bool failed = false;  // something could not be done (the command line exits 1)
};

struct HomeTask {
  std::string title;  // the operation: "删除exedll", "解压引擎", ...
  std::function<TaskOutcome(const TaskProgress& progress, const StopToken& stop)> run;
};

// Runs the task on this thread and shows its notice; stop, when given, can end it early
// (the command line's Ctrl-C and SIGTERM).
TaskOutcome RunTaskNow(const HomeTask& task, UiPort& ui, const TaskProgress& progress = {},
                       const StopToken* stop = nullptr);

}  // namespace qx
