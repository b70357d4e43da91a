/*
 * Fills the libcurl function table once per process: on Windows from the functions linked into the
 * program, on Linux by binding each symbol from libcurl.so.4 on the first call to LoadCurl.
 */
#include "common/http/curl_api.h"

#ifndef _WIN32
#include "common/platform/linux/loaded_library.h"
#endif

namespace qx {
namespace {

#ifdef _WIN32
// Linked into the program on Windows.
CurlApi Linked() {
  CurlApi api;
  api.easy_init = curl_easy_init;
  api.easy_cleanup = curl_easy_cleanup;
  api.easy_reset = curl_easy_reset;
  api.easy_setopt = curl_easy_setopt;
  api.easy_perform = curl_easy_perform;
  api.easy_getinfo = curl_easy_getinfo;
  api.easy_strerror = curl_easy_strerror;
  api.slist_append = curl_slist_append;
  api.slist_free_all = curl_slist_free_all;
  return api;
}
#else
bool Load(CurlApi& api) {
  // A function-local static, opened on the first call and kept for every later one.
  static const linux_platform::LoadedLibrary library("libcurl.so.4");
  // The && chain stops at the first symbol that cannot be bound, leaving the later pointers null.
  return library.Bind(api.easy_init, "curl_easy_init") && library.Bind(api.easy_cleanup, "curl_easy_cleanup") &&
         library.Bind(api.easy_reset, "curl_easy_reset") && library.Bind(api.easy_setopt, "curl_easy_setopt") &&
         library.Bind(api.easy_perform, "curl_easy_perform") && library.Bind(api.easy_getinfo, "curl_easy_getinfo") &&
         library.Bind(api.easy_strerror, "curl_easy_strerror") && library.Bind(api.slist_append, "curl_slist_append") &&
         library.Bind(api.slist_free_all, "curl_slist_free_all");
}
#endif

}  // namespace

const CurlApi* LoadCurl() {
#ifdef _WIN32
  static const CurlApi api = Linked();
  return &api;
#else
  static const CurlApi api = [] {
    CurlApi loaded;
    // A partly bound table is replaced by an empty one, so a null easy_init below means the load
    // failed and callers get nullptr instead of a table with gaps.
    return Load(loaded) ? loaded : CurlApi{};
  }();
  return api.easy_init ? &api : nullptr;
#endif
}

}  // namespace qx
