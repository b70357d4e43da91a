/*
 * Binds the libcrypto digest functions once into a shared table, all of them or none.
 */
#include "common/digest/evp_api.h"

#include "common/platform/linux/loaded_library.h"

namespace qx {

const EvpApi* LoadEvp() {
  static const EvpApi api = [] {
    static const linux_platform::LoadedLibrary library("libcrypto.so.3");
    EvpApi loaded;
    const bool complete =
        library.Bind(loaded.ctx_new, "EVP_MD_CTX_new") && library.Bind(loaded.ctx_free, "EVP_MD_CTX_free") &&
        library.Bind(loaded.digest_init, "EVP_DigestInit_ex") &&
        library.Bind(loaded.digest_update, "EVP_DigestUpdate") &&
        library.Bind(loaded.digest_final, "EVP_DigestFinal_ex") && library.Bind(loaded.md5, "EVP_md5");
    // A single missing symbol empties the whole table, so callers get nullptr instead of a partial
    // table.
    return complete ? loaded : EvpApi{};
  }();
  return api.ctx_new ? &api : nullptr;
}

}  // namespace qx
