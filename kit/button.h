// A push button. A click, Space, or Enter while it has the focus reports event 0, unless it is
// disabled or hidden.
#pragma once

#include "kit/system_button.h"

namespace kit {

class Button : public SystemButton {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Property 8: the caption.
  bool GetText(int number, std::string& value) const override;
  bool SetText(int number, const std::string& value) override;
  // Property 12: visible; property 15: disabled (1 disabled, 0 enabled).
  bool GetInt(int number, int& value) const override;
  bool SetInt(int number, int value) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;
};

}  // namespace kit
