/*
 * Checks Registry's typed writers and readers against the types and bytes stored in the registry,
 * read back with raw::GetValue or set beforehand with raw::SetValue. Each write case runs in a key
 * of its own, k1, k2 and so on, so no case sees another's value. The reader tests store a type and
 * bytes and compare the result: ReadInteger takes up to four little-endian bytes whatever the
 * type, the text readers stop at the first NUL, ReadMultiText turns each NUL into CRLF, and
 * ReadBinary returns the bytes unchanged. Missing keys and values give zero or empty results.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/registry/registry_fixture.h"

namespace {

using TypedValuesTest = RegistryTest;
using Writer = std::function<bool(Registry&, const std::string& path)>;

struct WriteCase {
  const char* what;
  Writer write;
  DWORD type;
  rt::Bytes stored;
};

TEST_F(TypedValuesTest, WritersStoreTheirByteForms) {
  // 10700 is 0x29CC, stored little-endian as CC 29 00 00. Text gets one NUL; multi text becomes
  // NUL-separated strings with one more NUL at the end, where only CRLF separates and a lone LF or
  // CR stays in the text.
  const WriteCase cases[] = {
      {"integer 10700", [](Registry& r, auto& p) { return r.WriteInteger(p, "v", 10700); },
       REG_DWORD, {0xCC, 0x29, 0x00, 0x00}},
      {"integer -1", [](Registry& r, auto& p) { return r.WriteInteger(p, "v", -1); },
       REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"binary", [](Registry& r, auto& p) { return r.WriteBinary(p, "v", {0, 0x0D, 0x0A, 0}); },
       REG_BINARY, {0, 0x0D, 0x0A, 0}},
      {"empty binary", [](Registry& r, auto& p) { return r.WriteBinary(p, "v", {}); },
       REG_BINARY, {}},
      {"text abc", [](Registry& r, auto& p) { return r.WriteText(p, "v", "abc"); },
       REG_SZ, {0x61, 0x62, 0x63, 0x00}},
      {"empty text", [](Registry& r, auto& p) { return r.WriteText(p, "v", ""); },
       REG_SZ, {0x00}},
      {"Chinese text", [](Registry& r, auto& p) { return r.WriteText(p, "v", "菜单"); },
       REG_SZ, {0xB2, 0xCB, 0xB5, 0xA5, 0x00}},
      {"expand text", [](Registry& r, auto& p) { return r.WriteExpandText(p, "v", "%TEMP%\\x"); },
       REG_EXPAND_SZ, BytesOf(std::string("%TEMP%\\x\0", 9))},
      {"multi a CRLF b", [](Registry& r, auto& p) { return r.WriteMultiText(p, "v", "a\r\nb"); },
       REG_MULTI_SZ, {0x61, 0x00, 0x62, 0x00, 0x00}},
      {"multi empty line", [](Registry& r, auto& p) {
         // The empty line between a and b becomes an empty string, so two NULs in a row come
         // before b.
         return r.WriteMultiText(p, "v", "a\r\n\r\nb"); },
       REG_MULTI_SZ, {0x61, 0x00, 0x00, 0x62, 0x00, 0x00}},
      {"multi break at end", [](Registry& r, auto& p) { return r.WriteMultiText(p, "v", "a\r\n"); },
       REG_MULTI_SZ, {0x61, 0x00, 0x00, 0x00}},
      {"multi LF alone", [](Registry& r, auto& p) { return r.WriteMultiText(p, "v", "a\nb"); },
       REG_MULTI_SZ, {0x61, 0x0A, 0x62, 0x00, 0x00}},
      {"multi CR alone", [](Registry& r, auto& p) { return r.WriteMultiText(p, "v", "a\r\r\nb"); },
       REG_MULTI_SZ, {0x61, 0x0D, 0x00, 0x62, 0x00, 0x00}},
      {"multi empty", [](Registry& r, auto& p) { return r.WriteMultiText(p, "v", ""); },
       REG_MULTI_SZ, {0x00, 0x00}},
  };
  int serial = 0;
  for (const WriteCase& c : cases) {
    // A fresh key per case keeps values from earlier cases out of the check.
    const std::string key = "k" + std::to_string(++serial);
    EXPECT_TRUE(c.write(registry_, Path(key))) << c.what;
    const raw::Value stored = raw::GetValue(Subkey(key), "v");
    EXPECT_TRUE(stored.found) << c.what;
    EXPECT_EQ(stored.type, c.type) << c.what;
    EXPECT_EQ(stored.data, c.stored) << c.what;
  }
}

TEST_F(TypedValuesTest, WritersWithAnUnknownRootStoreNothing) {
  // HKCU is not a root name OpenKey accepts, so no writer gets a key and none is created.
  const std::string path = "HKCU\\" + Subkey("k");
  EXPECT_FALSE(registry_.WriteInteger(path, "v", 1));
  EXPECT_FALSE(registry_.WriteBinary(path, "v", {1}));
  EXPECT_FALSE(registry_.WriteText(path, "v", "x"));
  EXPECT_FALSE(registry_.WriteMultiText(path, "v", "x"));
  EXPECT_FALSE(registry_.WriteExpandText(path, "v", "x"));
  EXPECT_FALSE(raw::KeyExists(Subkey("k")));
}

TEST_F(TypedValuesTest, ReadIntegerTakesTheFirstFourBytesOfAnyType) {
  // Short data fills the low bytes, so 34 12 gives 0x1234; longer data is cut to four bytes; the
  // text "abcd" reads as 0x64636261.
  const struct {
    DWORD type;
    rt::Bytes stored;
    int expected;
  } cases[] = {
      {REG_DWORD, {0xCC, 0x29, 0x00, 0x00}, 10700},
      {REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {REG_BINARY, {0x34, 0x12}, 0x1234},
      {REG_SZ, {0x61, 0x62, 0x63, 0x64, 0x00}, 0x64636261},
      {REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, 0x04030201},
      {REG_BINARY, {}, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(raw::SetValue(Subkey(), "v", c.type, c.stored));
    EXPECT_EQ(registry_.ReadInteger(Path(), "v"), c.expected) << c.expected;
  }
  // A missing value and a missing key both give 0.
  EXPECT_EQ(registry_.ReadInteger(Path(), "absent"), 0);
  EXPECT_EQ(registry_.ReadInteger(Path("missing"), "v"), 0);
}

TEST_F(TypedValuesTest, TextReadersStopAtTheFirstNulAndExpandNothing) {
  // Data without a terminating NUL still reads as "ab", and REG_EXPAND_SZ text keeps %SystemRoot%
  // unexpanded.
  const struct {
    DWORD type;
    rt::Bytes stored;
    const char* expected;
  } cases[] = {
      {REG_SZ, {0x61, 0x62, 0x00, 0x63, 0x64}, "ab"},
      {REG_SZ, {0x61, 0x62}, "ab"},
      {REG_MULTI_SZ, {0x61, 0x00, 0x62, 0x00, 0x00}, "a"},
      {REG_EXPAND_SZ, BytesOf(std::string("%SystemRoot%\\system32\0", 22)),
       "%SystemRoot%\\system32"},
      {REG_BINARY, {0x78}, "x"},
      {REG_SZ, {}, ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(raw::SetValue(Subkey(), "v", c.type, c.stored));
    EXPECT_EQ(registry_.ReadText(Path(), "v"), c.expected);
    EXPECT_EQ(registry_.ReadExpandText(Path(), "v"), c.expected);
  }
  EXPECT_EQ(registry_.ReadText(Path(), "absent"), "");
  EXPECT_EQ(registry_.ReadExpandText(Path("missing"), "v"), "");
}

TEST_F(TypedValuesTest, ReadMultiTextTurnsEveryNulIntoALineBreak) {
  // {a, 0, b, 0, 0} gives "a\r\nb\r\n\r\n": every NUL, the last two included, becomes a break, and
  // data without a NUL gets none.
  const struct {
    DWORD type;
    rt::Bytes stored;
    const char* expected;
  } cases[] = {
      {REG_MULTI_SZ, {0x61, 0x00, 0x62, 0x00, 0x00}, "a\r\nb\r\n\r\n"},
      {REG_SZ, {0x61, 0x62, 0x63, 0x00}, "abc\r\n"},
      {REG_MULTI_SZ, {0x61, 0x0A, 0x62, 0x00, 0x00}, "a\nb\r\n\r\n"},
      {REG_BINARY, {0x61, 0x62}, "ab"},
      {REG_MULTI_SZ, {}, ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(raw::SetValue(Subkey(), "v", c.type, c.stored));
    EXPECT_EQ(registry_.ReadMultiText(Path(), "v"), c.expected);
  }
  EXPECT_EQ(registry_.ReadMultiText(Path("missing"), "v"), "");

  ASSERT_TRUE(registry_.WriteMultiText(Path(), "round", "第一行\r\n第二行"));
  // The two terminating NULs written after the last line come back as two extra breaks.
  EXPECT_EQ(registry_.ReadMultiText(Path(), "round"), "第一行\r\n第二行\r\n\r\n");
}

TEST_F(TypedValuesTest, ReadBinaryGivesTheDataUnchanged) {
  // An empty binary value round-trips as an empty block.
  ASSERT_TRUE(registry_.WriteBinary(Path(), "empty", {}));
  EXPECT_EQ(registry_.ReadBinary(Path(), "empty"), rt::Bytes());
  ASSERT_TRUE(raw::SetValue(Subkey(), "sz", REG_SZ, {0x61, 0x00}));
  // Text data comes back with its NUL kept.
  EXPECT_EQ(registry_.ReadBinary(Path(), "sz"), (rt::Bytes{0x61, 0x00}));
  EXPECT_EQ(registry_.ReadBinary(Path("missing"), "sz"), rt::Bytes());
}

}  // namespace
