#include "kit/image.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <list>
#include <vector>

#include "base/lifecycle.h"
#include "base/owned.h"
#include "base/trace.h"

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

gdip::ImageHandle Decode(const unsigned char* data, std::size_t size, int width, int height,
                         Fit fit) {
  gdip::ImageHandle none;
  rt::ComPtr<IStream> stream;
  if (!OpenStreamOver(data, size, stream)) return none;
  gdip::ImageHandle source;
  gdip::ImageHandle scaled;
  rt::Trace("painting");
  if (Api().GdipCreateBitmapFromStream(stream.get(), source.out()) == gdip::kOk) {
    rt::Trace("picture decode");
    scaled = Render(source.get(), width, height, fit);
    rt::Trace("picture scaling");
  }
  source.Reset();  // before the stream it reads
  return scaled;
}

// A picture being decoded ahead on a thread of its own.
struct Prefetch {
  std::vector<unsigned char> bytes;  // a copy: the owner may replace its own meanwhile
  int width, height;
  Fit fit;
  rt::OwnedHandle thread;
  rt::OwnedHandle before;  // the thread of the prefetch before, awaited first: one decode at a time
  gdip::ImageHandle result;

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
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  job->result = Decode(job->bytes.data(), job->bytes.size(), job->width, job->height, job->fit);
  if (com) CoUninitialize();
  return 0;
}

// Before GDI+ shuts down: no decode may still run, and no bitmap of it may be left.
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
    gdip::ImageHandle result = std::move(job->result);
    prefetches.erase(job);
    rt::Trace("picture decode and scaling (ahead)");
    return result;
  }
  return Decode(data, size, width, height, fit);
}

void PrefetchScaledImage(const unsigned char* data, std::size_t size, int width, int height,
                         Fit fit) {
  if (!Usable(data, size, width, height)) return;
  static bool registered = false;
  if (!registered) {
    registered = true;
    rt::AddShutdownStep(DropPrefetches);  // runs before the GDI+ shutdown registered earlier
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
