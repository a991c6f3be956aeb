// An edit box: the system's edit control, which the user types in, inside a frame of the kit's.
#pragma once

#include "kit/child_window.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::edit_box (the content, including what the user typed).
class EditBox : public WithProperties<EditBox, ChildWindow> {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<EditBox> Properties();

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintOwnFrame();
};

}  // namespace kit
