#include "kit/image.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <list>
#include <vector>

#include <jpeglib.h>

#include "base/lifecycle.h"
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

// A picture shrunk to its size: premultiplied BGRA rows, width × 4 bytes each, top to bottom.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
};

// A JPEG decoded at a reduced scale and shrunk by area averaging row by row: the picture is held
// neither at its full size nor at the decoder's scale. Only memory and the CPU are used, no
// system object, so that it runs on any thread whatever the window thread is doing. False for no
// JPEG, one the decoder cannot read, and a picture that would be enlarged.
bool DecodeReduced(const unsigned char* data, std::size_t size, int width, int height, Fit fit,
                   Pixels& pixels) {
  JpegDecoder decoder(data, size);
  Region region{};
  if (!decoder.Start(width, height, fit, region)) return false;
  pixels.width = width;
  pixels.height = height;
  pixels.bytes.assign(static_cast<std::size_t>(width) * height * 4, 0);
  AreaScaler scaler(decoder.OutputWidth(), region, width, height, pixels.bytes.data(), width * 4);
  return decoder.ReadRows(scaler) && scaler.Finish();
}

// A GDI+ bitmap of the pixels.
gdip::ImageHandle BitmapOf(const Pixels& pixels) {
  gdip::ImageHandle bitmap;
  if (Api().GdipCreateBitmapFromScan0(pixels.width, pixels.height, 0,
                                      gdip::kPixelFormat32bppPARGB, nullptr,
                                      bitmap.out()) != gdip::kOk)
    return bitmap;
  const gdip::Rect whole{0, 0, pixels.width, pixels.height};
  gdip::BitmapData locked{};
  if (Api().GdipBitmapLockBits(bitmap.get(), &whole, gdip::kImageLockModeWrite,
                               gdip::kPixelFormat32bppPARGB, &locked) != gdip::kOk) {
    bitmap.Reset();
    return bitmap;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(locked.scan0) + static_cast<std::ptrdiff_t>(y) * locked.stride,
                pixels.bytes.data() + y * rowBytes, rowBytes);
  Api().GdipBitmapUnlockBits(bitmap.get(), &locked);
  return bitmap;
}

// Any other picture (or a JPEG to enlarge), decoded whole by GDI+ and rendered at the size.
gdip::ImageHandle DecodeWhole(const unsigned char* data, std::size_t size, int width, int height,
                              Fit fit) {
  gdip::ImageHandle none;
  rt::ComPtr<IStream> stream;
  if (!OpenStreamOver(data, size, stream)) return none;
  gdip::ImageHandle source;
  gdip::ImageHandle scaled;
  if (Api().GdipCreateBitmapFromStream(stream.get(), source.out()) == gdip::kOk) {
    rt::Trace("picture decode");
    scaled = Render(source.get(), width, height, fit);
    rt::Trace("picture scaling");
  }
  source.Reset();  // before the stream it reads
  return scaled;
}

gdip::ImageHandle Decode(const unsigned char* data, std::size_t size, int width, int height,
                         Fit fit) {
  rt::Trace("painting");
  Pixels pixels;
  if (DecodeReduced(data, size, width, height, fit, pixels)) {
    gdip::ImageHandle bitmap = BitmapOf(pixels);
    rt::Trace("picture decode and scaling");
    return bitmap;
  }
  return DecodeWhole(data, size, width, height, fit);
}

// A picture being decoded ahead on a thread of its own.
struct Prefetch {
  std::vector<unsigned char> bytes;  // a copy: the owner may replace its own meanwhile
  int width, height;
  Fit fit;
  rt::OwnedHandle thread;
  rt::OwnedHandle before;  // the thread of the prefetch before, awaited first: one decode at a time
  bool decoded = false;
  Pixels result;

  bool Matches(const unsigned char* data, std::size_t size, int w, int h, Fit f) const {
    return w == width && h == height && f == fit && size == bytes.size() &&
           std::memcmp(data, bytes.data(), size) == 0;
  }
  void Finish() {
    if (!thread) return;
    WaitForSingleObject(thread.get(), INFINITE);
    thread.Close();
  }
};

std::list<Prefetch>& Prefetches() {
  static std::list<Prefetch> prefetches;
  return prefetches;
}

DWORD WINAPI RunPrefetch(void* parameter) {
  auto* job = static_cast<Prefetch*>(parameter);
  if (job->before) {  // decoded one after the other, the pictures' buffers never add up
    WaitForSingleObject(job->before.get(), INFINITE);
    job->before.Close();
  }
  job->decoded = DecodeReduced(job->bytes.data(), job->bytes.size(), job->width, job->height,
                               job->fit, job->result);
  return 0;
}

// At the end: no decode may still run.
void DropPrefetches() {
  for (Prefetch& job : Prefetches()) job.Finish();
  Prefetches().clear();
}

bool Usable(const unsigned char* data, std::size_t size, int width, int height) {
  return gdip::Running() && data && size > 0 && width > 0 && height > 0;
}

}  // namespace

gdip::ImageHandle LoadScaledImage(const unsigned char* data, std::size_t size, int width,
                                  int height, Fit fit) {
  if (!Usable(data, size, width, height)) return gdip::ImageHandle();
  std::list<Prefetch>& prefetches = Prefetches();
  for (auto job = prefetches.begin(); job != prefetches.end(); ++job) {
    if (!job->Matches(data, size, width, height, fit)) continue;
    job->Finish();
    gdip::ImageHandle result = job->decoded ? BitmapOf(job->result) : gdip::ImageHandle();
    prefetches.erase(job);
    rt::Trace("picture decode and scaling (ahead)");
    if (result) return result;
    break;  // not decoded ahead (no JPEG): decoded whole here
  }
  return Decode(data, size, width, height, fit);
}

void PrefetchScaledImage(const unsigned char* data, std::size_t size, int width, int height,
                         Fit fit) {
  if (!Usable(data, size, width, height)) return;
  static bool registered = false;
  if (!registered) {
    registered = true;
    rt::AddShutdownStep(DropPrefetches);
  }
  HANDLE previous = !Prefetches().empty() ? Prefetches().back().thread.get() : nullptr;
  Prefetch& job = Prefetches().emplace_back();
  if (previous)
    DuplicateHandle(GetCurrentProcess(), previous, GetCurrentProcess(), job.before.out(),
                    SYNCHRONIZE, FALSE, 0);
  job.bytes.assign(data, data + size);
  job.width = width;
  job.height = height;
  job.fit = fit;
  *job.thread.out() = CreateThread(nullptr, 0, RunPrefetch, &job, 0, nullptr);
  if (!job.thread) Prefetches().pop_back();  // decoded when first painted, as without
}

}  // namespace kit
