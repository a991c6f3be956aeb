/*
 * Runs each window test against a real installer window. A global environment starts OLE and the
 * kit once, before any test. SetUp builds the layout with the fixture as its listener, shows the
 * form and gives it the foreground and the keyboard; TearDown destroys it. Input travels through
 * SendInput and takes effect only while Pump dispatches messages. The other helpers read text,
 * pixels and positions back through standard messages and calls.
 */
#include "tests/kit/window_fixture.h"

#include <ole2.h>

#include "kit/kit.h"
#include "kit/surface.h"
#include "base/messages.h"
#include "tests/kit/test_picture.h"
#include "tests/support/input.h"

namespace kit_test {
namespace {

class KitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    OleInitialize(nullptr);
    ASSERT_TRUE(kit::Initialize());
  }
};

// Registering at namespace scope makes gtest run the environment's SetUp before the first test;
// gtest takes ownership of the object.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new KitEnvironment);

void Send(const INPUT& input) {
  INPUT copy = input;
  SendInput(1, &copy, sizeof copy);
}

}  // namespace

void WindowTest::SetUp() {
  // The same test picture serves as both the frame's background and the page picture.
  kit::Picture picture{kHalvesJpeg, sizeof kHalvesJpeg};
  ASSERT_TRUE(window_.Build(*this, picture, picture));
  window_.form.Show();
  SetForegroundWindow(window_.form.Window());
  rt::SetKeyboardWindow(window_.form.Window());
  Pump();
}

void WindowTest::TearDown() {
  rt::SetKeyboardWindow(nullptr);
  // Wine without a window manager waits two seconds for the window to be withdrawn.
  if (HWND form = window_.form.Window()) DestroyWindow(form);
  // This short pump handles the messages the destruction leaves behind before the next test builds
  // its window.
  Pump(50);
}

void WindowTest::ControlEvent(int id, int event) {
  // -1 is recorded when GetInt leaves the value untouched, so a report can be told apart from a
  // real checked state.
  int checked = -1;
  window_.agree.GetInt(10, checked);
  reported_.push_back({id, event, checked});
}

void WindowTest::Pump(int milliseconds) {
  // The deadline is checked as a signed difference, so a tick count that wraps past zero still
  // ends the loop. With end at 10 after the wrap and the tick count at 0xFFFFFFF0, the difference
  // is 26. The do-while drains the queue at least once, even for 0 ms.
  DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) rt::DispatchOne(msg);
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

void WindowTest::ClickAt(HWND window, POINT point) {
  // SendInput positions are screen coordinates. The move, press and release are each pumped, so
  // the window handles them as separate messages.
  ClientToScreen(window, &point);
  Send(support::MouseInputAt(point, MOUSEEVENTF_MOVE));
  Pump(30);
  Send(support::MouseInputAt(point, MOUSEEVENTF_LEFTDOWN));
  Pump(30);
  Send(support::MouseInputAt(point, MOUSEEVENTF_LEFTUP));
  Pump();
}

void WindowTest::Click(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // For a client area of 100 by 40, the click lands at (50, 20).
  ClickAt(window, {client.right / 2, client.bottom / 2});
}

void WindowTest::Key(WORD virtualKey) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  Send(input);
  Pump(30);
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  Send(input);
  Pump();
}

std::string WindowTest::TextOf(HWND window) {
  char text[512] = "";
  // WM_GETTEXT returns the number of characters copied, without the terminator, and cuts longer
  // text to 511.
  auto length = SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return std::string(text, static_cast<std::size_t>(length));
}

COLORREF WindowTest::Printed(HWND window, int x, int y) {
  RECT client{};
  GetClientRect(window, &client);
  kit::Surface surface(client.right, client.bottom);
  // The control paints into an off-screen surface of its client size, so windows covering it
  // cannot change the pixel that is read.
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
  return GetPixel(surface.dc(), x, y);
}

RECT WindowTest::PlaceOf(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  // Treating the RECT as two POINTs converts both corners from screen coordinates to the parent's
  // client coordinates.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

bool Bluish(COLORREF color) {
  // Blue must exceed 150 and beat red by more than 60; green is not checked. RGB(40, 80, 220)
  // counts as bluish.
  return GetBValue(color) > 150 && GetBValue(color) > GetRValue(color) + 60;
}

bool Reddish(COLORREF color) {
  return GetRValue(color) > 150 && GetRValue(color) > GetBValue(color) + 60;
}

}  // namespace kit_test
