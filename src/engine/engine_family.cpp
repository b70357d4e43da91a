/*
 * Maps family numbers to their titles and back, and infers an installation's family from marker
 * files, falling back to M2Server.exe's size.
 */
#include "engine/engine_family.h"

#include "common/files/file_ops.h"

namespace qx {

std::string FamilyTitle(int family) {
  if (family < 0 || family >= kFamilyCount) return {};
  return std::string(kFamilyTitles[static_cast<std::size_t>(family)]);
}

int ParseFamily(std::string_view text) {
  for (int family = 0; family < kFamilyCount; ++family)
    if (text == kFamilyTitles[static_cast<std::size_t>(family)] || text == std::to_string(family)) return family;
  return -1;
}

int FamilyBySize(std::int64_t size, int current) {
  // Tested in this order, a later match overriding an earlier one.
  int family = current;
  // For example, 20,000,000 passes all three tests and ends as 1; 12,000,000 passes none and keeps
  // current.
  if (size < 10'000'000) family = kOldGom;
  if (size > 13'000'000) family = kNewGom;
  if (size > 16'000'000) family = kGee;
  return family;
}

int DetectFamily(const std::string& serverRoot, int current) {
  // TaskList.txt is checked first, so an installation with both marker files counts as 2.
  if (FileExists(serverRoot + "TaskList.txt")) return kNewGom;
  if (FileExists(serverRoot + "libmysql-32.dll")) return kGee;
  return FamilyBySize(FileSize(serverRoot + "Mir200\\M2Server.exe"), current);
}

}  // namespace qx
