/*
 * Builds the start window from its description and routes its events. The constructor makes itself
 * the current window; Create makes the form, then each control in description order under its
 * parent, so a control's index in controls_ equals its id. The form reports control events through
 * the Listener interface to Raise, which runs the bound handlers, and its end through
 * FormDestroyed.
 */
#include "runtime/loaded_window.h"

#include "base/messages.h"
#include "kit/factory.h"

namespace rt {
namespace {

// The last LoadedWindow constructed; never cleared, so callers check Destroyed as well.
LoadedWindow* g_window = nullptr;
bool g_loopEntered = false;

// A null text becomes the empty text, and the picture is set only when the row has one.
kit::Settings StoredSettings(const ControlDescription& control) {
  kit::Settings settings;
  settings.x = control.x;
  settings.y = control.y;
  settings.width = control.width;
  settings.height = control.height;
  settings.text = control.text ? control.text : "";
  settings.value = control.value;
  settings.maximum = control.maximum;
  if (control.picture) settings.picture = *control.picture;
  return settings;
}

}  // namespace

LoadedWindow* CurrentWindow() { return g_window; }

void EnterMessageLoop() { g_loopEntered = true; }

// The description is held by reference and must outlive the window.
LoadedWindow::LoadedWindow(const WindowDescription& description) : description_(description) {
  g_window = this;
}

bool LoadedWindow::Create() {
  if (!form_.Create(description_.width, description_.height, *this)) return false;
  SetKeyboardWindow(form_.Window());
  for (int i = 0; i < description_.controlCount; ++i) {
    const ControlDescription& stored = description_.controls[i];
    std::unique_ptr<kit::Control> control = kit::MakeControl(stored.kind);
    HWND parent = ParentWindow(stored.parent);
    if (!control || !parent || !control->Create(parent, i, StoredSettings(stored), *this)) return false;
    // A page above kNoPage needs a parent that is a control, not the window itself, since
    // ControlAt gives null for kWindowItself.
    if (stored.page > kNoPage) {
      kit::Control* pages = ControlAt(stored.parent);
      if (!pages || !kit::PlaceOnPage(*pages, stored.page, *control)) return false;
    }
    kit::JoinForm(form_, *control);
    controls_.push_back(std::move(control));
  }
  return true;
}

HWND LoadedWindow::ParentWindow(int parent) {
  if (parent == kWindowItself) return form_.Window();
  kit::Control* control = ControlAt(parent);
  return control ? control->Window() : nullptr;
}

kit::Control* LoadedWindow::ControlAt(int index) {
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[index].get();
}

// Every matching binding runs, in description order; when none matches, nothing happens.
void LoadedWindow::Raise(int control, int event) {
  for (int i = 0; i < description_.bindingCount; ++i) {
    const EventBinding& binding = description_.bindings[i];
    if (binding.control == control && binding.event == event) binding.handler();
  }
}

void LoadedWindow::Show() { form_.Show(); }

void LoadedWindow::FormDestroyed() {
  destroyed_ = true;
  SetKeyboardWindow(nullptr);
  // A window destroyed before the loop was entered, for example by its creation handler, posts no
  // quit message; RunMessageLoop then returns at once.
  if (g_loopEntered) PostQuitMessage(0);
}

}  // namespace rt
