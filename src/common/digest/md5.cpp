#include "common/digest/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Large enough that the read calls cost nothing beside the digest itself.
constexpr std::size_t kBlockSize = 1 << 20;

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context StartMd5() {
  Context context(EVP_MD_CTX_new());
  if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
  return context;
}

std::string FinishHex(EVP_MD_CTX* context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context, digest, &length) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace

std::string Md5OfBytes(std::string_view bytes) {
  const Context context = StartMd5();
  if (!context || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1) return {};
  return FinishHex(context.get());
}

std::string Md5OfFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return {};
  // Only a regular file, opened without blocking: a named pipe is turned away instead of
  // waiting for a writer.
  FileHandle file = OpenRegularFile(host);
  if (!file.IsOpen()) return {};
  const Context context = StartMd5();
  if (!context) return {};
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(kBlockSize);
  for (;;) {
    const std::int64_t n = file.Read(block.get(), kBlockSize);
    if (n < 0) return {};
    if (n == 0) break;
    if (EVP_DigestUpdate(context.get(), block.get(), static_cast<std::size_t>(n)) != 1) return {};
  }
  return FinishHex(context.get());
}

}  // namespace qx
