#pragma once
// Windows passes a program one command line, which the program's C runtime splits into
// arguments. These build that line from an argument vector so each argument arrives
// unchanged (blanks, quotes, trailing backslashes), and split it back as the runtime and
// CommandLineToArgvW do. UTF-8 text; a backslash or quote is never a second byte.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One argument as the runtime reads it back: bare when it holds no blank, tab, line
// break or quote and is not empty; else quoted, with the backslashes before a quote and
// before the closing quote doubled and each quote escaped.
std::string QuoteWindowsArgument(std::string_view argument);

// The program in quotes (a program path holds no quote), then each argument quoted.
std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& arguments);

// The arguments of a command line, the program first (read up to the next quote when it
// starts with one, else up to the first blank, backslashes as they are).
std::vector<std::string> SplitWindowsCommandLine(std::string_view commandLine);

// Empty when the argument reaches a batch file as written, else why it cannot: the
// command interpreter expands % everywhere, and a quote or a line break ends its
// quoting. & | < > ^ and blanks are safe once quoted, and BatchCommandLine quotes them.
std::string BatchArgumentProblem(std::string_view argument);

// The line for cmd.exe that runs the batch file with the arguments: /d (no AutoRun),
// /s /c and the whole command in one more pair of quotes, which the interpreter strips.
// Arguments holding a blank or one of & | < > ^ ( ) , ; = are quoted. The batch path
// must hold no % and the arguments pass BatchArgumentProblem.
std::string BatchCommandLine(std::string_view batchFile, const std::vector<std::string>& arguments);

}  // namespace qx
