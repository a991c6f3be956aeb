// The form, the skinned frame and the layout: what a program that finds the window by its title
// sees of it.
#include <algorithm>
#include <vector>

#include "kit/skin_frame.h"
#include "kit/surface.h"
#include "tests/kit/test_picture.h"
#include "tests/kit/window_fixture.h"

namespace kit_test {
namespace {

using FormTest = WindowTest;

// The form must be 512 × 420 and centred on the screen, so on a 1920 × 1080 screen its left edge
// is (1920 − 512) / 2 = 704 and its top (1080 − 420) / 2 = 330. Its style is a popup with a system
// menu and minimise box but with no system caption, sizing frame or maximise box.
TEST_F(FormTest, IsCentredFixedPopupWithItsCaption) {
  HWND form = window_.form.Window();
  RECT place{};
  GetWindowRect(form, &place);
  EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - 512) / 2);
  EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - 420) / 2);
  EXPECT_EQ(place.right - place.left, 512);
  EXPECT_EQ(place.bottom - place.top, 420);
  LONG style = GetWindowLongA(form, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CAPTION), 0);

  std::string title;
  // The frame holds the title under property 33, while the form's own window text starts empty;
  // the form only carries the title once it is copied in through property 8.
  ASSERT_TRUE(window_.frame.GetText(33, title));
  EXPECT_EQ(title, "Velmo菜单—安装程序");
  EXPECT_EQ(TextOf(form), "");
  ASSERT_TRUE(window_.form.SetText(8, title));
  EXPECT_EQ(TextOf(form), "Velmo菜单—安装程序");
  std::string caption;
  ASSERT_TRUE(window_.form.GetText(8, caption));
  EXPECT_EQ(caption, title);
  // FindWindowA matches window text, so a program looking for the installer by its title finds the
  // form only because of the copy above.
  EXPECT_EQ(FindWindowA(nullptr, "Velmo菜单—安装程序"), form);
}

// Every rectangle is relative to the control's own parent: the pages and the panel sit in the
// form, the page controls in the tab control, and the agreement row and the next button in the
// panel.
TEST_F(FormTest, ControlsSitAtTheirRectanglesInTheirParents) {
  struct Expected {
    kit::Control& control;
    HWND parent;
    RECT place;  // left, top, right, bottom
  };
  HWND form = window_.form.Window(), tab = window_.pages.Window(), box = window_.panel.Window();
  const Expected table[] = {
      {window_.pages, form, {25, 35, 490, 355}},     {window_.panel, form, {25, 358, 490, 403}},
      {window_.picture1, tab, {13, 13, 453, 253}},   {window_.pathLabel, tab, {8, 282, 87, 306}},
      {window_.path, tab, {88, 280, 375, 312}},      {window_.choose, tab, {384, 280, 456, 312}},
      {window_.list, tab, {13, 7, 453, 279}},        {window_.progress, tab, {13, 289, 453, 315}},
      {window_.picture3, tab, {8, 9, 461, 265}},     {window_.autoStart, tab, {16, 269, 129, 295}},
      {window_.launch, tab, {168, 268, 281, 294}},   {window_.shortcut, tab, {15, 296, 167, 322}},
      {window_.agree, box, {15, 10, 215, 36}},       {window_.terms, box, {88, 11, 208, 35}},
      {window_.next, box, {359, 10, 455, 36}},
  };
  for (const Expected& expected : table) {
    HWND control = expected.control.Window();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), expected.parent);
    RECT place = PlaceOf(control);
    // On a mismatch the message names the control by its ID and prints the rectangle actually
    // found, so the failing row of the table can be told apart.
    EXPECT_TRUE(EqualRect(&place, &expected.place))
        << "control " << GetDlgCtrlID(control) << " at " << place.left << "," << place.top << ","
        << place.right << "," << place.bottom;
  }
  // The skinned frame wraps the form's own window handle rather than a window of its own.
  EXPECT_EQ(window_.frame.Window(), form);
}

TEST_F(FormTest, TitleBarDragsMinimisesAndCloses) {
  HWND form = window_.form.Window();
  RECT place{};
  GetWindowRect(form, &place);
  // WM_NCHITTEST takes screen coordinates, so offsets within the window are moved by the window's
  // top-left corner.
  auto hitTest = [&](int x, int y) {
    return SendMessageA(form, WM_NCHITTEST, 0, MAKELPARAM(place.left + x, place.top + y));
  };
  // Only the bar away from the buttons answers HTCAPTION, which lets Windows drag the window; the
  // buttons answer HTCLIENT so their clicks reach the form's own mouse handling.
  EXPECT_EQ(hitTest(100, 15), HTCAPTION);
  EXPECT_EQ(hitTest(500, 15), HTCLIENT);  // close button
  EXPECT_EQ(hitTest(450, 15), HTCLIENT);  // minimise button
  EXPECT_EQ(hitTest(100, 200), HTCLIENT);

  // A click on the minimise button iconises the form; restoring it, bringing it forward and
  // pumping puts it back on screen so the next click lands on it.
  ClickAt(form, {443, 16});
  EXPECT_TRUE(IsIconic(form));
  ShowWindow(form, SW_RESTORE);
  SetForegroundWindow(form);
  Pump();
  EXPECT_FALSE(IsIconic(form));

  // The close button destroys the window outright, the listener hears of it, and reported_ stays
  // empty.
  ClickAt(form, {500, 16});
  EXPECT_FALSE(IsWindow(form));
  EXPECT_TRUE(destroyed_);
  EXPECT_TRUE(reported_.empty());
}

// A window's client area as it paints it for WM_PRINTCLIENT, or as it is shown.
std::vector<DWORD> PrintedClient(HWND window, bool shown = false) {
  // The surface has the client area's size; with shown false the window paints itself into it,
  // with shown true the pixels already on screen are copied, so a window's printing and its
  // display can be compared.
  RECT client{};
  GetClientRect(window, &client);
  kit::Surface surface(client.right, client.bottom);
  if (shown) {
    HDC screen = GetDC(window);
    BitBlt(surface.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
  } else {
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
  }
  // One DWORD per pixel; the negative height asks GetDIBits for rows top-down, so pixel (x, y) is
  // at index y × width + x.
  std::vector<DWORD> pixels(static_cast<std::size_t>(client.right) * client.bottom);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  // The bitmap selected into the surface's DC is the one the painting went into.
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(surface.dc(), OBJ_BITMAP));
  GetDIBits(surface.dc(), bitmap, 0, client.bottom, pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

TEST_F(FormTest, TheTitleBarButtonsLightUpAndGoBackToTheSamePixels) {
  HWND form = window_.form.Window();
  SendMessageA(form, WM_MOUSELEAVE, 0, 0);  // wherever the cursor is, no button is lit
  const std::vector<DWORD> before = PrintedClient(form);
  // Mouse positions are client coordinates: x 500 is over the close button, x 100 over the bare
  // caption.
  const LPARAM close = MAKELPARAM(500, 16), caption = MAKELPARAM(100, 16);
  SendMessageA(form, WM_MOUSEMOVE, 0, close);
  // Lighting the close button must leave the minimise button at x 440 unlit, and leaving it must
  // restore every printed pixel.
  EXPECT_TRUE(Reddish(Printed(form, 490, 8)));
  EXPECT_FALSE(Reddish(Printed(form, 440, 8)));
  SendMessageA(form, WM_MOUSEMOVE, 0, caption);
  EXPECT_EQ(PrintedClient(form), before);

  SendMessageA(form, WM_MOUSEMOVE, 0, MAKELPARAM(443, 16));  // the minimise button
  const std::vector<DWORD> hot = PrintedClient(form);
  EXPECT_NE(hot, before);
  SendMessageA(form, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(PrintedClient(form), before);
  // Below the title bar nothing changed meanwhile, the window's edge included.
  RECT client{};
  GetClientRect(form, &client);
  // barEnd is the index of the first pixel below the title bar, the bar's height in rows times the
  // client width, so only the pixels before it may differ while a button is lit.
  const std::size_t barEnd = static_cast<std::size_t>(kit::SkinFrame::kTitleBarHeight) * client.right;
  EXPECT_TRUE(std::equal(hot.begin() + barEnd, hot.end(), before.begin() + barEnd));
}

// Once everything is painted the form lets its look go: the title bar's changes are drawn without
// it, and the whole window painted again is drawn as before.
TEST_F(FormTest, AfterItsLookIsLetGoTheFormIsDrawnAsBefore) {
  HWND form = window_.form.Window();
  RECT client{};
  GetClientRect(form, &client);
  const auto barEnd =
      static_cast<std::size_t>(kit::SkinFrame::kTitleBarHeight) * client.right;
  const auto at = [&client](const std::vector<DWORD>& pixels, int x, int y) {
    const DWORD pixel = pixels[static_cast<std::size_t>(y) * client.right + x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
  };
  const auto paintAll = [form] {
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
  };
  SendMessageA(form, WM_MOUSELEAVE, 0, 0);
  // The printed client area and the screen after a full repaint must agree across the title bar;
  // below it the shown child windows may differ from the print.
  const std::vector<DWORD> printed = PrintedClient(form);
  paintAll();
  const std::vector<DWORD> before = PrintedClient(form, true);
  ASSERT_EQ(before.size(), printed.size());
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + barEnd, printed.begin()));

  SendMessageA(form, WM_MOUSEMOVE, 0, MAKELPARAM(500, 16));  // over the close button
  UpdateWindow(form);
  const std::vector<DWORD> hot = PrintedClient(form, true);
  EXPECT_TRUE(Reddish(at(hot, 490, 8)));
  EXPECT_FALSE(Reddish(at(hot, 440, 8)));
  // While the close button is lit, everything below the title bar stays exactly as shown before.
  EXPECT_TRUE(std::equal(hot.begin() + barEnd, hot.end(), before.begin() + barEnd));
  SendMessageA(form, WM_MOUSELEAVE, 0, 0);
  UpdateWindow(form);
  EXPECT_EQ(PrintedClient(form, true), before);
  HDC screen = GetDC(form);  // what is shown is spoilt: only painting anew brings it back
  FillRect(screen, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(form, screen);
  // Checks that the black fill really changed the screen, so that the repaint afterwards proves
  // something.
  ASSERT_NE(PrintedClient(form, true), before);
  paintAll();
  EXPECT_EQ(PrintedClient(form, true), before);
}

TEST_F(FormTest, APictureShownAgainIsDrawnAsBefore) {
  HWND picture = window_.picture1.Window();
  const std::vector<DWORD> shown = PrintedClient(picture);
  // Page 2 hides picture1; showing page 1 again must draw it pixel for pixel as before, red still
  // at (100, 120).
  window_.pages.SetInt(8, 2);  // hidden: it lets its picture go
  EXPECT_FALSE(IsWindowVisible(picture));
  window_.pages.SetInt(8, 1);
  EXPECT_TRUE(IsWindowVisible(picture));
  EXPECT_EQ(PrintedClient(picture), shown);
  EXPECT_TRUE(Reddish(Printed(picture, 100, 120)));
}

TEST_F(FormTest, CloseRequestIsNeverRefused) {
  HWND form = window_.form.Window();
  // WM_CLOSE destroys the form at once, with no confirmation step.
  SendMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form));
  EXPECT_TRUE(destroyed_);
}

TEST_F(FormTest, AltF4Closes) {
  HWND form = window_.form.Window();
  // The focus sits in a child edit box, so Alt+F4 must still close the form from there.
  SetFocus(window_.path.Window());
  INPUT keys[4] = {};
  for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_MENU;
  keys[1].ki.wVk = VK_F4;
  keys[2].ki.wVk = VK_F4;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_MENU;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  // The four events are Alt down, F4 down, F4 up, Alt up, sent as real input; Pump(300) gives the
  // system time to deliver them.
  SendInput(4, keys, sizeof keys[0]);
  Pump(300);
  EXPECT_FALSE(IsWindow(form));
  EXPECT_TRUE(destroyed_);
}

TEST_F(FormTest, PictureIsKeptAsStoredAndShownStretched) {
  rt::Bytes stored;
  // Property 12 hands back the bytes exactly as stored, the same JPEG that was given.
  ASSERT_TRUE(window_.picture1.GetBytes(12, stored));
  EXPECT_EQ(stored, rt::Bytes(std::begin(kHalvesJpeg), std::end(kHalvesJpeg)));

  HWND picture = window_.picture3.Window();
  // Page 3 is shown first so that picture3 is visible while it is drawn.
  window_.pages.SetInt(8, 3);
  ASSERT_TRUE(window_.picture3.SetBytes(12, stored));
  rt::Bytes copy;
  ASSERT_TRUE(window_.picture3.GetBytes(12, copy));
  EXPECT_EQ(copy, stored);
  // The 32 × 16 picture fills the 453 × 256 box: red on the left half, blue on the right.
  EXPECT_TRUE(Reddish(Printed(picture, 100, 128)));
  EXPECT_TRUE(Reddish(Printed(picture, 200, 30)));
  EXPECT_TRUE(Bluish(Printed(picture, 260, 30)));
  EXPECT_TRUE(Bluish(Printed(picture, 400, 220)));

  rt::Bytes notAnImage{'n', 'o'};
  // Bytes that are no picture are still accepted, but the box then shows neither colour.
  ASSERT_TRUE(window_.picture3.SetBytes(12, notAnImage));
  COLORREF blank = Printed(picture, 100, 128);
  EXPECT_FALSE(Reddish(blank) || Bluish(blank));
}

}  // namespace
}  // namespace kit_test
