#pragma once
// Write configuration (引擎_配置_写入配置): the page's port plan turned into every
// configuration file of the installation, each shared port written on both sides.
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/server_files.h"

namespace qx {

class UiPort;
struct EnginePage;
struct EngineConfigPage;

// Every item and file of the writer for the family, in their fixed order. Reads only the
// page (and, for the gate list and server-info file, the items just written).
void WriteServerConfiguration(const EngineConfigPage& page, int family, ServerFiles& files);

struct WriteReport {
  std::vector<std::string> written;  // files written, relative to ServerRoot
  std::vector<std::string> failed;   // files that could not be written
  int replacements = 0;              // file replacements on disk
};

// The button: writes page.当前选择目录's files for page.选择夹, then the backup settings,
// then shows "完成" (or names the files that could not be written). Without a ServerRoot
// nothing happens.
WriteReport WriteConfiguration(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
