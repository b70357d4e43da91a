#pragma once
// The files and the nginx server the HTTP tests share: started at first use, stopped when
// the test program ends. Pages, files of chosen sizes, a folder that ignores ranges,
// redirects, cookies, offered file names, and the same files over TLS with a certificate
// of the tests' own authority.
#include <cstdint>
#include <memory>
#include <string>

#include "http/nginx_server.h"
#include "support/temp_dir.h"

namespace qx::test {

struct TestSite {
  TempDir folder;
  TestCertificates certificates;
  std::unique_ptr<NginxServer> nginx;
};

const TestSite& Site();

// Bytes that differ at every position and from file to file: a misplaced block shows.
std::string PatternBytes(std::int64_t size, unsigned seed = 1);

// The name of the site's file of that size under /files/ ("size-196609.bin").
std::string SizedFileName(std::int64_t size);

// The sizes the site offers: 1 byte, three 64 KiB blocks, one byte more, and a little
// over 1 MiB.
inline constexpr std::int64_t kSiteFileSizes[] = {1, 196608, 196609, 1048576 + 12345};

}  // namespace qx::test
