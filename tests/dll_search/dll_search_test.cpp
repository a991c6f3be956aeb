// A DLL planted beside the installer under the name of a non-Known DLL (GDI+) is not loaded,
// while a program without the restriction, in the same folder and setting, loads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"

namespace {

// Tells Wine to prefer a gdiplus.dll found on disk over its built-in one for the program, as
// Windows would (Wine takes its own variables from the host, so this goes through the registry).
void PreferDiskCopy(const char* program, bool prefer) {
  const std::string key = std::string("Software\\Wine\\AppDefaults\\") + program + "\\DllOverrides";
  if (!prefer) {
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Wine\\AppDefaults\\") + program).c_str());
    return;
  }
  HKEY overrides;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, key.c_str(), &overrides), ERROR_SUCCESS);
  const char order[] = "native,builtin";
  RegSetValueExA(overrides, "gdiplus", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
  RegCloseKey(overrides);
}

class DllSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = support::MakeTempFolder("dll-search");
    const std::string from = support::ProgramFolder();
    ASSERT_TRUE(CopyFileA((from + "dll_search\\gdiplus.dll").c_str(), (folder_ + "\\gdiplus.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "..\\installer\\VelmoSetup.exe").c_str(), (folder_ + "\\setup.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "dll_search\\unprotected_loader.exe").c_str(), (folder_ + "\\loader.exe").c_str(), FALSE));
    PreferDiskCopy("setup.exe", true);
    PreferDiskCopy("loader.exe", true);
  }
  void TearDown() override {
    PreferDiskCopy("setup.exe", false);
    PreferDiskCopy("loader.exe", false);
    support::RemoveTree(folder_);
  }

  bool PlantedWasLoaded() const {
    return GetFileAttributesA((folder_ + "\\planted-library-loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string folder_;
};

TEST_F(DllSearchTest, TheInstallerIgnoresAPlantedLibrary) {
  support::ChildProcess setup("\"" + folder_ + "\\setup.exe\"", folder_);
  ASSERT_TRUE(setup.Started());
  HWND window = support::WaitForWindow(setup.Id(), "Velmo菜单—安装程序", 30000);
  ASSERT_NE(window, nullptr) << "the installer window did not appear";
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(setup.WaitForExit(20000), 0u);
  EXPECT_FALSE(PlantedWasLoaded());
}

TEST_F(DllSearchTest, AProgramWithoutTheRestrictionLoadsIt) {
  support::ChildProcess loader("\"" + folder_ + "\\loader.exe\"", folder_);
  ASSERT_TRUE(loader.Started());
  EXPECT_EQ(loader.WaitForExit(20000), 0u);
  EXPECT_TRUE(PlantedWasLoaded());
}

}  // namespace
