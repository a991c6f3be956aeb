// Page 1 of the real installer: the first display, the agreement gating "下一步", clicks that
// must do nothing, and the title bar's close button.
#include <gtest/gtest.h>

#include "installer/window_description.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

class PageOneTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(installer_.HasWindow()) << "the installer showed no window"; }

  // The box itself, left of its label, which lies over the rest of it.
  void ClickAgreement() {
    installer_.Click(选择框EX1, {12, 13});
  }
  bool WaitAgreed(bool agreed) {
    return WaitUntil([&] {
      return installer_.Checked(选择框EX1) == agreed && installer_.Enabled(按钮_下一步) == agreed;
    });
  }

  Installer installer_;
};

TEST_F(PageOneTest, FirstDisplay) {
  HWND form = installer_.Form();
  const RECT place = WindowArea(form);
  EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - 512) / 2);
  EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - 420) / 2);
  EXPECT_EQ(place.right - place.left, 512);
  EXPECT_EQ(place.bottom - place.top, 420);
  EXPECT_EQ(TextOf(form), kTitle);
  EXPECT_EQ(installer_.Page(), 1);

  struct Expected {
    int id;
    const char* className;
    const char* text;
    bool visible;
  };
  const Expected controls[] = {
      {图片框EX1, "Static", "", true},
      {标签EX2, "Static", "安装路径：", true},
      {编辑框EX1, "Edit", kDefaultFolder, true},
      {按钮选择, "Button", "选择", true},
      {选择框EX1, "Button", "确定并同意", true},
      {标签EX1, "Static", "《该软件使用条款》", true},
      {按钮_下一步, "Button", "下一步", true},
      {超级列表框EX1, "SysListView32", "", false},
      {进度条EX1, "msctls_progress32", "", false},
      {图片框EX2, "Static", "", false},
      {选择框EX113, "Button", "开机启动", false},
      {选择框EX114, "Button", "立即启动该软件", false},
      {选择框EX112, "Button", "添加桌面快捷方式", false},
  };
  for (const Expected& expected : controls) {
    HWND control = installer_.Control(expected.id);
    ASSERT_NE(control, nullptr) << "control " << expected.id;
    char className[64] = "";
    GetClassNameA(control, className, sizeof className);
    EXPECT_EQ(lstrcmpiA(className, expected.className), 0) << expected.id << ": " << className;
    EXPECT_EQ(TextOf(control), expected.text) << expected.id;
    EXPECT_EQ(installer_.Visible(expected.id), expected.visible) << expected.id;
  }
  EXPECT_FALSE(installer_.Checked(选择框EX1));
  EXPECT_FALSE(installer_.Enabled(按钮_下一步));
  EXPECT_TRUE(installer_.Enabled(选择框EX1));
  EXPECT_TRUE(installer_.Enabled(按钮选择));

  // The picture is on the screen: a plain box would show a handful of colours.
  const RECT picture = WindowArea(installer_.Control(图片框EX1));
  EXPECT_TRUE(WaitUntil([&] { return ScreenImage(picture).DistinctColours() > 200; }, 5000));
  EXPECT_TRUE(ScreenImage(place).SaveForReview("page1"));
}

TEST_F(PageOneTest, TheAgreementGatesNextAnyNumberOfTimes) {
  for (int round = 0; round < 3; ++round) {
    ClickAgreement();
    ASSERT_TRUE(WaitAgreed(true)) << "round " << round;
    ClickAgreement();
    ASSERT_TRUE(WaitAgreed(false)) << "round " << round;
  }
}

TEST_F(PageOneTest, ClicksWithoutAnActionChangeNothing) {
  installer_.Click(按钮_下一步);  // disabled
  installer_.Click(标签EX1);
  installer_.Click(标签EX2);
  installer_.Click(图片框EX1);
  // Input is handled in order: once this tick shows, the clicks before it have been handled.
  ClickAgreement();
  ASSERT_TRUE(WaitAgreed(true)) << "the label passed its click to the box";
  EXPECT_EQ(installer_.Page(), 1);
  EXPECT_EQ(installer_.Text(编辑框EX1), kDefaultFolder);
  EXPECT_EQ(installer_.Text(按钮_下一步), "下一步");
}

TEST_F(PageOneTest, TheTitleBarsCloseButtonEndsTheProgram) {
  installer_.ClickForm({500, 16});
  EXPECT_EQ(installer_.WaitForExit(15000), 0u);
}

}  // namespace
}  // namespace e2e
