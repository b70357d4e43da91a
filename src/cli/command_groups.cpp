/*
 * Chooses which command groups a run registers with CLI11. CommandWordOf picks the command word
 * out of the arguments, and AddCommandGroups registers only the groups whose command list contains
 * that word. When the word is empty or unknown, every group is registered, so help and CLI11's
 * report of an unknown command see all commands. kGroups is walked in its own order. "engine"
 * appears in three entries, so AddEngineCommands runs before the one-click and home adders that
 * cli.h says must follow it.
 */
#include "cli/command_groups.h"

#include <algorithm>
#include <initializer_list>

namespace qx::cli {
namespace {

using AddGroup = void (*)(CLI::App&, CliContext&);

struct CommandGroup {
  std::initializer_list<std::string_view> commands;  // the top-level commands it defines
  AddGroup add;
};

// In the order the help lists them; the engine's one-click and home commands join the
// engine group and come after it.
const CommandGroup kGroups[] = {
    {{"ini"}, AddIniCommands},
    {{"text"}, AddTextCommands},
    {{"regex"}, AddRegexCommands},
    {{"json"}, AddJsonCommands},
    {{"ps", "windows", "ports", "extract", "md5"}, AddPlatformCommands},
    {{"pe"}, AddPeCommands},
    {{"engine"}, AddEngineCommands},
    {{"demo"}, AddDemoCommands},
    {{"preset"}, AddPresetCommands},
    {{"engine"}, AddEngineOneClickCommands},
    {{"engine"}, AddHomeCommands},
    {{"tools"}, AddToolCommands},
    {{"micro"}, AddMicroCommands},
    {{"launcher"}, AddLauncherCommands},
    {{"http", "download"}, AddHttpCommands},
    {{"list"}, AddListCommands},
    {{"assistant"}, AddAssistantCommands},
    {{"notice", "public-ip"}, AddRemoteCommands},
    {{"sync"}, AddSyncCommands},
    {{"guide"}, AddGuideCommands},
};

// Exact text match against the group's top-level command names.
bool Defines(const CommandGroup& group, std::string_view command) {
  return std::find(group.commands.begin(), group.commands.end(), command) != group.commands.end();
}

}  // namespace

std::string CommandWordOf(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help before any command word returns empty, which registers every group so the top-level
    // help lists all commands.
    if (arg == "-h" || arg == "--help" || arg == "--help-all") return {};
    // A separate "--drive" takes the next argument as its value. For example,
    // {"--drive","D=/srv","engine"} skips "D=/srv" and returns "engine".
    if (arg == "--drive") {
      ++i;  // its value
      continue;
    }
    if (arg.starts_with("-")) continue;  // --json, --drive=X=FOLDER, or an error CLI11 reports
    return arg;
  }
  // Only options, or no arguments at all, give empty text.
  return {};
}

void AddCommandGroups(CLI::App& app, CliContext& context, std::string_view command) {
  // A word that no group defines counts as unknown, and then every group is added so CLI11 reports
  // it against the full command set.
  const bool known = std::any_of(std::begin(kGroups), std::end(kGroups),
                                 [command](const CommandGroup& group) { return Defines(group, command); });
  // Registration keeps the kGroups order, whether one group or all of them is added.
  for (const CommandGroup& group : kGroups)
    if (!known || Defines(group, command)) group.add(app, context);
}

}  // namespace qx::cli
