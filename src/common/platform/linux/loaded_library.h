#pragma once
// A shared library opened when a feature first needs it, so that programs which never use
// the feature do not pay for loading it (and everything it depends on) at start. It stays
// loaded until the process ends: libraries such as libcurl and libcrypto register exit
// handlers of their own.
#include <string>

namespace qx::linux_platform {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* soname);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }

  // Sets function to the library's symbol name; false (function unchanged) when the
  // library is not loaded or lacks the symbol.
  template <class Function>
  bool Bind(Function*& function, const char* name) const {
    void* symbol = Symbol(name);
    if (!symbol) return false;
    function = reinterpret_cast<Function*>(symbol);
    return true;
  }

 private:
  void* Symbol(const char* name) const;

  void* handle_ = nullptr;
};

}  // namespace qx::linux_platform
