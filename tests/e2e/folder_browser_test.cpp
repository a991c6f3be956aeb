// "选择" on page 1 of the real installer: the shell's folder browser, an item chosen in its tree,
// and the folder that the edit box then holds.
#include <gtest/gtest.h>

#include <memory>

#include "installer/window_description.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/folder_browser.h"

namespace e2e {
namespace {

class FolderBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installer_.HasWindow()) << "the installer showed no window";
    CreateDirectoryA(picked_.c_str(), nullptr);
  }
  void TearDown() override { RemoveDirectoryA(picked_.c_str()); }

  std::unique_ptr<FolderBrowser> Open() {
    installer_.Click(按钮选择);
    auto browser = std::make_unique<FolderBrowser>(installer_);
    EXPECT_TRUE(browser->IsOpen()) << "no folder browser";
    return browser;
  }

  // Chooses the folder in a newly opened browser and closes it with OK or Cancel.
  void Choose(const std::string& folder, bool ok) {
    std::unique_ptr<FolderBrowser> browser = Open();
    if (!browser->IsOpen()) return;
    EXPECT_TRUE(browser->Choose(folder)) << folder;
    if (ok) {
      browser->PressOk();
    } else {
      browser->PressCancel();
    }
    EXPECT_TRUE(WaitUntil([&] { return !browser->IsOpen(); }));
    ExpectInFrontAgain();
  }

  void ExpectInFrontAgain() {
    HWND form = installer_.Form();
    EXPECT_TRUE(WaitUntil([&] {
      return IsWindowEnabled(form) && installer_.ActiveWindow() == form &&
             GetForegroundWindow() == form;
    })) << "the installer window is not enabled and active again";
  }

  Installer installer_;
  const std::string picked_ = "C:\\velmo-e2e-browse-" + std::to_string(GetCurrentProcessId());
};

TEST_F(FolderBrowserTest, AFolderBelowADriveRootADriveRootAndCancel) {
  HWND form = installer_.Form();
  {
    std::unique_ptr<FolderBrowser> browser = Open();
    ASSERT_TRUE(browser->IsOpen());
    EXPECT_EQ(browser->Prompt(), "请选择安装目录");
    EXPECT_FALSE(IsWindowEnabled(form));
    // Clicks on the window behind the browser go nowhere: neither its close button nor "选择".
    const RECT dialog = WindowArea(browser->Dialog());
    for (POINT point : {ScreenPoint(form, {500, 16}), CentreOf(installer_.Control(按钮选择))}) {
      ASSERT_FALSE(PtInRect(&dialog, point)) << "the browser covers the place to click";
      ClickAt(point);
    }
    EXPECT_TRUE(browser->Choose(picked_));
    EXPECT_TRUE(ScreenImage(Union(WindowArea(form), WindowArea(browser->Dialog())))
                    .SaveForReview("folder-browser"));
    browser->PressOk();
    EXPECT_TRUE(WaitUntil([&] { return !browser->IsOpen(); }));
  }
  EXPECT_TRUE(WaitUntil([&] { return installer_.Text(编辑框EX1) == picked_ + "\\Velmo菜单"; }))
      << installer_.Text(编辑框EX1);
  ExpectInFrontAgain();
  EXPECT_EQ(installer_.WaitForExit(0), STILL_ACTIVE) << "the close button took a click";
  EXPECT_FALSE(FolderBrowser(installer_, 500).IsOpen()) << "\"选择\" took a click";

  Choose("C:\\", true);
  EXPECT_TRUE(WaitUntil([&] { return installer_.Text(编辑框EX1) == "C:\\Velmo菜单"; }))
      << installer_.Text(编辑框EX1);

  Choose(picked_, false);
  EXPECT_EQ(installer_.Text(编辑框EX1), "C:\\Velmo菜单");
  EXPECT_EQ(installer_.Page(), 1);
}

}  // namespace
}  // namespace e2e
