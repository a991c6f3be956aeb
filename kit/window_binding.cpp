/*
 * Binds kit handlers to windows by storing the handler pointer in a window property and putting
 * Procedure in place of the window procedure. Procedure finds the handler through that property
 * and hands every message to HandleMessage, except WM_NCDESTROY, which goes to the original
 * procedure before the binding is dropped. It also keeps one keyboard-cue flag for the whole
 * process and routes a parent's notifications to the handler of the child they concern.
 */
#include "kit/window_binding.h"

#include <vector>

namespace kit {
namespace {

const char kHandlerProperty[] = "VelmoKit.Handler";

// One flag shared by every kit window: HideKeyboardCues clears it, and the first key message in
// any kit window sets it again.
bool g_keyboardCues = true;

// A key that reaches a kit window, or that the dialog manager asks it about, shows the cues.
bool IsKeyMessage(UINT message, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) return true;
  if (message != WM_GETDLGCODE || !lParam) return false;
  UINT asked = reinterpret_cast<const MSG*>(lParam)->message;
  return asked == WM_KEYDOWN || asked == WM_SYSKEYDOWN;
}

}  // namespace

WindowHandler* WindowHandler::Of(HWND window) {
  if (!window) return nullptr;
  return static_cast<WindowHandler*>(GetPropA(window, kHandlerProperty));
}

bool WindowHandler::Attach(HWND window) {
  if (!window || hwnd_) return false;
  // The property is set before the procedure is replaced, so Of finds the handler from the first
  // message Procedure receives.
  if (!SetPropA(window, kHandlerProperty, this)) return false;
  hwnd_ = window;
  // Set through the window's own character set: a Unicode window stays Unicode.
  unicode_ = IsWindowUnicode(window) != FALSE;
  const auto procedure = reinterpret_cast<LONG_PTR>(&Procedure);
  original_ = reinterpret_cast<WNDPROC>(unicode_ ? SetWindowLongPtrW(window, GWLP_WNDPROC, procedure)
                                                 : SetWindowLongPtrA(window, GWLP_WNDPROC, procedure));
  return true;
}

void WindowHandler::Detach() {
  if (!hwnd_) return;
  const auto original = reinterpret_cast<LONG_PTR>(original_);
  if (unicode_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, original);
  else SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, original);
  RemovePropA(hwnd_, kHandlerProperty);
  hwnd_ = nullptr;
}

LRESULT WindowHandler::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return unicode_ ? CallWindowProcW(original_, hwnd_, message, wParam, lParam)
                  : CallWindowProcA(original_, hwnd_, message, wParam, lParam);
}

void HideKeyboardCues() { g_keyboardCues = false; }

bool KeyboardCuesShown() { return g_keyboardCues; }

LRESULT CALLBACK WindowHandler::Procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  // Checked before the handler lookup, and the whole top-level window is redrawn so every control
  // repaints with its cues.
  if (!g_keyboardCues && IsKeyMessage(message, lParam)) {
    g_keyboardCues = true;
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  WindowHandler* handler = Of(window);
  if (!handler) {
    return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                   : DefWindowProcA(window, message, wParam, lParam);
  }
  if (message != WM_NCDESTROY) return handler->HandleMessage(message, wParam, lParam);
  // The original procedure still gets the last message, while the handler's HandleMessage never
  // sees WM_NCDESTROY.
  LRESULT result = handler->CallOriginal(message, wParam, lParam);
  RemovePropA(window, kHandlerProperty);
  // Cleared before OnWindowGone, so a later Detach, including the one in the destructor, does
  // nothing to the dying window.
  handler->hwnd_ = nullptr;
  handler->OnWindowGone();
  return result;
}

HWND ReflectionTarget(UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      // For a WM_COMMAND from a menu or accelerator lParam is 0, so no handler is found and
      // Reflect returns false.
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
      return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
      return nullptr;
  }
}

bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  WindowHandler* handler = WindowHandler::Of(ReflectionTarget(message, wParam, lParam));
  return handler && handler->OnReflected(message, wParam, lParam, result);
}

bool RegisterKitClass(const char* name, UINT style) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // A class that already exists counts as registered and keeps its existing style and procedure.
  if (GetClassInfoExA(instance, name, &existing)) return true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = name;
  return RegisterClassExA(&windowClass) != 0;
}

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  // The returned count is used, not the earlier length, because GetWindowTextLengthA may report
  // more than is copied.
  length = GetWindowTextA(window, text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace kit
