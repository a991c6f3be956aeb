/*
 * The button ties its caption, visible and disabled properties to accessor pairs, creates a
 * standard push button window, and overrides the dialog code and the painting. Painting fills a
 * rounded body chosen by state, adds a focus ring, then draws the caption.
 */
#include "kit/button.h"

#include "kit/canvas.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {

PropertyList<Button> Button::Properties() {
  // Built once, at the first call.
  static const PropertyEntry<Button> kEntries[] = {
      TextProperty<Button>(property::button::kCaption, &Button::WindowText, &Button::ReplaceText),
      IntProperty<Button>(property::button::kVisible, &Button::VisibleValue,
                          &Button::SetVisibleValue),
      IntProperty<Button>(property::button::kDisabled, &Button::DisabledValue,
                          &Button::SetDisabledValue),
  };
  return ListOf(kEntries);
}

bool Button::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  return CreateWindowFor(parent, id, settings, listener,
                         {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, settings.text});
}

LRESULT Button::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) {
    // The focused button is the default one: the dialog manager then sends Enter's click to the
    // form for this button, and never restyles the button to make it so.
    auto code = CallOriginal(message, wParam, lParam) & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    // Whatever the original code returned, exactly one of the two default flags is set.
    return code | (GetFocus() == hwnd() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  }
  return SystemButton::HandleMessage(message, wParam, lParam);
}

void Button::PaintContent(HDC dc, int width, int height) {
  // The rounded corners leave pixels of the client uncovered, so what lies behind is painted
  // first.
  PaintBehindClient(dc);
  State state = CurrentState();
  Canvas canvas(dc);
  Box body{0, 0, static_cast<float>(width), static_cast<float>(height)};
  gdip::Argb text = theme::kTextOnAccent;
  // Disabled is tested first, so a disabled button never shows pressed or hover; pressed likewise
  // wins over hot.
  if (!state.enabled) {
    canvas.FillRound(body, theme::kButtonRadius, theme::kDisabledFill);
    text = theme::kTextDisabled;
  } else if (state.pressed) {
    canvas.FillRound(body, theme::kButtonRadius, theme::kAccentPressed);
  } else if (state.hot) {
    canvas.FillRoundGradient(body, theme::kButtonRadius, theme::kAccent, theme::kAccentHot);
  } else {
    canvas.FillRoundGradient(body, theme::kButtonRadius, theme::kAccentLight, theme::kAccent);
  }
  // Inset by 2 with the radius cut by 2, the ring runs parallel to the outline.
  if (state.enabled && state.focused)
    canvas.StrokeRound(body.Inset(2, 2), theme::kButtonRadius - 2, 1.5f,
                       theme::Argb(220, 255, 255, 255));
  // Both top and bottom move down by one when pressed, so the centred caption drops one pixel.
  RECT area{0, state.pressed ? 1 : 0, width, height + (state.pressed ? 1 : 0)};
  canvas.Text(WindowText(), area, Font(FontRole::kControl), text,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

}  // namespace kit
