#pragma once
// Everything an operation shows to or asks of the user. The windows answer with Qt
// dialogs, the command line with the terminal and its flags, tests with a script.
#include <functional>
#include <optional>
#include <string>

namespace qx {

class UiPort {
 public:
  virtual ~UiPort() = default;

  // A short message that closes itself after 2000 ms; does not wait.
  virtual void ShowNotice(const std::string& text) = 0;
  // A message box with one button; waits until it is closed.
  virtual void MessageBox(const std::string& text, const std::string& title) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // The input dialog ("确定" / "取消"); nullopt when cancelled.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& suggestion) = 0;
  // A folder / a file name to save to, in drive form; empty text when cancelled.
  virtual std::string ChooseFolder(const std::string& title) = 0;
  virtual std::string ChooseSaveFile(const std::string& title, const std::string& filter,
                                     const std::string& suggestion) = 0;
  // An existing file to open (any file when filter is empty), in drive form; empty text
  // when cancelled.
  virtual std::string ChooseOpenFile(const std::string& title, const std::string& filter) = 0;
  // Lets the user interface handle pending events during a long operation.
  virtual void ProcessEvents() = 0;
  // Runs closure on the user-interface thread: the only way a worker thread changes what
  // the windows show. Callable from any thread; does not wait. Where there is no event
  // loop (the command line) it runs at once on the calling thread.
  virtual void Post(std::function<void()> closure) { closure(); }
};

}  // namespace qx
