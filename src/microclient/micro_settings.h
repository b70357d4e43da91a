#pragma once
// Reading one micro-client's settings from its engine's own files: INI items for most
// kinds, config.json for BLUE, the gate's server list for GOM and GEE, and the running
// counts from the process cache.
#include <string>
#include <utility>

#include "microclient/micro_page.h"

namespace qx {

struct RunningProcessCache;

// The settings of folder (with or without its trailing "\"): the kind by DetectKind,
// then the kind's items ("错误" for a missing file or item, except GOM's GateAddr and
// GEE's [UpdateGateList] 1, which default to "0.0.0.0"). The counts are the programs of
// running->AllPaths below the programs' folders (CountProgramsInFolder); null counts none.
MicroClientSettings ReadMicroClientSettings(const std::string& folder, const RunningProcessCache* running);

// The same settings for a kind already known (no detection).
MicroClientSettings ReadSettingsOfKind(const std::string& folder, const std::string& kind,
                                       const RunningProcessCache* running);

// (client folder, patch folder) as the kind's files hold them, for the 删除 and 定位
// menus: only HEG's client folder gets a trailing "\".
std::pair<std::string, std::string> ClientAndPatchFolders(const std::string& folder, const std::string& kind);

// The GEE host: the first match of \d+.\d+.\d+.\d+ in the gate text (its dots match any
// character, as the engine's tool always read it), else "错误".
std::string GeeHostOf(const std::string& gateText);

// LEG's FilePath split: (client folder = its parent with "\", patch folder = its last
// component); both "错误" when the item was missing.
std::pair<std::string, std::string> SplitLegFilePath(const std::string& filePath);

}  // namespace qx
