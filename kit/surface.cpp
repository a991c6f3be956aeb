/*
 * Owns an off-screen 32-bit DIB section selected into its own memory DC, for drawing into and
 * copying out of. Resize keeps the bitmap and its pixels when the size is unchanged and otherwise
 * builds a new one; Clear puts back the DC's previous object before deleting both, and the size
 * reads 0 whenever there is no DC.
 */
#include "kit/surface.h"

namespace kit {

Surface::~Surface() { Clear(); }

bool Surface::Resize(int width, int height) {
  // Same size: nothing is rebuilt and the pixels are kept.
  if (dc_ && width == width_ && height == height_) return true;
  Clear();
  // A zero or negative size leaves the surface empty.
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top, as in window coordinates.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Both the bitmap and the DC must be made; if either fails, Clear releases what was made.
  dc_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
  if (!dc_) {
    Clear();
    return false;
  }
  previous_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  return true;
}

void Surface::Clear() {
  if (dc_) {
    // The bitmap is selected out before the DC and bitmap are deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  width_ = height_ = 0;
}

void Surface::CopyTo(HDC target, int x, int y) const {
  // Copies the whole surface; an empty surface copies nothing.
  if (dc_) BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

}  // namespace kit
