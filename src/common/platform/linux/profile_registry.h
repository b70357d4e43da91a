#pragma once
// The registry stand-in: a profile file in the tool's folder with one section per key
// ("[HKEY_CURRENT_USER\Software\X]") and one item per value. 32-bit values are written
// "dword:0000a00", texts in quotes.
#include <string>

#include "common/platform/registry.h"

namespace qx::linux_platform {

class ProfileRegistry : public Registry {
 public:
  explicit ProfileRegistry(std::string file) : file_(std::move(file)) {}

  std::optional<std::uint32_t> ReadDword(RegistryRoot root, const std::string& subKey,
                                         const std::string& name) override;
  bool WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name,
                  std::uint32_t value) override;
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& subKey,
                                        const std::string& name) override;
  bool WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                   const std::string& value) override;

 private:
  std::optional<std::string> ReadRaw(RegistryRoot root, const std::string& subKey, const std::string& name);
  std::string file_;
};

}  // namespace qx::linux_platform
