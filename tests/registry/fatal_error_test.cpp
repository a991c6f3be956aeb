#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "tests/registry/registry_fixture.h"

namespace {

struct ChildRun {
  bool boxShown = false;
  std::string title;
  std::string text;
  DWORD exitCode = 0;
};

struct BoxSearch {
  DWORD processId;
  HWND box;
};

BOOL CALLBACK FindDialogOf(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  // The box is shown once its texts are set.
  if (processId != search->processId || std::string(className) != "#32770" ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  search->box = window;
  return FALSE;
}

std::string ChildProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path);
  return program.substr(0, program.find_last_of('\\') + 1) + "registry_fatal_child.exe";
}

std::string TextOf(HWND window, int id) {
  char text[1024] = {};
  if (id) {
    GetDlgItemTextA(window, id, text, sizeof text);
  } else {
    GetWindowTextA(window, text, sizeof text);
  }
  return text;
}

// Runs the child, reads its message box and closes it with OK, and waits for the child's end.
ChildRun RunChild(int root, const std::string& subkey) {
  ChildRun run;
  std::string commandLine =
      "\"" + ChildProgram() + "\" " + std::to_string(root) + " \"" + subkey + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &child)) {
    ADD_FAILURE() << "cannot start " << commandLine;
    return run;
  }
  BoxSearch search{child.dwProcessId, nullptr};
  for (int wait = 0; wait < 600 && !search.box; ++wait) {
    if (WaitForSingleObject(child.hProcess, 50) == WAIT_OBJECT_0) break;
    EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&search));
  }
  if (search.box) {
    run.boxShown = true;
    run.title = TextOf(search.box, 0);
    run.text = TextOf(search.box, 0xFFFF);
    PostMessageA(search.box, WM_COMMAND, IDOK, 0);
  }
  if (WaitForSingleObject(child.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(child.hProcess, 3);
    ADD_FAILURE() << "the child did not end";
  }
  GetExitCodeProcess(child.hProcess, &run.exitCode);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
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
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
    EXPECT_FALSE(raw::KeyExists(Subkey("written")));
  }
}

TEST_F(FatalErrorTest, ARootNumberInsideTheRangeWritesWithoutABox) {
  const ChildRun run = RunChild(3, Subkey("written"));
  EXPECT_FALSE(run.boxShown);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(raw::GetValue(Subkey("written"), "v").found);
}

}  // namespace
