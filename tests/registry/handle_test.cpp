/*
 * Checks that Registry operations leave no key handle open, by counting this process's entries in
 * the system-wide handle list before and after a series of calls. OpenHandleCount queries that
 * list through NtQuerySystemInformation, doubling its buffer until the list fits, and counts only
 * the entries whose process id is the current one. HandleTest first writes and then reads on an
 * existing key, a missing key and a path with an unrecognised root, so both success and failure
 * paths run. One test shows the count sees a single extra key; the other warms up once, repeats
 * the series 25 times and expects the count unchanged.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/registry/registry_fixture.h"

namespace {

// The process's open handles, counted in the system's handle list (Wine reports 0 through
// GetProcessHandleCount, but keeps this list exact).
struct HandleEntry {
  // The fields follow the layout of each entry the system writes in its extended handle list; only
  // processId is read here.
  void* object;
  ULONG_PTR processId;
  ULONG_PTR handle;
  ULONG access;
  USHORT creatorBackTraceIndex;
  USHORT objectType;
  ULONG attributes;
  ULONG reserved;
};
struct HandleList {
  ULONG_PTR count;
  ULONG_PTR reserved;
  // Declared with one element, but the filled buffer holds count entries one after another, and
  // the loop indexes into them.
  HandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004L);

int OpenHandleCount() {
  using Query = LONG(NTAPI*)(ULONG, void*, ULONG, ULONG*);
  // Looked up once by name in ntdll and kept in a function-local static for later calls.
  static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  std::vector<unsigned char> buffer(1 << 16);
  LONG status;
  // On the length-mismatch status the buffer is doubled and the query repeated (64 KiB, 128 KiB,
  // 256 KiB, ...) until the whole list fits; no returned length is used.
  while ((status = query(kSystemExtendedHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size()), nullptr)) == kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  // Any other failure gives -1, which the tests' ASSERT_GT(before, 0) rejects.
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
  int count = 0;
  for (ULONG_PTR i = 0; i < list->count; ++i) {
    if (list->entries[i].processId == GetCurrentProcessId()) ++count;
  }
  return count;
}

class HandleTest : public RegistryTest {
 protected:
  void WriteEverything(const std::string& path) {
    registry_.WriteValue(path, "raw", {1, 2});
    registry_.WriteInteger(path, "i", 1);
    registry_.WriteBinary(path, "b", {1});
    registry_.WriteText(path, "t", "x");
    registry_.WriteMultiText(path, "m", "x");
    registry_.WriteExpandText(path, "e", "x");
  }

  void ReadEverything(const std::string& path) {
    std::vector<std::string> names;
    std::vector<rt::Bytes> data;
    std::vector<DWORD> types;
    registry_.ReadValue(path, "raw");
    registry_.ReadValue(path, "absent");
    registry_.Exists(path);
    registry_.Exists(path, std::string("raw"));
    registry_.FlushKey(path);
    registry_.ReadInteger(path, "i");
    registry_.ReadBinary(path, "b");
    registry_.ReadText(path, "t");
    registry_.ReadMultiText(path, "m");
    registry_.ReadExpandText(path, "e");
    registry_.EnumSubkeys(path, names);
    registry_.EnumValues(path, names, data, types);
    registry_.DescribeValueType(path, "i");
    registry_.DescribeValueType(path, "absent");
    registry_.DeleteValue(path, "b");
    registry_.DeleteValue(path, "absent");
  }

  // Every operation, on its successful and its failing paths.
  void RunEveryOperation() {
    // HKCU is not a root name that key paths accept, so writes and reads on HKCU\x take the
    // failing paths.
    for (const std::string& path : {Path("k"), std::string("HKCU\\x")}) WriteEverything(path);
    for (const std::string& path : {Path("k"), Path("missing"), std::string("HKCU\\x")}) {
      ReadEverything(path);
    }
    // Root 3 selects HKEY_CURRENT_USER, as WriteRootValueTest shows.
    registry_.WriteRootValue(3, Subkey("root"), "v", {1});
    registry_.WriteText(Path("tree\\a\\b"), "v", "x");
    registry_.DeleteKeyTree(Path("tree"));
    // The second delete finds the tree already gone, so it covers DeleteKeyTree's failing path.
    registry_.DeleteKeyTree(Path("tree"));
    HKEY key = registry_.OpenKey(Path("k"));
    // The handle from OpenKey is the caller's to close; leaving it open would show up as a leak.
    if (key) RegCloseKey(key);
  }
};

TEST_F(HandleTest, TheCountSeesALeakedKeyHandle) {
  const int before = OpenHandleCount();
  ASSERT_GT(before, 0);
  HKEY leaked = registry_.OpenKey(Path());
  ASSERT_NE(leaked, nullptr);
  // One key opened and not yet closed must raise the count by exactly one.
  EXPECT_EQ(OpenHandleCount(), before + 1);
  RegCloseKey(leaked);
  EXPECT_EQ(OpenHandleCount(), before);
}

TEST_F(HandleTest, NoKeyHandleIsLeftOpenAfterALongSeriesOfCalls) {
  RunEveryOperation();  // the first calls open the handles that Windows keeps for its roots
  const int before = OpenHandleCount();
  ASSERT_GT(before, 0);
  // Over 25 rounds, a leak of even one handle per series shows as a difference of at least 25.
  for (int round = 0; round < 25; ++round) RunEveryOperation();
  EXPECT_EQ(OpenHandleCount(), before);
}

}  // namespace
