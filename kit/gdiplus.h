// GDI+ through its flat API, loaded from the system folder at run time: an installer must not
// import a DLL that a planted copy beside it could replace.
#pragma once

#include <windows.h>
#include <objidl.h>

namespace kit::gdip {

// Opaque GDI+ objects; derived kinds (bitmaps, solid and texture brushes) share their base type.
struct Graphics;
struct Brush;
struct Path;
struct Image;
struct ImageAttributes;

using Status = int;
using Argb = DWORD;
struct PointF {
  float x, y;
};
struct Rect {
  INT x, y, width, height;
};
// The pixels of a locked bitmap.
struct BitmapData {
  UINT width, height;
  INT stride;
  INT pixelFormat;
  void* scan0;
  UINT_PTR reserved;
};

constexpr Status kOk = 0;
constexpr int kUnitPixel = 2;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kPixelOffsetHalf = 4;
constexpr int kInterpolationHighQualityBicubic = 7;
constexpr int kFillModeAlternate = 0;
constexpr int kWrapModeTileFlipXY = 3;
constexpr int kWrapModeClamp = 4;
constexpr int kMatrixOrderAppend = 1;
constexpr int kPixelFormat32bppPARGB = 0x000E200B;
constexpr UINT kImageLockModeRead = 1;
constexpr UINT kImageLockModeWrite = 2;

struct StartupInput {
  UINT32 version = 1;
  void* debugEventCallback = nullptr;
  BOOL suppressBackgroundThread = FALSE;
  BOOL suppressExternalCodecs = FALSE;
};

// name, result, parameters: every entry point the kit uses.
#define KIT_GDIPLUS_FUNCTIONS(X)                                                                  \
  X(GdiplusStartup, Status, (ULONG_PTR*, const StartupInput*, void*))                            \
  X(GdiplusShutdown, void, (ULONG_PTR))                                                          \
  X(GdipCreateFromHDC, Status, (HDC, Graphics**))                                                \
  X(GdipDeleteGraphics, Status, (Graphics*))                                                     \
  X(GdipSetSmoothingMode, Status, (Graphics*, int))                                              \
  X(GdipSetPixelOffsetMode, Status, (Graphics*, int))                                            \
  X(GdipSetInterpolationMode, Status, (Graphics*, int))                                          \
  X(GdipTranslateWorldTransform, Status, (Graphics*, float, float, int))                          \
  X(GdipScaleWorldTransform, Status, (Graphics*, float, float, int))                              \
  X(GdipCreateSolidFill, Status, (Argb, Brush**))                                                \
  X(GdipCreateLineBrush, Status, (const PointF*, const PointF*, Argb, Argb, int, Brush**))       \
  X(GdipCreateTexture, Status, (Image*, int, Brush**))                                           \
  X(GdipTranslateTextureTransform, Status, (Brush*, float, float, int))                          \
  X(GdipDeleteBrush, Status, (Brush*))                                                           \
  X(GdipCreatePath, Status, (int, Path**))                                                       \
  X(GdipAddPathArc, Status, (Path*, float, float, float, float, float, float))                   \
  X(GdipAddPathLine, Status, (Path*, float, float, float, float))                                \
  X(GdipClosePathFigure, Status, (Path*))                                                        \
  X(GdipDeletePath, Status, (Path*))                                                             \
  X(GdipFillPath, Status, (Graphics*, Brush*, Path*))                                            \
  X(GdipFillRectangle, Status, (Graphics*, Brush*, float, float, float, float))                  \
  X(GdipFillEllipse, Status, (Graphics*, Brush*, float, float, float, float))                    \
  X(GdipCreateBitmapFromStream, Status, (IStream*, Image**))                                     \
  X(GdipCreateBitmapFromScan0, Status, (int, int, int, int, BYTE*, Image**))                     \
  X(GdipGetImageGraphicsContext, Status, (Image*, Graphics**))                                   \
  X(GdipBitmapLockBits, Status, (Image*, const Rect*, UINT, int, BitmapData*))                   \
  X(GdipBitmapUnlockBits, Status, (Image*, BitmapData*))                                         \
  X(GdipGetImageWidth, Status, (Image*, UINT*))                                                  \
  X(GdipGetImageHeight, Status, (Image*, UINT*))                                                 \
  X(GdipDrawImageRectRectI, Status,                                                              \
    (Graphics*, Image*, int, int, int, int, int, int, int, int, int, const ImageAttributes*,    \
     void*, void*))                                                                              \
  X(GdipDisposeImage, Status, (Image*))                                                          \
  X(GdipCreateImageAttributes, Status, (ImageAttributes**))                                      \
  X(GdipSetImageAttributesWrapMode, Status, (ImageAttributes*, int, Argb, BOOL))                 \
  X(GdipDisposeImageAttributes, Status, (ImageAttributes*))

struct Api {
#define KIT_GDIPLUS_DECLARE(name, result, parameters) result(WINAPI* name) parameters = nullptr;
  KIT_GDIPLUS_FUNCTIONS(KIT_GDIPLUS_DECLARE)
#undef KIT_GDIPLUS_DECLARE
};

// Loads gdiplus.dll from the system folder, looks up every entry point and starts GDI+; its
// shutdown becomes a step of the run time's end processing. Later calls return the first result.
bool Start();
// True between a successful Start and the end processing.
bool Running();
// The entry points; only valid while Running().
const Api& api();

// Owns one GDI+ object. Releasing after GDI+ has shut down is skipped: the objects are gone then,
// and so is the DLL.
template <typename T, Status(WINAPI* Api::*Release)(T*)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* object) : object_(object) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = other.object_;
      other.object_ = nullptr;
    }
    return *this;
  }
  ~Handle() { Reset(); }

  void Reset() {
    if (object_ && Running()) (api().*Release)(object_);
    object_ = nullptr;
  }
  T* get() const { return object_; }
  T** out() {
    Reset();
    return &object_;
  }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

using GraphicsHandle = Handle<Graphics, &Api::GdipDeleteGraphics>;
using BrushHandle = Handle<Brush, &Api::GdipDeleteBrush>;
using PathHandle = Handle<Path, &Api::GdipDeletePath>;
using ImageHandle = Handle<Image, &Api::GdipDisposeImage>;
using ImageAttributesHandle = Handle<ImageAttributes, &Api::GdipDisposeImageAttributes>;

}  // namespace kit::gdip
