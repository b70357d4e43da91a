// qx ps, qx windows, qx ports, qx extract, qx version-string, qx start: the processes,
// windows, ports, archives and version strings as the tool sees them, and starting a
// program as the tool starts one.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "common/archive/extract_command.h"
#include "common/command/port_list.h"
#include "common/digest/md5.h"
#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/pe/version_resource.h"
#include "common/platform/interrupt_stop.h"
#include "common/platform/platform.h"
#include "common/process/running_processes.h"

namespace qx::cli {
namespace {

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      // Six characters plus the terminating NUL fit the 8-byte buffer.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Splits on CRLF only, so a lone LF stays inside its line. A trailing CRLF adds no empty last
// line: "a\r\nb\r\n" gives ["a","b"]. "a\r\n\r\nb" gives ["a","","b"], and empty text gives no
// lines.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    // When no CRLF is left, end equals the size, so start moves past it and the loop stops.
    start = end + 2;
  }
  return lines;
}

void AddPs(CLI::App& app, CliContext& context) {
  auto windowed = std::make_shared<bool>(false);
  auto* ps = app.add_subcommand("ps", "Refresh and print the running-process cache (id and path of every process)");
  ps->add_flag("--windowed", *windowed, "Only the paths of processes that own a top-level window");
  ps->callback([&context, windowed] {
    RefreshRunningProcesses(SystemPlatform());
    const auto cache = RunningProcesses();
    // Both cache fields hold CRLF-separated paths.
    const std::vector<std::string> paths = Lines(*windowed ? cache->WindowedPaths : cache->AllPaths);
    if (context.json) context.out << "[";
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // IDs are paired with paths by index, and only for the full list. A path beyond the last ID
      // is printed without one; in JSON it is then a bare string rather than an object.
      const bool withId = !*windowed && i < cache->ProcessIds.size();
      if (context.json) {
        context.out << (i ? "," : "");
        if (withId)
          context.out << "{\"id\":" << cache->ProcessIds[i] << ",\"path\":" << JsonText(paths[i]) << "}";
        else
          context.out << JsonText(paths[i]);
      } else {
        if (withId) context.out << cache->ProcessIds[i] << '\t';
        context.out << paths[i] << '\n';
      }
    }
    if (context.json) context.out << "]\n";
  });
}

void AddWindows(CLI::App& app, CliContext& context) {
  auto* windows = app.add_subcommand("windows", "Print the top-level windows (handle, process, class, title)");
  windows->callback([&context] {
    const std::vector<WindowRecord> records = SystemPlatform().windows.EnumTopWindows();
    if (context.json) context.out << "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
      const WindowRecord& r = records[i];
      if (context.json) {
        context.out << (i ? "," : "") << "{\"handle\":" << r.handle << ",\"processId\":" << r.processId
                    << ",\"class\":" << JsonText(r.className) << ",\"title\":" << JsonText(r.title) << "}";
      } else {
        char handle[16];
        // Text mode writes the handle as eight hex digits after 0x; JSON writes it in decimal.
        std::snprintf(handle, sizeof handle, "0x%08x", r.handle);
        context.out << handle << '\t' << r.processId << '\t' << r.className << '\t' << r.title << '\n';
      }
    }
    if (context.json) context.out << "]\n";
  });
}

void AddPorts(CLI::App& app, CliContext& context) {
  auto table = std::make_shared<bool>(false);
  auto* ports =
      app.add_subcommand("ports", "Print the ports in use, as the port check reads them from \"netstat -ano\"");
  ports->add_flag("--table", *table, "Print the \"netstat -ano\" table itself");
  ports->callback([&context, table] {
    // netstat is run once. --table prints its raw output, while the default prints the ports
    // parsed from that same text.
    const std::string netstat = SystemPlatform().commands.RunCommand("netstat -ano");
    if (*table) {
      context.out << netstat;
      return;
    }
    const std::vector<int> inUse = PortsOfList(InUsePortList(netstat));
    if (context.json) context.out << "[";
    for (std::size_t i = 0; i < inUse.size(); ++i) {
      if (context.json)
        context.out << (i ? "," : "") << inUse[i];
      else
        context.out << inUse[i] << '\n';
    }
    if (context.json) context.out << "]\n";
  });
}

void AddExtract(CLI::App& app, CliContext& context) {
  auto request = std::make_shared<ExtractRequest>();
  auto flat = std::make_shared<bool>(false);
  auto exclude = std::make_shared<std::string>();
  auto* extract = app.add_subcommand("extract", "Extract an archive with the 7-Zip console (7za)");
  extract->add_option("ARCHIVE", request->archive)->required();
  extract->add_option("FOLDER", request->folder)->required();
  extract->add_flag("--flat", *flat, "All files straight into FOLDER, without the stored folders");
  extract->add_option("--only", request->preFilter, "Only entries matching this pattern (e.g. 登录器\\*)");
  extract->add_option("--exclude", *exclude, "Leave out this name at every depth (e.g. 登录器)");
  extract->callback([&context, request, flat, exclude] {
    // Works on a copy, so the parsed options stay as they were parsed.
    ExtractRequest r = *request;
    // These are 7-Zip's e (no stored folders) and x (full paths) commands, and -y answers yes to
    // every prompt.
    r.command = *flat ? "E -Y" : "X -Y";
    // -xr! is 7-Zip's recursive exclude switch, so the name is left out at every depth.
    if (!exclude->empty()) r.postFilter = "-xr!" + *exclude;
    // Checked before the command line is composed or 7za is started.
    if (!FileExists(r.archive)) return context.Fail("no such archive: " + r.archive);
    const std::string toolDir = ToolDir();
    // The composed command line is echoed to stderr only in text mode, keeping JSON output clean.
    if (!context.json) context.err << ComposeExtractCommandLine(ArchiverPath(toolDir), r) << '\n';
    const std::unique_ptr<ArchiveTool> archiver = MakeConsoleArchiveTool(!context.json);
    StopToken stop;
    r.stop = &stop;
    ExtractResult result;
    {
      InterruptStop interrupt(stop);  // Ctrl-C or SIGTERM ends 7za and removes what it wrote
      result = archiver->Extract(r);
    }
    if (!result.ok) return context.Fail(result.message);
    // In text mode, success prints nothing to stdout.
    if (context.json) context.out << "{\"extracted\":true}\n";
  });
}

void AddMd5(CLI::App& app, CliContext& context) {
  auto files = std::make_shared<std::vector<std::string>>();
  auto* md5 = app.add_subcommand("md5", "Print the MD5 digest of each file as md5sum does (digest, two blanks, name)");
  md5->add_option("FILE", *files)->required();
  md5->callback([&context, files] {
    if (context.json) context.out << "[";
    // A separate flag rather than the index decides the comma, because files that fail are skipped
    // and the first printed entry may not be file 0.
    bool first = true;
    for (const std::string& file : *files) {
      const std::string digest = Md5OfFile(file);
      // An empty digest is taken as a read failure. The JSON array is still closed after the loop.
      if (digest.empty()) {
        context.Fail("cannot read " + file);  // the other files are still digested
        continue;
      }
      if (context.json)
        context.out << (first ? "" : ",") << "{\"file\":" << JsonText(file) << ",\"md5\":\"" << digest << "\"}";
      else
        context.out << digest << "  " << file << '\n';
      first = false;
    }
    if (context.json) context.out << "]\n";
  });
}

void AddVersionString(CLI::App& app, CliContext& context) {
  auto file = std::make_shared<std::string>();
  auto name = std::make_shared<std::string>("FileDescription");
  auto* version = app.add_subcommand("version-string", "Print a string of an executable's version resource");
  version->add_option("EXE", *file)->required();
  // capture_default_str shows the FileDescription default in the help text.
  version->add_option("NAME", *name, "The string's name")->capture_default_str();
  version->callback([&context, file, name] {
    const std::string value = ReadVersionString(*file, *name);
    // A string that is present but empty is reported the same way as a missing one.
    if (value.empty()) return context.Fail("no version string " + *name + " in " + *file);
    context.out << (context.json ? JsonText(value) : value) << '\n';
  });
}

void AddStart(CLI::App& app, CliContext& context) {
  auto program = std::make_shared<std::string>();
  auto arguments = std::make_shared<std::vector<std::string>>();
  auto folder = std::make_shared<std::string>();
  auto* start = app.add_subcommand("start",
                                   "Start a program as the tool does (.exe and .bat through Wine, .desktop by its "
                                   "Exec line) and print its process id; put -- before arguments that begin with -");
  start->add_option("PROGRAM", *program, "The program: drive form (D:\\Mir\\x.exe) or host path")->required();
  start->add_option("ARG", *arguments, "Arguments, each passed to the program as it is");
  start->add_option("--cwd", *folder, "The working folder (default: the program's folder)");
  start->callback([&context, program, arguments, folder] {
    // An empty --cwd is passed as it is; the help text says the program's folder is then used.
    const StartResult started = SystemPlatform().programs.StartProgram(*program, *arguments, *folder);
    // The platform's error text becomes the failure message.
    if (!started.started()) return context.Fail(started.error);
    if (context.json)
      context.out << "{\"processId\":" << started.processId << "}\n";
    else
      context.out << started.processId << '\n';
  });
}

}  // namespace

void AddPlatformCommands(CLI::App& app, CliContext& context) {
  AddPs(app, context);
  AddWindows(app, context);
  AddPorts(app, context);
  AddExtract(app, context);
  AddVersionString(app, context);
  AddMd5(app, context);
  AddStart(app, context);
}

}  // namespace qx::cli
