// An edit box: the system's edit control, which the user types in, inside a frame of the kit's.
// It takes any character that the program's code page holds, typed, composed or pasted; a change
// that brings in any other character is refused with a beep, and the text stays as it was.
#pragma once

#include <string>

#include "kit/child_window.h"

namespace kit {

class EditBox : public ChildWindow {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Property 8: the content, including what the user typed; setting it replaces it.
  bool GetText(int number, std::string& value) const override;
  bool SetText(int number, const std::string& value) override;

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintOwnFrame();
  std::wstring WideText() const;
  // Undoes a change that brought in a character the code page lacks.
  void KeepToCodePage();

  std::wstring accepted_;  // the text after the last change that was kept
};

}  // namespace kit
