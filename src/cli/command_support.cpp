/*
 * Helpers several command groups share: the tool folder chosen from the program's folder, and a
 * list of names printed one per line or, with --json, as one array.
 */
#include "cli/command_support.h"

#include <ostream>

#include "cli/engine_page_json.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"

namespace qx::cli {

std::string ToolDir() { return ChooseToolDir(ExecutableFolder()); }

void PrintNames(CliContext& context, const std::vector<std::string>& names) {
  if (context.json) {
    context.out << WriteJson(JsonStrings(names)) << "\n";
    return;
  }
  for (const std::string& name : names) context.out << name << "\n";
}

}  // namespace qx::cli
