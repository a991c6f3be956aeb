#include "base/pause.h"

#include <windows.h>

#include "base/lifecycle.h"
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

void Run(Work& work) {
  if (work.before) work.before();
  work.result = work.run();
  work.error = GetLastError();
}

// The one thread that does the works, made at the first and kept to the end: under Wine a thread
// holds about 1 MB while it lives and as much again until the next thread ends, so a thread for
// each work held twice that at every work.
class WorkThread {
 public:
  // False when no thread can be had.
  bool Start() {
    if (thread_) return true;
    *posted_.out() = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    *done_.out() = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!posted_ || !done_) return false;
    *thread_.out() = CreateThread(nullptr, 0, Loop, this, 0, nullptr);
    if (thread_) AddShutdownStep([] { Instance().Stop(); });
    return static_cast<bool>(thread_);
  }
  bool Busy() const { return work_ != nullptr; }
  // Hands the work over; done() is signalled when it is done.
  void Post(Work& work) {
    work_ = &work;
    SetEvent(posted_.get());
  }
  void Finished() { work_ = nullptr; }
  HANDLE done() const { return done_.get(); }

  static WorkThread& Instance() {
    static WorkThread thread;
    return thread;
  }

 private:
  static DWORD WINAPI Loop(void* parameter) {
    auto* self = static_cast<WorkThread*>(parameter);
    for (;;) {
      WaitForSingleObject(self->posted_.get(), INFINITE);
      if (self->stopping_) return 0;
      Run(*self->work_);
      SetEvent(self->done_.get());
    }
  }
  void Stop() {
    stopping_ = true;
    SetEvent(posted_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.Close();
  }

  OwnedHandle posted_, done_, thread_;
  Work* work_ = nullptr;
  bool stopping_ = false;
};

}  // namespace

bool RunAside(const std::function<bool()>& work) {
  Work job{work, g_beforeWork};
  WorkThread& thread = WorkThread::Instance();
  // No thread to be had, or a work waited for already (a message handled meanwhile started this
  // one): the work runs here, as it always could.
  if (thread.Busy() || !thread.Start()) {
    Run(job);
    SetLastError(job.error);
    return job.result;
  }
  thread.Post(job);
  HANDLE waited = thread.done();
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
  thread.Finished();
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
