// What every visible control of the kit shares: its child window of a real class, the visible and
// enabled states, reporting a click, and double-buffered painting over its parent's look.
#pragma once

#include <windows.h>

#include <string>

#include "kit/control.h"
#include "kit/gdiplus.h"
#include "kit/window_binding.h"

namespace kit {

class ChildWindow : public Control, public WindowHandler {
 public:
  ~ChildWindow() override { Detach(); }

  HWND Window() const override { return hwnd(); }

  // Set by the tab control: whether the page the control lies on is the one shown. The control is
  // on screen when its page is shown and its own visible state is on.
  void SetPageShown(bool shown);

 protected:
  struct Creation {
    const char* className;
    DWORD style;
    DWORD exStyle;
    std::string text;
    // A Unicode window: typed characters reach it as UTF-16 whatever the code page.
    bool unicode = false;
  };
  // Creates the window at the settings' rectangle, visible, with the kit's control font.
  bool CreateWindowFor(HWND parent, int id, const Settings& settings, Listener& listener,
                       const Creation& creation);

  // The visible property: the control's own state, independent of its page.
  void SetShown(bool shown);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The visible and disabled states as property values, 1 or 0.
  int VisibleValue() const { return shown_ ? 1 : 0; }
  void SetVisibleValue(int value) { SetShown(value != 0); }
  int DisabledValue() const { return Enabled() ? 0 : 1; }
  void SetDisabledValue(int value) { SetEnabled(value == 0); }

  // Reports event 0 unless the control is disabled or not on screen.
  void ReportClick();

  // Renders PaintContent off-screen and copies the result to target in one step.
  void Paint(HDC target);
  // For an owner-drawn window: answers its WM_DRAWITEM with Paint; false for other messages.
  bool PaintOnDrawItem(UINT message, LPARAM lParam, LRESULT& result);
  // Paints everything of the client area into dc (origin at the client's top-left).
  virtual void PaintContent(HDC /*dc*/, int /*width*/, int /*height*/) {}
  // Paints what lies behind the control (its parent's look) into dc, whose origin is at the given
  // point of the screen.
  void PaintBehind(HDC dc, POINT originOnScreen) const;
  // The same for a dc whose origin is the client area's top-left.
  void PaintBehindClient(HDC dc) const;

  // For controls whose frame the kit draws around the system's own client area (edit box, list):
  // WM_NCCALCSIZE shrinks the client by the padding, and PaintFrame draws the frame into it.
  void PadClient(LPARAM lParam, int padX, int padY) const;
  void PaintFrame(gdip::Argb fill, gdip::Argb edge, float edgeWidth, float radius);

  // Keeps the hover state for mouse messages; true when it changed.
  bool TrackHover(UINT message);
  bool Hot() const { return hot_; }
  // Whether the control should show that it has the keyboard focus.
  bool ShowsFocus() const;

  // The window's text, as WM_GETTEXT gives it; replacing it does nothing before the window exists.
  std::string WindowText() const;
  void ReplaceText(const std::string& text);

 private:
  void ApplyVisibility();
  void LeaveFocus();

  Listener* listener_ = nullptr;
  int id_ = 0;
  bool shown_ = true;
  bool pageShown_ = true;
  bool hot_ = false;
};

}  // namespace kit
