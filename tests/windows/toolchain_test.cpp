// The third-party libraries of the Windows build link into one program and work under
// Windows (Wine here): curl with Schannel and zlib, PCRE2 with its JIT, gumbo, GoogleTest
// and GoogleMock. Prints OK at the end when every test passed.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gumbo.h>
#include <pcre2.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "common/http/gumbo_api.h"

namespace {

// The version record must name Schannel as the TLS backend and set both the SSL and the zlib
// feature bits.
TEST(WindowsToolchain, CurlUsesSchannelAndZlib) {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->ssl_version, nullptr);
  EXPECT_THAT(info->ssl_version, testing::HasSubstr("Schannel"));
  EXPECT_NE(info->features & CURL_VERSION_SSL, 0);
  ASSERT_NE(info->libz_version, nullptr);
  EXPECT_NE(info->features & CURL_VERSION_LIBZ, 0);
}

TEST(WindowsToolchain, CurlFetchesAFileUrl) {
  const std::string path = testing::TempDir() + "curl-check.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("启动服务完成", file);
  std::fclose(file);

  CURL* curl = curl_easy_init();
  ASSERT_NE(curl, nullptr);
  std::string url = "file:///" + path;
  // Windows temp paths hold backslashes, and a URL needs slashes.
  for (char& c : url)
    if (c == '\\') c = '/';
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
      });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  EXPECT_EQ(curl_easy_perform(curl), CURLE_OK) << url;
  curl_easy_cleanup(curl);
  EXPECT_EQ(body, "启动服务完成");
}

// The pattern is compiled with UTF mode and JIT compiled. A match result of 2 means the whole
// match plus one group, and ovector entries 2 and 3 bound that group, which gives 7000.
TEST(WindowsToolchain, Pcre2MatchesThroughItsJit) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(R"(端口\s*(\d+))"), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                                   &error, &offset, nullptr);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(pcre2_jit_compile(code, PCRE2_JIT_COMPLETE), 0);
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
  const std::string_view subject = "网关端口 7000";
  ASSERT_EQ(pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, match, nullptr), 2);
  const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(match);
  EXPECT_EQ(subject.substr(groups[2], groups[3] - groups[2]), "7000");
  pcre2_match_data_free(match);
  pcre2_code_free(code);
}

// The text of the first element with the tag below node, depth first.
std::string FirstText(const GumboNode* node, GumboTag tag) {
  if (node->type != GUMBO_NODE_ELEMENT) return {};
  const GumboVector& children = node->v.element.children;
  // An element counts only if its first child is text. Otherwise the search goes into the
  // children, and the first non-empty result wins.
  if (node->v.element.tag == tag && children.length > 0) {
    const auto* first = static_cast<const GumboNode*>(children.data[0]);
    if (first->type == GUMBO_NODE_TEXT) return first->v.text.text;
  }
  for (unsigned i = 0; i < children.length; ++i) {
    std::string text = FirstText(static_cast<const GumboNode*>(children.data[i]), tag);
    if (!text.empty()) return text;
  }
  return {};
}

// Parsed as a whole document, a td outside any table is dropped, so no TD text is found.
TEST(WindowsToolchain, GumboParsesAPage) {
  const std::string_view html = "<html><body><div><p>公告<b>更新</b></div><td>x</td>";
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(FirstText(output->root, GUMBO_TAG_P), "公告");
  EXPECT_EQ(FirstText(output->root, GUMBO_TAG_B), "更新");
  EXPECT_EQ(FirstText(output->root, GUMBO_TAG_TD), "") << "a cell outside a table is dropped";
  qx::DestroyGumboOutput(kGumboDefaultOptions, output);
}

// With the body fragment context set, the title stays where it is as an ordinary element. The
// output is freed with the options it was parsed with.
TEST(WindowsToolchain, GumboParsesABodyFragment) {
  GumboOptions options = kGumboDefaultOptions;
  qx::SetBodyFragmentContext(options);
  const std::string_view html = "<title>不显示</title><p>公告</p>";
  GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(FirstText(output->root, GUMBO_TAG_P), "公告");
  EXPECT_EQ(FirstText(output->root, GUMBO_TAG_TITLE), "不显示") << "in a body, a title is an element like others";
  qx::DestroyGumboOutput(options, output);
}

}  // namespace

// curl's global setup and cleanup wrap the whole run. The exit code is RUN_ALL_TESTS's result, and
// OK is printed only when that result is zero.
int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const int failed = RUN_ALL_TESTS();
  curl_global_cleanup();
  if (failed == 0) std::puts("OK");
  return failed;
}
