// A label: one line of text, transparent over what lies behind it. It takes the clicks on it and
// does nothing with them.
#pragma once

#include "kit/child_window.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::label (visible).
class Label : public WithProperties<Label, ChildWindow> {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<Label> Properties();

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void PaintContent(HDC dc, int width, int height) override;
};

}  // namespace kit
