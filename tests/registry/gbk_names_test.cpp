/*
 * Checks that Registry's narrow-string calls treat key and value names as code page 936 text.
 * Values written through Registry are read back through the wide API and compared with the
 * converted text. A name whose last byte is 0x5C is kept whole as one key.
 */
#include <gtest/gtest.h>

#include "tests/registry/registry_fixture.h"

namespace {

using GbkNamesTest = RegistryTest;

std::wstring Wide(const std::string& gbk) {
  // Code page 936 never yields more UTF-16 units than input bytes, so a buffer of gbk.size() is
  // enough. The resize then trims it to the converted count, which is empty when the conversion
  // fails.
  std::wstring wide(gbk.size(), L'\0');
  wide.resize(MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

// What the registry holds, read through the wide functions: proof that the GBK names and text
// were converted, not stored byte for byte.
std::wstring StoredText(const std::string& subkey, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subkey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return L"<no key>";
  }
  wchar_t text[64] = {};
  // One wchar_t is held back, so the zeroed buffer stays terminated even when the stored string
  // lacks a NUL.
  DWORD size = sizeof text - sizeof(wchar_t);
  const LONG result =
      RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? text : L"<no value>";
}

TEST_F(GbkNamesTest, ChineseKeyAndValueNamesRoundTrip) {
  // The source's literals and the conversion both assume code page 936.
  ASSERT_EQ(GetACP(), 936u) << "the tests need the Chinese code page (LANG=zh_CN.UTF-8)";
  ASSERT_TRUE(registry_.WriteText(Path("安装信息"), "显示名称", "Velmo快捷菜单"));
  // Comparing with a wide literal proves the name and text were converted, not stored byte for
  // byte.
  EXPECT_EQ(StoredText(Subkey() + "\\安装信息", L"显示名称"), L"Velmo快捷菜单");

  EXPECT_EQ(registry_.ReadText(Path("安装信息"), "显示名称"), "Velmo快捷菜单");
  EXPECT_TRUE(registry_.Exists(Path("安装信息"), std::string("显示名称")));
  std::vector<std::string> names;
  ASSERT_EQ(registry_.EnumSubkeys(Path(), names), 1);
  EXPECT_EQ(names[0], "安装信息");
  EXPECT_EQ(registry_.DescribeValueType(Path("安装信息"), "显示名称"),
            "REG_SZ - 字符串值，值为：1");
  // The value is deleted first, then its key tree.
  EXPECT_TRUE(registry_.DeleteValue(Path("安装信息"), "显示名称"));
  EXPECT_TRUE(registry_.DeleteKeyTree(Path("安装信息")));
  EXPECT_FALSE(raw::KeyExists(Subkey("安装信息")));
}

// "抃" is the GBK bytes 92 5C: its second byte is the code of "\".
TEST_F(GbkNamesTest, AKeyPathEndingInATrailByte5CNamesARealKey) {
  ASSERT_TRUE(registry_.WriteInteger(Path("抃"), "值", 5));
  HKEY key = nullptr;
  // Opening by the wide form of the whole character proves the key carries that name and not a
  // shorter one followed by a separator.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Wide(Subkey("抃")).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(registry_.ReadInteger(Path("抃"), "值"), 5);
  EXPECT_TRUE(registry_.Exists(Path("抃")));
  EXPECT_TRUE(registry_.DeleteKeyTree(Path("抃")));
  EXPECT_FALSE(registry_.Exists(Path("抃")));
}

}  // namespace
