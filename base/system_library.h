// DLLs come from the system folder only: an installer is usually started from a downloads folder,
// where a planted DLL must never be loaded.
#pragma once

#include <windows.h>

namespace rt {

// Restricts the process's DLL search to the system folder; the program's first act.
void RestrictDllSearch();

// Loads a DLL from the system folder; it stays loaded until the end processing unloads it.
// Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const char* name);

// The exported function of the module, as the function type it is known to have; null when the
// module is null or does not export it.
template <typename Function>
Function ProcAddress(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace rt
