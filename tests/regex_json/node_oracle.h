#pragma once
// Runs one of the node oracles in oracle/ over a table of cases and returns its rows.
// Fields travel hex-encoded, so any text survives the trip unchanged.
#include <map>
#include <string>
#include <vector>

namespace qx::test {

using OracleRow = std::vector<std::string>;

// Rows in case order. The npm packages are installed into the build folder first; any
// failure (no node, no registry, a crashing oracle) fails the calling test.
std::vector<OracleRow> RunNodeOracle(const std::string& script, const std::vector<OracleRow>& cases);

// The oracle's row for one case of a table of cases with unique `name`s. The whole table
// goes to the oracle once per test program; fields turns a case into the oracle's input.
template <typename Case, typename Fields>
const OracleRow& OracleAnswer(const std::string& script, const std::vector<Case>& table, const Case& wanted,
                              Fields fields) {
  static std::map<std::string, std::vector<OracleRow>> answers;
  std::vector<OracleRow>& rows = answers[script];
  if (rows.empty()) {
    std::vector<OracleRow> cases;
    for (const Case& c : table) cases.push_back(fields(c));
    rows = RunNodeOracle(script, cases);
  }
  static const OracleRow kNone;
  for (std::size_t i = 0; i < table.size() && i < rows.size(); ++i)
    if (table[i].name == wanted.name) return rows[i];
  return kNone;
}

}  // namespace qx::test
