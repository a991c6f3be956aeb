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
