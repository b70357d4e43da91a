// A stand-in for a GEE micro-server, for the tests under Wine: the window classes,
// captions, log, menus and dialogs the micro-client watcher drives. It starts its service
// at once ("启动服务完成" in the log) and opens its file list (also menu 1, item 0), which has "载入pak密码",
// which opens the package dialog, and "保存". What the dialog was given and every step are
// written to standin.log beside the program, so a test can follow the run.
// Named MirUpdateGate.exe it is the gate: no window, it only waits to be ended.
// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

namespace {

enum : UINT { kStartId = 101, kStopId = 102, kFileListId = 201, kPasswordId = 301, kSaveId = 302, kOpenId = 1 };

HINSTANCE instance;
HWND server, memo, fileList, pakDialog;
std::wstring logPath;

void Record(const std::wstring& line) {
  const HANDLE file = ::CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::wstring text = line + L"\r\n";
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  DWORD written = 0;
  ::WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  ::CloseHandle(file);
}

void AppendToLog(const wchar_t* line) {
  const int end = ::GetWindowTextLengthW(memo);
  ::SendMessageW(memo, EM_SETSEL, end, end);
  ::SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((std::wstring(line) + L"\r\n").c_str()));
  Record(line);
}

// A class of the given name that behaves as an existing one (the servers' Delphi controls).
void Superclass(const wchar_t* base, const wchar_t* name) {
  WNDCLASSEXW info{sizeof info};
  ::GetClassInfoExW(nullptr, base, &info);
  info.hInstance = instance;
  info.lpszClassName = name;
  ::RegisterClassExW(&info);
}

HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, int id, DWORD style = 0) {
  return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 24, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

INT_PTR CALLBACK PakDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == kOpenId) {
    wchar_t path[MAX_PATH] = L"";
    const HWND comboEx = ::FindWindowExW(window, nullptr, WC_COMBOBOXEXW, nullptr);
    const HWND combo = ::FindWindowExW(comboEx, nullptr, L"ComboBox", nullptr);
    ::GetWindowTextW(::FindWindowExW(combo, nullptr, L"Edit", nullptr), path, MAX_PATH);
    Record(std::wstring(L"PAK: ") + path);
    ::DestroyWindow(window);
    pakDialog = nullptr;
    return TRUE;
  }
  return FALSE;
}

void OpenPakDialog() {
  // A window of the system's dialog class (#32770, atom 0x8002), as the servers' file dialogs are.
  pakDialog = ::CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(0x8002)),
                                L"选择登录器配置器下的 【pak.txt】 文件", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                                200, nullptr, nullptr, instance, nullptr);
  ::SetWindowLongPtrW(pakDialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(PakDialogProc));
  Child(pakDialog, L"Button", L"打开(&O)", kOpenId);
  const HWND comboEx = Child(pakDialog, WC_COMBOBOXEXW, L"", 2, CBS_DROPDOWN);
  ::SetWindowPos(comboEx, nullptr, 0, 30, 300, 200, SWP_NOZORDER);
}

LRESULT CALLBACK FileListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kPasswordId) {
    Record(L"载入pak密码");
    if (!pakDialog) OpenPakDialog();
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kSaveId) {
    Record(L"保存");
    return 0;
  }
  if (message == WM_DESTROY) fileList = nullptr;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void OpenFileList() {
  Record(L"文件列表");
  fileList = ::CreateWindowExW(0, L"TFrmFileList", L"所有文件", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300,
                               nullptr, nullptr, instance, nullptr);
  Child(fileList, L"TPageControl", L"", 1);
  const HWND panel = Child(fileList, L"TPanel", L"", 2);
  ::SetWindowPos(panel, nullptr, 0, 30, 300, 100, SWP_NOZORDER);
  // The panel hands its buttons' clicks to the window, as the servers' forms handle them.
  ::SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fileList));
  Child(panel, L"TButton", L"载入pak密码", kPasswordId);
  const HWND save = Child(panel, L"TButton", L"保存", kSaveId);
  ::SetWindowPos(save, nullptr, 0, 30, 100, 24, SWP_NOZORDER);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const auto owner = reinterpret_cast<HWND>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner) return ::SendMessageW(owner, message, wParam, lParam);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
      case kStartId:
        AppendToLog(L"启动服务完成");
        return 0;
      case kStopId:
        AppendToLog(L"停止服务完成");
        return 0;
      case kFileListId:
        if (!fileList) OpenFileList();
        return 0;
    }
  }
  if (message == WM_DESTROY) ::PostQuitMessage(0);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_USEREX_CLASSES | ICC_TAB_CLASSES};
  ::InitCommonControlsEx(&controls);
  Superclass(L"Edit", L"TMemo");
  Superclass(L"Button", L"TButton");
  Superclass(WC_TABCONTROLW, L"TPageControl");
  WNDCLASSEXW plain{sizeof plain};
  plain.hInstance = instance;
  plain.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  plain.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  const std::pair<const wchar_t*, WNDPROC> classes[] = {{L"TFrmMain", ServerProc},
                                                        {L"TTabSheet", ::DefWindowProcW},
                                                        {L"TPanel", PanelProc},
                                                        {L"TFrmFileList", FileListProc}};
  for (const auto& [name, procedure] : classes) {
    plain.lpszClassName = name;
    plain.lpfnWndProc = procedure;
    ::RegisterClassExW(&plain);
  }
}

HMENU ServerMenu() {
  const HMENU service = ::CreatePopupMenu();
  ::AppendMenuW(service, MF_STRING, kStartId, L"启动服务");
  ::AppendMenuW(service, MF_STRING, kStopId, L"停止服务");
  const HMENU files = ::CreatePopupMenu();
  ::AppendMenuW(files, MF_STRING, kFileListId, L"文件列表");
  const HMENU bar = ::CreateMenu();
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(service), L"服务");
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(files), L"文件");
  return bar;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE self, HINSTANCE, PWSTR, int) {
  instance = self;
  wchar_t program[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  logPath = folder + L"standin.log";
  if (_wcsicmp(path.substr(folder.size()).c_str(), L"MirUpdateGate.exe") == 0) {
    Record(L"gate started");
    ::Sleep(INFINITE);
  }
  RegisterClasses();
  server = ::CreateWindowExW(0, L"TFrmMain", L"翎风引擎 微端服务器", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                             nullptr, ServerMenu(), instance, nullptr);
  const HWND pages = Child(server, L"TPageControl", L"", 1);
  ::SetWindowPos(pages, nullptr, 0, 0, 480, 340, SWP_NOZORDER);
  const HWND sheet = Child(pages, L"TTabSheet", L"信息日志", 2);
  ::SetWindowPos(sheet, nullptr, 4, 24, 470, 310, SWP_NOZORDER);
  memo = Child(sheet, L"TMemo", L"", 3, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
  ::SetWindowPos(memo, nullptr, 0, 0, 460, 300, SWP_NOZORDER);
  AppendToLog(L"启动服务完成");
  // Shown at once, as a server does that starts with its file list open: the watcher then
  // needs no menu for it (Wine cannot read another process's menus).
  OpenFileList();
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
