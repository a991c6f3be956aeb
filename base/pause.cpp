#include "base/pause.h"

#include <windows.h>

#include "base/messages.h"
#include "base/testing/pause_seam.h"

namespace rt {
namespace {

testing::PauseFunction g_replacement = nullptr;

bool QuitIsNext() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

}  // namespace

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

}  // namespace testing
}  // namespace rt
