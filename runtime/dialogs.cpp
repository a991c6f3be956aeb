/*
 * An error box with Retry and Cancel, owned by the loaded window while it exists and is not
 * destroyed, and unowned otherwise.
 */
#include "runtime/dialogs.h"

#include <windows.h>

#include "runtime/loaded_window.h"

namespace rt {

bool AskRetry(const std::string& title, const std::string& message) {
  LoadedWindow* window = CurrentWindow();
  HWND owner = window && !window->Destroyed() ? window->Form().Window() : nullptr;
  return MessageBoxA(owner, message.c_str(), title.c_str(), MB_RETRYCANCEL | MB_ICONERROR) ==
         IDRETRY;
}

}  // namespace rt
