#include "kit/form.h"

#include <windowsx.h>

#include "kit/container.h"
#include "kit/skin_frame.h"

namespace kit {
namespace {

const char kClassName[] = "VelmoKit.Form";
// Due once nothing is left to paint: a timer comes after every pending paint.
constexpr UINT_PTR kLetLookGoTimer = 1;

BOOL CALLBACK SendBackgroundChanged(HWND window, LPARAM) {
  SendMessageA(window, BackgroundChangedMessage(), 0, 0);
  return TRUE;
}

}  // namespace

Form::~Form() {
  if (HWND window = hwnd()) {
    Detach();
    DestroyWindow(window);
  }
}

bool Form::Create(int width, int height, Listener& listener) {
  if (hwnd() || !RegisterKitClass(kClassName, 0)) return false;
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // A pop-up: the frame paints all of it. The system menu and minimise box give the task bar's
  // menu, Alt+F4 and minimising; there is no sizing border and no maximise box.
  HWND window = CreateWindowExA(0, kClassName, "",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, left,
                                top, width, height, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (!window) return false;
  if (!Attach(window)) {
    DestroyWindow(window);
    return false;
  }
  listener_ = &listener;
  return true;
}

HWND Form::Window() const { return hwnd(); }

void Form::Show() {
  if (!hwnd()) return;
  HideKeyboardCues();
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
}

void Form::SetFrame(SkinFrame* frame) {
  frame_ = frame;
  Restyle();
}

PropertyList<Form> Form::Properties() {
  static const PropertyEntry<Form> kEntries[] = {
      TextProperty<Form>(property::form::kCaption, &Form::Caption, &Form::SetCaption),
  };
  return ListOf(kEntries);
}

bool Form::GetText(int number, std::string& value) const {
  return hwnd() && Properties().Read(*this, number, value);
}

bool Form::SetText(int number, const std::string& value) {
  return hwnd() && Properties().Write(*this, number, value);
}

std::string Form::Caption() const { return WindowTextOf(hwnd()); }

void Form::SetCaption(const std::string& caption) { SetWindowTextA(hwnd(), caption.c_str()); }

void Form::Restyle() {
  lookValid_ = lookLetGo_ = false;
  if (!hwnd()) return;
  EnumChildWindows(hwnd(), SendBackgroundChanged, 0);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) {  // the form's own commands are handled below
    LRESULT result = 0;
    if (Reflect(message, wParam, lParam, result)) return result;
  }
  if (HandlePainting(message, wParam, [this](HDC dc) { PaintCached(dc); })) return 0;
  switch (message) {
    case WM_NCHITTEST:
      return OnHitTest(lParam);
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      OnMouse(message, lParam);
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_SIZE:
      lookValid_ = lookLetGo_ = false;
      break;
    case WM_TIMER:
      if (wParam != kLetLookGoTimer) break;
      KillTimer(hwnd(), kLetLookGoTimer);
      if (lookValid_) {
        look_.Clear();
        lookValid_ = false;
        lookLetGo_ = true;
      }
      return 0;
    case WM_DESTROY:
      if (listener_) listener_->FormDestroyed();
      break;
    default:
      break;
  }
  return CallOriginal(message, wParam, lParam);
}

LRESULT Form::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Besides its own controls' notifications, the form receives the keyboard's: Enter on a focused
  // button arrives here as that button's click, and Enter or Escape elsewhere as IDOK or IDCANCEL
  // with whatever direct child has that id. Only the focused control may take those.
  auto child = reinterpret_cast<HWND>(lParam);
  WORD id = LOWORD(wParam);
  bool dialogKey = id == IDOK || id == IDCANCEL;
  bool own = child && GetParent(child) == hwnd() && !dialogKey;
  LRESULT result = 0;
  if (child && (own || child == GetFocus()) && Reflect(WM_COMMAND, wParam, lParam, result))
    return result;
  return 0;
}

LRESULT Form::OnHitTest(LPARAM lParam) {
  if (!frame_) return HTCLIENT;
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(hwnd(), &point);
  RECT client{};
  GetClientRect(hwnd(), &client);
  return frame_->HitTest(point, client.right) == SkinFrame::Part::kCaption ? HTCAPTION : HTCLIENT;
}

void Form::OnMouse(UINT message, LPARAM lParam) {
  if (!frame_) return;
  POINT point{-1, -1};
  if (message != WM_MOUSELEAVE && message != WM_CAPTURECHANGED)
    point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (!frame_->OnMouse(message, point, client.right)) return;
  titleBarValid_ = false;
  RECT titleBar{0, 0, client.right, SkinFrame::kTitleBarHeight};
  InvalidateRect(hwnd(), &titleBar, FALSE);
}

void Form::PaintCached(HDC target) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (!lookValid_ && lookLetGo_ && frame_ && WithinTitleBar(target, client.right)) {
    // A title bar change after the look was let go: the frame draws the bar alone.
    frame_->RepaintTitleBar(target, client.right, client.bottom);
    titleBarValid_ = true;
    return;
  }
  if (!lookValid_ || look_.width() != client.right || look_.height() != client.bottom) {
    if (!look_.Resize(client.right, client.bottom)) return;
    if (frame_) {
      frame_->Paint(look_.dc(), client.right, client.bottom);
    } else {
      FillRect(look_.dc(), &client, GetSysColorBrush(COLOR_WINDOW));
    }
    lookValid_ = titleBarValid_ = true;
    lookLetGo_ = false;
    // The controls keep what they took from the look, and the screen keeps the window's pixels:
    // once everything is painted the look is let go (a whole window's worth of memory), and it is
    // drawn again only when the form itself must be painted again.
    SetTimer(hwnd(), kLetLookGoTimer, USER_TIMER_MINIMUM, nullptr);
  } else if (!titleBarValid_ && frame_) {
    frame_->RepaintTitleBar(look_.dc(), client.right, client.bottom);
    titleBarValid_ = true;
  }
  look_.CopyTo(target);
}

bool Form::WithinTitleBar(HDC target, int width) const {
  RECT painted{};
  const int kind = GetClipBox(target, &painted);
  if (kind == ERROR || kind == NULLREGION) return kind == NULLREGION;
  return painted.left >= 0 && painted.top >= 0 && painted.right <= width &&
         painted.bottom <= SkinFrame::kTitleBarHeight;
}

}  // namespace kit
