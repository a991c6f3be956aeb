/*
 * Dispatches window-thread messages, with dialog keyboard handling for one set window, and drains
 * the queue up to a quit message.
 */
#include "base/messages.h"

namespace rt {
namespace {
HWND g_keyboardWindow = nullptr;
}

void SetKeyboardWindow(HWND window) { g_keyboardWindow = window; }

void DispatchOne(MSG& msg) {
  if (g_keyboardWindow && IsDialogMessageW(g_keyboardWindow, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void ProcessPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PM_REMOVE already took it out, so posting it again keeps it pending.
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the message loop
      return;
    }
    DispatchOne(msg);
  }
}

}  // namespace rt
