#include "common/digest/md5.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "common/digest/evp_api.h"
#include "common/files/file_descriptor.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// Large enough that the read calls cost nothing beside the digest itself.
constexpr std::size_t kBlockSize = 1 << 20;

// Only used once StartMd5 has made a context, which needs the library loaded.
const EvpApi& Evp() { return *LoadEvp(); }

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { Evp().ctx_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context StartMd5() {
  if (!LoadEvp()) return {};
  Context context(Evp().ctx_new());
  if (context && Evp().digest_init(context.get(), Evp().md5(), nullptr) != 1) context.reset();
  return context;
}

std::string FinishHex(EVP_MD_CTX* context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (Evp().digest_final(context, digest, &length) != 1) return {};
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
  if (!context || Evp().digest_update(context.get(), bytes.data(), bytes.size()) != 1) return {};
  return FinishHex(context.get());
}

std::string Md5OfFile(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  if (host.empty()) return {};
  // Without blocking, so a named pipe is turned away instead of waiting for a writer.
  const FileDescriptor file(::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  const Context context = StartMd5();
  if (!context) return {};
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(kBlockSize);
  for (;;) {
    const ssize_t n = ::read(file.get(), block.get(), kBlockSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) break;
    if (Evp().digest_update(context.get(), block.get(), static_cast<std::size_t>(n)) != 1) return {};
  }
  return FinishHex(context.get());
}

}  // namespace qx
