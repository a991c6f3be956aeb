/*
 * Turns a control kind into a new control object and links controls that need each other by their
 * concrete type. Component stands in for a kind with no window. PlaceOnPage and JoinForm take any
 * Control and act only when it is a TabControl or a SkinFrame respectively, as found by
 * dynamic_cast.
 */
#include "kit/factory.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/edit_box.h"
#include "kit/form.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/picture_box.h"
#include "kit/progress_bar.h"
#include "kit/report_list.h"
#include "kit/skin_frame.h"
#include "kit/tab_control.h"

namespace kit {
namespace {

// A control with no window: it takes its place among the controls and answers no property.
class Component final : public Control {
 public:
  // Creation always succeeds without making a window, and Window stays null.
  bool Create(HWND, int, const Settings&, Listener&) override { return true; }
  HWND Window() const override { return nullptr; }
};

}  // namespace

std::unique_ptr<Control> MakeControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::SkinFrame: return std::make_unique<SkinFrame>();
    case ControlKind::TabControl: return std::make_unique<TabControl>();
    case ControlKind::Panel: return std::make_unique<Panel>();
    case ControlKind::Component: return std::make_unique<Component>();
    case ControlKind::PictureBox: return std::make_unique<PictureBox>();
    case ControlKind::Label: return std::make_unique<Label>();
    case ControlKind::EditBox: return std::make_unique<EditBox>();
    case ControlKind::Button: return std::make_unique<Button>();
    case ControlKind::CheckBox: return std::make_unique<CheckBox>();
    case ControlKind::ReportList: return std::make_unique<ReportList>();
    case ControlKind::ProgressBar: return std::make_unique<ProgressBar>();
  }
  // Reached only for a value outside the listed kinds, which gets no control.
  return nullptr;
}

bool PlaceOnPage(Control& pages, int page, Control& control) {
  // When pages is not a tab control, the control is placed nowhere and false is returned.
  auto* tab = dynamic_cast<TabControl*>(&pages);
  if (tab) tab->AddToPage(page, control);
  return tab != nullptr;
}

void JoinForm(Form& form, Control& control) {
  if (auto* frame = dynamic_cast<SkinFrame*>(&control)) form.SetFrame(frame);
}

}  // namespace kit
