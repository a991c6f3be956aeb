// The run time's start-up and end, seen from outside: exit codes, the fatal error box, and when
// the end routine runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/process.h"

namespace {

class StartupTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = support::MakeTempFolder("startup"); }
  void TearDown() override { support::RemoveTree(folder_); }

  std::string Log() const { return support::ReadFileBytes(folder_ + "\\log.txt"); }

  // Runs the child in `mode`; when a fatal error box appears, returns its text and dismisses it.
  DWORD Run(const std::string& mode, std::string* fatalText = nullptr) {
    support::ChildProcess child("\"" + support::ProgramFolder() + "runtime_child.exe\" " + mode +
                                " \"" + folder_ + "\\log.txt\"");
    EXPECT_TRUE(child.Started());
    if (fatalText) {
      HWND box = support::WaitForWindow(child.Id(), "错误", 20000);
      EXPECT_NE(box, nullptr) << "no fatal error box";
      if (box) {
        *fatalText = support::MessageBoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
      }
    }
    return child.WaitForExit(20000);
  }

  std::string folder_;
};

TEST_F(StartupTest, NormalEndRunsTheEndRoutineOnceAfterTheWindowIsGone) {
  EXPECT_EQ(Run("normal"), 0u);
  EXPECT_EQ(Log(), "end routine, window gone\n");
}

TEST_F(StartupTest, FatalErrorWhileTheWindowIsOpenSkipsTheEndRoutine) {
  std::string text;
  EXPECT_EQ(Run("fatal-while-open", &text), static_cast<DWORD>(-1));
  EXPECT_EQ(text.rfind("运行时出错!\r\n\r\n错误代码：9\r\n\r\n错误信息：", 0), 0u) << text;
  EXPECT_EQ(Log(), "");
}

TEST_F(StartupTest, StartUpFailuresShowTheirMessageWithoutANumber) {
  struct Case { const char* mode; std::string message; };
  const Case cases[] = {
      {"bad-description", "载入窗口模板数据段出错!"},
      {"rows-out-of-order", "载入窗口模板数据段出错!"},
      {"bad-window", "载入启动窗口失败"},
      // 2147483632 bytes in the 32-bit program, the same half of the address space in a 64-bit one
      {"no-memory", "分配 " + std::to_string(SIZE_MAX / 2 - 15) + " 字节内存失败!"},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(Run(c.mode, &text), static_cast<DWORD>(-1)) << c.mode;
    EXPECT_EQ(text, std::string("运行时出错!\r\n\r\n错误信息：") + c.message + "\r\n") << c.mode;
    EXPECT_EQ(Log(), "") << c.mode;
  }
}

}  // namespace
