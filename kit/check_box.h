// A check box: the system's automatic check box, drawn by the kit. A click or Space toggles it
// and then reports event 0, unless it is disabled or hidden.
#pragma once

#include "kit/system_button.h"

namespace kit {

class CheckBox : public SystemButton {
 public:
  // settings.value: 1 checked.
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Property 10: checked (1 or 0); property 14: visible.
  bool GetInt(int number, int& value) const override;
  bool SetInt(int number, int value) override;

 protected:
  void PaintContent(HDC dc, int width, int height) override;
};

}  // namespace kit
