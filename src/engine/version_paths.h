#pragma once
// Set version paths (引擎_配置_设置版本路径): every folder and database path item of the
// server's files pointed at the chosen ServerRoot.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "engine/server_files.h"
#include "tool/write_failures.h"

namespace qx {

class UiPort;
struct EnginePage;

// A database path read from an item ("错误" when it was missing): when it contains
// "Mud2\DB\", the text before its first "Mud2" is replaced, wherever it occurs, by
// serverRoot; otherwise serverRoot + "Mud2\DB\ApexM2.DB". Letter case is ignored.
std::string RebaseDatabasePath(std::string_view value, const std::string& serverRoot);

// A path of the Share section: when it contains "\Mir200\", the text before its first
// "Mir200" is replaced, wherever it occurs, by serverRoot; otherwise it is unchanged.
std::string RebaseSharePath(std::string_view value, const std::string& serverRoot);

// The keys of section [Share] (exact case, at the start of a line) in the raw text, up
// to the next "[" or the end: each name before an "=" at the start of a line, repeats
// (letter case ignored) dropped, in file order.
std::vector<std::string> ShareSectionKeys(std::string_view text);

// Writes the path items of the family in their fixed order (see the table in the .cpp).
void WriteVersionPaths(const std::string& serverRoot, int family, ServerFiles& files);

// The button: writes the paths of page.当前选择目录 for page.选择夹, then tells the user.
// Without a ServerRoot it only asks for one.
void SetVersionPaths(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
