// A floor for the start-up benchmark: the plain window that also starts GDI+ and shows the
// installer's two pictures, decoded and scaled by the kit to the sizes the installer shows them at;
// nothing else of the installer.
#include <windows.h>

#include "installer/payload/payload.h"
#include "kit/canvas.h"
#include "kit/gdiplus.h"
#include "kit/image.h"

namespace {

kit::ScaledImage g_background, g_page;

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!g_background) {
    g_background = kit::LoadScaledImage(payload::BackgroundPicture.data,
                                        payload::BackgroundPicture.size, 512, 420, kit::Fit::kCover);
    g_page = kit::LoadScaledImage(payload::PagePicture.data, payload::PagePicture.size, 440, 240,
                                  kit::Fit::kStretch);
  }
  {
    kit::Canvas canvas(dc);
    canvas.DrawImage(g_background.get(), 0, 0);
    canvas.DrawImage(g_page.get(), 38, 48);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint(window);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  kit::gdip::Start();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PictureProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "PictureWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("PictureWindow", "Picture window", WS_POPUP, 384, 302, 512, 420,
                              nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  g_page.Reset();
  g_background.Reset();
  return 0;
}
