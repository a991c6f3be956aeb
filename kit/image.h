// Pictures: image files scaled once to the size they are shown at. A JPEG that is shrunk is
// decoded at a reduced scale (libjpeg-turbo) and averaged down to the size row by row; any other
// picture is decoded whole by GDI+ and rendered at the size.
#pragma once

#include <cstddef>
#include <utility>

#include "base/owned.h"
#include "kit/gdiplus.h"

namespace kit {

// Pixels taken straight from the system, and given back to it when let go: from a heap, a picture
// let go would leave its room there, and the next, larger one would be laid beside it.
using PixelMemory = rt::OwnedVirtualMemory;

// A picture at the size it is shown: a GDI+ image, drawn from pixels of its own where the kit
// decoded it.
class ScaledImage {
 public:
  ScaledImage() = default;
  explicit ScaledImage(gdip::ImageHandle image, PixelMemory pixels = PixelMemory())
      : pixels_(std::move(pixels)), image_(std::move(image)) {}
  gdip::Image* get() const { return image_.get(); }
  explicit operator bool() const { return static_cast<bool>(image_); }
  void Reset() {
    image_.Reset();  // before the pixels it draws from
    pixels_.Close();
  }

 private:
  PixelMemory pixels_;
  gdip::ImageHandle image_;  // declared after the pixels, so that it goes first
};

enum class Fit {
  kStretch,  // the whole image, distorted to the size
  kCover,    // the size filled, the image centred and its overflow cut off
};

// Decodes the image file and renders it at width × height; empty when the bytes are no image.
ScaledImage LoadScaledImage(const unsigned char* data, std::size_t size, int width, int height,
                            Fit fit);

}  // namespace kit
