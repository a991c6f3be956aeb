/*
 * Gives each kit control its real child window and the behaviour built around it. Visibility is
 * two flags, the page's and the control's own, combined in ApplyVisibility; hiding or disabling
 * first hands the keyboard focus to the top-level window. Painting renders PaintContent into an
 * off-screen Surface and copies it out, with PaintBehind asking the parent to print its client
 * area underneath so that rounded edges blend over it. PadClient and PaintFrame work as a pair for
 * controls that draw their frame in the non-client padding.
 */
#include "kit/child_window.h"

#include "base/gbk_text.h"
#include "kit/canvas.h"
#include "kit/resources.h"
#include "kit/surface.h"

namespace kit {

bool ChildWindow::CreateWindowFor(HWND parent, int id, const Settings& settings,
                                  Listener& listener, const Creation& creation) {
  // Creating twice, or without a parent, is refused.
  if (hwnd() || !parent) return false;
  const DWORD style = creation.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  // The id travels as the child's menu handle, which is how a child window carries its control id.
  const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  HWND window =
      creation.unicode
          ? CreateWindowExW(creation.exStyle, rt::Widen(creation.className).c_str(),
                            rt::Widen(creation.text).c_str(), style, settings.x, settings.y,
                            settings.width, settings.height, parent, menu,
                            GetModuleHandleW(nullptr), nullptr)
          : CreateWindowExA(creation.exStyle, creation.className, creation.text.c_str(), style,
                            settings.x, settings.y, settings.width, settings.height, parent, menu,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window) return false;
  // A window that cannot be attached is destroyed rather than left without its handler.
  if (!Attach(window)) {
    DestroyWindow(window);
    return false;
  }
  listener_ = &listener;
  id_ = id;
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(FontRole::kControl)), FALSE);
  return true;
}

void ChildWindow::SetPageShown(bool shown) {
  pageShown_ = shown;
  ApplyVisibility();
}

void ChildWindow::SetShown(bool shown) {
  shown_ = shown;
  ApplyVisibility();
}

void ChildWindow::ApplyVisibility() {
  if (!hwnd()) return;
  bool visible = shown_ && pageShown_;
  // Nothing happens when the window already matches, so showing or hiding twice moves no focus.
  if (visible == ((GetWindowLongA(hwnd(), GWL_STYLE) & WS_VISIBLE) != 0)) return;
  if (!visible) LeaveFocus();
  ShowWindow(hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

void ChildWindow::LeaveFocus() {
  HWND focus = GetFocus();
  if (focus && (focus == hwnd() || IsChild(hwnd(), focus))) {
    // A hidden or disabled control must not keep the keys, nor leave them to no window: the form
    // takes them, and Tab goes on from there.
    SetFocus(GetAncestor(hwnd(), GA_ROOT));
  }
}

bool ChildWindow::Enabled() const { return hwnd() && IsWindowEnabled(hwnd()); }

void ChildWindow::SetEnabled(bool enabled) {
  if (!hwnd()) return;
  if (!enabled) LeaveFocus();
  EnableWindow(hwnd(), enabled);
}

void ChildWindow::ReportClick() {
  // The listener stays unset until creation succeeds, so a control that failed to create reports
  // nothing.
  if (!listener_ || !hwnd() || !IsWindowEnabled(hwnd()) || !IsWindowVisible(hwnd())) return;
  listener_->ControlEvent(id_, 0);
}

void ChildWindow::Paint(HDC target) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  Surface surface(client.right, client.bottom);
  if (!surface.Valid()) return;
  PaintContent(surface.dc(), client.right, client.bottom);
  surface.CopyTo(target);
}

bool ChildWindow::PaintOnDrawItem(UINT message, LPARAM lParam, LRESULT& result) {
  if (message != WM_DRAWITEM) return false;
  Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC);
  result = TRUE;
  return true;
}

void ChildWindow::PaintBehind(HDC dc, POINT originOnScreen) const {
  HWND parent = GetParent(hwnd());
  if (!parent) return;
  ScreenToClient(parent, &originOnScreen);
  POINT previous{};
  // The parent paints at its own client coordinates, and shifting the viewport by the control's
  // position moves them onto dc. For a control at (50, 30) in its parent, the parent's pixel (50,
  // 30) lands at dc's (0, 0). The previous origin is restored afterwards.
  OffsetViewportOrgEx(dc, -originOnScreen.x, -originOnScreen.y, &previous);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

void ChildWindow::PaintBehindClient(HDC dc) const {
  POINT origin{0, 0};
  ClientToScreen(hwnd(), &origin);
  PaintBehind(dc, origin);
}

void ChildWindow::PadClient(LPARAM lParam, int padX, int padY) const {
  RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
  client.left += padX;
  client.right -= padX;
  client.top += padY;
  client.bottom -= padY;
  // Padding larger than the rectangle leaves an empty client rather than a negative one. With a
  // width of 15 and padX 10, left gains 10 and right loses 10, so right is raised to left.
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
}

void ChildWindow::PaintFrame(gdip::Argb fill, gdip::Argb edge, float edgeWidth, float radius) {
  if (!hwnd()) return;
  RECT window{};
  GetWindowRect(hwnd(), &window);
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  Surface surface(width, height);
  if (!surface.Valid()) return;
  // The surface covers the whole window rectangle, so the parent's look is taken from the window's
  // top-left on screen.
  PaintBehind(surface.dc(), {window.left, window.top});
  {
    Canvas canvas(surface.dc());
    Box box{0, 0, static_cast<float>(width), static_cast<float>(height)};
    canvas.FillRound(box, radius, fill);
    canvas.StrokeRound(box, radius, edgeWidth, edge);
  }
  // Everything but the client area and the system's scroll bars beside it.
  RECT client{};
  GetClientRect(hwnd(), &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd(), &origin);
  // The client rectangle moves into window coordinates, which is where GetWindowDC places its
  // origin.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  HDC dc = GetWindowDC(hwnd());
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  LONG style = GetWindowLongA(hwnd(), GWL_STYLE);
  if (style & WS_VSCROLL)
    ExcludeClipRect(dc, client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL),
                    client.bottom);
  if (style & WS_HSCROLL)
    ExcludeClipRect(dc, client.left, client.bottom, client.right,
                    client.bottom + GetSystemMetrics(SM_CYHSCROLL));
  surface.CopyTo(dc);
  ReleaseDC(hwnd(), dc);
}

bool ChildWindow::TrackHover(UINT message) {
  bool hot = hot_;
  if (message == WM_MOUSEMOVE && !hot_) {
    // Leave tracking is requested once per entry, on the first move while not hot; it is what
    // makes WM_MOUSELEAVE arrive.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
    TrackMouseEvent(&track);
    hot = true;
  } else if (message == WM_MOUSELEAVE) {
    hot = false;
  }
  if (hot == hot_) return false;
  hot_ = hot;
  return true;
}

bool ChildWindow::ShowsFocus() const {
  return GetFocus() == hwnd() && KeyboardCuesShown();
}

std::string ChildWindow::WindowText() const { return hwnd() ? WindowTextOf(hwnd()) : ""; }

void ChildWindow::ReplaceText(const std::string& text) {
  if (hwnd()) SetWindowTextA(hwnd(), text.c_str());
}

}  // namespace kit
