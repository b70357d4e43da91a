#pragma once
// The qx command line: every command group registers its sub-commands here and writes
// only to the streams of its CliContext, so the whole command line runs in-process.
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace qx::cli {

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  std::ostream* rawOut = nullptr;  // bytes that must leave unchanged (a fetched body)
  bool json = false;         // --json: machine output
  bool interactive = false;  // standard input is a terminal
  int exitCode = 0;

  // Reports an error on the error stream and sets a failing exit status.
  void Fail(const std::string& message, int code = 1);
};

// Runs the command line; args excludes the program name.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
           bool interactive = false);

// Command groups (one file each).
void AddIniCommands(CLI::App& app, CliContext& context);
void AddTextCommands(CLI::App& app, CliContext& context);
void AddRegexCommands(CLI::App& app, CliContext& context);
void AddJsonCommands(CLI::App& app, CliContext& context);
void AddPlatformCommands(CLI::App& app, CliContext& context);
void AddPeCommands(CLI::App& app, CliContext& context);
void AddEngineCommands(CLI::App& app, CliContext& context);
void AddDemoCommands(CLI::App& app, CliContext& context);
void AddPresetCommands(CLI::App& app, CliContext& context);
void AddEngineOneClickCommands(CLI::App& app, CliContext& context);  // after AddEngineCommands
void AddHomeCommands(CLI::App& app, CliContext& context);            // after AddEngineCommands
void AddToolCommands(CLI::App& app, CliContext& context);
void AddMicroCommands(CLI::App& app, CliContext& context);
void AddLauncherCommands(CLI::App& app, CliContext& context);
void AddHttpCommands(CLI::App& app, CliContext& context);
void AddListCommands(CLI::App& app, CliContext& context);
void AddAssistantCommands(CLI::App& app, CliContext& context);
void AddRemoteCommands(CLI::App& app, CliContext& context);
void AddSyncCommands(CLI::App& app, CliContext& context);
void AddGuideCommands(CLI::App& app, CliContext& context);

}  // namespace qx::cli
