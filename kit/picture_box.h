// A picture box: an image file (JPEG) stretched to the box, with rounded corners.
#pragma once

#include "kit/child_window.h"
#include "kit/gdiplus.h"
#include "runtime/bytes.h"

namespace kit {

class PictureBox : public ChildWindow {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  // Starts decoding the picture for a box of the size ahead of its creation (kit/image.h).
  static void Prefetch(const Picture& picture, int width, int height);

  // Property 12: the picture, the image file's bytes as stored. Setting it shows the new image;
  // bytes that are no image show nothing.
  bool GetBytes(int number, rt::Bytes& value) const override;
  bool SetBytes(int number, const rt::Bytes& value) override;

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void PaintContent(HDC dc, int width, int height) override;

 private:
  rt::Bytes picture_;
  gdip::ImageHandle scaled_;
  SIZE scaledSize_{0, 0};
};

}  // namespace kit
