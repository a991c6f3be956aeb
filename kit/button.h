// A push button. A click, Space, or Enter while it has the focus reports event 0, unless it is
// disabled or hidden.
#pragma once

#include "kit/property_map.h"
#include "kit/system_button.h"

namespace kit {

// Properties: property::button (caption, visible, disabled).
class Button : public WithProperties<Button, SystemButton> {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<Button> Properties();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;
};

}  // namespace kit
