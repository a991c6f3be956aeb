#include "kit/label.h"

#include "kit/canvas.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {

PropertyList<Label> Label::Properties() {
  static const PropertyEntry<Label> kEntries[] = {
      IntProperty<Label>(property::label::kVisible, &Label::VisibleValue, &Label::SetVisibleValue),
  };
  return ListOf(kEntries);
}

bool Label::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  // Owner-drawn, so the static class never paints a pixel itself; notify, so that clicks stop here.
  if (!CreateWindowFor(parent, id, settings, listener,
                       {"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, settings.text}))
    return false;
  // A label may lie over part of another control, as the agreement box's label does; on top, its
  // text shows and the clicks on it stay with it.
  SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

bool Label::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  return PaintOnDrawItem(message, lParam, result);
}

void Label::PaintContent(HDC dc, int width, int height) {
  PaintBehindClient(dc);
  Canvas canvas(dc);
  RECT area{0, 0, width, height};
  canvas.Text(WindowText(), area, Font(FontRole::kInline), theme::kText,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

}  // namespace kit
