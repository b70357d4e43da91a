#pragma once
// One running instance per user and name. The claim is atomic (two starts at the same
// instant cannot both win) and ends with the process, however it ends. A start that
// loses the claim can ask the holder to bring its main window forward.
#include <functional>
#include <memory>
#include <string>

namespace qx {

class SingleInstance {
 public:
  virtual ~SingleInstance() = default;

  // Claims name for this process until the object is destroyed; false when another
  // process (or another object) holds it.
  virtual bool Claim(const std::string& name) = 0;

  // From a start that lost the claim: asks the holder of name to show itself. False when
  // the request could not be delivered.
  virtual bool AskHolderToShow(const std::string& name) = 0;

  // The holder's reaction to such requests. It runs on a background thread: bind it to
  // something that hands the work to the user-interface thread.
  virtual void SetShowHandler(std::function<void()> handler) = 0;
};

// The host implementation. runtimeFolder holds the lock and the request channel; empty
// means $XDG_RUNTIME_DIR, else a private folder under /tmp.
std::unique_ptr<SingleInstance> MakeSingleInstance(const std::string& runtimeFolder = {});

}  // namespace qx
