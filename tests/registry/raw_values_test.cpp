#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "tests/registry/import_hook.h"
#include "tests/registry/registry_fixture.h"

namespace {

using RawValuesTest = RegistryTest;

TEST_F(RawValuesTest, ExistsForKeysAndForValuesOfAnySize) {
  // Values of 256, 257 and 100000 bytes and one of no bytes must all count as present.
  ASSERT_TRUE(raw::SetValue(Subkey(), "256", REG_BINARY, rt::Bytes(256, 1)));
  ASSERT_TRUE(raw::SetValue(Subkey(), "257", REG_BINARY, rt::Bytes(257, 1)));
  ASSERT_TRUE(raw::SetValue(Subkey(), "large", REG_SZ, rt::Bytes(100000, 'x')));
  ASSERT_TRUE(raw::SetValue(Subkey(), "empty", REG_NONE, {}));

  EXPECT_TRUE(registry_.Exists(Path()));
  EXPECT_FALSE(registry_.Exists(Path("missing")));
  EXPECT_FALSE(registry_.Exists(Path("missing"), std::string("256")));
  for (const char* name : {"256", "257", "large", "empty"}) {
    EXPECT_TRUE(registry_.Exists(Path(), std::string(name))) << name;
  }
  EXPECT_FALSE(registry_.Exists(Path(), std::string("absent")));

  EXPECT_FALSE(registry_.Exists(Path(), std::string()));  // no default value yet
  ASSERT_TRUE(raw::SetValue(Subkey(), "", REG_BINARY, rt::Bytes(1000, 2)));
  EXPECT_TRUE(registry_.Exists(Path(), std::string()));
}

TEST_F(RawValuesTest, FlushKeyNeedsAnExistingKey) {
  EXPECT_TRUE(registry_.FlushKey(Path()));
  // FlushKey must not create the key it is given.
  EXPECT_FALSE(registry_.FlushKey(Path("missing")));
  EXPECT_FALSE(raw::KeyExists(Subkey("missing")));
}

TEST_F(RawValuesTest, WriteValueCreatesTheKeysAndStoresBytesAndTypeAsGiven) {
  EXPECT_TRUE(registry_.WriteValue(Path("a\\b"), "bin", {0x00, 0xFF, 0x10}, REG_BINARY));
  // Without a type WriteValue stores REG_NONE; any DWORD, even 0x1234, is stored as the type
  // unchanged.
  EXPECT_TRUE(registry_.WriteValue(Path("a\\b"), "untyped", {7}));
  EXPECT_TRUE(registry_.WriteValue(Path("a\\b"), "empty", {}, REG_SZ));
  EXPECT_TRUE(registry_.WriteValue(Path("a\\b"), "", {1}, 0x1234));

  const struct {
    const char* name;
    DWORD type;
    rt::Bytes data;
  } expected[] = {
      {"bin", REG_BINARY, {0x00, 0xFF, 0x10}},
      {"untyped", REG_NONE, {7}},
      {"empty", REG_SZ, {}},
      {"", 0x1234, {1}},
  };
  for (const auto& value : expected) {
    const raw::Value stored = raw::GetValue(Subkey("a\\b"), value.name);
    ASSERT_TRUE(stored.found) << value.name;
    EXPECT_EQ(stored.type, value.type) << value.name;
    EXPECT_EQ(stored.data, value.data) << value.name;
  }
}

TEST_F(RawValuesTest, ReadValueGivesTheStoredBytesAndType) {
  ASSERT_TRUE(raw::SetValue(Subkey(), "bin", REG_BINARY, {0x00, 0x01, 0x00}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "sz", REG_SZ, {0x61, 0x00}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "dword", REG_DWORD, {4, 3, 2, 1}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "empty", REG_EXPAND_SZ, {}));

  // type starts as a different value before each read, so each check proves ReadValue wrote it.
  DWORD type = REG_SZ;
  EXPECT_EQ(registry_.ReadValue(Path(), "bin", &type), (rt::Bytes{0x00, 0x01, 0x00}));
  EXPECT_EQ(type, DWORD{REG_BINARY});
  EXPECT_EQ(registry_.ReadValue(Path(), "sz", &type), (rt::Bytes{0x61, 0x00}));
  EXPECT_EQ(type, DWORD{REG_SZ});
  type = REG_MULTI_SZ;
  EXPECT_EQ(registry_.ReadValue(Path(), "dword", &type), (rt::Bytes{4, 3, 2, 1}));
  EXPECT_EQ(type, DWORD{REG_DWORD});
  EXPECT_EQ(registry_.ReadValue(Path(), "empty", &type), rt::Bytes());
  EXPECT_EQ(type, DWORD{REG_EXPAND_SZ});
  // The type pointer may be left out.
  EXPECT_EQ(registry_.ReadValue(Path(), "dword"), (rt::Bytes{4, 3, 2, 1}));
}

TEST_F(RawValuesTest, ReadValueFailuresGiveAnEmptyBlock) {
  DWORD type = 99;
  EXPECT_EQ(registry_.ReadValue(Path("missing"), "absent", &type), rt::Bytes());
  ASSERT_TRUE(raw::SetValue(Subkey(), "v", REG_BINARY, {1}));
  // HKCU is not a recognised root, so no key is opened even though the value exists.
  EXPECT_EQ(registry_.ReadValue("HKCU\\" + Subkey(), "v", &type), rt::Bytes());
  EXPECT_EQ(type, 99u);  // no key, no query
  EXPECT_EQ(registry_.ReadValue(Path(), "absent", &type), rt::Bytes());
}

// A value that changes between ReadValue's size query and its read: the stand-in rewrites the
// value just before the read, as another writer of the registry could.
struct Race {
  HKEY key = nullptr;
  std::vector<rt::Bytes> rewrites;  // one per read, the last repeated
  int queries = 0;
  decltype(RegQueryValueExA)* query = nullptr;
};
Race g_race;

LONG WINAPI RacingQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                        LPDWORD size) {
  // Odd-numbered queries pass straight through; each even one rewrites the value first. At queries
  // = 4, read is 4 / 2 - 1 = 1, the second rewrite.
  if (++g_race.queries % 2 == 0) {
    const std::size_t read = g_race.queries / 2 - 1;
    // Past the end of the list the last rewrite is reused.
    const rt::Bytes& bytes = g_race.rewrites[std::min(read, g_race.rewrites.size() - 1)];
    // An empty rewrite passes a null pointer with size 0.
    RegSetValueExA(g_race.key, "v", 0, REG_BINARY, bytes.empty() ? nullptr : bytes.data(),
                   static_cast<DWORD>(bytes.size()));
  }
  return g_race.query(key, name, reserved, type, data, size);
}

class ReadValueRaceTest : public RegistryTest {
 protected:
  rt::Bytes ReadWhileChanging(const rt::Bytes& before, std::vector<rt::Bytes> rewrites) {
    EXPECT_TRUE(raw::SetValue(Subkey(), "v", REG_BINARY, before));
    // A separate handle with write access lets RacingQuery change the value while ReadValue works
    // through its own.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Subkey().c_str(), 0, KEY_SET_VALUE, &g_race.key),
              ERROR_SUCCESS);
    g_race.rewrites = std::move(rewrites);
    g_race.queries = 0;
    rt::Bytes result;
    {
      // The hook lives only in this block, so the original import is back before the key is
      // closed.
      ImportHook<decltype(RegQueryValueExA)> hook("RegQueryValueExA", RacingQuery);
      EXPECT_TRUE(hook.found());
      g_race.query = hook.original();
      result = registry_.ReadValue(Path(), "v");
    }
    RegCloseKey(g_race.key);
    return result;
  }
};

TEST_F(ReadValueRaceTest, AValueThatShrankComesBackWithoutPadding) {
  // Shrinking from six bytes to two takes two queries, and the result is cut to the two bytes
  // read.
  EXPECT_EQ(ReadWhileChanging({1, 2, 3, 4, 5, 6}, {{9, 8}}), (rt::Bytes{9, 8}));
  EXPECT_EQ(g_race.queries, 2);
  EXPECT_EQ(ReadWhileChanging({1, 2, 3}, {{}}), rt::Bytes());
}

TEST_F(ReadValueRaceTest, AValueThatGrewIsReadAgain) {
  // Growing from one byte to three makes the first read fail for lack of room, so ReadValue
  // queries the size again and reads: four queries in all.
  EXPECT_EQ(ReadWhileChanging({1}, {{1, 2, 3}, {1, 2, 3}}), (rt::Bytes{1, 2, 3}));
  EXPECT_EQ(g_race.queries, 4);
  // Grown from empty: the read without a buffer succeeds but delivers nothing.
  EXPECT_EQ(ReadWhileChanging({}, {{5, 6}, {5, 6}}), (rt::Bytes{5, 6}));
  EXPECT_EQ(g_race.queries, 4);
}

TEST_F(ReadValueRaceTest, AValueThatKeepsGrowingIsGivenUpAfterAFewAttempts) {
  std::vector<rt::Bytes> growing;
  // Rewrites of 2, 3, ... 99 bytes, so every read finds the value one byte longer than the size
  // just queried.
  for (std::size_t n = 2; n < 100; ++n) growing.push_back(rt::Bytes(n, 7));
  EXPECT_EQ(ReadWhileChanging({7}, growing), rt::Bytes());
  // ReadValue gives up with an empty block after more than two queries and well before the list
  // runs out.
  EXPECT_GT(g_race.queries, 4);
  EXPECT_LT(g_race.queries, 40);
}

class WriteRootValueTest : public RegistryTest {
 protected:
  void TearDown() override {
    // The fixture's own TearDown removes only its key below HKEY_CURRENT_USER.
    RegDeleteTreeA(HKEY_CURRENT_CONFIG, configKey_.c_str());
    RegistryTest::TearDown();
  }
  std::string configKey_ = "VelmoRegistryTest-" + std::to_string(GetCurrentProcessId());
};

TEST_F(WriteRootValueTest, RootThreeIsTheCurrentUserAndTheTypeDefaultsToText) {
  // With no type given, the bytes "x" and NUL are stored as REG_SZ.
  EXPECT_TRUE(registry_.WriteRootValue(3, Subkey("a\\b"), "name", BytesOf(std::string("x\0", 2))));
  EXPECT_TRUE(registry_.WriteRootValue(3, Subkey("a\\b"), "", {1, 2}, REG_BINARY));
  const raw::Value text = raw::GetValue(Subkey("a\\b"), "name");
  EXPECT_EQ(text.type, DWORD{REG_SZ});
  EXPECT_EQ(text.data, (rt::Bytes{'x', 0}));
  const raw::Value binary = raw::GetValue(Subkey("a\\b"), "");
  EXPECT_EQ(binary.type, DWORD{REG_BINARY});
  EXPECT_EQ(binary.data, (rt::Bytes{1, 2}));
}

TEST_F(WriteRootValueTest, RootTwoIsTheCurrentConfig) {
  HKEY probe = nullptr;
  // A probe create checks for access first and is deleted at once, so WriteRootValue must create
  // the key itself.
  if (RegCreateKeyExA(HKEY_CURRENT_CONFIG, configKey_.c_str(), 0, nullptr, 0,
                      KEY_READ | KEY_WRITE, nullptr, &probe, nullptr) != ERROR_SUCCESS) {
    GTEST_SKIP() << "this system does not let the test write below HKEY_CURRENT_CONFIG";
  }
  RegCloseKey(probe);
  RegDeleteKeyA(HKEY_CURRENT_CONFIG, configKey_.c_str());

  // Root 2 with the default type stores the bytes {1, 0} as REG_SZ.
  EXPECT_TRUE(registry_.WriteRootValue(2, configKey_ + "\\sub", "v", {1, 0}));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_CONFIG, (configKey_ + "\\sub").c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0;
  BYTE data[8] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, data, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, DWORD{REG_SZ});
  // After the query, size holds the stored length, not the buffer's 8.
  EXPECT_EQ(rt::Bytes(data, data + size), (rt::Bytes{1, 0}));
}

}  // namespace
