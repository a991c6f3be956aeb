// A picture box: an image file (JPEG) stretched to the box, with rounded corners.
#pragma once

#include "base/bytes.h"
#include "kit/child_window.h"
#include "kit/image.h"
#include "kit/property_map.h"

namespace kit {

// Properties: property::picture_box (the picture, the image file's bytes as stored). Setting it
// shows the new image; bytes that are no image show nothing.
class PictureBox : public WithProperties<PictureBox, ChildWindow> {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  static PropertyList<PictureBox> Properties();

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;

 private:
  rt::Bytes Picture() const { return picture_; }
  void SetPicture(const rt::Bytes& picture);

  rt::Bytes picture_;
  // The picture at the box's size, while the box is shown.
  ScaledImage scaled_;
  SIZE scaledSize_{0, 0};
};

}  // namespace kit
