/*
 * Runs one MD5 digest through libcrypto functions found at run time. LoadEvp binds them once into
 * a shared table, the constructor starts a digest, Add feeds it, and Finish ends it and drops the
 * state.
 */
#include <openssl/evp.h>

#include "common/digest/md5_context.h"
#include "common/platform/linux/loaded_library.h"

namespace qx {
namespace {

// The libcrypto functions a digest uses, loaded when the first digest is taken, so
// commands without digests never load libcrypto.
struct EvpApi {
  // decltype gives each pointer exactly the type of the OpenSSL function it holds.
  decltype(&::EVP_MD_CTX_new) ctx_new = nullptr;
  decltype(&::EVP_MD_CTX_free) ctx_free = nullptr;
  decltype(&::EVP_DigestInit_ex) digest_init = nullptr;
  decltype(&::EVP_DigestUpdate) digest_update = nullptr;
  decltype(&::EVP_DigestFinal_ex) digest_final = nullptr;
  decltype(&::EVP_md5) md5 = nullptr;
};

// The table, complete; nullptr when libcrypto cannot be loaded.
const EvpApi* LoadEvp() {
  static const EvpApi api = [] {
    static const linux_platform::LoadedLibrary library("libcrypto.so.3");
    EvpApi loaded;
    const bool complete = library.Bind(loaded.ctx_new, "EVP_MD_CTX_new") &&
                          library.Bind(loaded.ctx_free, "EVP_MD_CTX_free") &&
                          library.Bind(loaded.digest_init, "EVP_DigestInit_ex") &&
                          library.Bind(loaded.digest_update, "EVP_DigestUpdate") &&
                          library.Bind(loaded.digest_final, "EVP_DigestFinal_ex") && library.Bind(loaded.md5, "EVP_md5");
    return complete ? loaded : EvpApi{};
  }();
  return api.ctx_new ? &api : nullptr;
}

}  // namespace

struct Md5Context::State {
  // Refers to the static table, which lives until the program ends.
  const EvpApi& evp;
  EVP_MD_CTX* context = nullptr;
  ~State() { evp.ctx_free(context); }
};

Md5Context::Md5Context() {
  const EvpApi* evp = LoadEvp();
  if (!evp) return;
  state_ = std::make_unique<State>(State{*evp});
  state_->context = evp->ctx_new();
  // A failed allocation or init drops the state, so IsReady answers false and Add and Finish fail.
  if (!state_->context || evp->digest_init(state_->context, evp->md5(), nullptr) != 1) state_.reset();
}

Md5Context::~Md5Context() = default;

bool Md5Context::Add(const void* bytes, std::size_t size) {
  return state_ && state_->evp.digest_update(state_->context, bytes, size) == 1;
}

std::string Md5Context::Finish() {
  if (!state_) return {};
  // EVP_MAX_MD_SIZE bounds any digest; MD5 fills 16 bytes, and length says how many were written.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool done = state_->evp.digest_final(state_->context, digest, &length) == 1;
  // The state goes even when the final step fails, so a second Finish returns empty text.
  state_.reset();
  return done ? std::string(reinterpret_cast<const char*>(digest), length) : std::string();
}

}  // namespace qx
