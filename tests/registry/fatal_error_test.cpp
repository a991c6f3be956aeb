/*
 * Starts the helper child with a root number and checks what it does. Numbers outside 1 to 5 must
 * show an error box with a fixed title and text, end the child with exit code 0xFFFFFFFF and write
 * nothing; 3 must write the value without a box. RunChild drives one child through start, a wait
 * of up to 30 seconds for its dialog, reading and dismissing it, and a wait of up to 30 seconds
 * for its exit.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "tests/registry/registry_fixture.h"
#include "tests/support/process.h"

namespace {

struct ChildRun {
  bool boxShown = false;
  std::string title;
  std::string text;
  DWORD exitCode = 0;
};

// Runs the child, reads its message box and closes it with OK, and waits for the child's end.
ChildRun RunChild(int root, const std::string& subkey) {
  // With the defaults, a child that fails to start reports no box and exit code 0.
  ChildRun run;
  // The program path and the subkey are quoted because they may contain spaces.
  support::ChildProcess child("\"" + support::ProgramFolder() + "registry_fatal_child.exe\" " +
                              std::to_string(root) + " \"" + subkey + "\"");
  if (!child.Started()) {
    ADD_FAILURE() << "cannot start the child";
    return run;
  }
  if (HWND box = support::WaitForDialog(child, 30000)) {
    char title[64] = "";
    GetWindowTextA(box, title, sizeof title);
    run.boxShown = true;
    run.title = title;
    run.text = support::MessageBoxText(box);
    // Posting returns at once, so this thread never waits on the child's handling of the box.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  run.exitCode = child.WaitForExit(30000);
  // Still running after the wait counts as a failure.
  if (run.exitCode == STILL_ACTIVE) ADD_FAILURE() << "the child did not end";
  return run;
}

using FatalErrorTest = RegistryTest;

TEST_F(FatalErrorTest, RootNumbersOutsideOneToFiveEndTheProcessWithError9) {
  const std::string expected = std::string("运行时出错!\r\n\r\n错误代码：9\r\n\r\n错误信息：") +
                               rt::kChoiceIndexMessage + "\r\n";
  for (int root : {0, 6, -1}) {
    const ChildRun run = RunChild(root, Subkey("written"));
    ASSERT_TRUE(run.boxShown) << "root " << root << ": no message box (exit code " << run.exitCode
                              << ")";
    EXPECT_EQ(run.title, "错误");
    EXPECT_EQ(run.text, expected);
    // 0xFFFFFFFF is an exit code of -1 seen as a DWORD.
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
    // The failed run must not create the key it was asked to write.
    EXPECT_FALSE(raw::KeyExists(Subkey("written")));
  }
}

// Root 3 lies inside the range, so the write succeeds, no box appears and the exit code is 0.
TEST_F(FatalErrorTest, ARootNumberInsideTheRangeWritesWithoutABox) {
  const ChildRun run = RunChild(3, Subkey("written"));
  EXPECT_FALSE(run.boxShown);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(raw::GetValue(Subkey("written"), "v").found);
}

}  // namespace
