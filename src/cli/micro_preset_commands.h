#pragma once
// The 微端 kind of qx preset show|save: the micro-client panel's five preset items.
#include <string>

#include "cli/cli.h"
#include "engine/preset_store.h"

namespace qx::cli {

// Prints as JSON the panel values loading the preset sets: the client folder and ports,
// and with kind (GOM, GEE, 996, LEG, HEG, BLUE, 未知) that kind's password and gate text.
void ShowMicroPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                            const std::string& kind);

// Saves the five items of a page file under the name (already checked).
void SaveMicroPresetCommand(CliContext& context, const PresetStore& store, const std::string& name,
                            const std::string& pageFile);

}  // namespace qx::cli
