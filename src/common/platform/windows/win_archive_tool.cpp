/*
 * Runs 7za.exe through the shared staged extraction, which builds the argument list and hands each
 * run to the callback here. The callback turns the arguments into a Windows command line and runs
 * it hidden with RunChild, passing on the request's stop token and the progress setting.
 */
#include "common/platform/windows/win_archive_tool.h"

#include "common/archive/staged_extraction.h"
#include "common/filesys/host_entry.h"
#include "common/platform/own_program.h"
#include "common/platform/windows/wide_text.h"
#include "common/platform/windows/win_child_process.h"
#include "common/process/windows_command_line.h"

namespace qx {
namespace windows {
namespace {

// 7za.exe beside the program first, as the installation places it; else one on PATH.
std::string FindArchiver() {
  const std::string program = OwnProgramPath();
  const std::size_t slash = program.find_last_of("/\\");
  // Example: C:/qx/qx.exe gives C:/qx/7za.exe; a program path without any slash gives plain
  // 7za.exe, which is then checked in the current folder.
  const std::string beside = program.substr(0, slash == std::string::npos ? 0 : slash + 1) + "7za.exe";
  return HostEntryFacts(beside).IsFile() ? beside : "7za.exe";
}

}  // namespace

ExtractResult WinArchiveTool::Extract(const ExtractRequest& request) {
  const std::string archiver = archiver_.empty() ? FindArchiver() : archiver_;
  return ExtractThroughStaging(request, archiver, archiver, [&](const std::vector<std::string>& arguments) {
    // The first argument names the program itself, and WindowsCommandLine takes the program
    // separately.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // For a bare name no application is passed, so CreateProcessW looks the program up from the
    // command line's first word.
    const bool onPath = archiver.find_first_of("/\\") == std::string::npos;
    const ChildRun run = RunChild(onPath ? std::wstring() : WidePath(archiver),
                                  Wide(WindowsCommandLine(archiver, rest)), false, request.stop, showProgress_);
    return ArchiverRun{run.started, run.stopped, static_cast<long>(run.exitCode), run.errors};
  });
}

}  // namespace windows

std::unique_ptr<ArchiveTool> MakeConsoleArchiveTool(bool showProgress) {
  return std::make_unique<windows::WinArchiveTool>(std::string(), showProgress);
}

bool ArchiverAvailable() {
  const std::string archiver = windows::FindArchiver();
  // A bare name means none was found beside the program, so the result rests on the system's
  // search.
  return archiver != "7za.exe" || !windows::SearchedProgramPath(L"7za.exe").empty();
}

}  // namespace qx
