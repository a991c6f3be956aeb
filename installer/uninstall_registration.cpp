/*
 * Writes the uninstall entry of the list of installed programs, under the Wow6432Node key when
 * IsWow64 reports a 32-bit process on 64-bit Windows and under the plain key otherwise. Both paths
 * come from the folder shown in the window; the values go through the program-wide registry
 * object, which must already exist.
 */
#include "installer/uninstall_registration.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "base/owned.h"
#include "base/pause.h"
#include "base/system_library.h"
#include "installer/program.h"
#include "installer/wizard_view.h"

namespace {

constexpr const char* kWow64Key =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "Velmo菜单";
constexpr const char* kPlainKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo菜单";
constexpr const char* kWebAddress = "www.velmo.example";
constexpr int kEstimatedSize = 10700;  // kilobytes, as the list of installed programs reads it

// The folder is read here, on the window's thread; the values are written off it, while the window
// keeps answering.
void WriteUninstallEntryAt(const std::string& key) {
  const std::string icon = view::InstallationFolder() + "\\DarskMenu.exe";
  // Quoted, so that a folder with spaces, such as the default one under Program Files, still runs.
  const std::string uninstaller = "\"" + view::InstallationFolder() + "\\Uninstall.exe\"";
  rt::RunAside([&] {
    registry->WriteInteger(key, "EstimatedSize", kEstimatedSize);
    registry->WriteText(key, "DisplayIcon", icon);
    registry->WriteText(key, "HelpLink", kWebAddress);
    registry->WriteText(key, "URLUpdateInfo", kWebAddress);
    registry->WriteText(key, "URLInfoAbout", kWebAddress);
    registry->WriteText(key, "Publisher", "Velmo菜单");
    registry->WriteText(key, "DisplayName", "Velmo快捷菜单");
    registry->WriteText(key, "DisplayVersion", "1.0.0.0");
    registry->WriteText(key, "UninstallString", uninstaller);
    return true;
  });
}

}  // namespace

int IsWow64() {
  char folder[257];
  std::memset(folder, ' ', 256);
  folder[256] = '\0';
  rt::OwnedModule kernel;
  // Loads kernel32 by its full system-folder path first, and by bare name only when that load
  // fails or the folder cannot be read.
  if (GetSystemDirectoryA(folder, 256) > 0) {
    kernel = rt::OwnedModule(LoadLibraryA((std::string(folder) + "\\kernel32.dll").c_str()));
  }
  if (!kernel) kernel = rt::OwnedModule(LoadLibraryA("kernel32.dll"));
  auto isWow64Process =
      rt::ProcAddress<BOOL(WINAPI*)(HANDLE, PBOOL)>(kernel.get(), "IsWow64Process");
  // IsWow64Process is looked up at run time; where it is absent the answer is 0.
  if (!isWow64Process) return 0;
  BOOL flag = 0;
  // A failed call also gives 0, so the plain key is used.
  if (!isWow64Process(GetCurrentProcess(), &flag)) return 0;
  return flag;
}

void RegisterUninstall() {
  if (IsWow64() != 0) {
    WriteUninstallEntryWow64();
  } else {
    WriteUninstallEntry();
  }
}

void WriteUninstallEntryWow64() { WriteUninstallEntryAt(kWow64Key); }

void WriteUninstallEntry() { WriteUninstallEntryAt(kPlainKey); }
