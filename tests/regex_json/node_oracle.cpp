/*
 * Runs a node script over a table of cases and reads its answers back as rows in case order. Each
 * case becomes one line of a temporary file, with its fields hex-encoded and separated by single
 * spaces. node gets that file and the modules folder as arguments, and each output line is split
 * on white space and decoded into one row. The npm packages are installed once per process, before
 * the first run. Fields are hex-encoded so that spaces, line breaks and arbitrary bytes in a field
 * cannot break the line and field layout.
 */
#include "node_oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace qx::test {
namespace {

// Both paths are built at static initialization from the compile-time macros QX_TESTS_DIR and
// QX_BINARY_DIR.
const std::string kOracleDir = std::string(QX_TESTS_DIR) + "/regex_json/oracle";
const std::string kModulesRoot = std::string(QX_BINARY_DIR) + "/oracle-npm";

// The "x" prefix keeps even an empty field a non-empty token that the >> reader in RunNodeOracle
// still sees. For example, "ab" becomes "x6162" and "" becomes "x".
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out = "x";
  for (const unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Skips the "x" prefix and decodes two hex digits per byte, so "x6162" gives "ab" and "x" gives
// "". An odd digit left at the end is dropped.
std::string Unhex(const std::string& field) {
  std::string out;
  for (std::size_t i = 1; i + 1 < field.size(); i += 2)
    out += static_cast<char>(std::stoi(field.substr(i, 2), nullptr, 16));
  return out;
}

// The static lambda runs the install script only on the first call. Its result is kept, so a
// failed install fails every later call without trying again.
void InstallPackagesOnce() {
  static const bool installed = [] {
    const std::string command = "'" + kOracleDir + "/install.sh' '" + kModulesRoot + "'";
    return std::system(command.c_str()) == 0;
  }();
  ASSERT_TRUE(installed) << "npm could not install the oracle packages into " << kModulesRoot;
}

}  // namespace

std::vector<OracleRow> RunNodeOracle(const std::string& script, const std::vector<OracleRow>& cases) {
  InstallPackagesOnce();
  TempDir dir;
  {
    // The inner scope closes the stream, so cases.txt is flushed to disk before node reads it.
    std::ofstream input(dir / "cases.txt", std::ios::binary);
    for (const OracleRow& row : cases) {
      for (std::size_t i = 0; i < row.size(); ++i) input << (i ? " " : "") << Hex(row[i]);
      input << "\n";
    }
  }
  const std::string output = RunShell("node '" + kOracleDir + "/" + script + "' '" + (dir / "cases.txt") + "' '" +
                                      kModulesRoot + "/node_modules'");
  std::vector<OracleRow> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    OracleRow row;
    std::istringstream fields(line);
    // A blank output line yields an empty row.
    for (std::string field; fields >> field;) row.push_back(Unhex(field));
    rows.push_back(std::move(row));
  }
  EXPECT_EQ(rows.size(), cases.size()) << "the oracle " << script << " did not answer every case";
  // Pads unanswered cases with empty rows, or drops extra rows, so callers can index rows by case
  // position.
  rows.resize(cases.size());
  return rows;
}

}  // namespace qx::test
