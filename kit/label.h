// A label: one line of text, transparent over what lies behind it. It takes the clicks on it and
// does nothing with them.
#pragma once

#include "kit/child_window.h"

namespace kit {

class Label : public ChildWindow {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Property 15: visible.
  bool GetInt(int number, int& value) const override;
  bool SetInt(int number, int value) override;

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void PaintContent(HDC dc, int width, int height) override;
};

}  // namespace kit
