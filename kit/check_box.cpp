/*
 * Builds the check box on the system's automatic check box button and draws it itself. The check
 * state lives only in the window: creation, the checked property and painting all read or write it
 * with BM_GETCHECK and BM_SETCHECK. Painting lays the parent's look down first, then a 13-pixel
 * rounded box centred vertically, a focus halo, either a filled box with a tick or an empty framed
 * box, and the caption to its right.
 */
#include "kit/check_box.h"

#include "kit/canvas.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {
namespace {

// The box's left edge, its side and the radius of its corners.
constexpr float kBoxLeft = 1, kBoxSize = 13, kBoxRadius = 3;
// The caption starts right after the box: a label placed after the caption continues it.
constexpr int kCaptionLeft = 18;

}  // namespace

bool CheckBox::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  if (!CreateWindowFor(parent, id, settings, listener,
                       {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, settings.text}))
    return false;
  // Any nonzero settings.value starts it checked.
  SendMessageA(hwnd(), BM_SETCHECK, settings.value ? BST_CHECKED : BST_UNCHECKED, 0);
  return true;
}

PropertyList<CheckBox> CheckBox::Properties() {
  static const PropertyEntry<CheckBox> kEntries[] = {
      IntProperty<CheckBox>(property::check_box::kChecked, &CheckBox::CheckedValue,
                            &CheckBox::SetCheckedValue),
      IntProperty<CheckBox>(property::check_box::kVisible, &CheckBox::VisibleValue,
                            &CheckBox::SetVisibleValue),
  };
  return ListOf(kEntries);
}

int CheckBox::CheckedValue() const {
  // Only BST_CHECKED counts as 1; any other state reads as 0.
  return SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetCheckedValue(int value) {
  SendMessageA(hwnd(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::PaintContent(HDC dc, int width, int height) {
  PaintBehindClient(dc);
  State state = CurrentState();
  bool checked = SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  Canvas canvas(dc);
  // The top is rounded down to whole pixels: a height of 22 gives (22 - 13) / 2 = 4.
  Box box{kBoxLeft, static_cast<float>((height - static_cast<int>(kBoxSize)) / 2), kBoxSize,
          kBoxSize};
  // The halo is drawn before the box and is 2 pixels larger on each side, 17 by 17 with radius 5,
  // so only a ring of it stays visible.
  if (state.focused) canvas.FillRound(box.Inset(-2, -2), kBoxRadius + 2, theme::kFocusHalo);
  if (checked) {
    // Disabled outranks pressed, and pressed outranks hot.
    gdip::Argb fill = !state.enabled  ? theme::kTextDisabled
                      : state.pressed ? theme::kAccentPressed
                      : state.hot     ? theme::kAccentHot
                                      : theme::kAccent;
    canvas.FillRound(box, kBoxRadius, fill);
    gdip::PointF tick[] = {{box.x + 3.0f, box.y + 6.5f},
                           {box.x + 5.5f, box.y + 9.0f},
                           {box.x + 10.0f, box.y + 4.0f}};
    canvas.Lines(tick, 3, 1.75f, theme::kTextOnAccent);
  } else {
    gdip::Argb edge = !state.enabled ? theme::kFieldEdge
                      : state.hot || state.pressed ? theme::kAccent
                                                   : theme::kFieldEdgeHot;
    canvas.FillRound(box, kBoxRadius, state.pressed ? theme::kRowStripe : theme::kField);
    canvas.StrokeRound(box, kBoxRadius, 1, edge);
  }
  RECT caption{kCaptionLeft, 0, width, height};
  canvas.Text(WindowText(), caption, Font(FontRole::kInline),
              state.enabled ? theme::kText : theme::kTextDisabled,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

}  // namespace kit
