#include "engine/backup_settings.h"

namespace qx {

// The data-backup switch and its family-specific files are not on the page yet; until
// they are, the writer's sequence ends with the port plan.
void WriteBackupSettings(const EnginePage&, ServerFiles&) {}

}  // namespace qx
