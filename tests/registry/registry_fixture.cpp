/*
 * Implements the fixture that gives each test a fresh key below HKEY_CURRENT_USER\Software, plus
 * raw helpers that create, probe, write, read and delete keys with direct advapi32 calls. SetUp
 * makes a unique name and creates the key; TearDown deletes the whole tree and expects it gone.
 * Subkey and Path both build on that name, one relative to HKEY_CURRENT_USER and one as a full key
 * path.
 */
#include "tests/registry/registry_fixture.h"

namespace {

std::string UniqueName() {
  // Process id, tick count and a serial counted within the process keep names apart across runs
  // and within one run; the third name made in a process ends in "-3".
  static int serial = 0;
  return "VelmoRegistryTest-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount()) + "-" + std::to_string(++serial);
}

}  // namespace

void RegistryTest::SetUp() {
  name_ = UniqueName();
  ASSERT_TRUE(raw::CreateKey(Subkey()));
}

void RegistryTest::TearDown() {
  raw::DeleteTree(Subkey());
  EXPECT_FALSE(raw::KeyExists(Subkey()));
}

std::string RegistryTest::Subkey(const std::string& tail) const {
  // With tail "a\b" this gives "Software\<name>\a\b"; an empty tail adds no backslash.
  return "Software\\" + name_ + (tail.empty() ? "" : "\\" + tail);
}

std::string RegistryTest::Path(const std::string& tail) const {
  return "HKEY_CURRENT_USER\\" + Subkey(tail);
}

namespace raw {

bool CreateKey(const std::string& subkey) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

bool KeyExists(const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

bool SetValue(const std::string& subkey, const std::string& name, DWORD type,
              const rt::Bytes& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // For a string type Windows looks at the byte after the data and stores one more when it is a
  // NUL; a byte that is not NUL keeps the stored data exactly as given.
  rt::Bytes guarded(data);
  guarded.push_back(0xFF);
  const LONG result = RegSetValueExA(key, name.c_str(), 0, type,
                                     data.empty() ? nullptr : guarded.data(),
                                     static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

Value GetValue(const std::string& subkey, const std::string& name) {
  Value value;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    // found stays false when the key cannot be opened.
    return value;
  }
  DWORD size = 0;
  // The first query asks only for the size; the second reads into a buffer of that size.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size) ==
      ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(),
                                   &size) == ERROR_SUCCESS;
    // Trimmed to the length actually read, which can be less than the first size.
    value.data.resize(size);
  }
  RegCloseKey(key);
  return value;
}

// Any failure is ignored; callers check the result with KeyExists.
void DeleteTree(const std::string& subkey) { RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str()); }

}  // namespace raw

rt::Bytes BytesOf(const std::string& text) { return rt::Bytes(text.begin(), text.end()); }
