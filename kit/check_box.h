// A check box: the system's automatic check box, drawn by the kit. A click or Space toggles it
// and then reports event 0, unless it is disabled or hidden.
#pragma once

#include "kit/property_map.h"
#include "kit/system_button.h"

namespace kit {

// Properties: property::check_box (checked, visible).
class CheckBox : public WithProperties<CheckBox, SystemButton> {
 public:
  // settings.value: 1 checked.
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<CheckBox> Properties();

 protected:
  void PaintContent(HDC dc, int width, int height) override;

 private:
  int CheckedValue() const;
  void SetCheckedValue(int value);
};

}  // namespace kit
