// Pictures: image files scaled once to the size they are shown at. A JPEG that is shrunk is
// decoded at a reduced scale (libjpeg-turbo) and averaged down to the size row by row; any other
// picture is decoded whole by GDI+ and rendered at the size.
#pragma once

#include <cstddef>

#include "kit/gdiplus.h"

namespace kit {

enum class Fit {
  kStretch,  // the whole image, distorted to the size
  kCover,    // the size filled, the image centred and its overflow cut off
};

// Decodes the image file and renders it at width × height; empty when the bytes are no image.
gdip::ImageHandle LoadScaledImage(const unsigned char* data, std::size_t size, int width,
                                  int height, Fit fit);

}  // namespace kit
