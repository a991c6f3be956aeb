// The top-level window that holds the kit's controls.
#pragma once

#include <windows.h>

#include <string>

#include "kit/control.h"
#include "kit/property_map.h"
#include "kit/surface.h"
#include "kit/window_binding.h"

namespace kit {

class SkinFrame;

class Form : private WindowHandler {
 public:
  Form() = default;
  // Destroys the window if it still exists, without reporting it.
  ~Form() override;

  // Creates the hidden top-level window: width × height, centred on the primary screen, empty
  // caption, a system menu and a minimise box, no maximise box, fixed border.
  bool Create(int width, int height, Listener& listener);
  HWND Window() const;
  void Show();
  // The skinned window frame that paints the background and the title bar.
  void SetFrame(SkinFrame* frame);

  // Properties: property::form (the window's own caption); false before the window exists.
  bool GetText(int number, std::string& value) const;
  bool SetText(int number, const std::string& value);
  static PropertyList<Form> Properties();

 private:
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnHitTest(LPARAM lParam);
  void OnMouse(UINT message, LPARAM lParam);
  void PaintCached(HDC target);
  // Whether all that is to be painted into the target lies in the title bar.
  bool WithinTitleBar(HDC target, int width) const;
  // The frame's look changed: draw the form anew, and what its controls took from it.
  void Restyle();

  Listener* listener_ = nullptr;
  SkinFrame* frame_ = nullptr;
  Surface look_;
  bool lookValid_ = false;
  bool titleBarValid_ = true;  // within a valid look
  // The look was let go unchanged: the frame still holds what lies behind the title bar.
  bool lookLetGo_ = false;
};

}  // namespace kit
