// The real installer when an installation fails or is interrupted: a disk that runs full (a small
// tmpfs of this run, linked into the prefix as a drive by scripts/run-tests.sh), a program in use,
// a drive that is not there, a path too long, and the window closed half-way. What must hold: no
// truncated or destroyed file, nothing of ours left behind, and a failure box that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/window_description.h"
#include "installer/payload/payload.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/system_state.h"
#include "tests/support/process.h"

namespace e2e {
namespace {

constexpr const char* kFailedRow = "安装失败：\"Velmo快捷菜单未能安装完成。\"";
constexpr const char* kFiller = "filler.bin";  // takes the space the test wants taken

std::uint64_t Pages(std::uint64_t bytes) { return (bytes + 4095) / 4096 * 4096; }

// Every file below the folder, by its path relative to it, with its size.
void ListFiles(const std::string& folder, const std::string& prefix,
               std::map<std::string, std::uint64_t>& files) {
  support::ForEachEntry(folder, [&](const WIN32_FIND_DATAA& entry) {
    const std::string name = entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ListFiles(folder + "\\" + name, prefix + name + "\\", files);
    } else {
      files[prefix + name] =
          (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    }
  });
}

std::map<std::string, std::uint64_t> FilesBelow(const std::string& folder) {
  std::map<std::string, std::uint64_t> files;
  ListFiles(folder, "", files);
  return files;
}

// The installer's error box: a dialog of its process with the window's title.
HWND WaitForBox(const Installer& installer, DWORD milliseconds) {
  HWND found = nullptr;
  WaitUntil([&] {
    found = support::FindTopWindow(installer.ProcessId(), [](HWND window) {
      return support::IsDialog(window) && TextOf(window) == kTitle;
    });
    return found != nullptr;
  }, milliseconds);
  return found;
}

struct Box {
  std::string text;
  int width = 0;
};

Box ReadBox(HWND box) {
  RECT area;
  GetWindowRect(box, &area);
  return {support::MessageBoxText(box), static_cast<int>(area.right - area.left)};
}

// Chooses Retry or Cancel with a real click on the box's button.
void Answer(HWND box, int button) {
  HWND control = GetDlgItem(box, button);
  ASSERT_NE(control, nullptr);
  ClickAt(CentreOf(control));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000)) << "the box did not close";
}

class FailureTest : public testing::Test {
 protected:
  void SetUp() override { DeleteUninstallEntry(); }

  void TearDown() override {
    installer_.reset();  // ends the process when it still runs
    for (DWORD id : ProcessesOf(folder_ + "\\DarskMenu.exe")) EndProcess(id);
    if (!folder_.empty()) support::RemoveTree(folder_);
    DeleteUninstallEntry();
  }

  // Starts the installer, agrees, sets the folder and clicks "下一步".
  void StartInstallation(const std::string& folder) {
    folder_ = folder;
    installer_ = std::make_unique<Installer>();
    ASSERT_TRUE(installer_->HasWindow()) << "the installer showed no window";
    SendMessageA(installer_->Control(编辑框EX1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(folder.c_str()));
    ASSERT_TRUE(WaitUntil([&] { return installer_->Text(编辑框EX1) == folder; }));
    installer_->Click(选择框EX1, {12, 13});
    ASSERT_TRUE(WaitUntil([&] { return installer_->Enabled(按钮_下一步); }));
    installer_->Click(按钮_下一步);
    ASSERT_TRUE(WaitUntil([&] { return installer_->Page() == 2; }));
  }

  // The box of the step whose action is given, read back.
  Box ExpectBox(const char* action, HWND& box, DWORD milliseconds = 30000) {
    box = WaitForBox(*installer_, milliseconds);
    if (!box) {
      ADD_FAILURE() << "no failure box appeared; rows: " << installer_->Rows().size();
      return {};
    }
    Box read = ReadBox(box);
    EXPECT_EQ(read.text.find(std::string(action) + "失败："), 0u) << read.text;
    return read;
  }

  bool WaitForFailureRow() {
    return WaitUntil([&] {
      const std::vector<std::string> rows = installer_->Rows();
      return !rows.empty() && rows.back() == kFailedRow;
    });
  }

  std::unique_ptr<Installer> installer_;
  std::string folder_;
};

// The tmpfs drive given by the test runner; its tests are reported as not run without it.
class SmallDiskTest : public FailureTest {
 protected:
  void SetUp() override {
    const char* drive = std::getenv("VELMO_SMALL_DRIVE");
    if (!drive || !*drive) {
      const char* refused = std::getenv("VELMO_SMALL_DRIVE_REFUSED");
      GTEST_SKIP() << "no small disk: "
                   << (refused ? refused
                               : "VELMO_SMALL_DRIVE is not set (scripts/run-tests.sh mounts a "
                                 "tmpfs and links it into the prefix as a drive)");
    }
    root_ = std::string(drive) + "\\";
    ASSERT_TRUE(FolderExists(root_)) << "the small disk " << root_ << " is not there";
    Empty();
    FailureTest::SetUp();
  }

  void TearDown() override {
    FailureTest::TearDown();
    Empty();
  }

  static bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  void Empty() {
    for (const std::string& name : support::NamesIn(root_)) support::RemoveTree(root_ + name);
  }

  std::uint64_t FreeBytes() const {
    ULARGE_INTEGER available{}, total{}, free{};
    GetDiskFreeSpaceExA(root_.c_str(), &available, &total, &free);
    return available.QuadPart;
  }

  // Fills the disk with the filler until only `bytes` (whole pages) are free.
  void LeaveFree(std::uint64_t bytes) {
    DeleteFileA((root_ + kFiller).c_str());
    const std::uint64_t free = FreeBytes();
    ASSERT_GE(free, bytes) << "the small disk is too small for the case";
    HANDLE file = CreateFileA((root_ + kFiller).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    static const std::vector<char> zeros(1 << 20);
    for (std::uint64_t left = free - bytes; left > 0;) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::uint64_t>(left, zeros.size()));
      DWORD written = 0;
      if (!WriteFile(file, zeros.data(), chunk, &written, nullptr) || written == 0) break;
      left -= written;
    }
    CloseHandle(file);
    EXPECT_EQ(FreeBytes(), bytes);
  }

  void FreeSpace() { EXPECT_TRUE(DeleteFileA((root_ + kFiller).c_str())); }

  // Every file on the disk except the filler.
  std::map<std::string, std::uint64_t> FilesOnDisk() const {
    std::map<std::string, std::uint64_t> files = FilesBelow(root_.substr(0, root_.size() - 1));
    files.erase(kFiller);
    return files;
  }

  std::string Folder() const { return root_ + "Velmo菜单"; }

  static void ExpectDiskFull(const Box& box) {
    EXPECT_NE(box.text.find("（错误代码 112）"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("请在该磁盘上释放空间，然后选择“重试”"), std::string::npos)
        << box.text;
  }

  std::string root_;
};

const std::uint64_t kConfigPages =
    Pages(payload::CoofigIniDefault.size) + Pages(payload::QuickIniDefault.size);

// A fresh installation on a disk with room for the texts but not for the program: the box, then
// Retry once space is freed completes it byte for byte; Cancel leaves nothing but what was
// complete before the program's step.
TEST_F(SmallDiskTest, AFreshInstallationOnADiskTooSmallForTheProgram) {
  for (const int answer : {IDRETRY, IDCANCEL}) {
    SCOPED_TRACE(answer == IDRETRY ? "Retry" : "Cancel");
    TearDown();
    SetUp();
    LeaveFree(kConfigPages + Pages(payload::MenuProgramPayload.size / 2));
    StartInstallation(Folder());
    HWND box = nullptr;
    const Box read = ExpectBox("输出程序", box);
    ASSERT_NE(box, nullptr);
    ExpectDiskFull(read);
    EXPECT_NE(read.text.find("\"" + Folder() + "\\DarskMenu.exe\""), std::string::npos);
    std::printf("[ BOX      ] a full disk: %d pixels wide\n%s\n", read.width, read.text.c_str());
    const std::map<std::string, std::uint64_t> halfWay = {
        {"Velmo菜单\\coofig.ini", payload::CoofigIniDefault.size},
        {"Velmo菜单\\Quick.ini", payload::QuickIniDefault.size}};
    EXPECT_EQ(FilesOnDisk(), halfWay) << "a partial or temporary file while the box is shown";
    if (answer == IDRETRY) {
      FreeSpace();
      Answer(box, IDRETRY);
      ASSERT_TRUE(WaitUntil([&] { return installer_->Enabled(按钮_下一步); }, 60000))
          << "the installation did not complete after Retry";
      EXPECT_EQ(installer_->Rows().back(),
                "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\"");
      EXPECT_EQ(DifferencesFromPayload(Folder()), std::vector<std::string>{});
      EXPECT_EQ(ReadUninstallEntry(), ExpectedUninstallEntry(Folder()));
    } else {
      Answer(box, IDCANCEL);
      EXPECT_TRUE(WaitForFailureRow());
      EXPECT_TRUE(ReadUninstallEntry().empty()) << "an uninstall entry after Cancel";
      EXPECT_EQ(FilesOnDisk(), halfWay);
    }
  }
}

// Over a complete earlier installation, the disk runs full at the archive or at the extraction:
// Cancel leaves every earlier file byte for byte, and nothing else.
TEST_F(SmallDiskTest, CancelOverAnEarlierInstallationLeavesItWhole) {
  struct Case {
    const char* action;
    std::uint64_t free;  // after the earlier installation
  };
  // Each replacement needs room for its new file while the old one still stands.
  const Case cases[] = {
      {"输出图标", Pages(payload::MenuProgramPayload.size) + 64 * 1024},
      {"解压图标", Pages(payload::IconArchivePayload.size)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TearDown();
    SetUp();
    ASSERT_TRUE(WriteCompleteInstallation(Folder()));
    const RegistryValues earlierEntry = ExpectedUninstallEntry(Folder());
    for (const auto& value : earlierEntry) WriteUninstallValue(value.first, value.second);
    const std::map<std::string, std::uint64_t> earlier = FilesOnDisk();
    LeaveFree(c.free);
    StartInstallation(Folder());
    HWND box = nullptr;
    const Box read = ExpectBox(c.action, box);
    ASSERT_NE(box, nullptr);
    ExpectDiskFull(read);
    Answer(box, IDCANCEL);
    EXPECT_TRUE(WaitForFailureRow());
    EXPECT_EQ(DifferencesFromPayload(Folder()), std::vector<std::string>{});
    EXPECT_EQ(FilesOnDisk(), earlier) << "icon.zip, a temporary or a partial file is left";
    EXPECT_EQ(ReadUninstallEntry(), earlierEntry);
  }
}

// A fresh installation whose disk runs full half-way through the icons: every icon written is
// whole, none is truncated, and Cancel removes the archive.
TEST_F(SmallDiskTest, ADiskFullInTheMiddleOfTheExtractionLeavesNoTruncatedIcon) {
  const std::uint64_t iconPages = 354 * 4096 / 2;  // each image of the archive takes one page
  LeaveFree(kConfigPages + Pages(payload::MenuProgramPayload.size) +
            Pages(payload::IconArchivePayload.size) + iconPages);
  StartInstallation(Folder());
  HWND box = nullptr;
  const Box read = ExpectBox("解压图标", box);
  ASSERT_NE(box, nullptr);
  ExpectDiskFull(read);
  std::map<std::string, std::uint64_t> icons = FilesBelow(Folder() + "\\icon");
  std::printf("[ ICONS    ] %u of 354 written when the disk ran full\n",
              static_cast<unsigned>(icons.size()));
  EXPECT_GT(icons.size(), 100u);
  EXPECT_LT(icons.size(), 354u);
  // Each icon there is the archive's, byte for byte: written whole or not at all.
  const std::string reference = support::MakeTempFolder("e2e-icons");
  ASSERT_TRUE(WriteCompleteInstallation(reference));
  for (const auto& icon : icons) {
    EXPECT_EQ(support::ReadFileBytes(Folder() + "\\icon\\" + icon.first),
              support::ReadFileBytes(reference + "\\icon\\" + icon.first))
        << icon.first << " is not the archive's";
  }
  support::RemoveTree(reference);
  Answer(box, IDCANCEL);
  EXPECT_TRUE(WaitForFailureRow());
  std::map<std::string, std::uint64_t> left = FilesOnDisk();
  for (const auto& icon : icons) left.erase("Velmo菜单\\icon\\" + icon.first);
  const std::map<std::string, std::uint64_t> expected = {
      {"Velmo菜单\\coofig.ini", payload::CoofigIniDefault.size},
      {"Velmo菜单\\Quick.ini", payload::QuickIniDefault.size},
      {"Velmo菜单\\DarskMenu.exe", payload::MenuProgramPayload.size}};
  EXPECT_EQ(left, expected) << "icon.zip or a temporary file is left";
  EXPECT_TRUE(ReadUninstallEntry().empty());
}

// Closed with the title bar's button while the archive's step pauses: the archive goes with it.
TEST_F(FailureTest, ClosingTheWindowAfterTheArchiveWasWrittenLeavesNothingOfIt) {
  const std::string folder = "C:\\velmo-e2e-closed-" + std::to_string(GetCurrentProcessId());
  StartInstallation(folder);
  ASSERT_TRUE(WaitUntil([&] {
    return installer_->Rows().size() == 6 && FileExists(folder + "\\icon.zip");
  }, 30000)) << "the archive was not written";
  installer_->ClickForm({500, 16});
  EXPECT_EQ(installer_->WaitForExit(15000), 0u);
  const std::map<std::string, std::uint64_t> expected = {
      {"coofig.ini", payload::CoofigIniDefault.size},
      {"Quick.ini", payload::QuickIniDefault.size},
      {"DarskMenu.exe", payload::MenuProgramPayload.size}};
  EXPECT_EQ(FilesBelow(folder), expected) << "icon.zip or a temporary file is left";
  EXPECT_TRUE(ReadUninstallEntry().empty());
}

// The box read back for a drive that is not there, for the program in use by its running copy
// (installing again while it runs), and for a path of 270 characters, which it shortens.
TEST_F(FailureTest, TheBoxSaysWhyAndFitsTheScreen) {
  char missing[] = "?:\\Velmo菜单";
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'R'; letter <= 'Y' && missing[0] == '?'; ++letter)
    if (!(drives & (1u << (letter - 'A')))) missing[0] = letter;
  const std::string inUse = "C:\\velmo-e2e-in-use-" + std::to_string(GetCurrentProcessId());
  std::string longPath = "C:\\velmo-e2e-long-" + std::to_string(GetCurrentProcessId()) + "\\";
  longPath += std::string((270 - longPath.size()) / 2, 'a') + "\\";
  longPath += std::string(270 - longPath.size(), 'b');
  ASSERT_EQ(longPath.size(), 270u);

  struct Case {
    const char* what;
    std::string folder;
    const char* action;
    const char* advice;
  };
  const Case cases[] = {
      {"a drive that is not there", missing, "创建目录", "选择其他文件夹"},
      {"the program in use", inUse, "输出程序",
       "请关闭使用它的程序（例如正在运行的Velmo快捷菜单），然后选择“重试”"},
      {"a path of 270 characters", longPath, "创建目录", "选择其他文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::unique_ptr<support::ChildProcess> running;
    if (c.folder == inUse) {
      ASSERT_TRUE(WriteCompleteInstallation(inUse));
      running = std::make_unique<support::ChildProcess>("\"" + inUse + "\\DarskMenu.exe\"");
      ASSERT_TRUE(WaitUntil([&] { return !ProcessesOf(inUse + "\\DarskMenu.exe").empty(); }));
    }
    StartInstallation(c.folder);
    HWND box = nullptr;
    const Box read = ExpectBox(c.action, box);
    ASSERT_NE(box, nullptr);
    std::printf("[ BOX      ] %s: %d pixels wide\n%s\n", c.what, read.width, read.text.c_str());
    EXPECT_NE(read.text.find("（错误代码 "), std::string::npos) << read.text;
    EXPECT_NE(read.text.find(c.advice), std::string::npos) << read.text;
    EXPECT_LE(read.width, 1024) << "the box does not fit a screen 1024 pixels wide";
    if (c.folder == longPath) {
      EXPECT_TRUE(ScreenImage(WindowArea(box)).SaveForReview("failure-box-long-path"));
      EXPECT_EQ(read.text.find(longPath), std::string::npos) << "the long path is shown whole";
      EXPECT_NE(read.text.find("…"), std::string::npos);
    }
    Answer(box, IDCANCEL);
    EXPECT_TRUE(WaitForFailureRow());
    const std::vector<std::string> rows = installer_->Rows();
    EXPECT_EQ(rows.front(), "创建目录：\"" + c.folder + "\"") << "the row keeps the whole path";
    if (c.folder == inUse) {
      EXPECT_EQ(DifferencesFromPayload(inUse), std::vector<std::string>{});
      EXPECT_EQ(FilesBelow(inUse).size(), 358u) << "a temporary file is left";
    }
    running.reset();
  }
  support::RemoveTree(longPath.substr(0, longPath.find('\\', 3)));
}

}  // namespace
}  // namespace e2e
