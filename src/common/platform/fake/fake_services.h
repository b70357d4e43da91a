#pragma once
// Scripted stand-ins for the small services: commands, archives, shell, registry, machine
// facts and the clock. Each records what it was asked.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/platform/archive_tool.h"
#include "common/platform/clock.h"
#include "common/platform/command_runner.h"
#include "common/platform/machine.h"
#include "common/platform/registry.h"
#include "common/platform/shell.h"

namespace qx::test {

class FakeCommands : public CommandRunner {
 public:
  // Answers a command line with the output given; other commands cannot be started.
  std::string RunCommand(const std::string& commandLine) override {
    ran.push_back(commandLine);
    const auto it = answers.find(commandLine);
    return it == answers.end() ? std::string() : it->second;
  }
  std::map<std::string, std::string> answers;
  std::vector<std::string> ran;
};

class FakeArchives : public ArchiveTool {
 public:
  ExtractResult Extract(const ExtractRequest& request) override {
    requests.push_back(request);
    return result;
  }
  ExtractResult result{true, {}};  // what every extraction answers
  std::vector<ExtractRequest> requests;
};

class FakeShell : public Shell {
 public:
  bool Open(const std::string& path, const std::string& workingFolder) override {
    opened.emplace_back(path, workingFolder);
    return !missing.count(path);
  }
  bool ShowInFolder(const std::string& path) override {
    shown.push_back(path);
    return !missing.count(path);
  }
  bool CreateShortcut(const std::string& target, const std::string& shortcutPath,
                      const std::string& arguments) override {
    shortcuts.emplace_back(target, shortcutPath, arguments);
    return true;
  }
  std::string DesktopFolder() override { return desktop; }

  std::set<std::string> missing;  // paths reported as not found
  std::vector<std::pair<std::string, std::string>> opened;
  std::vector<std::string> shown;
  std::vector<std::tuple<std::string, std::string, std::string>> shortcuts;
  std::string desktop = "/home/user/Desktop";
};

class FakeRegistry : public Registry {
 public:
  std::optional<std::uint32_t> ReadDword(RegistryRoot root, const std::string& subKey,
                                         const std::string& name) override {
    const auto it = dwords.find({root, subKey, name});
    return it == dwords.end() ? std::nullopt : std::optional(it->second);
  }
  bool WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name,
                  std::uint32_t value) override {
    dwords[{root, subKey, name}] = value;
    return true;
  }
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& subKey,
                                        const std::string& name) override {
    const auto it = strings.find({root, subKey, name});
    return it == strings.end() ? std::nullopt : std::optional(it->second);
  }
  bool WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                   const std::string& value) override {
    strings[{root, subKey, name}] = value;
    return true;
  }
  using Key = std::tuple<RegistryRoot, std::string, std::string>;
  std::map<Key, std::uint32_t> dwords;
  std::map<Key, std::string> strings;
};

class FakeMachine : public Machine {
 public:
  std::vector<DriveInfo> Drives() override { return drives; }
  std::string SystemFolder() override { return systemFolder; }
  bool Is64BitWindows() override { return is64Bit; }
  std::vector<DriveInfo> drives{{"C:", DriveKind::kFixed}, {"D:", DriveKind::kFixed}};
  std::string systemFolder = "C:\\Windows\\system32\\";
  bool is64Bit = true;
};

// Time moves only when somebody sleeps; the local date and time is whatever a test sets.
class FakeClock : public Clock {
 public:
  std::int64_t NowMs() override { return now; }
  void SleepMs(std::int64_t ms) override {
    now += ms;
    slept += ms;
    if (onSleep) onSleep(now);
  }
  LocalDateTime LocalTime() override { return local; }
  std::int64_t now = 1000;
  std::int64_t slept = 0;
  // Called after every sleep with the new time: lets a test act at a moment of a wait.
  std::function<void(std::int64_t)> onSleep;
  LocalDateTime local{2024, 5, 7, 9, 30, 15, 250, 2};  // a Tuesday
};

}  // namespace qx::test
