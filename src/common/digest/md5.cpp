#include "common/digest/md5.h"

#include <memory>

#include "common/digest/md5_context.h"
#include "common/files/file_ops.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Large enough that the read calls cost nothing beside the digest itself.
constexpr std::size_t kBlockSize = 1 << 20;

std::string ToHex(const std::string& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(2 * digest.size(), '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const auto byte = static_cast<unsigned char>(digest[i]);
    hex[2 * i] = kDigits[byte >> 4];
    hex[2 * i + 1] = kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace

std::string Md5OfBytes(std::string_view bytes) {
  Md5Context context;
  if (!context.Add(bytes.data(), bytes.size())) return {};
  return ToHex(context.Finish());
}

std::string Md5OfFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return {};
  // Only a regular file, opened without blocking: a named pipe is turned away instead of
  // waiting for a writer.
  FileHandle file = OpenRegularFile(host);
  if (!file.IsOpen()) return {};
  Md5Context context;
  if (!context.IsReady()) return {};
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(kBlockSize);
  for (;;) {
    const std::int64_t n = file.Read(block.get(), kBlockSize);
    if (n < 0) return {};
    if (n == 0) break;
    if (!context.Add(block.get(), static_cast<std::size_t>(n))) return {};
  }
  return ToHex(context.Finish());
}

}  // namespace qx
