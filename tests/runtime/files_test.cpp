#include "base/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "velmo-files-" + std::to_string(GetCurrentProcessId());
  }
  void TearDown() override {
    std::string from = root_ + '\0';  // double-NUL terminated list
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationA(&op);
  }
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

TEST_F(FilesTest, WriteFileBytesFailsOnAFileInUseAndLeavesIt) {
  ASSERT_TRUE(rt::CreateFolder(root_));
  const std::string path = root_ + "\\DarskMenu.exe";
  ASSERT_TRUE(rt::WriteFileBytes(path, "old", 3));
  HANDLE inUse = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(rt::WriteFileBytes(path, "new!", 4));
  CloseHandle(inUse);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 3u);
}

}  // namespace
