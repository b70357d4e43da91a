/*
 * Runs a home task on the calling thread, substituting a no-op progress and a never-stopping
 * token, then shows any non-empty notice.
 */
#include "engine/home_task.h"

#include "common/ui/ui_port.h"

namespace qx {

TaskOutcome RunTaskNow(const HomeTask& task, UiPort& ui, const TaskProgress& progress, const StopToken* stop) {
  const StopToken never;
  const TaskOutcome outcome = task.run(
      progress ? progress : [](const std::string&) {}, stop ? *stop : never);
  if (!outcome.notice.empty()) ui.ShowNotice(outcome.notice);
  return outcome;
}

}  // namespace qx
