#pragma once
// The few registry values the tool reads and writes.
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

enum class RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine, kUsers };

class Registry {
 public:
  virtual ~Registry() = default;

  // A 32-bit value under root\subKey; nullopt when the key or the value is missing.
  virtual std::optional<std::uint32_t> ReadDword(RegistryRoot root, const std::string& subKey,
                                                 const std::string& name) = 0;
  virtual bool WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name,
                          std::uint32_t value) = 0;
  virtual std::optional<std::string> ReadString(RegistryRoot root, const std::string& subKey,
                                                const std::string& name) = 0;
  virtual bool WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                           const std::string& value) = 0;
};

// The 32-bit value, 0 when the key or the value is missing.
std::uint32_t ReadRegistryDword(Registry& registry, RegistryRoot root, const std::string& subKey,
                                const std::string& name);

// "HKEY_CURRENT_USER" and its siblings.
const char* RegistryRootName(RegistryRoot root);

}  // namespace qx
