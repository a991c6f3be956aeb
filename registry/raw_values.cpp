// Values as raw bytes: existence, flushing, writing and reading, and writing below a numbered root.
#include "base/owned.h"
#include "base/registry_write.h"
#include "registry/registry.h"

namespace {

// A value that keeps growing between the size query and the read is given up after this.
constexpr int kReadAttempts = 8;

const BYTE* BytesOrNull(const rt::Bytes& data) { return data.empty() ? nullptr : data.data(); }

LONG SetValue(HKEY key, const std::string& valueName, const rt::Bytes& data, DWORD type) {
  return RegSetValueExA(key, valueName.c_str(), 0, type, BytesOrNull(data),
                        static_cast<DWORD>(data.size()));
}

// One size query and one read: ERROR_MORE_DATA when the value grew in between.
LONG ReadOnce(HKEY key, const std::string& valueName, DWORD* type, rt::Bytes& data) {
  DWORD size = 0;
  RegQueryValueExA(key, valueName.c_str(), nullptr, type, nullptr, &size);
  data.assign(size, 0);
  const LONG result = RegQueryValueExA(key, valueName.c_str(), nullptr, type,
                                       data.empty() ? nullptr : data.data(), &size);
  if (result != ERROR_SUCCESS) return result;
  // Without a buffer the read only reports a size: a value that was empty has grown.
  if (size > data.size()) return ERROR_MORE_DATA;
  data.resize(size);
  return ERROR_SUCCESS;
}

}  // namespace

bool Registry::Exists(const std::string& keyPath, const std::optional<std::string>& valueName) {
  rt::OwnedKey key(OpenKey(keyPath));
  if (!key || !valueName) return static_cast<bool>(key);
  // No data buffer, so the size of the data cannot make an existing value fail the query.
  return RegQueryValueExA(key.get(), valueName->c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool Registry::FlushKey(const std::string& keyPath) {
  rt::OwnedKey key(OpenKey(keyPath));
  return key && RegFlushKey(key.get()) == ERROR_SUCCESS;
}

bool Registry::WriteValue(const std::string& keyPath, const std::string& valueName,
                          const rt::Bytes& data, DWORD type) {
  rt::OwnedKey key(OpenKey(keyPath, true));
  return key && SetValue(key.get(), valueName, data, type) == ERROR_SUCCESS;
}

rt::Bytes Registry::ReadValue(const std::string& keyPath, const std::string& valueName,
                              DWORD* type) {
  rt::OwnedKey key(OpenKey(keyPath));
  if (!key) return rt::Bytes();
  rt::Bytes data;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    const LONG result = ReadOnce(key.get(), valueName, type, data);
    if (result == ERROR_SUCCESS) return data;
    if (result != ERROR_MORE_DATA) break;
  }
  return rt::Bytes();
}

bool Registry::WriteRootValue(int root, const std::string& subkeyPath,
                              const std::string& valueName, const rt::Bytes& data, DWORD type) {
  const HKEY predefined = rt::RootByNumber(root);  // fatal for a number outside 1 to 5
  // No KEY_WOW64_ flag: a 32-bit process writes to the redirected view like the other operations.
  rt::OwnedKey rootKey;
  if (RegOpenKeyExA(predefined, "", 0, KEY_READ | KEY_WRITE, rootKey.out()) != ERROR_SUCCESS) {
    return false;
  }
  rt::OwnedKey subkey;
  if (RegCreateKeyExA(rootKey.get(), subkeyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, subkey.out(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return SetValue(subkey.get(), valueName, data, type) == ERROR_SUCCESS;
}
