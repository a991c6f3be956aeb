#include "base/system_library.h"

#include <string>
#include <vector>

#include "base/lifecycle.h"

namespace rt {
namespace {

std::vector<HMODULE>& LoadedLibraries() {
  static std::vector<HMODULE> libraries;
  return libraries;
}

void UnloadLibraries() {
  for (HMODULE module : LoadedLibraries()) FreeLibrary(module);
  LoadedLibraries().clear();
}

std::string SystemPath(const char* name) {
  char folder[MAX_PATH];
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(folder, length) + "\\" + name;
}

}  // namespace

void RestrictDllSearch() {
  // Looked up by name: systems without the search-path update lack it, and the full paths of
  // LoadSystemLibrary protect them all the same.
  auto set = ProcAddress<BOOL(WINAPI*)(DWORD)>(GetModuleHandleA("kernel32.dll"),
                                              "SetDefaultDllDirectories");
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryA("");  // drops the current folder from the search as well
}

HMODULE LoadSystemLibrary(const char* name) {
  std::string path = SystemPath(name);
  if (path.empty()) return nullptr;
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module) {
    if (LoadedLibraries().empty()) AddShutdownStep(UnloadLibraries);
    LoadedLibraries().push_back(module);
  }
  return module;
}

}  // namespace rt
