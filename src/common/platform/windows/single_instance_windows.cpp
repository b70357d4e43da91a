// The instance claim is a named mutex in the user's session (released by the system when
// the process ends in any way). A later start asks the holder to show itself through a
// named event the holder waits on.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "common/platform/single_instance.h"
#include "common/platform/windows/wide_text.h"

namespace qx {
namespace {

// Both names are built from the caller's name, so a second start finds the mutex and the event of
// the first.
std::wstring MutexName(const std::string& name) { return L"Local\\qx-instance-" + windows::Wide(name); }
std::wstring EventName(const std::string& name) { return L"Local\\qx-show-" + windows::Wide(name); }

class WindowsSingleInstance : public SingleInstance {
 public:
  // stopping_ is set before the event is signalled, so the woken listener leaves its loop instead
  // of calling the handler; the handles are closed only after the join, because the listener waits
  // on event_.
  ~WindowsSingleInstance() override {
    stopping_ = true;
    if (event_) ::SetEvent(event_);
    if (listener_.joinable()) listener_.join();
    if (event_) ::CloseHandle(event_);
    if (mutex_) ::CloseHandle(mutex_);
  }

  bool Claim(const std::string& name) override {
    // A second Claim on the same object fails and leaves the mutex it already holds alone.
    if (mutex_) return false;
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, MutexName(name).c_str());
    if (!mutex) return false;
    // CreateMutexW also succeeds when the mutex already exists and returns a handle to it; only
    // ERROR_ALREADY_EXISTS shows that someone else holds the claim.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
      ::CloseHandle(mutex);
      return false;
    }
    mutex_ = mutex;
    // Auto-reset event: each SetEvent wakes the listener once. If the event cannot be made, the
    // claim still holds, but no request to show is heard.
    event_ = ::CreateEventW(nullptr, FALSE, FALSE, EventName(name).c_str());
    if (event_) listener_ = std::thread([this] { Listen(); });
    return true;
  }

  bool AskHolderToShow(const std::string& name) override {
    const HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(name).c_str());
    if (!event) return false;
    const bool ok = ::SetEvent(event);
    ::CloseHandle(event);
    return ok;
  }

  void SetShowHandler(std::function<void()> handler) override {
    const std::lock_guard lock(mutex_handler_);
    handler_ = std::move(handler);
  }

 private:
  // The handler is copied under the lock and called outside it, so a handler that calls
  // SetShowHandler does not deadlock on the non-recursive mutex.
  void Listen() {
    while (::WaitForSingleObject(event_, INFINITE) == WAIT_OBJECT_0 && !stopping_) {
      std::function<void()> handler;
      {
        const std::lock_guard lock(mutex_handler_);
        handler = handler_;
      }
      if (handler) handler();
    }
  }

  HANDLE mutex_ = nullptr, event_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::mutex mutex_handler_;
  std::function<void()> handler_;
};

}  // namespace

std::unique_ptr<SingleInstance> MakeSingleInstance(const std::string&) {
  return std::make_unique<WindowsSingleInstance>();
}

}  // namespace qx
