// Binds a window to the kit object that handles its messages, for system classes (subclassed)
// and the kit's own classes alike, and carries notifications back to the control they concern.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

class WindowHandler {
 public:
  WindowHandler() = default;
  WindowHandler(const WindowHandler&) = delete;
  WindowHandler& operator=(const WindowHandler&) = delete;
  virtual ~WindowHandler() { Detach(); }

  HWND hwnd() const { return hwnd_; }

  // A notification, drawing request or colour request of this window that reached a container
  // (its parent, or the form for the keyboard's clicks). True when answered.
  virtual bool OnReflected(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                           LRESULT& /*result*/) {
    return false;
  }

  // The handler bound to a window, or null.
  static WindowHandler* Of(HWND window);

 protected:
  // Routes the window's messages to HandleMessage; the window's own procedure gets whatever is
  // passed on through CallOriginal. A Unicode window's messages come and go in their Unicode
  // form (WM_CHAR carries UTF-16, texts are wide).
  bool Attach(HWND window);
  // Gives the window back its own procedure; the window lives on without the handler.
  void Detach();

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallOriginal(message, wParam, lParam);
  }
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
  // Answers WM_ERASEBKGND, WM_PAINT and WM_PRINTCLIENT with one paint routine, given the dc to
  // draw into; false for any other message.
  template <typename PaintRoutine>
  bool HandlePainting(UINT message, WPARAM wParam, PaintRoutine paint) {
    switch (message) {
      case WM_ERASEBKGND:
        return true;  // the paint routine covers every pixel
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        paint(dc);
        EndPaint(hwnd_, &ps);
        return true;
      }
      case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return true;
      default:
        return false;
    }
  }
  // After the window is gone; the handler's window is null by then.
  virtual void OnWindowGone() {}

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC original_ = nullptr;
  bool unicode_ = false;
};

// Focus cues are hidden from a form's first showing until a key is pressed in it, as in the
// system's dialogs.
void HideKeyboardCues();
bool KeyboardCuesShown();

// The window's text, as WM_GETTEXT gives it.
std::string WindowTextOf(HWND window);

// The child window that a WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or WM_CTLCOLOR* message concerns.
HWND ReflectionTarget(UINT message, WPARAM wParam, LPARAM lParam);
// Hands such a message to the handler of the window it concerns; false when none answered.
bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Registers a kit window class whose windows start with the default procedure (they are bound
// right after creation); true when it exists.
bool RegisterKitClass(const char* name, UINT style);

}  // namespace kit
