#pragma once
// Fixtures of the engine tests: a sample installation on a temporary drive D:, a page
// whose every port differs, and a ServerFiles that records what the writers do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/engine_page.h"
#include "engine/server_files.h"
#include "support/child_processes.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace qx::test {

// The built-in sample installation at D:\Mir\ for the family.
class SampleServer {
 public:
  explicit SampleServer(int family);
  const std::string root = "D:\\Mir\\";
  std::string Host(const std::string& name) const { return drive_ / ("Mir/" + name); }
  std::string Read(const std::string& name) const { return drive_.Read("Mir/" + name); }
  const TempDrive& drive() const { return drive_; }

 private:
  TempDrive drive_;
};

// The sample server of the family at D:\Mir\ chosen on a page, with its launcher folder,
// and a tool folder T:\QX for the packages of the home page.
class ChosenServer : public testing::Test {
 protected:
  explicit ChosenServer(int family);

  SampleServer server;
  ExtraDrive tool{'T'};
  EnginePage page;
  ScriptedUi ui;
};

// A page with every box distinct (ports 7000, 7001, 7100, 7101, 7201-7208, 27301-27308,
// 5500, 5600, 5700, 5100, 6000, 5000, 4900, 4800, 10000), zone "测试区", address
// "1.2.3.4", 3 game gates, and a mix of checks.
EngineConfigPage DistinctPage();

// Records every write as one line ("Config.ini [GameConf] GameName=x", "file <= text",
// "file [section] -key") and passes everything on to the real files.
class RecordingFiles : public ServerFiles {
 public:
  explicit RecordingFiles(ServerFiles& inner) : inner_(inner) {}
  void WriteItem(const std::string& file, std::string_view section, std::string_view key,
                 std::string_view value) override;
  void DeleteItem(const std::string& file, std::string_view section, std::string_view key) override;
  void DeleteSection(const std::string& file, std::string_view section) override;
  void RemoveFile(const std::string& file) override;
  void WriteFile(const std::string& file, std::string_view text) override;
  std::string ReadItem(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view defaultValue) override {
    return inner_.ReadItem(file, section, key, defaultValue);
  }
  std::string ReadText(const std::string& file) override { return inner_.ReadText(file); }

  std::vector<std::string> lines;

 private:
  ServerFiles& inner_;
};

// One expected write of a writer table: the families it applies to ("0123", "1", "023"),
// the file, and either section, key and value of an item, or (section "<=") the whole
// file's text in value.
struct ExpectedWrite {
  const char* families;
  const char* file;
  const char* section;
  const char* key;
  std::string value;
};

// The lines RecordingFiles would record for the rows that apply to the family.
std::vector<std::string> ExpectedLines(const std::vector<ExpectedWrite>& table, int family);

// Test names of the per-family suites: Family0 to Family3.
inline std::string FamilyTestName(const testing::TestParamInfo<int>& info) {
  return "Family" + std::to_string(info.param);
}

// A context whose console answers "netstat -ano" with the given output.
EngineContext ContextWithNetstat(const std::string& netstatOutput);

}  // namespace qx::test
