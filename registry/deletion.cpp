// Deleting whole key trees and single values.
#include "base/gbk_text.h"
#include "base/owned.h"
#include "registry/registry.h"

bool Registry::DeleteKeyTree(const std::string& keyPath) {
  // Found character by character: a double-byte character is stepped over whole.
  const std::size_t slash = rt::FindLastBackslash(keyPath);
  // A path that ends with a backslash names no key within its parent.
  if (slash == std::string::npos || slash + 1 == keyPath.size()) return false;

  // The parent keeps its trailing backslash: a root name with it opens the root itself.
  rt::OwnedKey parent(OpenKey(keyPath.substr(0, slash + 1)));
  if (!parent) return false;

  std::vector<std::string> subkeys;
  EnumSubkeys(keyPath, subkeys);
  // A subtree that cannot be deleted makes the deletion of this key fail below.
  for (const std::string& name : subkeys) DeleteKeyTree(keyPath + '\\' + name);

  return RegDeleteKeyA(parent.get(), keyPath.c_str() + slash + 1) == ERROR_SUCCESS;
}

bool Registry::DeleteValue(const std::string& keyPath, const std::string& valueName) {
  rt::OwnedKey key(OpenKey(keyPath));
  return key && RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}
