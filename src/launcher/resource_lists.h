#pragma once
// The lists a patching launcher reads, rebuilt with the client-side paths of the patch
// folder: the server's map list (Map.txt) and the client resource lists (Pak.txt,
// data.txt, map.txt, wzl.txt, wil.txt).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

class LauncherPlan;

// The client folder a map list names when the client box is empty.
inline constexpr std::string_view kDefaultClientFolder = "D:\\16周年\\";

inline constexpr std::array<std::string_view, 5> kResourceListNames = {"Pak.txt", "data.txt", "map.txt", "wzl.txt",
                                                                       "wil.txt"};

// The resource-list form: GOM keeps the launcher's own Data\NewopUI.Pak in the client
// folder.
enum class ResourceListForm { kGee, kGom };

// The map list of serverRoot's Mir200\Map\: one line per *.map file (any letter case),
// in the file system's name order, each clientFolder + patch + "\Map\" + the file name,
// joined by CR LF without one after the last. clientFolder ends in a backslash; an empty
// one is kDefaultClientFolder. nullopt when the folder is missing (or serverRoot empty).
std::optional<std::string> MapListText(const std::string& patch, const std::string& clientFolder,
                                       const std::string& serverRoot);

// One resource list's text rewritten: every line holding a data\, Graphics\Human\ or
// Graphics\Weapon\ folder (letter case ignored) keeps its tail from the last such folder
// and gets in front clientFolder + patch + "\" (wzl.txt and wil.txt: clientFolder alone);
// in the GOM form a Pak.txt line for Data\NewopUI.Pak keeps the client folder without
// the patch folder. Line ends stay. nullopt when no line holds such a folder.
std::optional<std::string> RewrittenResourceList(std::string_view name, std::string_view text, const std::string& patch,
                                                 const std::string& clientFolder, ResourceListForm form);

// RebuildMapList as plan steps: Map.txt in target (a folder inside the plan's folder,
// "" for the folder itself) when the map folder exists; nothing otherwise.
void PlanMapList(const std::string& patch, const std::string& clientFolder, const std::string& serverRoot,
                 const std::string& target, LauncherPlan& plan);

// RebuildResourceLists as plan steps: each list of target (inside planFolder, the folder
// the plan runs in) that the plan writes or that exists, and that holds a matching line,
// is rewritten whole (GBK); lists are never created.
void PlanResourceLists(const std::string& patch, const std::string& clientFolder, const std::string& planFolder,
                       const std::string& target, ResourceListForm form, LauncherPlan& plan);

}  // namespace qx
