#include "kit/image.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdint>
#include <cstring>

#include <jpeglib.h>

#include "base/owned.h"
#include "base/trace.h"
#include "kit/area_scaler.h"

namespace kit {
namespace {

const gdip::Api& Api() { return gdip::api(); }

// A stream over a private copy of the bytes, which it frees with its last reference.
bool OpenStreamOver(const unsigned char* data, std::size_t size, rt::ComPtr<IStream>& stream) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.out()))) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

struct Crop {
  int x, y, width, height;
};

Crop CropFor(int sourceWidth, int sourceHeight, int width, int height, Fit fit) {
  if (fit == Fit::kStretch) return {0, 0, sourceWidth, sourceHeight};
  // The largest part of the source with the target's proportions, centred.
  long long wide = static_cast<long long>(sourceWidth) * height;
  long long tall = static_cast<long long>(sourceHeight) * width;
  if (wide > tall) {
    auto cropWidth = static_cast<int>(tall / height);
    return {(sourceWidth - cropWidth) / 2, 0, cropWidth, sourceHeight};
  }
  auto cropHeight = static_cast<int>(wide / width);
  return {0, (sourceHeight - cropHeight) / 2, sourceWidth, cropHeight};
}

// GDI+ keeps reading the stream while the decoded bitmap lives, so the scaled copy is made while
// both are still there.
gdip::ImageHandle Render(gdip::Image* source, int width, int height, Fit fit) {
  gdip::ImageHandle target;
  UINT sourceWidth = 0, sourceHeight = 0;
  Api().GdipGetImageWidth(source, &sourceWidth);
  Api().GdipGetImageHeight(source, &sourceHeight);
  if (sourceWidth == 0 || sourceHeight == 0) return target;
  if (Api().GdipCreateBitmapFromScan0(width, height, 0, gdip::kPixelFormat32bppPARGB, nullptr,
                                      target.out()) != gdip::kOk)
    return target;
  gdip::GraphicsHandle graphics;
  if (Api().GdipGetImageGraphicsContext(target.get(), graphics.out()) != gdip::kOk) {
    target.Reset();
    return target;
  }
  Api().GdipSetInterpolationMode(graphics.get(), gdip::kInterpolationHighQualityBicubic);
  Api().GdipSetPixelOffsetMode(graphics.get(), gdip::kPixelOffsetHalf);
  // Mirrored edges keep the filter from blending the border with transparency.
  gdip::ImageAttributesHandle attributes;
  if (Api().GdipCreateImageAttributes(attributes.out()) == gdip::kOk)
    Api().GdipSetImageAttributesWrapMode(attributes.get(), gdip::kWrapModeTileFlipXY, 0, FALSE);
  Crop crop = CropFor(static_cast<int>(sourceWidth), static_cast<int>(sourceHeight), width,
                      height, fit);
  if (Api().GdipDrawImageRectRectI(graphics.get(), source, 0, 0, width, height, crop.x, crop.y,
                                   crop.width, crop.height, gdip::kUnitPixel, attributes.get(),
                                   nullptr, nullptr) != gdip::kOk)
    target.Reset();
  return target;
}

// A JPEG decoder over bytes in memory. Its errors jump back to the call that set the jump, which
// then returns false; only libjpeg's C frames lie between the two.
class JpegDecoder {
 public:
  JpegDecoder(const unsigned char* data, std::size_t size) {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = JumpBack;
    errors_.manager.output_message = [](j_common_ptr) {};  // warnings stay unsaid
    if (__builtin_setjmp(errors_.jump)) return;
    jpeg_create_decompress(&info_);
    created_ = true;
    jpeg_mem_src(&info_, data, static_cast<unsigned long>(size));
  }
  ~JpegDecoder() {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Reads the header and chooses the smallest scale, in eighths, at which the crop's part of the
  // picture is still no smaller than width × height; false for no JPEG, or a picture to enlarge.
  bool Start(int width, int height, Fit fit, Region& region) {
    if (!created_ || __builtin_setjmp(errors_.jump)) return false;
    if (jpeg_read_header(&info_, TRUE) != JPEG_HEADER_OK) return false;
    const auto fullWidth = static_cast<int>(info_.image_width);
    const auto fullHeight = static_cast<int>(info_.image_height);
    const Crop crop = CropFor(fullWidth, fullHeight, width, height, fit);
    info_.out_color_space = JCS_EXT_BGRA;  // opaque: alpha 255, premultiplied as it stands
    info_.scale_denom = 8;
    for (info_.scale_num = 1; info_.scale_num <= 8; ++info_.scale_num) {
      jpeg_calc_output_dimensions(&info_);
      const double across = static_cast<double>(info_.output_width) / fullWidth;
      const double down = static_cast<double>(info_.output_height) / fullHeight;
      region = {crop.x * across, crop.y * down, crop.width * across, crop.height * down};
      if (region.width >= width && region.height >= height) break;
    }
    if (info_.scale_num > 8) return false;
    jpeg_start_decompress(&info_);
    return true;
  }
  int OutputWidth() const { return static_cast<int>(info_.output_width); }

  // Every row of the scaled picture into the scaler.
  bool ReadRows(AreaScaler& scaler) {
    if (__builtin_setjmp(errors_.jump)) return false;
    JSAMPARRAY row = (*info_.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info_),
                                                 JPOOL_IMAGE, info_.output_width * 4, 1);
    while (info_.output_scanline < info_.output_height) {
      if (jpeg_read_scanlines(&info_, row, 1) != 1) return false;
      scaler.AddRow(row[0]);
    }
    jpeg_finish_decompress(&info_);
    return true;
  }

 private:
  struct Errors {
    jpeg_error_mgr manager;
    void* jump[5];
  };
  static void JumpBack(j_common_ptr info) {
    __builtin_longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
  }

  jpeg_decompress_struct info_{};
  Errors errors_{};
  bool created_ = false;
};

// A JPEG decoded at a reduced scale and shrunk by area averaging row by row straight into the
// bitmap's pixels: the picture is held neither at its full size nor at the decoder's scale, nor
// twice. Empty for no JPEG, one the decoder cannot read, and a picture that would be enlarged.
ScaledImage DecodeReduced(const unsigned char* data, std::size_t size, int width, int height,
                          Fit fit) {
  JpegDecoder decoder(data, size);
  Region region{};
  if (!decoder.Start(width, height, fit, region)) return ScaledImage();
  const int stride = width * 4;
  PixelMemory pixels(static_cast<unsigned char*>(
      VirtualAlloc(nullptr, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height),
                   MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)));
  if (!pixels) return ScaledImage();
  AreaScaler scaler(decoder.OutputWidth(), region, width, height, pixels.get(), stride);
  if (!decoder.ReadRows(scaler) || !scaler.Finish()) return ScaledImage();
  gdip::ImageHandle bitmap;
  if (Api().GdipCreateBitmapFromScan0(width, height, stride, gdip::kPixelFormat32bppPARGB,
                                      pixels.get(), bitmap.out()) != gdip::kOk)
    return ScaledImage();
  return ScaledImage(std::move(bitmap), std::move(pixels));
}

// Any other picture (or a JPEG to enlarge), decoded whole by GDI+ and rendered at the size.
ScaledImage DecodeWhole(const unsigned char* data, std::size_t size, int width, int height,
                        Fit fit) {
  rt::ComPtr<IStream> stream;
  if (!OpenStreamOver(data, size, stream)) return ScaledImage();
  gdip::ImageHandle source;
  gdip::ImageHandle scaled;
  if (Api().GdipCreateBitmapFromStream(stream.get(), source.out()) == gdip::kOk) {
    rt::Trace("picture decode");
    scaled = Render(source.get(), width, height, fit);
    rt::Trace("picture scaling");
  }
  source.Reset();  // before the stream it reads
  return ScaledImage(std::move(scaled));
}

}  // namespace

ScaledImage LoadScaledImage(const unsigned char* data, std::size_t size, int width, int height,
                            Fit fit) {
  if (!gdip::Running() || !data || size == 0 || width <= 0 || height <= 0) return ScaledImage();
  rt::Trace("painting");
  if (ScaledImage bitmap = DecodeReduced(data, size, width, height, fit)) {
    rt::Trace("picture decode and scaling");
    return bitmap;
  }
  return DecodeWhole(data, size, width, height, fit);
}

}  // namespace kit
