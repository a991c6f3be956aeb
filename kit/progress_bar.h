// A progress bar: the system's progress bar, which keeps the range and position and answers
// PBM_GETPOS and PBM_GETRANGE, painted by the kit.
#pragma once

#include "kit/child_window.h"

namespace kit {

class ProgressBar : public ChildWindow {
 public:
  // settings.value: the position; settings.maximum: the maximum (the minimum is 0).
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Property 8: the position, clamped to 0..maximum; property 10: the maximum.
  bool GetInt(int number, int& value) const override;
  bool SetInt(int number, int value) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;

 private:
  int Position() const;
  int Maximum() const;
  void SetPosition(int position);
};

}  // namespace kit
