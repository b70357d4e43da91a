#include "common/digest/md5_context.h"

// bcrypt.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace qx {

struct Md5Context::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~State() {
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Md5Context::Md5Context() : state_(std::make_unique<State>()) {
  // Without a hash-object buffer of our own, BCrypt keeps the object itself (Windows 7 on).
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0)) ||
      !BCRYPT_SUCCESS(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0)))
    state_.reset();
}

Md5Context::~Md5Context() = default;

bool Md5Context::Add(const void* bytes, std::size_t size) {
  if (!state_) return false;
  auto* next = static_cast<PUCHAR>(const_cast<void*>(bytes));
  // BCryptHashData takes at most 4 GiB - 1 at a time.
  while (size > 0) {
    const ULONG piece = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<ULONG>(size);
    if (!BCRYPT_SUCCESS(BCryptHashData(state_->hash, next, piece, 0))) return false;
    next += piece;
    size -= piece;
  }
  return true;
}

std::string Md5Context::Finish() {
  if (!state_) return {};
  std::string digest(16, '\0');
  const bool done = BCRYPT_SUCCESS(BCryptFinishHash(state_->hash, reinterpret_cast<PUCHAR>(digest.data()), 16, 0));
  state_.reset();
  return done ? digest : std::string();
}

}  // namespace qx
