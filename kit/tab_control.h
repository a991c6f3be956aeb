// The tab control: pages of controls, one shown at a time, with no tab strip; only the program
// changes the page.
#pragma once

#include <string>
#include <vector>

#include "kit/container.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::tab_control (the current page).
class TabControl : public WithProperties<TabControl, Container> {
 public:
  // settings.text holds the page titles, one per line; settings.value the current page.
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Registers a control, created with the tab control's window as its parent, as lying on the
  // page (1-based); it is shown only while that page is current.
  void AddToPage(int page, Control& control);

  static PropertyList<TabControl> Properties();

 protected:
  // Also answers TCM_GETCURSEL, TCM_GETITEMCOUNT and TCM_GETITEMA, as the system's tab control
  // does, so that other programs can read the page.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int PageCount() const { return static_cast<int>(titles_.size()); }
  int CurrentPage() const { return current_; }
  // A page outside 1..page count is ignored.
  void SetCurrentPage(int page);
  void ShowPage(int page);
  static void SetOnScreen(Control* control, bool shown);
  LRESULT CopyTitle(int index, LPARAM item) const;

  std::vector<std::string> titles_;
  std::vector<std::vector<Control*>> pages_;
  int current_ = 0;
};

}  // namespace kit
