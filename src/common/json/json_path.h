#pragma once
// Paths into a JsonDocument, written as member accesses in a script: dotted names
// ("a.b"), bracketed keys and indexes ("['rsp_body'][0]"), or a mix. A path starting with
// "[" applies to the root directly, any other non-empty path is joined to it with a dot,
// and the empty path is the root itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The member names of the path, indexes as decimal text ("0"); empty when the path is
// not well formed.
std::optional<std::vector<std::string>> ParseJsonPath(std::string_view path);

// The array index a member name stands for ("0", "12"; not "01" or "-1").
std::optional<std::size_t> ArrayIndexOf(std::string_view name);

}  // namespace qx
