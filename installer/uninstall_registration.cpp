#include "installer/uninstall_registration.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "installer/installer_window.h"
#include "installer/program.h"
#include "runtime/pause.h"
#include "runtime/properties.h"

namespace {

constexpr const char* kWow64Key =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "Velmo菜单";
constexpr const char* kPlainKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo菜单";
constexpr const char* kWebAddress = "www.velmo.example";
constexpr int kEstimatedSize = 10700;  // kilobytes, as the list of installed programs reads it

std::string InstallationFolder() { return rt::ReadText(编辑框EX1, property::kEditContent); }

// The folder is read here, on the window's thread; the values are written off it, while the window
// keeps answering.
void WriteUninstallEntryAt(const std::string& key) {
  const std::string icon = InstallationFolder() + "\\DarskMenu.exe";
  const std::string uninstaller = "\"" + InstallationFolder() + "\\Uninstall.exe\"";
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
  HMODULE kernel = nullptr;
  if (GetSystemDirectoryA(folder, 256) > 0) {
    kernel = LoadLibraryA((std::string(folder) + "\\kernel32.dll").c_str());
  }
  if (!kernel) kernel = LoadLibraryA("kernel32.dll");
  if (!kernel) return 0;
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
  if (!isWow64Process) return 0;
  BOOL flag = 0;
  if (!isWow64Process(GetCurrentProcess(), &flag)) {
    FreeLibrary(kernel);
    return 0;
  }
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
