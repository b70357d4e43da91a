#pragma once
// Notes for the notice tests: a complete update section and lines of the other sections.
#include <string>

namespace qx::test {

// The online count's address the notes announce: a closed loopback port, so a cycle that
// reads the count never leaves this machine.
inline constexpr const char* kAnnouncedCountAddress = "http://127.0.0.1:1/zx";

// An update section with all seven fields; version and log as given.
inline std::string UpdateSection(const std::string& version = "38",
                                 const std::string& log = "【V38】\r\n新增：\r\n下载更新\r\n") {
  return "-更新开始-\r\n-版本号-【" + version + "】-版本号-\r\n-在线接口-【" + kAnnouncedCountAddress +
         "】-在线接口-\r\n"
         "-反馈接口-【https://feedback.example/q?a=1】-反馈接口-\r\n-网盘-【https://drive.example/s/k】-网盘-\r\n"
         "-自动-【https://update.example/QX39.zip】-自动-\r\n-强制更新版本-【30】-强制更新版本-\r\n-日志-" +
         log + "-日志-\r\n-更新结束-\r\n";
}

inline std::string FileLine(const std::string& name, const std::string& url, const std::string& md5,
                            const std::string& category) {
  return "-文件-【" + name + "】-【" + url + "】-更新-【" + md5 + "】-【" + category + "】-\r\n";
}

inline std::string FileSection(const std::string& lines) { return "-文件开始-\r\n" + lines + "-文件结束-\r\n"; }

inline std::string AdSection(const std::string& lines) { return "-广告开始-\r\n" + lines + "-广告结束-\r\n"; }

}  // namespace qx::test
