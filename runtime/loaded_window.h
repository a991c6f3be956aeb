// The start window once it is loaded: the form, its controls and the event bindings.
#pragma once

#include <memory>
#include <vector>

#include "kit/control.h"
#include "kit/form.h"
#include "runtime/window_description.h"

namespace rt {

class LoadedWindow final : public kit::Listener {
 public:
  explicit LoadedWindow(const WindowDescription& description);

  // Creates the form and every control; false when any of them cannot be created.
  bool Create();
  // Runs the handlers bound to an event of a control (or of the window itself).
  void Raise(int control, int event);
  void Show();

  bool Destroyed() const { return destroyed_; }
  kit::Form& Form() { return form_; }
  // Null for an index that names no control.
  kit::Control* ControlAt(int index);

  void ControlEvent(int id, int event) override { Raise(id, event); }
  void FormDestroyed() override;

 private:
  HWND ParentWindow(int parent);

  const WindowDescription& description_;
  kit::Form form_;
  std::vector<std::unique_ptr<kit::Control>> controls_;
  bool destroyed_ = false;
};

// The program's one loaded window, or null before it is loaded.
LoadedWindow* CurrentWindow();

// Set by the message loop; a window destroyed after it was entered ends the loop.
void EnterMessageLoop();

}  // namespace rt
