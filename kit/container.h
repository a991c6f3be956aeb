// A control that holds other controls (the tab control and the frame): a white card over the
// form's background. It answers its children's notifications on their behalf and gives them its
// look to paint behind themselves.
#pragma once

#include "kit/child_window.h"
#include "kit/surface.h"

namespace kit {

class Container : public ChildWindow {
 protected:
  // The card leaves room for its shadow below it, unless it reaches the bottom edge: then every
  // pixel of the window's height is the card's, for controls placed down to that edge.
  bool CreateContainer(HWND parent, int id, const Settings& settings, Listener& listener,
                       const char* className, bool cardToBottom = false);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Draws the container's look, from what lies behind it, into the cache.
  void Render(int width, int height);
  void PaintCached(HDC target);

  Surface look_;
  bool lookValid_ = false;
  bool cardToBottom_ = false;
};

// Sent to every kit window below a form whose background changed: drop what was drawn from it.
UINT BackgroundChangedMessage();

}  // namespace kit
