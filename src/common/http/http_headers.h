#pragma once
// Header texts and cookie texts as both request facilities pass them around. A header
// text is lines "Name: value" joined by CR LF; a cookie text is pairs "name=value" joined
// by "; ", optionally behind a leading "Cookie:".
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The method of a code: 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE,
// 7 CONNECT, 8 PATCH; any other code is GET.
std::string_view MethodName(int code);

// Comparisons of header names, charsets and labels: ASCII letters without regard to case.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);
bool StartsWithNoCaseAscii(std::string_view text, std::string_view prefix);

// The text without blanks, tabs, CR and LF at either end.
std::string_view TrimHeaderSpace(std::string_view text);

// The lines of a text split at LF, each without its CR; a last empty line is left out.
std::vector<std::string_view> HeaderLines(std::string_view text);

// True when a line of the header text is named name (the text before its colon,
// trimmed, compared without regard to letter case).
bool HasHeaderNamed(std::string_view text, std::string_view name);

// The trimmed value of the first line named name; empty text when there is none.
std::string HeaderValue(std::string_view text, std::string_view name);

// Every line's name (the text before its first colon) with the first letter of each
// "-"-separated piece upper-cased, the rest as it was: "content-type: a" becomes
// "Content-Type: a". Lines are split and joined at CR LF; a line without a colon stays.
std::string NormalizeHeaderNames(std::string_view text);

// The cookies a response sets: from every "Set-Cookie:" line (any letter case) the pair
// before the first ";" (the whole value when there is none), trimmed, joined by "; ".
std::string ExtractCookies(std::string_view rawHeaders);

// The sent cookies updated by the returned ones: a returned pair replaces the sent pair of
// the same name, a new name is added after the sent ones, and a pair whose value is
// "deleted" is dropped. A leading "Cookie:" of the sent text is ignored.
std::string MergeCookies(std::string_view sent, std::string_view returned);

// The cookie text without any "Cookie:" (any letter case), trimmed.
std::string CookiePairsOf(std::string_view cookies);

}  // namespace qx
