/*
 * Checks how Registry lists subkeys and values and describes a value's type, against keys written
 * by the raw helpers under the fixture's subkey. The listing calls fill vectors passed by
 * reference and return a count. When the key cannot be opened they return -1 and empty the
 * vectors. Values come back as parallel vectors of names, data and types. Later tests pin long and
 * multi-byte names, and whether waiting thread messages run during each call.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/registry/registry_fixture.h"

namespace {

using Names = std::vector<std::string>;

class EnumerationTest : public RegistryTest {
 protected:
  // Lists the fixture key's values into the member vectors so later checks can index them.
  int EnumValues() { return registry_.EnumValues(Path(), names_, data_, types_); }
  Names names_;
  std::vector<rt::Bytes> data_;
  std::vector<DWORD> types_;
};

TEST_F(EnumerationTest, SubkeysInWindowsOrderAndEmptyArraysWhenNothingIsThere) {
  // The vector starts with a stale entry to prove it is cleared, not appended to.
  Names names{"stale"};
  EXPECT_EQ(registry_.EnumSubkeys(Path(), names), 0);
  EXPECT_TRUE(names.empty());

  ASSERT_TRUE(raw::CreateKey(Subkey("B")));
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\below")));
  EXPECT_EQ(registry_.EnumSubkeys(Path(), names), 2);
  // "A" comes before "B" even though it was created later. Only direct children count, so "below"
  // is not listed.
  EXPECT_EQ(names, (Names{"A", "B"}));

  EXPECT_EQ(registry_.EnumSubkeys(Path("missing"), names), -1);
  EXPECT_TRUE(names.empty());
  // "HKCU" is not an accepted root spelling, so the key cannot be opened.
  EXPECT_EQ(registry_.EnumSubkeys("HKCU\\Software", names), -1);
}

TEST_F(EnumerationTest, ValuesWithTheirExactBytesAndTypes) {
  const rt::Bytes big(3000, 0xAB);
  // The default value keeps its terminating NUL within its 8 bytes; "empty" and "big" (3000 bytes)
  // cover both ends of the size range.
  ASSERT_TRUE(raw::SetValue(Subkey(), "", REG_SZ, BytesOf(std::string("default\0", 8))));
  ASSERT_TRUE(raw::SetValue(Subkey(), "sz", REG_SZ, {0x61, 0x62, 0x63, 0x00}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "empty", REG_BINARY, {}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "big", REG_BINARY, big));
  ASSERT_TRUE(raw::SetValue(Subkey(), "dword", REG_DWORD, {1, 2, 3, 4}));

  ASSERT_EQ(EnumValues(), 5);
  ASSERT_EQ(data_.size(), 5u);
  ASSERT_EQ(types_.size(), 5u);
  const struct {
    const char* name;
    DWORD type;
    rt::Bytes data;
  } expected[] = {
      {"", REG_SZ, BytesOf(std::string("default\0", 8))},
      {"sz", REG_SZ, {0x61, 0x62, 0x63, 0x00}},
      {"empty", REG_BINARY, {}},
      {"big", REG_BINARY, big},
      {"dword", REG_DWORD, {1, 2, 3, 4}},
  };
  for (const auto& value : expected) {
    // Order is not checked: each expected value is found by name, and its index is used in all
    // three parallel vectors.
    const auto at = std::find(names_.begin(), names_.end(), value.name) - names_.begin();
    ASSERT_LT(at, 5) << "missing value '" << value.name << "'";
    EXPECT_EQ(types_[at], value.type) << value.name;
    EXPECT_EQ(data_[at], value.data) << value.name;
  }
}

TEST_F(EnumerationTest, ValuesOfAMissingKeyEmptyTheArrays) {
  names_ = {"x"};
  data_ = {{1}};
  types_ = {1};
  EXPECT_EQ(registry_.EnumValues(Path("missing"), names_, data_, types_), -1);
  EXPECT_TRUE(names_.empty() && data_.empty() && types_.empty());
}

TEST_F(EnumerationTest, DescribeValueTypeGivesTheTypeTextAndNumber) {
  const struct {
    DWORD type;
    const char* text;
  } cases[] = {
      {REG_NONE, "REG_NONE - 字节集，值为：0"},
      {REG_SZ, "REG_SZ - 字符串值，值为：1"},
      {REG_EXPAND_SZ, "REG_REG_EXPAND_SZ - 可扩充字符串值，值为：2"},
      {REG_BINARY, "REG_BINARY - 二进制，值为：3"},
      {REG_DWORD, "REG_DWORD - DWORD，值为：4"},
      {REG_DWORD_BIG_ENDIAN, ""},
      {REG_LINK, ""},
      {REG_MULTI_SZ, "REG_MULTI_SZ - 多字符串值，值为：7"},
      {REG_RESOURCE_LIST, ""},
      {REG_QWORD, ""},
  };
  // The number after the colon is the type's value, such as 7 for REG_MULTI_SZ. Types 5, 6, 8 and
  // 11 give an empty string.
  for (const auto& c : cases) {
    const std::string name = "type" + std::to_string(c.type);
    // Every type gets the same 8 zero bytes, enough for a QWORD.
    ASSERT_TRUE(raw::SetValue(Subkey(), name, c.type, {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(registry_.DescribeValueType(Path(), name), c.text) << c.type;
  }
}

TEST_F(EnumerationTest, DescribeValueTypeFindsOnlyTheExactName) {
  EXPECT_EQ(registry_.DescribeValueType(Path(), ""), "");  // no values at all
  ASSERT_TRUE(raw::SetValue(Subkey(), "Name", REG_DWORD, {1, 0, 0, 0}));
  // Names match exactly: "name" misses "Name", and "" finds nothing until a default value exists.
  EXPECT_EQ(registry_.DescribeValueType(Path(), "name"), "");
  EXPECT_EQ(registry_.DescribeValueType(Path(), ""), "");
  ASSERT_TRUE(raw::SetValue(Subkey(), "", REG_BINARY, {1}));
  EXPECT_EQ(registry_.DescribeValueType(Path(), ""), "REG_BINARY - 二进制，值为：3");
  EXPECT_EQ(registry_.DescribeValueType(Path("missing"), "Name"), "");
}

// Names longer than 255 bytes, in ASCII and in Chinese, before ordinary ones in the enumeration.
TEST_F(EnumerationTest, LongAndChineseNamesDoNotEndTheListing) {
  std::string longKey;
  // The "0" prefix lists the 300-byte name before "1". A listing that stopped at the long name
  // would therefore miss "1".
  for (int i = 0; i < 150; ++i) longKey += "键";  // 300 bytes, 150 characters
  ASSERT_TRUE(raw::CreateKey(Subkey("0" + longKey)));
  ASSERT_TRUE(raw::CreateKey(Subkey("1")));
  Names keys;
  EXPECT_EQ(registry_.EnumSubkeys(Path(), keys), 2);
  EXPECT_EQ(keys, (Names{"0" + longKey, "1"}));

  std::string chineseValue;
  // 16383 two-byte characters make 32766 bytes in GBK.
  for (int i = 0; i < 16383; ++i) chineseValue += "值";  // the longest legal name: 32766 bytes
  const std::string asciiValue(300, 'v');
  ASSERT_TRUE(raw::SetValue(Subkey(), chineseValue, REG_DWORD, {1, 0, 0, 0}));
  ASSERT_TRUE(raw::SetValue(Subkey(), asciiValue, REG_BINARY, {2}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "z", REG_SZ, {0}));
  ASSERT_EQ(EnumValues(), 3);
  EXPECT_NE(std::find(names_.begin(), names_.end(), chineseValue), names_.end());
  EXPECT_NE(std::find(names_.begin(), names_.end(), asciiValue), names_.end());
  EXPECT_NE(std::find(names_.begin(), names_.end(), "z"), names_.end());

  EXPECT_EQ(registry_.DescribeValueType(Path(), "z"), "REG_SZ - 字符串值，值为：1");
  EXPECT_EQ(registry_.DescribeValueType(Path(), chineseValue), "REG_DWORD - DWORD，值为：4");
}

// Window handlers may run between the names of a listing; the type lookup lets none run.
TEST_F(EnumerationTest, ListingsLetWaitingMessagesRunAndTheTypeLookupDoesNot) {
  ASSERT_TRUE(raw::CreateKey(Subkey("k")));
  ASSERT_TRUE(raw::SetValue(Subkey(), "v", REG_DWORD, {1, 0, 0, 0}));
  MSG msg;
  // Peeking creates the thread's queue; without one, PostThreadMessageA fails.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread gets its queue
  auto postAndCheck = [&](auto operation) {
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    operation();
    // Posts WM_APP, runs the operation, then reports whether WM_APP is still queued; false means
    // the operation dispatched it.
    return PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE) != FALSE;
  };
  Names names;
  EXPECT_FALSE(postAndCheck([&] { registry_.EnumSubkeys(Path(), names); }));
  EXPECT_FALSE(postAndCheck([&] { EnumValues(); }));
  // Only the type lookup leaves the posted message waiting.
  EXPECT_TRUE(postAndCheck([&] { registry_.DescribeValueType(Path(), "v"); }));
}

}  // namespace
