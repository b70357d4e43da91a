#pragma once
// One running MD5 digest computed by the system's own library: OpenSSL on Linux
// (md5_context_openssl.cpp), BCrypt on Windows (md5_context_bcrypt.cpp).
#include <cstddef>
#include <memory>
#include <string>

namespace qx {

class Md5Context {
 public:
  Md5Context();
  ~Md5Context();
  Md5Context(const Md5Context&) = delete;
  Md5Context& operator=(const Md5Context&) = delete;

  // False when the library could not start a digest; Add and Finish then fail too.
  bool IsReady() const { return state_ != nullptr; }
  bool Add(const void* bytes, std::size_t size);
  // The 16 bytes of the digest of everything added; empty text on failure. Ends the digest.
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qx
