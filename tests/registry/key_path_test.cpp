#include <gtest/gtest.h>

#include "tests/registry/import_hook.h"
#include "tests/registry/registry_fixture.h"

namespace {

// What OpenKey handed to Windows; the calls still go through.
struct OpenCalls {
  int opens = 0;
  int creates = 0;
  HKEY root = nullptr;
  std::string subkey;
};
OpenCalls g_calls;
decltype(RegOpenKeyA)* g_open = nullptr;
decltype(RegCreateKeyA)* g_create = nullptr;

LONG WINAPI RecordOpen(HKEY root, LPCSTR subkey, PHKEY key) {
  ++g_calls.opens;
  g_calls.root = root;
  g_calls.subkey = subkey;
  return g_open(root, subkey, key);
}

LONG WINAPI RecordCreate(HKEY root, LPCSTR subkey, PHKEY key) {
  ++g_calls.creates;
  g_calls.root = root;
  g_calls.subkey = subkey;
  return g_create(root, subkey, key);
}

class OpenKeyTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_TRUE(openHook_.found() && createHook_.found());
    g_open = openHook_.original();
    g_create = createHook_.original();
    g_calls = OpenCalls();
  }
  ImportHook<decltype(RegOpenKeyA)> openHook_{"RegOpenKeyA", RecordOpen};
  ImportHook<decltype(RegCreateKeyA)> createHook_{"RegCreateKeyA", RecordCreate};
};

void Close(HKEY key) {
  if (key) RegCloseKey(key);
}

TEST_F(OpenKeyTest, KeyPathsWithoutAKnownRootMakeNoWindowsCall) {
  // Each path fails in its root part: empty, no backslash after the name, lower case, an
  // abbreviation, HKEY_CURRENT_CONFIG, a space after or before the name, or a forward slash.
  const char* const paths[] = {
      "",
      "HKEY_CURRENT_USER",
      "\\Software",
      "hkey_current_user\\Software",
      "HKCU\\Software",
      "HKEY_CURRENT_CONFIG\\Software",
      "HKEY_CURRENT_USER \\Software",
      " HKEY_CURRENT_USER\\Software",
      "HKEY_CURRENT_USER/Software",
  };
  for (const char* path : paths) {
    for (bool create : {false, true}) {
      EXPECT_EQ(registry_.OpenKey(path, create), nullptr) << path;
    }
  }
  // Neither the plain form nor the creating form may reach Windows for any of these paths.
  EXPECT_EQ(g_calls.opens + g_calls.creates, 0);
}

TEST_F(OpenKeyTest, RootNameSelectsThePredefinedKeyAndTheRestGoesToWindowsUnchanged) {
  struct Case {
    const char* path;
    HKEY root;
    const char* subkey;
  };
  // Only the root name and the one backslash after it are removed; a trailing backslash, or a
  // second backslash at the start of the subkey, passes through unchanged.
  const Case cases[] = {
      {"HKEY_CLASSES_ROOT\\.velmo-none", HKEY_CLASSES_ROOT, ".velmo-none"},
      {"HKEY_CURRENT_USER\\Software\\", HKEY_CURRENT_USER, "Software\\"},
      {"HKEY_LOCAL_MACHINE\\\\Software", HKEY_LOCAL_MACHINE, "\\Software"},
      {"HKEY_USERS\\.DEFAULT\\x\\y", HKEY_USERS, ".DEFAULT\\x\\y"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so the counts describe a single OpenKey call.
    g_calls = OpenCalls();
    Close(registry_.OpenKey(c.path));
    EXPECT_EQ(g_calls.opens, 1) << c.path;
    EXPECT_EQ(g_calls.creates, 0) << c.path;
    EXPECT_EQ(g_calls.root, c.root) << c.path;
    EXPECT_EQ(g_calls.subkey, c.subkey) << c.path;
  }
}

TEST_F(OpenKeyTest, OpensExistingKeysAndCreatesOnlyWithTheFlag) {
  HKEY software = registry_.OpenKey("HKEY_CURRENT_USER\\Software");
  EXPECT_NE(software, nullptr);
  Close(software);

  // Without the create flag a missing key is not made, and neither is its missing parent.
  EXPECT_EQ(registry_.OpenKey(Path("A\\B")), nullptr);
  EXPECT_FALSE(raw::KeyExists(Subkey("A")));

  HKEY b = registry_.OpenKey(Path("A\\B"), true);
  ASSERT_NE(b, nullptr);
  // A single RegCreateKeyA call makes both A and B.
  EXPECT_EQ(g_calls.creates, 1);
  // The handle is that of B: a value written through it lands in B.
  EXPECT_EQ(RegSetValueExA(b, "here", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  Close(b);
  EXPECT_TRUE(raw::GetValue(Subkey("A\\B"), "here").found);
}

TEST_F(OpenKeyTest, RootNameWithItsBackslashAloneOpensTheRootItself) {
  for (const char* path : {"HKEY_CLASSES_ROOT\\", "HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\",
                           "HKEY_USERS\\"}) {
    for (bool create : {false, true}) {
      HKEY key = registry_.OpenKey(path, create);
      EXPECT_NE(key, nullptr) << path << " create " << create;
      Close(key);
    }
  }
  // g_calls holds only the last call, HKEY_USERS with create, whose subkey is empty.
  EXPECT_EQ(g_calls.subkey, "");
}

}  // namespace
