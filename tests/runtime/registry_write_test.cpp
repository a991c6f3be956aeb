/*
 * Tests rt::WriteRegistryText against a key under HKEY_CURRENT_USER named by the process id, so
 * parallel runs keep apart, with TearDown deleting the whole subtree. Read reports what Windows
 * actually stored.
 */
#include "base/registry_write.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class RegistryWriteTest : public testing::Test {
 protected:
  void SetUp() override {
    key_ = "Software\\VelmoRuntimeTest" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

  // The value's type and bytes, or type REG_NONE with no bytes when it is missing.
  std::pair<DWORD, std::string> Read(const std::string& key, const std::string& name) {
    HKEY opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
      return {REG_NONE, ""};
    char data[512];
    DWORD type = REG_NONE, size = sizeof data;
    LONG result = RegQueryValueExA(opened, name.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS) return {REG_NONE, ""};
    // size is the byte count Windows stored, so a REG_SZ comes back with its terminating NUL,
    // which the expected strings include.
    return {type, std::string(data, size)};
  }

  std::string key_;
};

TEST_F(RegistryWriteTest, CreatesTheKeyAndWritesATextWithItsTerminator) {
  // The last backslash splits key path from value name: key_\Run is created and gets the value
  // Velmo菜单.
  ASSERT_TRUE(rt::WriteRegistryText(3, key_ + "\\Run\\Velmo菜单", "\"C:\\a b\\x.exe\""));
  auto [type, data] = Read(key_ + "\\Run", "Velmo菜单");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(data, std::string("\"C:\\a b\\x.exe\"", 14) + '\0');
}

TEST_F(RegistryWriteTest, ReplacesAnExistingValue) {
  ASSERT_TRUE(rt::WriteRegistryText(3, key_ + "\\v", "old"));
  ASSERT_TRUE(rt::WriteRegistryText(3, key_ + "\\v", "new"));
  EXPECT_EQ(Read(key_, "v").second, std::string("new", 4));
}

TEST_F(RegistryWriteTest, SplitsAtTheLastBackslashStepOverDoubleByteCharacters) {
  // The second byte of "淺" is 0x5C; it must not count as a separator.
  ASSERT_TRUE(rt::WriteRegistryText(3, key_ + "\\淺\\名淺", "x"));
  EXPECT_EQ(Read(key_ + "\\淺", "名淺").second, std::string("x", 2));
}

}  // namespace
