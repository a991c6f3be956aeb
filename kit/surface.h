// An off-screen 32-bit picture with its own device context: the kit paints into one and copies
// the result to the screen in one step, so nothing half-drawn is ever shown.
#pragma once

#include <windows.h>

namespace kit {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Makes a blank surface of the size unless it already has it; false when it cannot be made.
  bool Resize(int width, int height);
  void Clear();

  bool Valid() const { return dc_ != nullptr; }
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Copies the whole surface to (x, y) of the target.
  void CopyTo(HDC target, int x = 0, int y = 0) const;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kit
