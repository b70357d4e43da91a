/*
 * Opens files and web addresses, shows entries in Explorer, writes and reads .lnk shortcuts and
 * finds the desktop folder. Tool paths pass through ResolveHostPath and WidePath before they reach
 * the shell, and ShellExecuteExW does all opening. Each shortcut function holds a ComScope for the
 * length of the call and keeps its COM interfaces in Released wrappers. The ComScope is declared
 * first, so it is destroyed last: the interfaces are released before COM is uninitialised.
 */
#include "common/platform/windows/win_shell.h"

// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shellapi.h>
// clang-format on

#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/windows/wide_text.h"

namespace qx::windows {
namespace {

std::wstring HostWide(const std::string& path) { return WidePath(ResolveHostPath(path)); }

// SEE_MASK_NOASYNC makes the call finish its work before it returns, and SEE_MASK_FLAG_NO_UI keeps
// the shell from showing error dialogs. Empty parameters or an empty folder are passed as null,
// which means none.
bool Execute(const wchar_t* verb, const std::wstring& file, const std::wstring& parameters,
             const std::wstring& folder) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = verb;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info);
}

// COM for the calling thread while it lives; the shell link objects need it.
class ComScope {
 public:
  // started_ is true only when CoInitializeEx succeeded. That includes the case where the thread
  // was already initialised in the same apartment, so each success is matched by exactly one
  // CoUninitialize and a failed start is never undone.
  ComScope() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (started_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool started_;
};

// Holds one interface reference and releases it when the wrapper leaves scope, on early returns as
// well.
template <typename T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object) object->Release();
  }
};

bool IsWebAddress(const std::string& path) { return path.starts_with("http://") || path.starts_with("https://"); }

}  // namespace

// A web address is handed straight to the shell and always reports true. For a file, a null verb
// asks for the file type's default action, and an empty working folder leaves the shell's default.
bool WinShell::Open(const std::string& path, const std::string& workingFolder) {
  // The shell answers for what opens the file; only a missing file is a failure.
  if (IsWebAddress(path)) {
    Execute(L"open", Wide(path), {}, {});
    return true;
  }
  if (!HostEntryFacts(ResolveHostPath(path)).Exists()) return false;
  Execute(nullptr, HostWide(path), {}, workingFolder.empty() ? std::wstring() : HostWide(workingFolder));
  return true;
}

bool WinShell::ShowInFolder(const std::string& path) {
  const std::string host = ResolveHostPath(path);
  const EntryFacts entry = HostEntryFacts(host);
  if (!entry.Exists()) return false;
  const std::wstring wide = WidePath(host);
  // A folder opens in its own Explorer window. A file opens its parent folder with the file
  // selected, through explorer.exe /select,"path".
  if (entry.IsFolder())
    Execute(L"explore", wide, {}, {});
  else
    Execute(L"open", L"explorer.exe", L"/select,\"" + wide + L"\"", {});
  return true;
}

bool WinShell::CreateShortcut(const std::string& target, const std::string& shortcutPath,
                              const std::string& arguments) {
  const ComScope com;
  Released<IShellLinkW> link;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.object))))
    return false;
  const std::wstring program = HostWide(target);
  // Everything before the last backslash, for example "C:\Tools\app.exe" gives "C:\Tools". A path
  // with no backslash gives an empty folder.
  std::wstring folder =
      program.substr(0, program.find_last_of(L'\\') == std::wstring::npos ? 0 : program.find_last_of(L'\\'));
  link.object->SetPath(program.c_str());
  link.object->SetWorkingDirectory(folder.c_str());
  if (!arguments.empty()) link.object->SetArguments(Wide(arguments).c_str());
  Released<IPersistFile> file;
  if (FAILED(link.object->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.object)))) return false;
  // Only failures to create the link object, reach IPersistFile or save affect the result; the
  // results of the setters are not checked.
  return SUCCEEDED(file.object->Save(HostWide(shortcutPath).c_str(), TRUE));
}

std::string WinShell::DesktopFolder() {
  wchar_t* folder = nullptr;
  std::string desktop;
  // The buffer is freed whether the lookup succeeded or not, and a failed lookup returns an empty
  // string.
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) desktop = Utf8(folder);
  ::CoTaskMemFree(folder);
  return desktop;
}

std::optional<ShortcutTarget> ResolveShortcut(const std::string& shortcutPath) {
  const ComScope com;
  Released<IShellLinkW> link;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.object))))
    return std::nullopt;
  Released<IPersistFile> file;
  if (FAILED(link.object->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.object))) ||
      FAILED(file.object->Load(HostWide(shortcutPath).c_str(), STGM_READ)))
    return std::nullopt;
  // 32768 wide characters, the length limit of an extended-length path. The one buffer is reused
  // for each field in turn.
  wchar_t buffer[32768];
  ShortcutTarget target;
  // SLGP_RAWPATH returns the path as stored, without expanding environment variables. Only this
  // read fails the whole call; the later fields stay empty when they cannot be read.
  if (FAILED(link.object->GetPath(buffer, 32768, nullptr, SLGP_RAWPATH))) return std::nullopt;
  target.path = Utf8(buffer);
  if (SUCCEEDED(link.object->GetArguments(buffer, 32768))) target.arguments = Utf8(buffer);
  if (SUCCEEDED(link.object->GetWorkingDirectory(buffer, 32768))) target.workingFolder = Utf8(buffer);
  int iconIndex = 0;
  // The icon index is read but not kept; only the icon file goes into the result.
  if (SUCCEEDED(link.object->GetIconLocation(buffer, 32768, &iconIndex))) target.iconFile = Utf8(buffer);
  return target;
}

}  // namespace qx::windows
