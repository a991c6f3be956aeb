#include "kit/system_button.h"

#include <commctrl.h>

namespace kit {

bool SystemButton::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND) {
    if (HIWORD(wParam) == BN_CLICKED) ReportClick();
    result = 0;
    return true;
  }
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
    const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
    // Asked before erasing (and, by some versions, again before painting): the kit paints
    // everything, the system nothing.
    if (draw->dwDrawStage == CDDS_PREERASE || draw->dwDrawStage == CDDS_PREPAINT) {
      Paint(draw->hdc);
      result = CDRF_SKIPDEFAULT;
    } else {
      result = CDRF_DODEFAULT;
    }
    return true;
  }
  return false;
}

SystemButton::State SystemButton::CurrentState() const {
  auto state = static_cast<UINT>(SendMessageA(hwnd(), BM_GETSTATE, 0, 0));
  return {Enabled(), Hot(), (state & BST_PUSHED) != 0, ShowsFocus()};
}

LRESULT SystemButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case BM_CLICK:
      // A programmatic click: a control that takes no clicks takes none this way either.
      if (!IsWindowVisible(hwnd()) || !IsWindowEnabled(hwnd())) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      if (TrackHover(message)) InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    default:
      break;
  }
  return CallOriginal(message, wParam, lParam);
}

}  // namespace kit
