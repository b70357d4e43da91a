#pragma once
// Runs a program to its end with CreateProcessW, hidden, its output and error output
// read through pipes; a stop request ends it (TerminateProcess).
#include <string>

namespace qx {
class StopToken;
}

namespace qx::windows {

struct ChildRun {
  bool started = false;
  bool stopped = false;
  unsigned long exitCode = 0;
  std::string output;  // standard output and, with mergeErrors, the error output too
  std::string errors;  // the error output when it is kept apart
};

// application: the program file (empty: taken from the command line's first word). With
// passOutput the standard output goes on to the tool's own as it arrives (a progress the
// user watches) instead of into output.
ChildRun RunChild(const std::wstring& application, const std::wstring& commandLine, bool mergeErrors,
                  const StopToken* stop, bool passOutput = false);

// The program the system finds for a bare name (SearchPathW: the program's folder, the
// system folders, PATH); empty when none.
std::wstring SearchedProgramPath(const wchar_t* name);

}  // namespace qx::windows
