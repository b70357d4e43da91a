#pragma once
// The libcrypto digest functions MD5 uses, through one table loaded when the first digest
// is taken, so commands without digests never load libcrypto.
#include <openssl/evp.h>

namespace qx {

struct EvpApi {
  EVP_MD_CTX* (*ctx_new)() = nullptr;
  void (*ctx_free)(EVP_MD_CTX*) = nullptr;
  int (*digest_init)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
  int (*digest_update)(EVP_MD_CTX*, const void*, size_t) = nullptr;
  int (*digest_final)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
  const EVP_MD* (*md5)() = nullptr;
};

// The table, complete; nullptr when libcrypto cannot be loaded.
const EvpApi* LoadEvp();

}  // namespace qx
