// Deleting whole key trees and single values.
#include "registry/key_holder.h"
#include "registry/registry.h"

namespace {

bool IsGbkLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

// Byte position of the key path's last backslash character, or npos. A double-byte character is
// stepped over whole, so its second byte is never taken for a backslash even when it is 0x5C.
std::size_t FindLastBackslash(const std::string& keyPath) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < keyPath.size(); ++i) {
    if (keyPath[i] == '\\') {
      last = i;
    } else if (IsGbkLeadByte(keyPath[i])) {
      ++i;
    }
  }
  return last;
}

}  // namespace

bool Registry::DeleteKeyTree(const std::string& keyPath) {
  const std::size_t slash = FindLastBackslash(keyPath);
  // A path that ends with a backslash names no key within its parent.
  if (slash == std::string::npos || slash + 1 == keyPath.size()) return false;

  // The parent keeps its trailing backslash: a root name with it opens the root itself.
  KeyHolder parent(OpenKey(keyPath.substr(0, slash + 1)));
  if (!parent) return false;

  std::vector<std::string> subkeys;
  EnumSubkeys(keyPath, subkeys);
  // A subtree that cannot be deleted makes the deletion of this key fail below.
  for (const std::string& name : subkeys) DeleteKeyTree(keyPath + '\\' + name);

  return RegDeleteKeyA(parent.get(), keyPath.c_str() + slash + 1) == ERROR_SUCCESS;
}

bool Registry::DeleteValue(const std::string& keyPath, const std::string& valueName) {
  KeyHolder key(OpenKey(keyPath));
  return key && RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}
