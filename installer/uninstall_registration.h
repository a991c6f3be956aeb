// The uninstall entry in the Windows list of installed programs.
#pragma once

// Writes the entry under the key that the process's bitness selects.
void RegisterUninstall();

// The flag of IsWow64Process: nonzero for a 32-bit process on 64-bit Windows, 0 otherwise and
// whenever the answer cannot be had.
int IsWow64();

void WriteUninstallEntryWow64();
void WriteUninstallEntry();
