#include <openssl/evp.h>

#include "common/digest/md5_context.h"

namespace qx {

struct Md5Context::State {
  EVP_MD_CTX* context = nullptr;
  ~State() { EVP_MD_CTX_free(context); }
};

Md5Context::Md5Context() : state_(std::make_unique<State>()) {
  state_->context = EVP_MD_CTX_new();
  if (!state_->context || EVP_DigestInit_ex(state_->context, EVP_md5(), nullptr) != 1) state_.reset();
}

Md5Context::~Md5Context() = default;

bool Md5Context::Add(const void* bytes, std::size_t size) {
  return state_ && EVP_DigestUpdate(state_->context, bytes, size) == 1;
}

std::string Md5Context::Finish() {
  if (!state_) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool done = EVP_DigestFinal_ex(state_->context, digest, &length) == 1;
  state_.reset();
  return done ? std::string(reinterpret_cast<const char*>(digest), length) : std::string();
}

}  // namespace qx
