// The floor for the start-up benchmark: the smallest program that opens a plain window.
#include <windows.h>

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Posting WM_QUIT on WM_DESTROY makes GetMessageA in WinMain return 0, so the process ends once
  // the window is closed.
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a class brush as a system colour index plus one; DefWindowProcA erases the client
  // area with it, and that is all this window draws.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "PlainWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("PlainWindow", "Plain window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 512, 420, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
