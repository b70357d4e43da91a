/*
 * Builds the shared HTTP fixture: a temporary folder with UTF-8 and GBK pages, one pattern file
 * per size in kSiteFileSizes, test certificates, and an nginx server over that folder with the
 * extra locations below. Site() holds it in a function-local static, so it is built once, on the
 * first call, and destroyed when the program exits.
 */
#include "http/test_site.h"

#include <gtest/gtest.h>

#include "common/text/gbk.h"

namespace qx::test {
namespace {

// nginx location blocks added to the server. They cover redirects (one to a non-HTTP scheme),
// responses that set or replace cookies, and a /norange/ alias of /files/ where max_ranges 0 turns
// off byte ranges. Two further URLs serve a sized file under a name offered in
// Content-Disposition.
constexpr std::string_view kLocations = R"(
    location = /redirect { return 302 /files/hello.html; }
    location = /redirect-ftp { return 302 ftp://127.0.0.1/x; }
    location = /cookies { add_header Set-Cookie "b=3; Path=/"; add_header Set-Cookie "c=4; Path=/"; return 200 "ok"; }
    location = /delete-cookie { add_header Set-Cookie "a=deleted; Path=/"; return 200 "ok"; }
    location /norange/ { max_ranges 0; rewrite ^/norange/(.*)$ /files/$1 break; }
    location = /named {
      add_header Content-Disposition 'attachment; filename="%E5%BC%95%E6%93%8E.zip"';
      rewrite ^ /files/size-196609.bin break;
    }
    location = /named-evil {
      add_header Content-Disposition 'attachment; filename="..%2Fevil.txt"';
      rewrite ^ /files/size-1.bin break;
    }
)";

std::unique_ptr<TestSite> MakeSite() {
  auto site = std::make_unique<TestSite>();
  const TempDir& folder = site->folder;
  folder.Write("www/files/hello.html", "<html><body><div>hello</div><div>world</div></body></html>");
  folder.Write("www/files/utf8.html", "<meta charset=\"utf-8\"><div>公告</div>");
  folder.Write("www/files/gbk.html", Utf8ToGbk("<meta charset=\"gb2312\"><div>公告</div>"));
  // These files use the default seed, so PatternBytes(size) rebuilds the exact bytes of
  // /files/size-N.bin for comparison.
  for (std::int64_t size : kSiteFileSizes) folder.Write("www/files/" + SizedFileName(size), PatternBytes(size));
  site->certificates = MakeTestCertificates(folder.path());
  // EXPECT rather than ASSERT, so a failure is reported but the site is still returned. Without
  // certificates the server is given nullptr instead.
  EXPECT_TRUE(site->certificates.made) << "openssl could not make the test certificates";
  site->nginx =
      std::make_unique<NginxServer>(folder.path(), kLocations, site->certificates.made ? &site->certificates : nullptr);
  EXPECT_TRUE(site->nginx->Running()) << site->nginx->Problem();
  return site;
}

}  // namespace

const TestSite& Site() {
  static const std::unique_ptr<TestSite> site = MakeSite();
  return *site;
}

std::string PatternBytes(std::int64_t size, unsigned seed) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // An xorshift32 generator with three shift-xor steps per byte, storing the low 8 bits of the
  // state. The seed is added to the start state, so each seed gives its own stream. A size of 0
  // gives an empty string.
  std::uint32_t state = 2463534242u + seed;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return bytes;
}

std::string SizedFileName(std::int64_t size) { return "size-" + std::to_string(size) + ".bin"; }

}  // namespace qx::test
