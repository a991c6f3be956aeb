// A DLL planted beside the installer under the name of a non-Known DLL (GDI+) is not loaded,
// while a program without the restriction, in the same folder and setting, loads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"

namespace {

// Wine is told to prefer DLLs found on disk over its built-in ones, as Windows would.
constexpr const char* kPreferPlanted = "WINEDLLOVERRIDES=gdiplus=n,b;mscoree,mshtml=";

class DllSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = support::MakeTempFolder("dll-search");
    const std::string from = support::ProgramFolder();
    ASSERT_TRUE(CopyFileA((from + "dll_search\\gdiplus.dll").c_str(), (folder_ + "\\gdiplus.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "..\\installer\\VelmoSetup.exe").c_str(), (folder_ + "\\setup.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "dll_search\\unprotected_loader.exe").c_str(), (folder_ + "\\loader.exe").c_str(), FALSE));
  }
  void TearDown() override { support::RemoveTree(folder_); }

  bool PlantedWasLoaded() const {
    return GetFileAttributesA((folder_ + "\\planted-library-loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string folder_;
};

TEST_F(DllSearchTest, TheInstallerIgnoresAPlantedLibrary) {
  support::ChildProcess setup("\"" + folder_ + "\\setup.exe\"", folder_, kPreferPlanted);
  ASSERT_TRUE(setup.Started());
  HWND window = support::WaitForWindow(setup.Id(), "Velmo菜单—安装程序", 30000);
  ASSERT_NE(window, nullptr) << "the installer window did not appear";
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(setup.WaitForExit(20000), 0u);
  EXPECT_FALSE(PlantedWasLoaded());
}

TEST_F(DllSearchTest, AProgramWithoutTheRestrictionLoadsIt) {
  support::ChildProcess loader("\"" + folder_ + "\\loader.exe\"", folder_, kPreferPlanted);
  ASSERT_TRUE(loader.Started());
  EXPECT_EQ(loader.WaitForExit(20000), 0u);
  EXPECT_TRUE(PlantedWasLoaded());
}

}  // namespace
