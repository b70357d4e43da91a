#pragma once
// Writing the configuration panel back into the micro-client's engine files
// (微端配置_写入配置), in the kind's fixed order.
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kRewritePakQuestion = "是否根据客户端和补丁重写PAK";
inline constexpr std::string_view kSkippedFieldsNotice = "以下项目读取失败，未写入：";
inline constexpr std::string_view kBlueBaseNotice = "客户端文件夹或补丁文件夹不是有效的目录，config.json 未写入";

// What a write did, for the command line.
struct MicroWriteReport {
  std::vector<std::string> written;  // files, relative to the micro-client folder
  std::vector<std::string> failed;   // files that could not be written
  std::vector<std::string> skipped;  // fields left out: they still hold a read failure
  std::string refusal;               // the message that stopped (part of) the write; empty: none
};

// A field text that only stands for a failed read: "错误" (the client folder "错误\") or
// the patch finder's "补丁文件夹错误". Such a text is never written into a file.
bool IsReadFailure(std::string_view text);

// The gate-line step of GOM and GEE: when the gate text does not hold the line (letter
// case counts), the line is appended after CR LF and blank lines are removed.
std::string WithGateLine(const std::string& gateText, const std::string& line);

// WriteMicroClientConfig for CurrentMicroClient (nothing when it is empty) and the kind
// 微端类型 shows: the client folder gets its trailing "\" (shown again), then the kind's
// items and files; GOM and GEE add the gate line and, after "是否根据客户端和补丁重写PAK"
// is answered Yes, the package list; the current list row takes the new texts. Fields
// holding a read failure are left out and named ("以下项目读取失败，未写入：…"); files that
// could not be written are named ("以下文件无法写入：…").
MicroWriteReport WriteMicroClientConfig(MicroPage& page, const MicroContext& context, UiPort& ui);

// The notices of a finished write, for the window and the command line alike.
void ReportMicroWrite(const MicroWriteReport& report, UiPort& ui);

}  // namespace qx
