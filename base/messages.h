// Message processing of the window thread.
#pragma once

#include <windows.h>

namespace rt {

// Translates and dispatches one message, with keyboard navigation for the program's window.
// The message comes from GetMessageW or PeekMessageW: characters travel as UTF-16, so that a
// Unicode window (the edit box) gets every typed or composed character as itself, and the
// system converts them for the windows that are not Unicode.
void DispatchOne(MSG& msg);

// Handles every message waiting in the thread's queue; returns when the queue is empty or the
// quit message is next, which stays in the queue.
void ProcessPendingMessages();

// The window whose controls Tab, Space and Enter work on (0 for none).
void SetKeyboardWindow(HWND window);

}  // namespace rt
