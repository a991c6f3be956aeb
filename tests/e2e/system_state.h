// What an installation leaves on the system, read back the way any other program would see it:
// the files, the uninstall entry under the key WOW64 selects, the Run value, the desktop shortcut
// and the started program.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct RegistryValue {
  DWORD type;
  std::string data;  // the raw bytes, a text's terminating NUL included
  bool operator==(const RegistryValue& other) const {
    return type == other.type && data == other.data;
  }
};
using RegistryValues = std::map<std::string, RegistryValue>;

RegistryValue Text(const std::string& text);  // REG_SZ with its NUL

// The nine values of the uninstall entry for an installation folder.
RegistryValues ExpectedUninstallEntry(const std::string& folder);
// Every value of the entry under the key that WOW64 selects; empty when there is no such key.
RegistryValues ReadUninstallEntry();
// Whether the entry exists under the other branch, where it must not be.
bool UninstallEntryInOtherBranch();
void WriteUninstallValue(const std::string& name, const RegistryValue& value);
void DeleteUninstallEntry();

// The current user's Run value "Velmo菜单"; type 0 when there is none.
RegistryValue ReadRunValue();
void DeleteRunValue();

struct Shortcut {
  bool loaded = false;
  std::string target, description;
};
std::string DesktopShortcutPath();
Shortcut ReadShortcut(const std::string& path);

// The ids of running processes whose image is the file (compared without case).
std::vector<DWORD> ProcessesOf(const std::string& image);
void EndProcess(DWORD id);

// Installed files compared with the embedded blocks and the archive's images; empty when all
// match, else one line per difference.
std::vector<std::string> DifferencesFromPayload(const std::string& folder);

bool FileExists(const std::string& path);

// What a complete installation leaves in the folder, written directly: the four files from their
// blocks and the archive's images in "icon". False when anything could not be written.
bool WriteCompleteInstallation(const std::string& folder);

}  // namespace e2e
