/*
 * Narrows the DLL search first, then runs the installer's whole life.
 */
#include <windows.h>

#include "base/system_library.h"
#include "installer/program.h"
#include "runtime/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  rt::RestrictDllSearch();
  return rt::RunProgram(RunInstaller);
}
