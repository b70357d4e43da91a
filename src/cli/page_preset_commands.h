#pragma once
// The 登录器 and 内挂 kinds of qx preset show|save: the launcher page's 24 items and the
// assistant page's three check lists.
#include <string>

#include "cli/cli.h"
#include "engine/preset_store.h"

namespace qx::cli {

// Prints as JSON the launcher controls loading the preset sets for the family (the two
// passwords are left alone, and left out, on 996PC).
void ShowLauncherPresetCommand(CliContext& context, const PresetStore& store, const std::string& name, int family);
// Saves the 24 items of a launcher page file under the name (already checked).
void SaveLauncherPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                               const std::string& pageFile);

// Prints as JSON the family's three lists as loading the preset sets them.
void ShowAssistantPresetCommand(CliContext& context, const PresetStore& store, const std::string& name, int family);
// Saves the family's three lists, as an assistant page file sets them, under the name.
void SaveAssistantPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                                const std::string& pageFile, int family);

}  // namespace qx::cli
