#pragma once
// What a POSIX stat result says, as the file-system layer tells it.
#include <sys/stat.h>

#include "common/filesys/host_entry.h"

namespace qx {

EntryFacts FactsOfStat(const struct stat& st);

}  // namespace qx
