/*
 * These fixtures set up the engine tests. SampleServer builds the sample installation on a
 * temporary drive, and ChosenServer points an EnginePage at it. DistinctPage fills a config page
 * so that every port box holds a different number. RecordingFiles wraps a ServerFiles and turns
 * each change into one text line before passing the call on. ExpectedLines builds lines in that
 * same format from a table of expected writes, so a test can compare the two lists directly.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sample_installation.h"

namespace qx::test {

// Creates the Mir folder on the temporary drive, then lets BuildSampleInstallation fill root. A
// failed build is only a non-fatal expectation, so the test still runs against whatever was built.
SampleServer::SampleServer(int family) {
  std::filesystem::create_directory(drive_ / "Mir");
  EXPECT_TRUE(BuildSampleInstallation(root, family));
}

// server is declared before page, so the installation already exists when the page is pointed at
// it. The launcher folder is the root plus "登录器\\", giving "D:\\Mir\\登录器\\".
ChosenServer::ChosenServer(int family) : server(family) {
  page.当前选择目录 = server.root;
  page.当前登录器 = server.root + "登录器\\";
  page.选择夹 = family;
}

// Distinct values let a test tell from a written value which box it came from.
EngineConfigPage DistinctPage() {
  EngineConfigPage p;
  p.区名.text = "测试区";
  p.IP.text = "1.2.3.4";
  p.收纳窗口.checked = true;
  p.登录网关1.checked = true;
  p.登录网关端口1.text = "7000";
  p.登录网关端口2.text = "7001";
  p.角色网关1.checked = true;
  p.角色网关2.checked = true;
  p.角色网关端口1.text = "7100";
  p.角色网关端口2.text = "7101";
  p.游戏网关数量.text = "3";
  // All eight gate pairs are filled even though 游戏网关数量 is 3. i = 0 gives 7201 and 27301, and i = 7
  // gives 7208 and 27308.
  for (int i = 0; i < 8; ++i) {
    p.游戏网关端口[i].text = std::to_string(7201 + i);
    p.游戏网关连接[i].text = std::to_string(27301 + i);
  }
  p.多线程网关.checked = true;
  p.登录服务器连接端口.text = "5500";
  p.登录服务器通讯端口.text = "5600";
  p.登录服务器WEB端口.text = "5700";
  p.数据库服务器连接端口.text = "5100";
  p.数据库服务器通讯端口.text = "6000";
  p.游戏引擎服务器连接端口.text = "5000";
  p.游戏引擎服务器通讯端口.text = "4900";
  p.游戏引擎服务器WEB端口.text = "4800";
  p.日志服务器.checked = true;
  p.日志服务器端口.text = "10000";
  p.日志服务器_TCP.checked = true;
  p.手机网关.checked = true;
  p.登录密码开关.checked = true;
  p.登录密码.text = "pw";
  p.角色限制.checked = true;
  p.严格账密名.checked = true;
  p.无限刀.checked = true;
  p.端口修改值.text = "100";
  return p;
}

void RecordingFiles::WriteItem(const std::string& file, std::string_view section, std::string_view key,
                               std::string_view value) {
  // The line is recorded before the call is forwarded. WriteItem("Config.ini", "GameConf",
  // "GameName", "x") records "Config.ini [GameConf] GameName=x".
  lines.push_back(file + " [" + std::string(section) + "] " + std::string(key) + "=" + std::string(value));
  inner_.WriteItem(file, section, key, value);
}

void RecordingFiles::DeleteItem(const std::string& file, std::string_view section, std::string_view key) {
  // A deleted key is shown with a leading minus, as in "Config.ini [GameConf] -GameName".
  lines.push_back(file + " [" + std::string(section) + "] -" + std::string(key));
  inner_.DeleteItem(file, section, key);
}

void RecordingFiles::DeleteSection(const std::string& file, std::string_view section) {
  // A deleted section puts the minus before its brackets: "file -[section]".
  lines.push_back(file + " -[" + std::string(section) + "]");
  inner_.DeleteSection(file, section);
}

void RecordingFiles::RemoveFile(const std::string& file) {
  // A removed file is recorded as "-" followed by its name.
  lines.push_back("-" + file);
  inner_.RemoveFile(file);
}

void RecordingFiles::WriteFile(const std::string& file, std::string_view text) {
  // Whole-file writes use the "<=" form that ExpectedLines produces for rows whose section is
  // "<=".
  lines.push_back(file + " <= " + std::string(text));
  inner_.WriteFile(file, text);
}

// Keeps table order and skips rows whose families string lacks the family's digit. For family 2
// the digit is '2', so a row marked "023" is kept and one marked "1" is dropped. This works only
// for families 0 to 9.
std::vector<std::string> ExpectedLines(const std::vector<ExpectedWrite>& table, int family) {
  std::vector<std::string> lines;
  const char digit = static_cast<char>('0' + family);
  for (const ExpectedWrite& row : table) {
    if (std::string_view(row.families).find(digit) == std::string_view::npos) continue;
    if (std::string_view(row.section) == "<=")
      lines.push_back(std::string(row.file) + " <= " + row.value);
    else
      lines.push_back(std::string(row.file) + " [" + row.section + "] " + row.key + "=" + row.value);
  }
  return lines;
}

// The output is captured by value, so the context stays usable after the argument's string is
// gone. Any command other than exactly "netstat -ano" gets an empty string.
EngineContext ContextWithNetstat(const std::string& netstatOutput) {
  EngineContext context;
  context.runCommand = [netstatOutput](const std::string& command) {
    return command == "netstat -ano" ? netstatOutput : std::string();
  };
  return context;
}

}  // namespace qx::test
