#include "runtime/loaded_window.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/edit_box.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/picture_box.h"
#include "kit/progress_bar.h"
#include "kit/report_list.h"
#include "kit/skin_frame.h"
#include "kit/tab_control.h"
#include "runtime/messages.h"
#include "zip/archive_control.h"

namespace rt {
namespace {

LoadedWindow* g_window = nullptr;
bool g_loopEntered = false;

std::unique_ptr<kit::Control> MakeControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::SkinFrame: return std::make_unique<kit::SkinFrame>();
    case ControlKind::TabControl: return std::make_unique<kit::TabControl>();
    case ControlKind::Panel: return std::make_unique<kit::Panel>();
    case ControlKind::ZipArchive: return std::make_unique<zip::ArchiveControl>();
    case ControlKind::PictureBox: return std::make_unique<kit::PictureBox>();
    case ControlKind::Label: return std::make_unique<kit::Label>();
    case ControlKind::EditBox: return std::make_unique<kit::EditBox>();
    case ControlKind::Button: return std::make_unique<kit::Button>();
    case ControlKind::CheckBox: return std::make_unique<kit::CheckBox>();
    case ControlKind::ReportList: return std::make_unique<kit::ReportList>();
    case ControlKind::ProgressBar: return std::make_unique<kit::ProgressBar>();
  }
  return nullptr;
}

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

LoadedWindow::LoadedWindow(const WindowDescription& description) : description_(description) {
  g_window = this;
}

bool LoadedWindow::Create() {
  if (!form_.Create(description_.width, description_.height, *this)) return false;
  SetKeyboardWindow(form_.Window());
  for (int i = 0; i < description_.controlCount; ++i) {
    const ControlDescription& stored = description_.controls[i];
    std::unique_ptr<kit::Control> control = MakeControl(stored.kind);
    HWND parent = ParentWindow(stored.parent);
    if (!control || !parent || !control->Create(parent, i, StoredSettings(stored), *this)) return false;
    if (stored.page > 0) {
      auto* tab = dynamic_cast<kit::TabControl*>(ControlAt(stored.parent));
      if (!tab) return false;
      tab->AddToPage(stored.page, *control);
    }
    if (auto* frame = dynamic_cast<kit::SkinFrame*>(control.get())) form_.SetFrame(frame);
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
  if (g_loopEntered) PostQuitMessage(0);
}

}  // namespace rt
