#include "common/archive/extract_command.h"

#include <algorithm>

#include "common/command/command_words.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

void AddFilter(std::vector<std::string>& args, std::string_view filter) {
  if (filter.empty()) return;
  std::string utf8(filter);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');  // by character: UTF-8 never hides a "\" in a second byte
  args.push_back(utf8);
  const std::string gbk = Utf8ToGbk(utf8);
  if (gbk != utf8) args.push_back(gbk);
}

}  // namespace

std::string ArchiverPath(std::string_view toolDir) { return std::string(toolDir) + "\\7za.exe"; }

std::string ComposeExtractCommandLine(std::string_view archiverPath, const ExtractRequest& request) {
  std::string line = "\"" + std::string(archiverPath) + "\" " + request.command + " \"" + request.archive + "\"";
  if (!request.preFilter.empty()) line += " " + request.preFilter;
  line += " -O\"" + WithTrailingBackslash(request.folder) + "\"";
  if (!request.postFilter.empty()) line += " " + request.postFilter;
  return line + " -bsp1 -aoa";
}

std::vector<std::string> SevenZipArguments(std::string_view archiver, const ExtractRequest& request,
                                           const std::string& hostArchive, const std::string& hostFolder) {
  std::vector<std::string> args{std::string(archiver)};
  for (std::string_view word : BlankSeparatedWords(request.command)) args.emplace_back(word);
  // A relative name that starts with "-" would read as a switch.
  args.push_back(IsAbsolutePath(hostArchive) ? hostArchive : "./" + hostArchive);
  AddFilter(args, request.preFilter);
  args.push_back("-O" + hostFolder + (hostFolder.ends_with('/') ? "" : "/"));
  AddFilter(args, request.postFilter);
  args.push_back("-bsp1");
  args.push_back("-aoa");
  args.push_back("-ssc-");  // names match without letter case, as the Windows console matches them
  return args;
}

}  // namespace qx
