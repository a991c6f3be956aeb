#include "kit/window_binding.h"

namespace kit {
namespace {

const char kHandlerProperty[] = "VelmoKit.Handler";

}  // namespace

WindowHandler* WindowHandler::Of(HWND window) {
  if (!window) return nullptr;
  return static_cast<WindowHandler*>(GetPropA(window, kHandlerProperty));
}

bool WindowHandler::Attach(HWND window) {
  if (!window || hwnd_) return false;
  if (!SetPropA(window, kHandlerProperty, this)) return false;
  hwnd_ = window;
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
  return true;
}

void WindowHandler::Detach() {
  if (!hwnd_) return;
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  RemovePropA(hwnd_, kHandlerProperty);
  hwnd_ = nullptr;
}

LRESULT WindowHandler::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(original_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowHandler::Procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  WindowHandler* handler = Of(window);
  if (!handler) return DefWindowProcA(window, message, wParam, lParam);
  if (message != WM_NCDESTROY) return handler->HandleMessage(message, wParam, lParam);
  LRESULT result = handler->CallOriginal(message, wParam, lParam);
  RemovePropA(window, kHandlerProperty);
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

}  // namespace kit
