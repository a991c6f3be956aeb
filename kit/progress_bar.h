// A progress bar: the system's progress bar, which keeps the range and position and answers
// PBM_GETPOS and PBM_GETRANGE, painted by the kit.
#pragma once

#include "kit/child_window.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::progress_bar (position, maximum).
class ProgressBar : public WithProperties<ProgressBar, ChildWindow> {
 public:
  // settings.value: the position; settings.maximum: the maximum (the minimum is 0).
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  static PropertyList<ProgressBar> Properties();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;

 private:
  int Position() const;
  int Maximum() const;
  void SetPosition(int position);
};

}  // namespace kit
