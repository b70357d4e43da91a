/*
 * Checks how HTML response bodies become readable UTF-8 text and how HTML is reshaped.
 * DeclaredCharset finds a charset named in a meta tag, and DecodeHtmlBody converts from that
 * charset or reads the body as GBK. HtmlToText flattens markup into visible lines, and
 * BoundNesting caps how deep elements nest. Each test runs a table of inputs and expected outputs
 * through one function and prints the input when a case fails. The deep-nesting cases build
 * 100,000-level documents to show that HtmlToText still finishes and still returns the text.
 */
#include <gtest/gtest.h>

#include "common/http/body_charset.h"
#include "common/http/html_nesting.h"
#include "common/http/html_text.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// The table pins three rules. A meta declaration within the first 1,024 bytes names the charset.
// An unknown or missing name makes the body read as GBK, and each byte the declared charset does
// not allow becomes "?". In the padded case the declaration is out of range, so its UTF-8 text is
// read as GBK and comes out as GbkToUtf8 of those bytes.
TEST(BodyCharset, ConvertsADeclaredCharsetAndReadsEverythingElseAsGbk) {
  const std::string gbk = Utf8ToGbk("公告");
  // 1,024 blanks push the declaration just past the region that is searched for a charset.
  const std::string padding(1024, ' ');
  const struct {
    std::string body, charset, text;
  } cases[] = {
      {"<meta charset=\"utf-8\"><p>公告</p>", "utf-8", "<meta charset=\"utf-8\"><p>公告</p>"},
      {"<META http-equiv=Content-Type content=\"text/html; charset=UTF-8\">公告", "UTF-8",
       "<META http-equiv=Content-Type content=\"text/html; charset=UTF-8\">公告"},
      {"<meta charset=gb2312>" + gbk, "gb2312", "<meta charset=gb2312>公告"},
      {"<meta charset='GBK'>" + gbk, "GBK", "<meta charset='GBK'>公告"},
      {"<p>" + gbk + "</p>", "", "<p>公告</p>"},
      // a declaration after the first 1,024 bytes is not looked at
      {padding + "<meta charset=utf-8>公告", "", padding + "<meta charset=utf-8>" + GbkToUtf8("公告")},
      {"<meta charset=big5>\xA4\xBD\xA7\x69", "big5", "<meta charset=big5>公告"},
      {"<meta charset=no-such-set>" + gbk, "no-such-set", "<meta charset=no-such-set>公告"},
      {"<meta charset=utf-8>a\xFF"
       "b",
       "utf-8", "<meta charset=utf-8>a?b"},
      {"<meta charset=utf-8>\xF6\x86\x86\x86", "utf-8", "<meta charset=utf-8>????"},  // past U+10FFFF
  };
  // DeclaredCharset returns the name exactly as written, letter case included, and an empty string
  // when nothing is found in range.
  for (const auto& c : cases) {
    EXPECT_EQ(DeclaredCharset(c.body), c.charset) << c.body;
    EXPECT_EQ(DecodeHtmlBody(c.body), c.text) << c.body;
  }
}

// Breaks are CR LF, and nested block ends add at most one break. Table cells are joined by tabs,
// entities are decoded, and runs of whitespace collapse except inside pre. Content of script,
// style, template, noscript, head and hidden elements is dropped.
TEST(HtmlToText, GivesTheVisibleTextOfNoteLikeHtml) {
  const struct {
    std::string_view html, text;
  } cases[] = {
      {"<div>第一行</div><div>第二行</div>", "第一行\r\n第二行"},
      {"<div><div><div>a</div></div></div><div><p>b</p></div>", "a\r\nb"},  // nesting never doubles a break
      {"<p>one</p><p>two</p>", "one\r\ntwo"},
      {"a<br>b<br><br>c", "a\r\nb\r\n\r\nc"},
      {"<div>a<br></div><div>b</div>", "a\r\nb"},
      {"x&nbsp;&nbsp;y &amp; &lt;z&gt; &#20844;&#x544A;", "x  y & <z> 公告"},
      {"  lots   of\n\tspace  <b> here </b> ", "lots of space here"},
      {"<script>var a = '<div>x</div>';</script>shown<style>p{}</style>", "shown"},
      {"<template><p>t</p></template><noscript>n</noscript>ok", "ok"},
      {"<div hidden>h</div><span style=\"DISPLAY: none\">s</span><p style='visibility:hidden'>v</p>seen", "seen"},
      {"<!-- note --><span>in</span><span>line</span>", "inline"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a\tb\r\nc"},
      {"<pre>  two\n  lines</pre>", "  two\r\n  lines"},
      {"<ul><li>1</li><li>2</li></ul>after", "1\r\n2\r\nafter"},
      {"<html><head><title>t</title></head><body>body</body></html>", "body"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

// A depth of 100,000 must not stop the conversion. The closed divs still collapse to a single
// break before the following inline text, and the unclosed inline pairs add nothing around "x".
TEST(HtmlToText, SurvivesDeepNesting) {
  std::string html;
  for (int i = 0; i < 100000; ++i) html += "<div>";
  html += "deep";
  for (int i = 0; i < 100000; ++i) html += "</div>";
  html += "<b>after</b>";
  EXPECT_EQ(HtmlToText(html), "deep\r\nafter");

  std::string unclosed;
  for (int i = 0; i < 100000; ++i) unclosed += "<span><b>";
  EXPECT_EQ(HtmlToText(unclosed + "x"), "x");
}

// At depth 2 the third div is closed early and reopened as a sibling, so its text keeps its place.
// Markup within the limit is left unchanged, and a quoted ">" inside an attribute does not end the
// tag.
TEST(BoundNesting, TurnsElementsBeyondTheDepthIntoSiblings) {
  EXPECT_EQ(BoundNesting("<div><div><div>x</div></div></div>", 2), "<div><div></div><div>x</div></div></div>");
  EXPECT_EQ(BoundNesting("<p><br><img src='a>b'><i>x</i></p>", 2), "<p><br><img src='a>b'><i>x</i></p>");
  // a tag name runs to a blank, "/" or ">", quotes and all; an end tag made for it reads back the same
  const std::string odd = BoundNesting("<p=\"<i>\"><b><i title='a>b'>x</i></b>", 1);
  EXPECT_EQ(odd, "<p=\"<i>\"></p=\"<i><b></b><i title='a>b'>x</i></b>");
  // Passing the output through again changes nothing, so the inserted end tags are read back as
  // closing the elements they were made for.
  EXPECT_EQ(BoundNesting(odd, 1), odd);
  // raw text and comments hold no tags
  EXPECT_EQ(BoundNesting("<a><script>if (a<b) '<div><div>'</script><!-- <b><b> --><b>", 2),
            "<a><script>if (a<b) '<div><div>'</script><!-- <b><b> --><b>");
}

}  // namespace
}  // namespace qx
