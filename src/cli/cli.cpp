#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "cli/command_groups.h"
#include "cli/shown_text_buffer.h"
#include "common/paths/drive_map.h"
#include "common/platform/native_paths.h"

namespace qx::cli {

void CliContext::Fail(const std::string& message, int code) {
  err << "qx: " << message << "\n";
  exitCode = code;
}

int RunCli(const std::vector<std::string>& args, std::ostream& rawOut, std::ostream& rawErr, std::istream& in,
           bool interactive) {
  ShownTextBuffer outBuffer(rawOut.rdbuf()), errBuffer(rawErr.rdbuf());
  std::ostream out(&outBuffer), err(&errBuffer);
  CliContext context{out, err, in};
  context.rawOut = &rawOut;
  context.interactive = interactive;

  CLI::App app{"QX综合工具 — keeps the configuration files of Legend of Mir 2 servers consistent", "qx"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");
  app.fallthrough();  // the global options are accepted after a command too, as git-style tools do
  std::vector<std::string> drives;
  app.add_option("--drive", drives, "Map a drive letter to a host folder, e.g. D=/srv/mir (repeatable)")
      ->type_name("X=FOLDER");
  app.add_flag("--json", context.json, "Machine-readable output");
  // Drive options apply before any command runs.
  app.parse_complete_callback([&] {
    // On Windows the drives are the system's own: a map given anyway is an error, not ignored.
    const char* table = std::getenv("QX_DRIVES");
    if (DrivesAreNative() && (!drives.empty() || (table && *table)))
      throw CLI::ValidationError(drives.empty() ? "QX_DRIVES" : "--drive", std::string(kNativeDrivesNotice));
    if (drives.empty()) return;
    DriveMap map = CurrentDriveMap();
    for (const std::string& drive : drives)
      if (!map.ParseAssignments(drive)) throw CLI::ValidationError("--drive", "expected X=FOLDER, got " + drive);
    InstallDriveMap(std::move(map));
  });

  AddCommandGroups(app, context, CommandWordOf(args));

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);  // help, or a usage error
    out.flush();
    err.flush();
    return code == 0 ? 0 : 2;
  }
  out.flush();
  err.flush();
  return context.exitCode;
}

}  // namespace qx::cli
