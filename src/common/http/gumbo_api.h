#pragma once
// The two gumbo calls that differ between the parser's releases: 0.10 names a fragment's
// context by tag and frees the output with the options; the later fork (what the Windows
// build compiles where the release's source cannot be had) names the context by tag name
// and frees the output alone. Both are served, so the callers do not depend on which.
#include <gumbo.h>

#include <type_traits>

namespace qx {

// Parses as the content of a <body> element.
template <typename Options>
void SetBodyFragmentContext(Options& options) {
  if constexpr (std::is_same_v<decltype(options.fragment_context), GumboTag>)
    options.fragment_context = GUMBO_TAG_BODY;
  else
    options.fragment_context = "body";
}

template <typename Destroy = decltype(&gumbo_destroy_output)>
void DestroyGumboOutput(const GumboOptions& options, GumboOutput* output, Destroy destroy = &gumbo_destroy_output) {
  if constexpr (std::is_invocable_v<Destroy, const GumboOptions*, GumboOutput*>)
    destroy(&options, output);
  else
    destroy(output);
}

}  // namespace qx
