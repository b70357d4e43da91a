// Feeds arbitrary bytes to the PE version-resource reader, both as a whole image and as a
// version block on its own. A string found must be well-formed UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/pe/version_resource.h"
#include "common/text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::string_view block : {qx::VersionResourceOfImage(bytes), bytes}) {
    for (const char* name : {"FileDescription", "CompanyName"}) {
      const auto value = qx::VersionResourceString(block, name);
      if (value && !qx::IsValidUtf8(*value)) std::abort();
    }
  }
  return 0;
}
