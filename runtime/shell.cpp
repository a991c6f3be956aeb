/*
 * Shell operations for the program: a folder browser, a special folder's path, shortcut creation
 * and opening a file. The shell DLL is loaded on first use and each function is looked up by name,
 * so an operation whose function is missing gives the empty text or does nothing. The folder
 * browser runs inside a ModalScope, which disables the thread's visible top-level windows while
 * the dialog is open.
 */
#include "runtime/shell.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "base/gbk_text.h"
#include "base/owned.h"
#include "base/system_library.h"

namespace rt {
namespace {

struct WindowState {
  HWND window;
  bool enabled;
};

BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM states) {
  // Only visible windows without a parent are kept; returning TRUE goes on through every window of
  // the thread.
  if (!GetParent(window) && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<WindowState>*>(states)->push_back(
        {window, IsWindowEnabled(window) != FALSE});
  }
  return TRUE;
}

// Disables the program's parentless windows while a modal shell dialog is open, and gives back
// their enabled state, the foreground and the activation afterwards.
class ModalScope {
 public:
  // Foreground and active window are captured before any window is disabled, so the destructor can
  // give them back.
  ModalScope() : foreground_(GetForegroundWindow()), active_(GetActiveWindow()) {
    EnumThreadWindows(GetCurrentThreadId(), CollectOwnWindow, reinterpret_cast<LPARAM>(&windows_));
    for (const WindowState& state : windows_) EnableWindow(state.window, FALSE);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() {
    // Each window gets back its own earlier state, so one that was disabled before stays disabled.
    for (const WindowState& state : windows_) EnableWindow(state.window, state.enabled);
    if (foreground_) SetForegroundWindow(foreground_);
    if (active_) SetActiveWindow(active_);
  }
  HWND Owner() const { return active_; }

 private:
  HWND foreground_;
  HWND active_;
  std::vector<WindowState> windows_;
};

// The shell's DLL, loaded when first needed: nothing before the window shows needs it, and it is
// one of the largest a process can load.
HMODULE ShellLibrary() {
  // The static loads the library on the first call only and keeps its handle for later calls.
  static const HMODULE shell = LoadSystemLibrary("shell32.dll");
  return shell;
}

template <typename Function>
Function Shell(const char* name) {
  return ProcAddress<Function>(ShellLibrary(), name);
}

bool HasExtension(const std::string& path, const char* extension) {
  std::size_t size = std::strlen(extension);
  // The tail is compared case-insensitively, so "A.LNK" has ".lnk"; a path shorter than the
  // extension never has it.
  return path.size() >= size && lstrcmpiA(path.c_str() + path.size() - size, extension) == 0;
}

}  // namespace

std::string BrowseForFolder(const std::string& prompt) {
  ModalScope modal;
  BROWSEINFOA info = {};
  info.hwndOwner = modal.Owner();
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_EDITBOX;
  auto browse = Shell<decltype(&SHBrowseForFolderA)>("SHBrowseForFolderA");
  auto pathOf = Shell<decltype(&SHGetPathFromIDListA)>("SHGetPathFromIDListA");
  // Every return path re-enables the windows through the scope's destructor.
  if (!browse || !pathOf) return {};
  LPITEMIDLIST item = browse(&info);
  if (!item) return {};
  char path[MAX_PATH] = "";
  BOOL ok = pathOf(item, path);
  // The item list is freed with the COM task allocator whether or not a path was found.
  CoTaskMemFree(item);
  return ok ? path : "";
}

std::string SpecialFolderPath(SpecialFolder folder) {
  int csidl = 0;
  switch (folder) {
    case SpecialFolder::Desktop: csidl = CSIDL_DESKTOPDIRECTORY; break;
  }
  auto folderPath = Shell<decltype(&SHGetSpecialFolderPathA)>("SHGetSpecialFolderPathA");
  char path[MAX_PATH] = "";
  if (!folderPath || !folderPath(nullptr, path, csidl, FALSE)) return {};
  std::string result = path;
  // C:\Desk becomes C:\Desk\, so a file name can be appended directly.
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

bool CreateShortcut(const std::string& linkPath, const std::string& target,
                    const std::string& description) {
  ComPtr<IShellLinkA> link;
  // Needs COM started on this thread, which Initialize does through OleInitialize.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(link.out()))))
    return false;
  // The setters' results are not checked; only creation, the interface query and the save decide
  // the result.
  link->SetPath(target.c_str());
  link->SetShowCmd(SW_SHOW);
  link->SetDescription(description.c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) return false;
  std::string path = HasExtension(linkPath, ".lnk") ? linkPath : linkPath + ".lnk";
  return SUCCEEDED(file->Save(Widen(path).c_str(), TRUE));
}

void OpenFile(const std::string& file) {
  // Its result is ignored, so a failed open goes unreported.
  if (auto execute = Shell<decltype(&ShellExecuteA)>("ShellExecuteA"))
    execute(nullptr, nullptr, file.c_str(), nullptr, "", SW_SHOWNORMAL);
}

}  // namespace rt
