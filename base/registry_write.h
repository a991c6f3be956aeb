// The run time's own registry write, by root number.
#pragma once

#include <windows.h>

#include <string>

namespace rt {

// The predefined key of a root number: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG,
// 3 HKEY_CURRENT_USER, 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS; any other number is fatal error 9.
HKEY RootByNumber(int number);

// `keyAndName` holds the key below the root and, after its last backslash, the value name.
// Writes `data` as REG_SZ, opening the key for writing or creating it.
bool WriteRegistryText(int rootNumber, const std::string& keyAndName, const std::string& data);

}  // namespace rt
