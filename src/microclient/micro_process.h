#pragma once
// Starting, stopping, showing and hiding the engine programs of a micro-client from the
// list 超列_微端列表: each action writes a line into the log box 日志框 and updates the
// row's count cells 1 and 2.
#include <optional>
#include <string>
#include <string_view>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kNotStartableTitle = "不是可启动类型";
inline constexpr std::string_view kProgramMissingTitle = "微端缺失，或要启动的文件不存在";
inline constexpr std::string_view kNoCacheQuestion = "是否使用无缓存微端程序";
inline constexpr std::string_view kGomOnlyMessage = "此功能只可GOM微端使用";
inline constexpr std::string_view kPortErrorMessage = "端口错误";
// The window classes of the engines' programs that show and hide act on.
inline constexpr std::string_view kEngineWindowClasses =
    "|TFRMMAIN|TAPPLICATION|TMAINFORM|TfrmMicroSvr|ConsoleWindowClass|";

// AppendLog: text + CR LF at the end of 日志框.
void AppendLog(MicroPage& page, std::string_view text);

// The programs of a kind, relative to the micro-client folder; gate empty for the kinds
// without one. GEE's server program depends on the cache choice.
struct MicroPrograms {
  std::string server, gate;
};
MicroPrograms ProgramsOfKind(std::string_view kind, bool noCache);

enum class StartOutcome {
  kStarted,         // every program to start was started
  kNothingToStart,  // 做程序 and 做网关 both unchecked
  kRefused,         // not a startable kind, or a program is missing: nothing started
  kFailed,          // a program could not be started ("启动失败：" + program in the log)
};

// StartMicroClient (row): logs "启动微端：" + F; refuses a kind that is none of GOM, GEE,
// 996, LEG, HEG and BLUE, letter case ignored (box "不是可启动类型" with F); chooses the programs (GOM and GEE by
// 做程序 / 做网关; GEE asks "是否使用无缓存微端程序" unless noCache is given); a missing program (box with its path)
// stops the whole start. Gate first, then server, each started in its own folder; each start that succeeds adds 1 to
// its cell, blue, running without a window. After the server started, context.serverStarted(F, kind).
StartOutcome StartMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, int row,
                              std::optional<bool> noCache = std::nullopt);

enum class StopOutcome { kStopped, kNoFolder, kRefused };

// StopMicroClient (row): logs "停止微端：" + F; a folder that does not exist: nothing more;
// a drive root is refused with a log line. Otherwise every process whose path, read just
// before it is ended, lies below F (both compared resolved, ComparablePath) is ended,
// never the tool itself;
// then cells 1 and 2 are "0", colour 0xFF000000, stopped.
StopOutcome StopMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, int row);

// ShowMicroServerWindows: shows or hides each top-level window of an engine class (letter
// case ignored) whose program's path lies below the folder (compared resolved); a window that was visible is
// handled once per call. Where windows carry no Win32 classes (X11), the folder alone
// decides. The number of windows changed.
int ShowMicroServerWindows(const MicroContext& context, const std::string& folder, bool show);

enum class IncrementOutcome { kStarted, kRefused, kFailed };

// 自增启动 for one row (GOM only, else "此功能只可GOM微端使用"): ServerPort of
// UpdateServer\Config.ini must be a port 1..65534 ("端口错误" + the text otherwise) and
// UpdateServer\UpdateServer.exe must exist (box with its path); the port + 1 is written
// (a failed write is told and nothing starts), then the server is started in its folder
// and cell 1 counts one more, blue.
IncrementOutcome IncrementStart(MicroPage& page, const MicroContext& context, UiPort& ui, int row);

}  // namespace qx
