// The installer's window on screen, driven as an outside program would: standard messages to
// read it, real mouse and keyboard input to use it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/window_layout.h"

namespace kit_test {

struct Reported {
  int id;
  int event;
  int agreeChecked;  // the agreement box's state when the event was reported
};

class WindowTest : public ::testing::Test, public kit::Listener {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ControlEvent(int id, int event) override;
  void FormDestroyed() override { destroyed_ = true; }

  // Handles the thread's messages for a while.
  static void Pump(int milliseconds = 150);
  // A left click at a point of the window's client area, or at its centre.
  static void ClickAt(HWND window, POINT point);
  static void Click(HWND window);
  static void Key(WORD virtualKey);

  static std::string TextOf(HWND window);
  // The colour of a client-area pixel as the control paints itself for WM_PRINTCLIENT.
  static COLORREF Printed(HWND window, int x, int y);
  // The window's rectangle in its parent's client area.
  static RECT PlaceOf(HWND window);

  WindowLayout window_;
  std::vector<Reported> reported_;
  bool destroyed_ = false;
};

// True when the colour is mostly blue, or mostly red.
bool Bluish(COLORREF color);
bool Reddish(COLORREF color);

}  // namespace kit_test
