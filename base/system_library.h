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

}  // namespace rt
