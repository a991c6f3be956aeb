// Deleting whole key trees and single values.
#include "registry/key_holder.h"
#include "registry/registry.h"

namespace {

bool IsGbkLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

// Byte position of the key path's last backslash character, or npos. A double-byte character is
// stepped over whole, so a second byte of 0x5C is never taken for a backslash. Sets
// endsWithBackslash when the last character is a backslash.
std::size_t FindLastBackslash(const std::string& keyPath, bool& endsWithBackslash) {
  std::size_t last = std::string::npos;
  endsWithBackslash = false;
  for (std::size_t i = 0; i < keyPath.size(); ++i) {
    endsWithBackslash = keyPath[i] == '\\';
    if (endsWithBackslash) {
      last = i;
    } else if (IsGbkLeadByte(keyPath[i]) && i + 1 < keyPath.size()) {
      ++i;
    }
  }
  return last;
}

}  // namespace

bool Registry::DeleteKeyTree(const std::string& keyPath) {
  bool endsWithBackslash = false;
  const std::size_t slash = FindLastBackslash(keyPath, endsWithBackslash);
  if (endsWithBackslash || slash == std::string::npos) return false;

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
