// An edit box: the system's edit control, which the user types in, inside a frame of the kit's.
// It takes any character that the program's code page holds, typed, composed or pasted; a change
// that brings in any other character is refused with a beep, and the text stays as it was.
#pragma once

#include <string>

#include "kit/child_window.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::edit_box (the content, including what the user typed, as a text of the
// code page).
class EditBox : public WithProperties<EditBox, ChildWindow> {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<EditBox> Properties();

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintOwnFrame();
  std::string Content() const;
  void ReplaceContent(const std::string& text);
  std::wstring WideText() const;
  // Undoes a change that brought in a character the code page lacks.
  void KeepToCodePage();

  std::wstring accepted_;  // the text after the last change that was kept
};

}  // namespace kit
