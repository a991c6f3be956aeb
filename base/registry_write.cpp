/*
 * Maps root numbers 1 to 5 onto predefined keys and writes a text value, splitting the path at its
 * last backslash into key and value name.
 */
#include "base/registry_write.h"

#include "base/errors.h"
#include "base/gbk_text.h"
#include "base/lifecycle.h"
#include "base/owned.h"

namespace rt {
HKEY RootByNumber(int number) {
  static const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER,
                               HKEY_LOCAL_MACHINE, HKEY_USERS};
  // The check keeps the index in range: 3 gives roots[2], HKEY_CURRENT_USER.
  if (number < 1 || number > 5) FatalError(kErrorChoiceIndex, kChoiceIndexMessage);
  return roots[number - 1];
}

bool WriteRegistryText(int rootNumber, const std::string& keyAndName, const std::string& data) {
  HKEY root = RootByNumber(rootNumber);
  std::size_t split = FindLastBackslash(keyAndName);
  // Without a backslash the key is empty and the whole text is the value name, written under the
  // root itself.
  std::string key = split == std::string::npos ? "" : keyAndName.substr(0, split);
  std::string name = split == std::string::npos ? keyAndName : keyAndName.substr(split + 1);
  OwnedKey opened;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_WRITE, opened.out()) != ERROR_SUCCESS &&
      RegCreateKeyA(root, key.c_str(), opened.out()) != ERROR_SUCCESS)
    return false;
  // The size counts the terminating zero as part of the REG_SZ data.
  return RegSetValueExA(opened.get(), name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace rt
