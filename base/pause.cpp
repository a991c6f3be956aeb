#include "base/pause.h"

#include <windows.h>

#include "base/messages.h"
#include "base/owned.h"
#include "base/testing/pause_seam.h"

namespace rt {
namespace {

testing::PauseFunction g_replacement = nullptr;
testing::WorkHook g_beforeWork = nullptr;

bool QuitIsNext() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

struct Work {
  const std::function<bool()>& run;
  testing::WorkHook before;
  bool result = false;
  DWORD error = 0;  // the work's last error, handed to the waiting thread
};

DWORD WINAPI RunWork(void* parameter) {
  auto* work = static_cast<Work*>(parameter);
  if (work->before) work->before();
  work->result = work->run();
  work->error = GetLastError();
  return 0;
}

}  // namespace

bool RunAside(const std::function<bool()>& work) {
  Work job{work, g_beforeWork};
  const OwnedHandle thread(CreateThread(nullptr, 0, RunWork, &job, 0, nullptr));
  if (!thread) return work();  // no thread to be had: the work runs here, as it always could
  HANDLE waited = thread.get();
  for (;;) {
    ProcessPendingMessages();
    if (QuitIsNext()) {
      WaitForSingleObject(waited, INFINITE);  // nothing may be handled past a quit message
      break;
    }
    if (MsgWaitForMultipleObjectsEx(1, &waited, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_OBJECT_0)
      break;
  }
  SetLastError(job.error);
  return job.result;
}

void Pause(unsigned milliseconds) {
  if (g_replacement) return g_replacement(milliseconds);
  const DWORD start = GetTickCount();
  for (;;) {
    ProcessPendingMessages();
    // Unsigned difference: right across the tick count's wrap-around.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed > milliseconds) return;
    const DWORD left = milliseconds - elapsed + 1;
    if (QuitIsNext()) {
      Sleep(left);  // nothing may be handled past a quit message
    } else {
      MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
}

namespace testing {

PauseFunction ReplacePause(PauseFunction replacement) {
  PauseFunction previous = g_replacement;
  g_replacement = replacement;
  return previous;
}

void SetBeforeWork(WorkHook hook) { g_beforeWork = hook; }

}  // namespace testing
}  // namespace rt
