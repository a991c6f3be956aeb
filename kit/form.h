// The top-level window that holds the kit's controls.
#pragma once

#include <windows.h>

#include <string>

#include "kit/control.h"

namespace kit {

class SkinFrame;

class Form {
 public:
  // Creates the hidden top-level window: width × height, centred on the primary screen, empty
  // caption, a system menu and a minimise box, no maximise box, fixed border.
  bool Create(int width, int height, Listener& listener);
  HWND Window() const;
  void Show();
  // The skinned window frame that paints the background and the title bar.
  void SetFrame(SkinFrame* frame);

  // Property 8: the window's own caption.
  bool GetText(int number, std::string& value) const;
  bool SetText(int number, const std::string& value);
};

}  // namespace kit
