/*
 * Helpers over any Registry: a DWORD read that turns a missing key or value into 0, and each
 * root's Windows name.
 */
#include "common/platform/registry.h"

namespace qx {

std::uint32_t ReadRegistryDword(Registry& registry, RegistryRoot root, const std::string& subKey,
                                const std::string& name) {
  return registry.ReadDword(root, subKey, name).value_or(0);
}

const char* RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::kCurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::kLocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::kUsers: return "HKEY_USERS";
  }
  // Reached only for a value outside the enum, which gets an empty name.
  return "";
}

}  // namespace qx
