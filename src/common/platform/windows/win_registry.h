#pragma once
// The real registry: the values the tool writes live under their own keys.
#include "common/platform/registry.h"

namespace qx::windows {

class WinRegistry : public Registry {
 public:
  std::optional<std::uint32_t> ReadDword(RegistryRoot root, const std::string& subKey,
                                         const std::string& name) override;
  bool WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name, std::uint32_t value) override;
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& subKey, const std::string& name) override;
  bool WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                   const std::string& value) override;
};

}  // namespace qx::windows
