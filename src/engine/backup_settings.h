#pragma once
// The backup settings the configuration writer writes as its last step.
#include "engine/server_files.h"

namespace qx {

struct EnginePage;

// Runs after every file of the writer is on disk and before its completion notice; writes
// made through files are applied before the notice too.
void WriteBackupSettings(const EnginePage& page, ServerFiles& files);

}  // namespace qx
