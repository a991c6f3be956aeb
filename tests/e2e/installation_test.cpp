// Whole installations with the real installer and its real pauses: page 2 watched from outside
// while it runs, then the files, the uninstall entry, page 3 and the finishing actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "installer/window_description.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/folder_browser.h"
#include "tests/e2e/system_state.h"

namespace e2e {
namespace {

const std::vector<int> kPositions = {0,  3,  7,  11, 17, 22, 26, 34, 39, 44, 46, 50, 53, 57,
                                     59, 64, 78, 82, 84, 87, 89, 90, 91, 93, 96, 97, 99, 100};

std::vector<std::string> ExpectedRows(const std::string& folder) {
  auto row = [&](const char* action, const char* tail) {
    return std::string(action) + "：\"" + folder + tail + "\"";
  };
  return {row("创建目录", ""),
          row("创建目录", "\\icon"),
          row("输出配置", "\\coofig.ini"),
          row("输出配置", "\\Quick.ini"),
          row("输出程序", "\\DarskMenu.exe"),
          row("输出图标", "\\icon.zip"),
          row("解压图标", "\\icon"),
          row("解压完成", "\\icon"),
          row("删除图标", "\\icon.zip"),
          row("输出文件", "\\Uninstall.exe"),
          "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\""};
}

// What the watch of page 2 saw between the click on "下一步" and the end of the installation.
struct Watch {
  std::vector<int> positions;  // each new position, in the order seen
  int badStates = 0;           // looks at the window where page 2 was not as it must be
  int badRows = 0;             // looks at the list that were no beginning of the expected rows
  bool moved = false;          // dragged by its title bar while the installation ran
  bool repainted = false;      // painted again what a window over it had hidden, likewise
  bool ended = false;
};

class InstallationTest : public testing::Test {
 protected:
  void SetUp() override { ClearFinishingActions(); }

  void TearDown() override {
    for (const std::string& folder : folders_) {
      for (DWORD id : ProcessesOf(folder + "\\DarskMenu.exe")) EndProcess(id);
      support::RemoveTree(folder);
    }
    ClearFinishingActions();
  }

  static void ClearFinishingActions() {
    DeleteUninstallEntry();
    DeleteRunValue();
    DeleteFileA(DesktopShortcutPath().c_str());
  }

  // Starts the installer; the folder is removed after the test.
  std::unique_ptr<Installer> Start(const std::string& folder) {
    folders_.push_back(folder);
    auto installer = std::make_unique<Installer>();
    EXPECT_TRUE(installer->HasWindow()) << "the installer showed no window";
    return installer;
  }

  static void ClickAgreement(const Installer& installer) {
    installer.Click(选择框EX1, {12, 13});
    EXPECT_TRUE(WaitUntil([&] { return installer.Enabled(按钮_下一步); }));
  }

  // Follows page 2 until "下一步" is enabled again; with `disturb`, the window is moved and
  // partly covered during the pauses, and a screenshot is taken half-way.
  static Watch WatchInstallation(const Installer& installer, const std::string& folder,
                                 bool disturb);
  static void MoveByTitleBar(const Installer& installer, Watch& watch);
  static void CoverAndUncover(const Installer& installer, Watch& watch);

  static void ExpectInstalled(const Installer& installer, const Watch& watch,
                              const std::string& folder) {
    EXPECT_TRUE(watch.ended) << "the installation did not end";
    EXPECT_EQ(installer.Rows(), ExpectedRows(folder));
    EXPECT_EQ(installer.Progress(), 100);
    EXPECT_EQ(installer.Page(), 2);
    EXPECT_EQ(installer.Text(按钮_下一步), "下一步");
    EXPECT_TRUE(installer.Visible(按钮_下一步));
    EXPECT_EQ(watch.badStates, 0) << "page 2 was not as it must be during the installation";
    EXPECT_EQ(watch.badRows, 0) << "rows other than the expected ones showed";
    EXPECT_TRUE(std::is_sorted(watch.positions.begin(), watch.positions.end()));
    for (int position : watch.positions) {
      EXPECT_NE(std::find(kPositions.begin(), kPositions.end(), position), kPositions.end())
          << "position " << position;
    }
    EXPECT_GE(watch.positions.size(), 10u) << "the bar did not rise step by step";
    std::string onDisk = folder;  // a typed folder may end with a backslash
    if (onDisk.back() == '\\') onDisk.pop_back();
    EXPECT_EQ(DifferencesFromPayload(onDisk), std::vector<std::string>{});
    EXPECT_FALSE(FileExists(onDisk + "\\icon.zip"));
  }

  static void ShowPageThree(const Installer& installer) {
    installer.Click(按钮_下一步);
    ExpectPageThree(installer);
  }

  static void ExpectPageThree(const Installer& installer) {
    ASSERT_TRUE(WaitUntil([&] { return installer.Page() == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return installer.Text(按钮_下一步) == "完成"; }));
    EXPECT_TRUE(installer.Visible(按钮_下一步));
    EXPECT_TRUE(installer.Enabled(按钮_下一步));
    for (int box : {选择框EX112, 选择框EX113, 选择框EX114}) {
      EXPECT_TRUE(installer.Visible(box)) << box;
      EXPECT_TRUE(installer.Checked(box)) << box;
    }
    EXPECT_TRUE(installer.Visible(图片框EX2));
    EXPECT_FALSE(installer.Visible(超级列表框EX1));
    ExpectLastBoxWhole(installer);
  }

  // "添加桌面快捷方式" reaches 2 pixels past the page's bottom edge. What shows of it, down to
  // that edge, is the ticked box and the whole caption on the card: the rows just above the
  // page's last one (the card's edge) are the card's plain white, so nothing of the tick or the
  // caption is cut there.
  static void ExpectLastBoxWhole(const Installer& installer) {
    RECT shown{};
    const RECT box = WindowArea(installer.Control(选择框EX112));
    const RECT page = WindowArea(installer.Control(选择夹EX1));
    IntersectRect(&shown, &box, &page);
    ASSERT_EQ(shown.bottom - shown.top, 24) << "the box does not reach the page's edge";
    auto white = [](COLORREF c) {
      return GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250;
    };
    auto blue = [](COLORREF c) { return GetBValue(c) > 150 && GetBValue(c) > GetRValue(c) + 60; };

    int boxPixels = 0, captionPixels = 0, lowestInk = -1;
    const bool drawn = WaitUntil([&] {
      const ScreenImage image(shown);
      boxPixels = captionPixels = 0;
      lowestInk = -1;
      for (int y = 0; y < image.Height() - 1; ++y) {  // the last row is the card's edge
        for (int x = 0; x < image.Width(); ++x) {
          const COLORREF c = image.At(x, y);
          if (!white(c)) lowestInk = y;
          if (x < 16 && blue(c)) ++boxPixels;
          if (x >= 18 && !white(c)) ++captionPixels;
        }
      }
      return boxPixels >= 120 && captionPixels >= 150 && lowestInk <= image.Height() - 4;
    }, 5000);
    EXPECT_TRUE(drawn) << "box pixels " << boxPixels << ", caption pixels " << captionPixels
                       << ", lowest non-white row " << lowestInk << " of 0..22";
    ScreenImage(shown).SaveForReview("page3-last-box");
  }

  // The shortcut, the Run value and the started program, each with the installed program's path.
  static void ExpectEveryFinishingAction(const std::string& folder) {
    const std::string program = folder + "\\DarskMenu.exe";
    const Shortcut shortcut = ReadShortcut(DesktopShortcutPath());
    EXPECT_TRUE(shortcut.loaded) << DesktopShortcutPath();
    EXPECT_EQ(lstrcmpiA(shortcut.target.c_str(), program.c_str()), 0) << shortcut.target;
    EXPECT_EQ(shortcut.description, "Velmo快捷菜单");
    EXPECT_EQ(ReadRunValue(), Text("\"" + program + "\""));
    EXPECT_TRUE(WaitUntil([&] { return !ProcessesOf(program).empty(); }))
        << "the installed program is not running";
  }

  static void ExpectNoFinishingAction(const std::string& folder) {
    EXPECT_FALSE(FileExists(DesktopShortcutPath()));
    EXPECT_EQ(ReadRunValue().type, 0u) << "a Run value was written";
    EXPECT_TRUE(ProcessesOf(folder + "\\DarskMenu.exe").empty()) << "the program was started";
  }

  std::vector<std::string> folders_;
};

Watch InstallationTest::WatchInstallation(const Installer& installer, const std::string& folder,
                                          bool disturb) {
  const std::vector<std::string> expected = ExpectedRows(folder);
  Watch watch;
  if (!WaitUntil([&] { return installer.Page() == 2; })) {
    ADD_FAILURE() << "page 2 did not show";
    return watch;
  }
  bool moveTried = false, coverTried = false, shotDuring = false;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 120000) {
    const int page = installer.Page();
    const bool agreementShown = installer.Visible(选择框EX1) || installer.Visible(标签EX1);
    const int position = installer.Progress();
    const std::vector<std::string> rows = installer.Rows();
    // The button is enabled only after the last step: everything read before is of the run.
    if (installer.Enabled(按钮_下一步)) {
      watch.ended = true;
      break;
    }
    if (page != 2 || agreementShown || !installer.Visible(按钮_下一步)) ++watch.badStates;
    if (rows.size() > expected.size() || !std::equal(rows.begin(), rows.end(), expected.begin()))
      ++watch.badRows;
    if (watch.positions.empty() || watch.positions.back() != position)
      watch.positions.push_back(position);
    if (disturb && !moveTried && position >= 39) {
      moveTried = true;
      MoveByTitleBar(installer, watch);
    }
    if (disturb && !coverTried && position >= 46) {
      coverTried = true;
      CoverAndUncover(installer, watch);
    }
    if (disturb && !shotDuring && position >= 57) {
      shotDuring = ScreenImage(WindowArea(installer.Form())).SaveForReview("page2-during");
    }
    Sleep(30);
  }
  return watch;
}

void InstallationTest::MoveByTitleBar(const Installer& installer, Watch& watch) {
  HWND form = installer.Form();
  const RECT before = WindowArea(form);
  const Drag drag = installer.DragForm({200, 15}, {-120, -90});
  EXPECT_TRUE(drag.held) << "the title bar did not take the mouse";
  watch.moved = drag.followed && !installer.Enabled(按钮_下一步);
  const RECT after = WindowArea(form);
  EXPECT_TRUE(watch.moved) << "the window did not follow its title bar during the installation: "
                           << before.left << "," << before.top << " to " << after.left << ","
                           << after.top;
  MouseMoveTo({5, 5});
}

void InstallationTest::CoverAndUncover(const Installer& installer, Watch& watch) {
  const RECT form = WindowArea(installer.Form());
  const RECT titleBar{form.left, form.top, form.left + 360, form.top + 32};
  const ScreenImage before(titleBar);
  {
    Cover cover(titleBar);
    ASSERT_TRUE(cover.WaitShown());
  }
  watch.repainted = WaitUntil([&] { return ScreenImage(titleBar).SameShare(before) > 0.99; },
                              5000) && !installer.Enabled(按钮_下一步);
  EXPECT_TRUE(watch.repainted) << "what the cover hid was not painted again during the installation";
}

TEST_F(InstallationTest, TheWholeRoadWithEveryFinishingAction) {
  const std::string folder = kDefaultFolder;
  support::RemoveTree(folder);
  std::unique_ptr<Installer> installer = Start(folder);
  ASSERT_TRUE(installer->HasWindow());
  ASSERT_EQ(installer->Text(编辑框EX1), folder);
  ClickAgreement(*installer);
  installer->Click(按钮_下一步);
  const Watch watch = WatchInstallation(*installer, folder, true);
  EXPECT_TRUE(watch.moved && watch.repainted);
  ExpectInstalled(*installer, watch, folder);
  EXPECT_TRUE(ScreenImage(WindowArea(installer->Form())).SaveForReview("page2-after"));
  EXPECT_EQ(ReadUninstallEntry(), ExpectedUninstallEntry(folder));
  EXPECT_FALSE(UninstallEntryInOtherBranch());

  ShowPageThree(*installer);
  ExpectNoFinishingAction(folder);
  EXPECT_TRUE(ScreenImage(WindowArea(installer->Form())).SaveForReview("page3"));

  installer->Click(按钮_下一步);
  EXPECT_EQ(installer->WaitForExit(20000), 0u);
  ExpectEveryFinishingAction(folder);
}

TEST_F(InstallationTest, AFolderChosenInTheBrowserAndNothingTicked) {
  const std::string picked = "C:\\velmo-e2e-chosen-" + std::to_string(GetCurrentProcessId());
  const std::string folder = picked + "\\Velmo菜单";
  CreateDirectoryA(picked.c_str(), nullptr);
  std::unique_ptr<Installer> installer = Start(picked);
  ASSERT_TRUE(installer->HasWindow());
  installer->Click(按钮选择);
  {
    FolderBrowser browser(*installer);
    ASSERT_TRUE(browser.IsOpen());
    ASSERT_TRUE(browser.Choose(picked));
    browser.PressOk();
  }
  ASSERT_TRUE(WaitUntil([&] { return installer->Text(编辑框EX1) == folder; }))
      << installer->Text(编辑框EX1);
  ClickAgreement(*installer);
  installer->Click(按钮_下一步);
  const Watch watch = WatchInstallation(*installer, folder, false);
  ExpectInstalled(*installer, watch, folder);
  EXPECT_EQ(ReadUninstallEntry(), ExpectedUninstallEntry(folder));

  ShowPageThree(*installer);
  for (int box : {选择框EX112, 选择框EX113, 选择框EX114}) {
    installer->Click(box);
    EXPECT_TRUE(WaitUntil([&] { return !installer->Checked(box); })) << box;
  }
  installer->Click(按钮_下一步);
  EXPECT_EQ(installer->WaitForExit(20000), 0u);
  ExpectNoFinishingAction(folder);
}

// Everything by keyboard: a folder with Chinese characters typed as the keyboard's Unicode events
// (and input methods) deliver them, the agreement ticked with Space, "下一步" pressed with Enter.
// The first time page 3 is finished with Enter: every finishing action carries the folder. The
// second time the same folder is typed with a backslash at its end and the window is closed on
// page 2.
TEST_F(InstallationTest, ATypedChineseFolderInstalledTwice) {
  const std::string parent = "C:\\测试目录-" + std::to_string(GetCurrentProcessId());
  const std::string folder = parent + "\\Velmo安装";
  auto install = [&](const std::string& typed, bool finish) {
    std::unique_ptr<Installer> installer = Start(folder);
    if (!installer->HasWindow()) return;
    installer->Activate();
    ASSERT_TRUE(installer->TabTo(编辑框EX1));
    PressKey(VK_HOME);
    PressKeys({VK_SHIFT, VK_END});
    const RECT box = WindowArea(installer->Control(编辑框EX1));
    const ScreenImage before(box);
    TypeText(typed);
    ASSERT_TRUE(WaitUntil([&] { return installer->Text(编辑框EX1) == typed; }))
        << installer->Text(编辑框EX1);
    EXPECT_TRUE(WaitUntil([&] { return ScreenImage(box).SameShare(before) < 0.97; }, 5000))
        << "the box does not show what was typed";
    if (finish) ScreenImage(WindowArea(installer->Form())).SaveForReview("page1-typed");
    ASSERT_TRUE(installer->TabTo(选择框EX1));
    PressKey(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return installer->Enabled(按钮_下一步); }));
    ASSERT_TRUE(installer->TabTo(按钮_下一步));
    PressKey(VK_RETURN);
    const Watch watch = WatchInstallation(*installer, typed, false);
    ExpectInstalled(*installer, watch, typed);
    if (finish) {
      ASSERT_TRUE(installer->TabTo(按钮_下一步));
      PressKey(VK_RETURN);
      ExpectPageThree(*installer);
      ASSERT_TRUE(installer->TabTo(按钮_下一步));
      PressKey(VK_RETURN);
      EXPECT_EQ(installer->WaitForExit(20000), 0u);
      ExpectEveryFinishingAction(typed);
    } else {
      // Closed on page 2 with the title bar's button: no finishing action.
      installer->ClickForm({500, 16});
      EXPECT_EQ(installer->WaitForExit(15000), 0u);
      ExpectNoFinishingAction(folder);
    }
  };

  install(folder, true);
  EXPECT_EQ(ReadUninstallEntry(), ExpectedUninstallEntry(folder));
  folders_.push_back(parent);
  for (DWORD id : ProcessesOf(folder + "\\DarskMenu.exe")) EndProcess(id);
  ClearFinishingActions();

  // What the second must put right, and what it must leave.
  for (const char* file : {"\\coofig.ini", "\\Quick.ini", "\\DarskMenu.exe", "\\icon\\2.png"}) {
    HANDLE out = CreateFileA((folder + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                             nullptr);
    DWORD written = 0;
    WriteFile(out, "old", 3, &written, nullptr);
    CloseHandle(out);
  }
  DeleteFileA((folder + "\\icon\\1.png").c_str());
  for (const auto& value : ExpectedUninstallEntry(folder)) WriteUninstallValue(value.first, Text("old"));
  const RegistryValues others = {{"InstallLocation", Text("kept")},
                                 {"NoModify", {REG_DWORD, std::string("\x01\x00\x00\x00", 4)}}};
  for (const auto& value : others) WriteUninstallValue(value.first, value.second);

  install(folder + "\\", false);
  RegistryValues expected = ExpectedUninstallEntry(folder + "\\");
  expected.insert(others.begin(), others.end());
  EXPECT_EQ(ReadUninstallEntry(), expected);
  EXPECT_FALSE(UninstallEntryInOtherBranch());
}

}  // namespace
}  // namespace e2e
