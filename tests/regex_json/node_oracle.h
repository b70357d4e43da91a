#pragma once
// Runs one of the node oracles in oracle/ over a table of cases and returns its rows.
// Fields travel hex-encoded, so any text survives the trip unchanged.
#include <string>
#include <vector>

namespace qx::test {

using OracleRow = std::vector<std::string>;

// Rows in case order. The npm packages are installed into the build folder first; any
// failure (no node, no registry, a crashing oracle) fails the calling test.
std::vector<OracleRow> RunNodeOracle(const std::string& script, const std::vector<OracleRow>& cases);

}  // namespace qx::test
