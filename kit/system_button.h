// What the push button and the check box share: the system's BUTTON class, which keeps the
// state, answers BM_* and handles mouse and keyboard, painted entirely by the kit through custom
// draw; its BN_CLICKED reported as event 0.
#pragma once

#include "kit/child_window.h"

namespace kit {

class SystemButton : public ChildWindow {
 public:
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  struct State {
    bool enabled, hot, pressed, focused;
  };
  State CurrentState() const;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kit
