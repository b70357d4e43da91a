#pragma once
// The running program itself: where its file is, and starting it afresh.
#include <string>
#include <vector>

namespace qx {

// The host path of the running program's file; empty when the system does not tell it.
std::string OwnProgramPath();

// Replaces this process with the program at the host path, started without arguments.
// Returns only when that failed (false).
bool ReplaceProcessWith(const std::string& hostPath);

// The program's arguments after its name, as UTF-8: argv itself where the system passes
// UTF-8, else read again from the system's UTF-16 command line (Windows).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// An environment variable as UTF-8 (read from the system's UTF-16 environment on
// Windows); empty when it is not set.
std::string EnvironmentText(const char* name);

// Makes the console show UTF-8 output as text (Windows consoles use a code page of their
// own otherwise); nothing where terminals take UTF-8 already.
void PrepareConsoleForUtf8();

// The standard streams are terminals (a user types and reads), not files or pipes.
bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

}  // namespace qx
