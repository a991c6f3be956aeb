// Test support: real input through SendInput.
#pragma once

#include <windows.h>

namespace support {

// A mouse event at a point of the screen; flags such as MOUSEEVENTF_MOVE or MOUSEEVENTF_LEFTDOWN.
inline INPUT MouseInputAt(POINT screenPoint, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screenPoint.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screenPoint.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

}  // namespace support
