/*
 * Reads, writes and clears what an installation leaves on the machine, so tests can compare it
 * with what the installer should produce. The uninstall entry is addressed by full path in the
 * 64-bit registry view. It uses the Wow6432Node branch or the plain one according to whether this
 * test runs under WOW64, and Key opens or creates keys and closes them when it goes out of scope.
 * File checks compare installed bytes with the payload blocks and with a reference extraction of
 * the icon archive. That extraction is made once per process and is shared by
 * DifferencesFromPayload and WriteCompleteInstallation. Registry values travel as a type plus raw
 * bytes, with strings keeping their terminating NUL.
 */
#include "tests/e2e/system_state.h"

#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <set>

#include "installer/payload/payload.h"
#include "tests/e2e/driver.h"
#include "tests/support/process.h"
#include "zip/zip_archive.h"

namespace e2e {
namespace {

constexpr const char* kUninstall = "Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo菜单";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunName = "Velmo菜单";

// A 32-bit program under WOW64 writes below Wow6432Node, a 64-bit one and a 32-bit one on 32-bit
// Windows the plain key; the path is named in the 64-bit view.
std::string EntryPath(bool selectedBranch) {
  // With selectedBranch true under WOW64 the path goes below Wow6432Node; with it false the other
  // branch is named, so the two calls cover both places.
  return std::string(UnderWow64() == selectedBranch ? "SOFTWARE\\Wow6432Node\\" : "SOFTWARE\\") +
         kUninstall;
}

class Key {
 public:
  // On failure key_ stays null, so the object tests false and its destructor closes nothing.
  Key(HKEY root, const std::string& path, REGSAM access, bool create = false) {
    if (create) {
      RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, access, nullptr, &key_, nullptr);
    } else {
      RegOpenKeyExA(root, path.c_str(), 0, access, &key_);
    }
  }
  // Copying is deleted so that one handle is never closed twice.
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  explicit operator bool() const { return key_ != nullptr; }
  operator HKEY() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

RegistryValue QueryValue(HKEY key, const std::string& name) {
  // Values up to 2048 bytes are read; any failure, a missing name included, gives type 0 with
  // empty data, which callers test as "absent".
  RegistryValue value{0, std::string(2048, '\0')};
  DWORD size = static_cast<DWORD>(value.data.size());
  if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                       reinterpret_cast<BYTE*>(&value.data[0]), &size) != ERROR_SUCCESS)
    return {0, {}};
  // size now holds the bytes actually returned; for REG_SZ this includes the NUL, which is why
  // Text appends one.
  value.data.resize(size);
  return value;
}

std::string BlockText(const payload::Block& block) {
  // The block's bytes are copied into a string so they compare directly with ReadFileBytes.
  return std::string(reinterpret_cast<const char*>(block.data), block.size);
}

std::set<std::string> FilesIn(const std::string& folder) { return support::NamesIn(folder); }

// The archive's images as the installer extracts them, once per run.
const std::string& ReferenceIcons() {
  // The lambda runs once per process; later calls return the same folder without extracting again.
  static const std::string folder = [] {
    const std::string temp = support::MakeTempFolder("e2e-reference");
    const std::string archive = temp + "\\icon.zip";
    HANDLE file = CreateFileA(archive.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, payload::IconArchivePayload.data, payload::IconArchivePayload.size, &written,
              nullptr);
    CloseHandle(file);
    // The folder returned is the icon subfolder of this extraction, not the temp folder itself.
    zip::ExtractArchive(archive, temp + "\\");
    return temp + "\\icon";
  }();
  return folder;
}

}  // namespace

// For "x" the data is two bytes, 'x' and NUL, matching what QueryValue returns for a string stored
// with its terminator.
RegistryValue Text(const std::string& text) { return {REG_SZ, text + '\0'}; }

// Paths are appended to folder as given: for "C:\x", UninstallString is "\"C:\x\Uninstall.exe\"",
// and a folder ending in a backslash yields a doubled one.
RegistryValues ExpectedUninstallEntry(const std::string& folder) {
  const std::string web = "www.velmo.example";
  return {
      {"EstimatedSize", {REG_DWORD, std::string("\xCC\x29\x00\x00", 4)}},
      {"DisplayIcon", Text(folder + "\\DarskMenu.exe")},
      {"HelpLink", Text(web)},
      {"URLUpdateInfo", Text(web)},
      {"URLInfoAbout", Text(web)},
      {"Publisher", Text("Velmo菜单")},
      {"DisplayName", Text("Velmo快捷菜单")},
      {"DisplayVersion", Text("1.0.0.0")},
      {"UninstallString", Text("\"" + folder + "\\Uninstall.exe\"")},
  };
}

RegistryValues ReadUninstallEntry() {
  RegistryValues values;
  // KEY_WOW64_64KEY keeps the Wow6432Node part of the path literal instead of letting redirection
  // add or remove it.
  Key key(HKEY_LOCAL_MACHINE, EntryPath(true), KEY_READ | KEY_WOW64_64KEY);
  if (!key) return values;
  // Values are enumerated by index until the first non-success, normally when no items are left;
  // each name is then queried for its type and data.
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD length = sizeof name;
    if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    values[name] = QueryValue(key, name);
  }
  return values;
}

bool UninstallEntryInOtherBranch() {
  // A key that opens means an entry exists in the branch the installer should not have used.
  return static_cast<bool>(Key(HKEY_LOCAL_MACHINE, EntryPath(false), KEY_READ | KEY_WOW64_64KEY));
}

void WriteUninstallValue(const std::string& name, const RegistryValue& value) {
  // The key is created if it is absent, so values can be planted before any installation.
  Key key(HKEY_LOCAL_MACHINE, EntryPath(true), KEY_WRITE | KEY_WOW64_64KEY, true);
  RegSetValueExA(key, name.c_str(), 0, value.type,
                 reinterpret_cast<const BYTE*>(value.data.data()),
                 static_cast<DWORD>(value.data.size()));
}

void DeleteUninstallEntry() {
  Key software(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  for (bool selected : {true, false}) {
    // sizeof "SOFTWARE" is 9 (eight letters plus the NUL), which skips "SOFTWARE\" and leaves a
    // path relative to the opened key; both branches are removed.
    RegDeleteTreeA(software, EntryPath(selected).substr(sizeof "SOFTWARE").c_str());
  }
}

RegistryValue ReadRunValue() {
  Key key(HKEY_CURRENT_USER, kRunKey, KEY_READ);
  // With no Run key the result has type 0, the same as a missing value.
  return key ? QueryValue(key, kRunName) : RegistryValue{0, {}};
}

void DeleteRunValue() {
  Key key(HKEY_CURRENT_USER, kRunKey, KEY_WRITE);
  if (key) RegDeleteValueA(key, kRunName);
}

std::string DesktopShortcutPath() {
  char desktop[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE);
  return std::string(desktop) + "\\Velmo菜单.lnk";
}

Shortcut ReadShortcut(const std::string& path) {
  Shortcut shortcut;
  // COM is initialised and uninitialised inside each call, so the function needs no setup from its
  // caller.
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      std::wstring wide(MAX_PATH, L'\0');
      // MultiByteToWideChar with -1 returns the count including the NUL, so the string keeps its
      // terminator; if the conversion fails the length is 0 and the path is empty.
      wide.resize(static_cast<std::size_t>(
          MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], MAX_PATH)));
      if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
        char text[MAX_PATH] = "";
        // loaded is set only when the file itself loaded, whatever the later getters return.
        shortcut.loaded = true;
        // SLGP_RAWPATH returns the stored target without expanding environment variables.
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        shortcut.target = text;
        text[0] = '\0';
        link->GetDescription(text, MAX_PATH);
        shortcut.description = text;
      }
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return shortcut;
}

std::vector<DWORD> ProcessesOf(const std::string& image) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  // With no backslash, rfind gives npos and adding 1 gives 0, so the whole string is taken as the
  // name.
  const std::string name = image.substr(image.rfind('\\') + 1);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, name.c_str()) != 0) continue;
    // The cheap name match comes first; only those processes are opened to compare full paths, and
    // ones that cannot be opened are skipped.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (!process) continue;
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (QueryFullProcessImageNameA(process, 0, path, &size) && lstrcmpiA(path, image.c_str()) == 0)
      ids.push_back(entry.th32ProcessID);
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  return ids;
}

void EndProcess(DWORD id) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  if (!process) return;
  TerminateProcess(process, 0);
  // The wait lets the process be gone before its files are removed; it is bounded at 5 s.
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
}

// Returns one description per mismatch; an empty vector means the folder matches the payload
// exactly.
std::vector<std::string> DifferencesFromPayload(const std::string& folder) {
  struct File {
    const char* name;
    const payload::Block& block;
  };
  const File files[] = {{"coofig.ini", payload::CoofigIniDefault},
                        {"Quick.ini", payload::QuickIniDefault},
                        {"DarskMenu.exe", payload::MenuProgramPayload},
                        {"Uninstall.exe", payload::UninstallerPayload}};
  std::vector<std::string> differences;
  const std::set<std::string> expectedNames = {"coofig.ini", "Quick.ini", "DarskMenu.exe",
                                               "Uninstall.exe", "icon"};
  // The top level must hold exactly these five names, so both extra entries and missing ones are
  // reported.
  if (FilesIn(folder) != expectedNames) differences.push_back(folder + " holds other entries");
  for (const File& file : files) {
    if (support::ReadFileBytes(folder + "\\" + file.name) != BlockText(file.block))
      differences.push_back(std::string(file.name) + " differs from its block");
  }
  const std::set<std::string> icons = FilesIn(folder + "\\icon");
  const std::set<std::string> reference = FilesIn(ReferenceIcons());
  // If the reference extraction failed, both sets could be empty and still equal; the fixed count
  // turns that into a reported difference.
  if (reference.size() != 354) differences.push_back("the reference extraction failed");
  if (icons != reference) differences.push_back("icon holds other files than the archive's");
  for (const std::string& name : reference) {
    if (support::ReadFileBytes(folder + "\\icon\\" + name) !=
        support::ReadFileBytes(ReferenceIcons() + "\\" + name))
      differences.push_back("icon\\" + name + " differs from the archive's");
  }
  return differences;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteCompleteInstallation(const std::string& folder) {
  const payload::Block* blocks[] = {&payload::CoofigIniDefault, &payload::QuickIniDefault,
                                    &payload::MenuProgramPayload, &payload::UninstallerPayload};
  const char* names[] = {"coofig.ini", "Quick.ini", "DarskMenu.exe", "Uninstall.exe"};
  // A folder that already exists is accepted; the parent of folder must already exist.
  bool ok = (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) &&
            (CreateDirectoryA((folder + "\\icon").c_str(), nullptr) ||
             GetLastError() == ERROR_ALREADY_EXISTS);
  // The loop stops at the first file that fails to open or is not written in full.
  for (int i = 0; i < 4 && ok; ++i) {
    HANDLE file = CreateFileA((folder + "\\" + names[i]).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ok = file != INVALID_HANDLE_VALUE &&
         WriteFile(file, blocks[i]->data, blocks[i]->size, &written, nullptr) &&
         written == blocks[i]->size;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  for (const std::string& name : FilesIn(ReferenceIcons())) {
    if (!ok) break;
    // FALSE lets the copy overwrite existing icons; the first failed copy ends the loop and the
    // result is false.
    ok = CopyFileA((ReferenceIcons() + "\\" + name).c_str(),
                   (folder + "\\icon\\" + name).c_str(), FALSE) != FALSE;
  }
  return ok;
}

}  // namespace e2e
