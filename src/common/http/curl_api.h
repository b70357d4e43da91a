#pragma once
// The libcurl functions the HTTP layer calls, through one table: on Linux the library is
// loaded when the first request needs it, so commands without HTTP never load libcurl and
// the TLS, Kerberos, LDAP and SSH libraries behind it.
#include <curl/curl.h>

namespace qx {

struct CurlApi {
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  void (*easy_reset)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
};

// The table, complete; nullptr when libcurl cannot be loaded.
const CurlApi* LoadCurl();

}  // namespace qx
