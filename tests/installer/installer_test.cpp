// The wizard in this process: its window loaded from the real description, the installation run
// with the pauses shortened, and its failure paths answered through the message box.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/testing/pause_seam.h"
#include "installer/install_files.h"
#include "installer/payload/payload.h"
#include "installer/program.h"
#include "installer/window_description.h"
#include "kit/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "tests/e2e/driver.h"
#include "tests/support/process.h"

namespace {

namespace property = kit::property;

// The caption every lookup uses: Form() finds the window by it, and AnswerBox answers only a
// dialog that carries it.
constexpr const char* kTitle = "Velmo菜单—安装程序";
// The entry as a path below HKEY_LOCAL_MACHINE. DeleteEntry uses the part after "SOFTWARE\\" (9
// characters) to delete relative to an opened SOFTWARE key.
constexpr const char* kPlainEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo菜单";
constexpr const char* kWow64Entry =
    "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo菜单";

// What the shortened pauses saw: each pause's length and the bar's position when it began.
std::vector<unsigned> g_pauses;
// Filled by QuickPause in step with g_pauses, so index i of both describes the same pause. SetUp
// clears both before each test.
std::vector<int> g_positionsAtPauses;
// Called with the pause's number counted from 1, so a value of 0 never matches. The closing test
// relies on that for its box case.
std::function<void(int)> g_duringPause;  // told the number of the pause

// Replaces every pause of the installation, so the installation takes no real waiting time. It
// records the requested length and the bar's position at that moment, lets the test act, then
// processes pending messages so a posted WM_CLOSE or a repaint takes effect during the pause.
void QuickPause(unsigned milliseconds) {
  g_pauses.push_back(milliseconds);
  g_positionsAtPauses.push_back(rt::ReadInt(进度条EX1, property::progress_bar::kPosition));
  // The number passed is the count after this pause was recorded: the first pause is 1, the 27th
  // is 27.
  if (g_duringPause) g_duringPause(static_cast<int>(g_pauses.size()));
  rt::ProcessPendingMessages();
}

// Runs on the thread of each file operation before it starts, told the operation's number, while
// the window's thread waits for it.
std::function<void(int)> g_beforeWork;
// Counts operations across one installation from 1. SetUp resets it, so the seventh operation of
// any test is the extraction and the fifth is the program file.
int g_works = 0;

// Runs on the operation's thread, so a callback may block, wait or drag the window while the
// window's thread waits for the operation.
void BeforeWork() {
  ++g_works;
  if (g_beforeWork) g_beforeWork(g_works);
}

// Answers the installer's error box from a timer that fires inside its modal loop.
std::function<int(const std::string& text)> g_answer;  // returns IDRETRY or IDCANCEL
// One text and one width for each box answered, in order. The tests assert on how many boxes
// appeared and on their content.
std::vector<std::string> g_boxTexts;
std::vector<int> g_boxWidths;

// Enumeration callback for the windows of this thread. It skips everything except a dialog-class
// ("#32770") window with the installer's title, records its text and width, then posts the chosen
// button id as WM_COMMAND so the modal loop closes the box with that answer.
BOOL CALLBACK AnswerBox(HWND window, LPARAM) {
  char caption[128] = "", className[32] = "";
  GetWindowTextA(window, caption, sizeof caption);
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770" || caption != std::string(kTitle)) return TRUE;
  g_boxTexts.push_back(support::MessageBoxText(window));
  RECT area;
  GetWindowRect(window, &area);
  g_boxWidths.push_back(area.right - area.left);
  PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(g_answer(g_boxTexts.back())), 0);
  // Returning FALSE ends the enumeration after the first matching box, so each timer tick answers
  // at most one box.
  return FALSE;
}

// A thread timer with no window, started in SetUp every 100 ms. Its WM_TIMER is dispatched by
// whatever message loop is running, including the message box's modal loop, which is why the box
// can be answered without another thread.
void CALLBACK OnAnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0);
}

// The key the installer must write: below Wow6432Node for a 32-bit program on 64-bit Windows; the
// plain key for a 64-bit program and for a 32-bit one on 32-bit Windows.
HKEY OpenEntry(REGSAM view) {
  BOOL wow64 = FALSE;
  // True only for a 32-bit process on 64-bit Windows. In that case the entry is expected below
  // Wow6432Node.
  const bool underWow64 = IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
  HKEY key = nullptr;
  // Callers pass KEY_WOW64_64KEY, so the path is read literally in the 64-bit view and the
  // Wow6432Node path names that branch directly. The result stays null when the key cannot be
  // opened, and the tests treat null as "not registered".
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, underWow64 ? kWow64Entry : kPlainEntry, 0, KEY_READ | view,
                &key);
  return key;
}

class InstallerTest : public testing::Test {
 protected:
  // Runs once for the suite. The pause and before-work hooks are installed before any window
  // loads, so every installation in every test uses them.
  static void SetUpTestSuite() {
    rt::Initialize(kInstallerWindow);
    CreateRegistryObject();
    rt::testing::ReplacePause(QuickPause);
    rt::testing::SetBeforeWork(BeforeWork);
  }

  // Deletes any entry left from an earlier run before the test, so a stale key cannot make a
  // registration check pass.
  void SetUp() override {
    DeleteEntry();
    folder_ = support::MakeTempFolder("installer") + "\\Velmo菜单";
    g_pauses.clear();
    g_positionsAtPauses.clear();
    g_duringPause = nullptr;
    g_beforeWork = nullptr;
    g_works = 0;
    g_boxTexts.clear();
    g_boxWidths.clear();
    // Cancel is the default answer, so an unexpected error box ends the installation instead of
    // leaving the test waiting in a modal loop.
    g_answer = [](const std::string&) { return IDCANCEL; };
    answerTimer_ = SetTimer(nullptr, 0, 100, OnAnswerTimer);
    // The window is loaded after the timer exists, so any box shown while the window loads is also
    // answered.
    rt::LoadStartWindow();
  }

  // Tests that loop call TearDown and SetUp themselves, and the framework calls TearDown again at
  // the end. Each step here therefore tolerates a window that is already gone and folders or keys
  // that are already deleted.
  void TearDown() override {
    KillTimer(nullptr, answerTimer_);
    // Skipped when a test closed the window itself, since DestroyWindow would then receive a null
    // handle.
    if (rt::WindowLoaded()) DestroyWindow(Form());
    rt::ProcessPendingMessages();
    // Removes the temporary parent of "Velmo菜单" rather than folder_ itself. That also covers the
    // deeper and the 270-character folders some tests create beside it.
    support::RemoveTree(folder_.substr(0, folder_.rfind('\\')));
    DeleteEntry();
  }

  static void DeleteEntry() {
    // The 64-bit view names the Wow6432Node branch itself; the plain view is the 32-bit one.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPlainEntry);
    // Both branch paths are removed through the 64-bit view of SOFTWARE, so no copy remains
    // whichever branch the installer wrote.
    HKEY software;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                      &software) == ERROR_SUCCESS) {
      RegDeleteTreeA(software, kWow64Entry + 9);
      RegDeleteTreeA(software, kPlainEntry + 9);
      RegCloseKey(software);
    }
  }

  static HWND Form() { return FindWindowA(nullptr, kTitle); }

  // Agrees, sets the folder and clicks "下一步" on page 1, which runs the installation.
  void Install(const std::string& folder) {
    // Calls the handlers directly rather than clicking. OnNextClicked returns only after the
    // installation has finished or stopped, so callers read its results right afterwards.
    rt::WriteText(编辑框EX1, property::edit_box::kContent, folder);
    rt::WriteInt(选择框EX1, property::check_box::kChecked, 1);
    OnAgreeClicked();
    OnNextClicked();
  }

  // Reads the first column of each list row. A row longer than 511 bytes would be cut to the
  // buffer.
  std::vector<std::string> Rows() {
    HWND list = ListWindow();
    std::vector<std::string> rows;
    int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[512] = "";
      LVITEMA item = {};
      item.iSubItem = 0;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
      rows.push_back(text);
    }
    return rows;
  }

  static HWND ListWindow() { return support::FindDescendant(Form(), WC_LISTVIEWA); }

  bool NextEnabled() { return rt::ReadInt(按钮_下一步, property::button::kDisabled) == 0; }
  int Position() { return rt::ReadInt(进度条EX1, property::progress_bar::kPosition); }

  std::string folder_;
  UINT_PTR answerTimer_ = 0;
};

// Builds a row as the installer lists it: the action, a full-width colon, then the path in ASCII
// quotes.
std::string Row(const std::string& action, const std::string& path) {
  return action + "：\"" + path + "\"";
}

TEST_F(InstallerTest, TheWindowIsPreparedAtCreation) {
  EXPECT_EQ(rt::ReadText(窗口, property::form::kCaption), kTitle);
  char caption[64] = "";
  GetWindowTextA(Form(), caption, sizeof caption);
  EXPECT_STREQ(caption, kTitle);
  EXPECT_EQ(rt::ReadBytes(图片框EX2, property::picture_box::kPicture),
            rt::ReadBytes(图片框EX1, property::picture_box::kPicture));
  // The picture must be non-empty as well as shared, so two empty pictures cannot pass the
  // equality check above.
  EXPECT_FALSE(rt::ReadBytes(图片框EX1, property::picture_box::kPicture).empty());
  EXPECT_EQ(rt::ReadInt(选择夹EX1, property::tab_control::kCurrentPage), 1);
  EXPECT_EQ(rt::ReadText(编辑框EX1, property::edit_box::kContent), "C:\\Program Files\\Velmo菜单");
  // Next starts disabled until the agreement box is checked.
  EXPECT_FALSE(NextEnabled());
}

TEST_F(InstallerTest, TheAgreementGatesNext) {
  // Repeated three times so that the enabling does not depend on being the first toggle.
  for (int round = 0; round < 3; ++round) {
    rt::WriteInt(选择框EX1, property::check_box::kChecked, 1);
    OnAgreeClicked();
    EXPECT_TRUE(NextEnabled());
    rt::WriteInt(选择框EX1, property::check_box::kChecked, 0);
    OnAgreeClicked();
    EXPECT_FALSE(NextEnabled());
  }
}

// Goes through BM_CLICK on the real buttons, found by their captions, to check that the window
// description wires each button to its handler. The other tests call the handlers directly.
TEST_F(InstallerTest, TheButtonsReachTheirHandlers) {
  HWND agree = support::FindDescendant(Form(), "BUTTON", "确定并同意");
  HWND next = support::FindDescendant(Form(), "BUTTON", "下一步");
  ASSERT_TRUE(agree && next);
  SendMessageA(agree, BM_CLICK, 0, 0);
  EXPECT_TRUE(NextEnabled());
  rt::WriteText(编辑框EX1, property::edit_box::kContent, folder_);
  SendMessageA(next, BM_CLICK, 0, 0);  // page 1 → 2: the whole installation
  EXPECT_EQ(rt::ReadInt(选择夹EX1, property::tab_control::kCurrentPage), 2);
  EXPECT_EQ(Position(), 100);
  SendMessageA(next, BM_CLICK, 0, 0);
  EXPECT_EQ(rt::ReadInt(选择夹EX1, property::tab_control::kCurrentPage), 3);
  EXPECT_EQ(rt::ReadText(按钮_下一步, property::button::kCaption), "完成");
}

TEST_F(InstallerTest, InstallsEveryFileShowsEveryStepAndRegisters) {
  Install(folder_);
  EXPECT_EQ(rt::ReadInt(选择夹EX1, property::tab_control::kCurrentPage), 2);
  const std::vector<std::string> expected = {
      Row("创建目录", folder_),
      Row("创建目录", folder_ + "\\icon"),
      Row("输出配置", folder_ + "\\coofig.ini"),
      Row("输出配置", folder_ + "\\Quick.ini"),
      Row("输出程序", folder_ + "\\DarskMenu.exe"),
      Row("输出图标", folder_ + "\\icon.zip"),
      Row("解压图标", folder_ + "\\icon"),
      Row("解压完成", folder_ + "\\icon"),
      Row("删除图标", folder_ + "\\icon.zip"),
      Row("输出文件", folder_ + "\\Uninstall.exe"),
      "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\"",
  };
  // Eleven rows: ten file steps and the final success row.
  EXPECT_EQ(Rows(), expected);

  // The timeline: 27 pauses of 22.8 s in all, and the bar's position as each began.
  unsigned total = 0;
  // Sums the lengths each pause asked for. The lengths were recorded even though no real waiting
  // happened.
  for (unsigned pause : g_pauses) total += pause;
  EXPECT_EQ(g_pauses.size(), 27u);
  EXPECT_EQ(total, 22800u);
  // Each entry is the bar at the start of one pause. It rises from 0 to 99, and Position() reads
  // 100 only after the last pause.
  const std::vector<int> positions = {0,  3,  7,  11, 22, 26, 34, 39, 44, 46, 50, 53, 57, 59,
                                      64, 78, 82, 82, 84, 87, 89, 90, 91, 93, 96, 97, 99};
  EXPECT_EQ(g_positionsAtPauses, positions);
  EXPECT_EQ(Position(), 100);
  EXPECT_TRUE(NextEnabled());
  EXPECT_EQ(rt::ReadText(按钮_下一步, property::button::kCaption), "下一步");
  EXPECT_EQ(rt::ReadInt(选择框EX1, property::check_box::kVisible), 0);
  EXPECT_EQ(rt::ReadInt(标签EX1, property::label::kVisible), 0);

  // Each block is held by reference, so the comparison uses the embedded payload itself.
  struct File { const char* name; const payload::Block& block; };
  const File files[] = {{"\\coofig.ini", payload::CoofigIniDefault},
                        {"\\Quick.ini", payload::QuickIniDefault},
                        {"\\DarskMenu.exe", payload::MenuProgramPayload},
                        {"\\Uninstall.exe", payload::UninstallerPayload}};
  for (const File& file : files) {
    EXPECT_EQ(support::ReadFileBytes(folder_ + file.name),
              std::string(reinterpret_cast<const char*>(file.block.data), file.block.size))
        << file.name;
  }
  // The archive must be gone after extraction, and 354.png, one of its images, must be in "icon".
  EXPECT_EQ(GetFileAttributesA((folder_ + "\\icon.zip").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA((folder_ + "\\icon\\354.png").c_str()), INVALID_FILE_ATTRIBUTES);

  HKEY entry = OpenEntry(KEY_WOW64_64KEY);
  ASSERT_NE(entry, nullptr) << "no uninstall entry under the key that WOW64 selects";
  char data[512];
  DWORD size = sizeof data, type = 0;
  // The installer must write the uninstaller's path in double quotes.
  RegQueryValueExA(entry, "UninstallString", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  EXPECT_EQ(std::string(data), "\"" + folder_ + "\\Uninstall.exe\"");
  RegCloseKey(entry);
}

TEST_F(InstallerTest, AFolderThatCannotBeMadeStopsTheInstallationWhenCancelled) {
  // A missing drive, an empty folder, a relative folder and a root-relative one. None of them can
  // be created, and each gets a fresh window.
  const std::string folders[] = {"Q:\\Velmo菜单", "", "Velmo菜单", "\\Velmo菜单"};
  for (const std::string& folder : folders) {
    TearDown();
    SetUp();
    Install(folder);
    ASSERT_EQ(g_boxTexts.size(), 1u) << folder;
    EXPECT_NE(g_boxTexts[0].find("创建目录"), std::string::npos) << g_boxTexts[0];
    EXPECT_NE(g_boxTexts[0].find("\"" + folder + "\""), std::string::npos) << g_boxTexts[0];
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row("创建目录", folder),
                                                "安装失败：\"Velmo快捷菜单未能安装完成。\""}));
    // The bar has not moved, since the first step failed before any pause.
    EXPECT_EQ(Position(), 0);
    EXPECT_FALSE(NextEnabled());
    EXPECT_EQ(OpenEntry(KEY_WOW64_64KEY), nullptr) << "registered after a cancel";
  }
}

TEST_F(InstallerTest, MissingParentFoldersAreCreated) {
  // Two levels, "a" and "b", do not exist yet, so the installer must create them before "Velmo菜单".
  const std::string deep = folder_.substr(0, folder_.rfind('\\')) + "\\a\\b\\Velmo菜单";
  Install(deep);
  EXPECT_TRUE(g_boxTexts.empty());
  EXPECT_EQ(Rows().size(), 11u);
  EXPECT_NE(GetFileAttributesA((deep + "\\DarskMenu.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(InstallerTest, RetryWritesAFileThatWasInUse) {
  CreateDirectoryA(folder_.c_str(), nullptr);
  const std::string program = folder_ + "\\DarskMenu.exe";
  // Share mode 0 keeps the file exclusively open, so the installer's write of the program fails
  // until the answer closes the handle.
  HANDLE inUse = CreateFileA(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
  // Closes the handle before answering Retry, so the second attempt of the same write succeeds and
  // the installation goes on to all 11 rows.
  g_answer = [&inUse](const std::string&) {
    CloseHandle(inUse);  // the program was closed: the write can go through now
    inUse = INVALID_HANDLE_VALUE;
    return IDRETRY;
  };
  Install(folder_);
  ASSERT_EQ(g_boxTexts.size(), 1u);
  EXPECT_NE(g_boxTexts[0].find("输出程序"), std::string::npos);
  EXPECT_NE(g_boxTexts[0].find(program), std::string::npos);
  EXPECT_EQ(Rows().size(), 11u);
  // Only the size is compared: the retried write replaced the empty file created above with the
  // whole payload.
  EXPECT_EQ(support::ReadFileBytes(program).size(), payload::MenuProgramPayload.size);
  EXPECT_TRUE(NextEnabled());
}

TEST_F(InstallerTest, CancelAfterTheArchiveWasWrittenRemovesIt) {
  CreateDirectoryA(folder_.c_str(), nullptr);
  // A file where the uninstaller goes cannot be replaced while it is open.
  HANDLE inUse = CreateFileA((folder_ + "\\Uninstall.exe").c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, 0, nullptr);
  // The default answer, Cancel, ends the installation at the uninstaller's step, after the archive
  // was written and extracted.
  Install(folder_);
  CloseHandle(inUse);
  EXPECT_EQ(g_boxTexts.size(), 1u);
  EXPECT_EQ(Rows().back(), "安装失败：\"Velmo快捷菜单未能安装完成。\"");
  // 91 is the position at which the 23rd pause began, the last pause before the uninstaller's
  // step.
  EXPECT_EQ(Position(), 91) << "the bar stays where it was";
  EXPECT_EQ(GetFileAttributesA((folder_ + "\\icon.zip").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(OpenEntry(KEY_WOW64_64KEY), nullptr);
}

// Every file below the folder whose name is one of a temporary file ("~vm….tmp").
std::vector<std::string> TemporaryFiles(const std::string& folder) {
  std::vector<std::string> found;
  support::ForEachEntry(folder, [&](const WIN32_FIND_DATAA& entry) {
    const std::string name = entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      for (const std::string& below : TemporaryFiles(folder + "\\" + name)) found.push_back(below);
    } else if (name.rfind("~vm", 0) == 0) {
      found.push_back(folder + "\\" + name);
    }
  });
  return found;
}

TEST_F(InstallerTest, ClosingTheWindowStopsTheInstallationAndRemovesTheArchive) {
  struct Case {
    const char* when;
    // Numbered from 1 as QuickPause counts. Zero means no pause closes the window.
    int pause;        // the window is closed during this pause, or
    bool inTheBox;    // while the failure box of the uninstaller's step is shown
    unsigned pauses;  // pauses run in all
  };
  const Case cases[] = {
      {"before the archive is written", 6, false, 6},
      {"after the archive was written", 9, false, 9},
      {"in the failure box after the extraction", 0, true, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Each case starts from a freshly loaded window and a clean folder.
    TearDown();
    SetUp();
    g_duringPause = [&c](int pause) {
      // Posted rather than sent: QuickPause processes pending messages right after this callback,
      // so the close is handled inside the same pause.
      if (pause == c.pause) PostMessageA(Form(), WM_CLOSE, 0, 0);
    };
    HANDLE inUse = INVALID_HANDLE_VALUE;
    if (c.inTheBox) {
      CreateDirectoryA(folder_.c_str(), nullptr);
      inUse = CreateFileA((folder_ + "\\Uninstall.exe").c_str(), GENERIC_WRITE, 0, nullptr,
                          CREATE_ALWAYS, 0, nullptr);
      // The box bears the window's title: the form is the one found before it showed.
      g_answer = [form = Form()](const std::string&) {
        // Closing the form while the box is up: the Retry answer must not lead to another attempt
        // once the window is gone.
        PostMessageA(form, WM_CLOSE, 0, 0);
        return IDRETRY;
      };
    }
    Install(folder_);
    CloseHandle(inUse);
    EXPECT_FALSE(rt::WindowLoaded());
    // The count must stop at the pause during which the window closed, 23 in the box case, proving
    // no later step ran.
    EXPECT_EQ(g_pauses.size(), c.pauses) << "no step after the window is gone";
    EXPECT_EQ(g_boxTexts.size(), c.inTheBox ? 1u : 0u);
    EXPECT_EQ(GetFileAttributesA((folder_ + "\\icon.zip").c_str()), INVALID_FILE_ATTRIBUTES);
    // No temporary file may remain anywhere below the folder after the window is closed at any of
    // these points.
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    EXPECT_EQ(OpenEntry(KEY_WOW64_64KEY), nullptr);
  }
}

// The box names the step and the path, gives the system's own text for the error with its code,
// and advice that fits the cause; a long path is shortened in its middle, and the row keeps it.
TEST_F(InstallerTest, TheFailureBoxSaysWhy) {
  struct Case {
    const char* what;
    std::string folder;   // below the test's folder when it begins with "\\"
    bool programInUse;
    // Zero accepts whatever code the box reports, for causes that can report more than one error.
    DWORD error;          // 0: any of the cause's errors
    const char* action;
    const char* advice;
  };
  const Case cases[] = {
      {"relative folder", "Velmo菜单", false, ERROR_BAD_PATHNAME, "创建目录", "选择其他文件夹"},
      {"missing drive", "Q:\\Velmo菜单", false, 0, "创建目录", "选择其他文件夹"},
      {"program in use", "", true, ERROR_SHARING_VIOLATION, "输出程序",
       "请关闭使用它的程序（例如正在运行的Velmo快捷菜单），然后选择“重试”"},
      {"270-character path", "\\270", false, 0, "创建目录", "选择其他文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Empty or starting with a backslash means relative to the test's own folder. Anything else is
    // used as written.
    std::string folder = c.folder.empty() || c.folder[0] == '\\' ? folder_ + c.folder : c.folder;
    if (c.folder == "\\270") {  // two levels, the whole path 270 characters long
      // Leaves room for the two backslashes added below. For example, a folder_ of 60 characters
      // gives rest = 208, that is 104 'a's and 104 'b's, and 60 + 1 + 104 + 1 + 104 = 270.
      const std::size_t rest = 270 - folder_.size() - 2;
      folder = folder_ + "\\" + std::string(rest / 2, 'a') + "\\" + std::string(rest - rest / 2, 'b');
      ASSERT_EQ(folder.size(), 270u);
    }
    HANDLE inUse = INVALID_HANDLE_VALUE;
    if (c.programInUse) {
      CreateDirectoryA(folder.c_str(), nullptr);
      // Read access with share mode 0 still refuses every other open, so the installer's write
      // fails with a sharing violation.
      inUse = CreateFileA((folder + "\\DarskMenu.exe").c_str(), GENERIC_READ, 0, nullptr,
                          CREATE_ALWAYS, 0, nullptr);
    }
    Install(folder);
    CloseHandle(inUse);
    ASSERT_EQ(g_boxTexts.size(), 1u);
    const std::string& box = g_boxTexts[0];
    // The box's code marker: a full-width parenthesis and "错误代码" followed by a space. The digits
    // after it are the error number.
    const std::size_t codeAt = box.find("（错误代码 ");
    ASSERT_NE(codeAt, std::string::npos) << box;
    // stoul stops at the first non-digit, so the closing parenthesis after the number is ignored.
    const DWORD error = std::stoul(box.substr(codeAt + std::string("（错误代码 ").size()));
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << box;
    }
    char system[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   system, sizeof system, nullptr);
    std::string systemText = system;
    // FormatMessage ends its text with a line break. Trimming it lets the text be found
    // immediately before the code marker.
    systemText.erase(systemText.find_last_not_of("\r\n ") + 1);
    EXPECT_FALSE(systemText.empty());
    // The system text must start right after the last blank line before the code. The box is
    // therefore the action and path, a blank line, then the system text and its code.
    EXPECT_EQ(box.find(systemText + "（错误代码 "), box.rfind("\r\n\r\n", codeAt) + 4) << box;
    // The box must begin with the step's action and "失败：", with the quoted path on the next line.
    EXPECT_EQ(box.find(std::string(c.action) + "失败：\r\n\""), 0u) << box;
    EXPECT_NE(box.find(c.advice), std::string::npos) << box;
    EXPECT_LE(g_boxWidths[0], 1024) << "the box does not fit a screen 1024 pixels wide";
    const std::string path = folder + (c.programInUse ? "\\DarskMenu.exe" : "");
    // Paths over 200 characters are shortened: the first 40 and the last 48 characters are kept
    // around "…", and the closing quote follows.
    if (path.size() > 200) {
      EXPECT_EQ(box.find(path), std::string::npos) << "a long path is shown whole";
      EXPECT_NE(box.find(path.substr(0, 40) + "…"), std::string::npos) << box;
      EXPECT_NE(box.find("…" + path.substr(path.size() - 48) + "\""), std::string::npos) << box;
    } else {
      EXPECT_NE(box.find("\"" + path + "\""), std::string::npos) << box;
    }
    const std::vector<std::string> rows = Rows();
    // The list row holds the whole path even when the box shortened it.
    EXPECT_EQ(rows.front(), Row("创建目录", folder)) << "the row keeps the whole path";
    EXPECT_EQ(rows.back(), "安装失败：\"Velmo快捷菜单未能安装完成。\"");
  }
}

// The extraction (the seventh file operation) is held up while, from its own thread, the window is
// dragged by its title bar and a part of it invalidated: the window's thread, waiting for the
// extraction, must follow the mouse and paint.
TEST_F(InstallerTest, TheWindowMovesAndRepaintsWhileAnOperationRuns) {
  bool moved = false, repainted = false, held = false;
  int pausesBefore = -1;
  // Runs on the operation's thread while the window's thread waits. Only the seventh operation,
  // the extraction, does anything here.
  g_beforeWork = [&](int work) {
    if (work != 7) return;
    pausesBefore = static_cast<int>(g_pauses.size());
    HWND form = Form();
    HWND list = ListWindow();
    InvalidateRect(list, nullptr, FALSE);
    // GetUpdateRect returns zero once the invalidated area has been painted. Waits up to 5000 ms
    // for the waiting thread to paint the list.
    repainted = e2e::WaitUntil([&] { return !GetUpdateRect(list, nullptr, FALSE); }, 5000);

    const RECT before = e2e::WindowArea(form);
    // Starts the drag 200 px right of the window's left edge and 15 px below its top, within the
    // title bar, and moves by (-120, 80).
    const e2e::Drag drag = e2e::DragWindow(form, {before.left + 200, before.top + 15}, {-120, 80});
    held = drag.held;
    moved = drag.followed;
    // Moves the pointer to the screen's top-left corner once the drag has been checked.
    e2e::MouseMoveTo({5, 5});
  };
  Install(folder_);
  EXPECT_TRUE(repainted) << "the list was not painted while the extraction ran";
  EXPECT_TRUE(held) << "the title bar did not take the mouse while the extraction ran";
  EXPECT_TRUE(moved) << "the window did not follow its title bar while the extraction ran";
  // Twelve pauses must have run before the extraction started.
  EXPECT_EQ(pausesBefore, 12) << "the extraction ran at another place of the timeline";
  EXPECT_EQ(Rows().size(), 11u);
  EXPECT_EQ(g_pauses.size(), 27u);
  EXPECT_EQ(Position(), 100);
  EXPECT_NE(GetFileAttributesA((folder_ + "\\icon\\354.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Closed while the program file is written: that write ends, then nothing more happens.
TEST_F(InstallerTest, ClosingTheWindowDuringAnOperationStopsOnceItHasEnded) {
  // The fifth operation writes the program file. The close is posted from the operation's thread,
  // and the callback waits until the form is gone, which requires the window's thread to handle it
  // while the write waits.
  g_beforeWork = [](int work) {
    if (work != 5) return;
    PostMessageA(Form(), WM_CLOSE, 0, 0);
    e2e::WaitUntil([] { return !IsWindow(Form()); }, 5000);
  };
  Install(folder_);
  EXPECT_FALSE(rt::WindowLoaded());
  // Five operations and four pauses: the write already begun completes, and nothing starts after
  // it.
  EXPECT_EQ(g_works, 5) << "an operation ran after the window was gone";
  EXPECT_EQ(g_pauses.size(), 4u) << "a pause ran after the window was gone";
  // The write that was under way when the window closed still completes in full.
  EXPECT_EQ(support::ReadFileBytes(folder_ + "\\DarskMenu.exe").size(),
            payload::MenuProgramPayload.size);
  EXPECT_EQ(GetFileAttributesA((folder_ + "\\icon.zip").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(OpenEntry(KEY_WOW64_64KEY), nullptr);
}

}  // namespace
