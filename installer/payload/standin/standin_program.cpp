// Stand-in for the quick-menu program or its uninstaller, installed when the build was not given
// the real one: a small window that says what it is. STANDIN_UNINSTALLER picks the uninstaller's.
#include <windows.h>

namespace {

#ifdef STANDIN_UNINSTALLER
// Chosen when STANDIN_UNINSTALLER is defined; otherwise the quick-menu program's title and text
// below are built.
const char kTitle[] = "Uninstall";
const char kMessage[] =
    "这是 Uninstall.exe 的替身程序。\n\n构建安装程序时没有提供真正的卸载程序，"
    "所以装入了这个小程序代替它。\n\nThis program stands in for the real uninstaller.";
#else
const char kTitle[] = "DarskMenu";
const char kMessage[] =
    "这是 DarskMenu.exe 的替身程序。\n\n构建安装程序时没有提供真正的 Velmo快捷菜单 程序，"
    "所以装入了这个小程序代替它。\n\nThis program stands in for the real quick-menu program.";
#endif

// Draws the message wrapped inside the client area; BeginPaint and EndPaint pair up so the area is
// validated and WM_PAINT stops repeating.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  // Leaves a 16-pixel margin on every side.
  InflateRect(&area, -16, -16);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  // Length -1 reads up to the NUL; DT_NOPREFIX keeps any ampersand literal.
  DrawTextA(dc, kMessage, -1, &area, DT_WORDBREAK | DT_NOPREFIX);
  // Restores the device context's font before the context is released.
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      // Ends the message loop in WinMain, so closing the window ends the process.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "VelmoStandIn";
  if (!RegisterClassA(&windowClass)) return 1;
  // A fixed 420 by 170 window with a caption and system menu but no sizing border.
  HWND window = CreateWindowA("VelmoStandIn", kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                              CW_USEDEFAULT, CW_USEDEFAULT, 420, 170, nullptr, nullptr, instance,
                              nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  MSG message;
  // Stops on WM_QUIT, where the result is 0, and on an error, where it is -1.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // On WM_QUIT this is the code given to PostQuitMessage, 0.
  return static_cast<int>(message.wParam);
}
