/*
 * Checks Registry's key-tree and value deletion against the current user's registry. The fixture
 * hooks the process's imported RegDeleteKeyA: the replacement forwards calls to the saved
 * original, records each successful deletion in call order, and refuses one chosen name with
 * ERROR_ACCESS_DENIED. SetUp stores the original pointer and clears both globals, so each test
 * starts with no records and no refusal. Keys are set up and inspected with the raw helpers under
 * the fixture's test subkey.
 */
#include <gtest/gtest.h>

#include "tests/registry/import_hook.h"
#include "tests/registry/registry_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Names of successfully deleted keys, in the order the calls succeeded, each relative to its
// parent.
Names g_deleted;
std::string g_refused;  // a key name whose deletion is refused as if access were denied
decltype(RegDeleteKeyA)* g_deleteKey = nullptr;

// A plain function with no access to the fixture, which is why the original pointer and the
// records live in globals.
LONG WINAPI RecordDeleteKey(HKEY parent, LPCSTR name) {
  if (name == g_refused) return ERROR_ACCESS_DENIED;
  const LONG result = g_deleteKey(parent, name);
  if (result == ERROR_SUCCESS) g_deleted.push_back(name);
  return result;
}

class DeletionTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_TRUE(hook_.found());
    // The hook must have found the import, or every call would bypass the recording.
    g_deleteKey = hook_.original();
    g_deleted.clear();
    g_refused.clear();
  }
  ImportHook<decltype(RegDeleteKeyA)> hook_{"RegDeleteKeyA", RecordDeleteKey};
};

TEST_F(DeletionTest, DeletesTheTreeDepthFirstAndTheKeyItselfLast) {
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\B\\C")));
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\D")));
  ASSERT_TRUE(raw::SetValue(Subkey("A\\B"), "v", REG_SZ, {0x61, 0}));
  ASSERT_TRUE(raw::CreateKey(Subkey("A2")));

  // C goes before B and D before A: each subtree is emptied before its own key. A2, which only
  // shares the prefix, survives.
  EXPECT_TRUE(registry_.DeleteKeyTree(Path("A")));
  EXPECT_EQ(g_deleted, (Names{"C", "B", "D", "A"}));
  EXPECT_FALSE(raw::KeyExists(Subkey("A")));
  EXPECT_TRUE(raw::KeyExists(Subkey("A2")));
}

TEST_F(DeletionTest, ASubtreeThatCannotGoIsPassedOverAndTheKeyStays) {
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\B\\C")));
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\D")));
  g_refused = "B";

  // Refusing B leaves it in place, though its child C is already gone. D is still deleted, and A
  // stays because B remains, so the call returns false.
  EXPECT_FALSE(registry_.DeleteKeyTree(Path("A")));
  EXPECT_EQ(g_deleted, (Names{"C", "D"}));
  EXPECT_TRUE(raw::KeyExists(Subkey("A\\B")));
  EXPECT_FALSE(raw::KeyExists(Subkey("A\\B\\C")));
}

TEST_F(DeletionTest, AKeyWithoutSubkeysGoesWithItsValues) {
  ASSERT_TRUE(raw::SetValue(Subkey("leaf"), "", REG_DWORD, {1, 0, 0, 0}));
  ASSERT_TRUE(raw::SetValue(Subkey("leaf"), "v", REG_BINARY, {1}));
  EXPECT_TRUE(registry_.DeleteKeyTree(Path("leaf")));
  EXPECT_FALSE(raw::KeyExists(Subkey("leaf")));
}

TEST_F(DeletionTest, RefusedKeyPathsDeleteNothing) {
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\B")));
  // Refused paths: a trailing backslash, a bare root, an empty path, the abbreviated root "HKCU",
  // a missing key and a missing parent.
  const std::string refused[] = {
      Path("A") + "\\",
      "HKEY_CURRENT_USER",
      "",
      "HKCU\\" + Subkey("A"),
      Path("A\\missing"),
      Path("missing\\A"),
  };
  // Refused paths must not delete anything or create the missing keys.
  for (const std::string& path : refused) EXPECT_FALSE(registry_.DeleteKeyTree(path)) << path;
  EXPECT_TRUE(g_deleted.empty());
  EXPECT_TRUE(raw::KeyExists(Subkey("A\\B")));
  EXPECT_FALSE(raw::KeyExists(Subkey("missing")));
}

// A key directly below a root: the parent that is opened is the root itself.
TEST_F(DeletionTest, AKeyDirectlyBelowARoot) {
  // The process id makes the name unique to this run; the key sits directly under
  // HKEY_CURRENT_USER, not in the fixture's subkey.
  const std::string name = "VelmoRegistryTest-top-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(raw::CreateKey(name + "\\below"));
  const bool deleted = registry_.DeleteKeyTree("HKEY_CURRENT_USER\\" + name);
  const bool left = raw::KeyExists(name);
  // The results are captured first, then the key is removed whatever they were, so no key outlives
  // the test.
  RegDeleteTreeA(HKEY_CURRENT_USER, name.c_str());
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(left);
  // The top key is recorded by its full name because its parent is the root itself.
  EXPECT_EQ(g_deleted, (Names{"below", name}));
}

// Key names that end in, or hold, a character whose second byte is 0x5C ("\").
TEST_F(DeletionTest, DoubleByteCharactersEndingIn5CAreNotBackslashes) {
  // Both characters take two bytes with 0x5C second, which holds only when the source is compiled
  // as GBK.
  static_assert(sizeof("乗抃") == 5 && "乗抃"[1] == '\\' && "乗抃"[3] == '\\', "GBK 815C 925C");
  // The sibling with "x" appended must survive, so a trailing 0x5C byte cannot be taken as a
  // separator that cuts the name short.
  for (const std::string name : {"抃", "乗抃", "抃a", "a抃b"}) {
    ASSERT_TRUE(raw::CreateKey(Subkey(name + "\\child")));
    ASSERT_TRUE(raw::CreateKey(Subkey(name + "x")));
    EXPECT_TRUE(registry_.DeleteKeyTree(Path(name))) << name;
    EXPECT_FALSE(raw::KeyExists(Subkey(name))) << name;
    EXPECT_TRUE(raw::KeyExists(Subkey(name + "x"))) << name;
  }
  ASSERT_TRUE(raw::CreateKey(Subkey("抃")));
  // A real backslash after the character is still refused.
  EXPECT_FALSE(registry_.DeleteKeyTree(Path("抃") + "\\"));
  EXPECT_TRUE(raw::KeyExists(Subkey("抃")));
}

// Subkey names longer than 255 bytes are listed, so the tree still goes.
TEST_F(DeletionTest, LongSubkeyNamesAreDeletedToo) {
  std::string longName;
  // 255 two-byte characters: 510 bytes in the ANSI code page, yet 255 characters.
  for (int i = 0; i < 255; ++i) longName += "长";
  HKEY parent = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Subkey("A").c_str(), &parent), ERROR_SUCCESS);
  HKEY child = nullptr;
  ASSERT_EQ(RegCreateKeyA(parent, longName.c_str(), &child), ERROR_SUCCESS);
  RegCloseKey(child);
  RegCloseKey(parent);
  ASSERT_TRUE(raw::CreateKey(Subkey("A\\z")));

  EXPECT_TRUE(registry_.DeleteKeyTree(Path("A")));
  EXPECT_FALSE(raw::KeyExists(Subkey("A")));
}

TEST_F(DeletionTest, DeleteValueRemovesOneValue) {
  ASSERT_TRUE(raw::SetValue(Subkey(), "", REG_SZ, {0x61, 0}));
  ASSERT_TRUE(raw::SetValue(Subkey(), "v", REG_DWORD, {1, 0, 0, 0}));

  // The empty name deletes the key's default value.
  EXPECT_TRUE(registry_.DeleteValue(Path(), ""));
  EXPECT_FALSE(raw::GetValue(Subkey(), "").found);
  EXPECT_TRUE(raw::GetValue(Subkey(), "v").found);

  // A missing value and a missing key both give false, and the missing key is not created.
  EXPECT_FALSE(registry_.DeleteValue(Path(), "absent"));
  EXPECT_TRUE(raw::GetValue(Subkey(), "v").found);
  EXPECT_FALSE(registry_.DeleteValue(Path("missing"), "v"));
  EXPECT_FALSE(raw::KeyExists(Subkey("missing")));
}

}  // namespace
