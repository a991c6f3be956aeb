// Message processing of the window thread.
#pragma once

#include <windows.h>

namespace rt {

// Translates and dispatches one message, with keyboard navigation for the program's window.
void DispatchOne(MSG& msg);

// Handles every message waiting in the thread's queue; returns when the queue is empty or the
// quit message is next, which stays in the queue.
void ProcessPendingMessages();

// The window whose controls Tab, Space and Enter work on (0 for none).
void SetKeyboardWindow(HWND window);

}  // namespace rt
