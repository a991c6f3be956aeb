// Key paths: a root name, a backslash and the subkey path that goes to Windows unchanged.

#include "registry/registry.h"

namespace {

struct RootName {
  const char* name;
  HKEY key;
};

// Exact names only: no short forms, and HKEY_CURRENT_CONFIG is reached by root number alone.
const RootName kRootNames[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

HKEY FindRoot(const std::string& name) {
  for (const RootName& root : kRootNames) {
    if (name == root.name) return root.key;
  }
  return nullptr;
}

}  // namespace

HKEY Registry::OpenKey(const std::string& keyPath, bool create) {
  const std::size_t slash = keyPath.find('\\');
  if (slash == std::string::npos) return nullptr;
  const HKEY root = FindRoot(keyPath.substr(0, slash));
  if (!root) return nullptr;

  const std::string subkey = keyPath.substr(slash + 1);
  HKEY key = nullptr;
  const LONG result = create ? RegCreateKeyA(root, subkey.c_str(), &key)
                             : RegOpenKeyA(root, subkey.c_str(), &key);
  return result == ERROR_SUCCESS ? key : nullptr;
}
