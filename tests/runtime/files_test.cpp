#include "base/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/process.h"

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "velmo-files-" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override { support::RemoveTree(root_); }
  std::string root_;
};

TEST_F(FilesTest, CreateFolderMakesEveryMissingLevelAndAcceptsAnExistingOne) {
  // "淺" ends in the byte 0x5C, which must not split the path.
  const std::string deep = root_ + "\\a\\淺\\Velmo菜单";
  EXPECT_TRUE(rt::CreateFolder(deep));
  EXPECT_TRUE(rt::FolderExists(deep));
  EXPECT_TRUE(rt::FolderExists(root_ + "\\a\\淺"));
  EXPECT_TRUE(rt::CreateFolder(deep + "\\")) << "an existing folder counts as done";
}

TEST_F(FilesTest, CreateFolderFailsWhereNoFolderCanBe) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  ASSERT_TRUE(rt::WriteFileBytes(root_ + "\\file", "x", 1));
  EXPECT_FALSE(rt::CreateFolder(root_ + "\\file"));
  EXPECT_FALSE(rt::CreateFolder(root_ + "\\file\\below"));
  EXPECT_FALSE(rt::CreateFolder(""));
}

TEST_F(FilesTest, WriteFileBytesReplacesTheWholeFile) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  const std::string path = root_ + "\\coofig.ini";
  ASSERT_TRUE(rt::WriteFileBytes(path, "a much longer text", 18));
  ASSERT_TRUE(rt::WriteFileBytes(path, "short", 5));
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_FALSE(rt::WriteFileBytes("", "x", 1));
  EXPECT_FALSE(rt::WriteFileBytes(root_ + "\\missing\\x", "x", 1));
}

std::set<std::string> List(const std::string& folder) { return support::NamesIn(folder); }

// A failed write says why, leaves an earlier file byte for byte and no file of its own.
TEST_F(FilesTest, AFailedWriteLeavesTheEarlierFileAndNoTemporaryOne) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  const std::string path = root_ + "\\DarskMenu.exe";
  ASSERT_TRUE(rt::WriteFileBytes(path, "old", 3));
  ASSERT_EQ(List(root_), std::set<std::string>{"DarskMenu.exe"}) << "a successful write leaves one file";

  struct Case {
    const char* what;
    DWORD access, share;
    DWORD error;
  };
  const Case cases[] = {
      {"open without sharing (a running program)", GENERIC_READ, 0, ERROR_SHARING_VIOLATION},
      {"open for writing by a program that shares all but deletion", GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE inUse = CreateFileA(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    SetLastError(0);
    EXPECT_FALSE(rt::WriteFileBytes(path, "new!", 4));
    EXPECT_EQ(GetLastError(), c.error);
    CloseHandle(inUse);
    EXPECT_EQ(List(root_), std::set<std::string>{"DarskMenu.exe"});
    char bytes[8] = "";
    DWORD read = 0;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    EXPECT_EQ(std::string(bytes, read), "old");
  }

  // A missing folder fails at the temporary file.
  EXPECT_FALSE(rt::WriteFileBytes(root_ + "\\missing\\x", "x", 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// A block of this program's image in a read-only section, of more than one piece of reading and
// not a whole number of them.
struct ImageBlock {
  unsigned char bytes[3 * 64 * 1024 + 123];
};
constexpr unsigned char PatternByte(std::size_t i) {
  return static_cast<unsigned char>(i * 7 + i / 251);
}
constexpr ImageBlock MakeImageBlock() {
  ImageBlock block{};
  for (std::size_t i = 0; i < sizeof block.bytes; ++i) block.bytes[i] = PatternByte(i);
  return block;
}
extern const ImageBlock kImageBlock;
const ImageBlock kImageBlock = MakeImageBlock();

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(PatternByte(i));
  return bytes;
}

// With the block's pages of the image made unreadable, only bytes read from the program's file
// can be written.
TEST_F(FilesTest, WriteImageBytesReadsTheBytesFromTheProgramFile) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::uintptr_t page = system.dwPageSize;
  const auto begin = reinterpret_cast<std::uintptr_t>(kImageBlock.bytes);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = (begin + sizeof kImageBlock.bytes) / page * page;
  ASSERT_LT(first, last);
  DWORD was = 0;
  ASSERT_TRUE(VirtualProtect(reinterpret_cast<void*>(first), last - first, PAGE_NOACCESS, &was));
  const std::string path = root_ + "\\Uninstall.exe";
  const bool written = rt::WriteImageBytes(path, kImageBlock.bytes, sizeof kImageBlock.bytes);
  VirtualProtect(reinterpret_cast<void*>(first), last - first, was, &was);
  ASSERT_TRUE(written);
  EXPECT_TRUE(support::ReadFileBytes(path) == Pattern(sizeof kImageBlock.bytes));
}

// Bytes that are not the file's as it lies are written as they are in memory: a writable section
// changed since the start, the heap, nothing at all.
TEST_F(FilesTest, WriteImageBytesWritesOtherBytesFromMemory) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  static char changed[] = "as the file holds it";
  changed[0] = 'A';
  const std::string heap = Pattern(100000);
  const struct {
    const char* what;
    const void* data;
    std::uint32_t size;
    std::string expected;
  } cases[] = {
      {"writable section", changed, sizeof changed - 1, "As the file holds it"},
      {"heap", heap.data(), static_cast<std::uint32_t>(heap.size()), heap},
      {"empty", heap.data(), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = root_ + "\\coofig.ini";
    ASSERT_TRUE(rt::WriteImageBytes(path, c.data, c.size));
    EXPECT_TRUE(support::ReadFileBytes(path) == c.expected);
  }
  EXPECT_FALSE(rt::WriteImageBytes(root_ + "\\missing\\x", kImageBlock.bytes, 10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The temporary file lives only as long as its ReplacementFile, unless it was committed.
TEST_F(FilesTest, AnUncommittedReplacementLeavesNothing) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  const std::string path = root_ + "\\icon.zip";
  {
    rt::ReplacementFile file(path);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("half", 4));
    EXPECT_EQ(List(root_).size(), 1u) << "the temporary file is in the target's folder";
  }
  EXPECT_EQ(List(root_), std::set<std::string>{});
}

}  // namespace
