#include "kit/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/theme.h"

namespace kit {
namespace {

// Shapes are rendered at this many samples per pixel edge and averaged down: smooth edges
// whether or not the system's GDI+ anti-aliases (Wine's does not).
constexpr int kSamples = 4;
constexpr gdip::Argb kOpaque = 0xFFFFFFFF;

const gdip::Api& Api() { return gdip::api(); }

void AddRound(gdip::Path* path, Box box, float radius) {
  float d = std::min({radius * 2, box.width, box.height});
  if (d <= 0) {
    Api().GdipAddPathLine(path, box.x, box.y, box.x + box.width, box.y);
    Api().GdipAddPathLine(path, box.x + box.width, box.y + box.height, box.x, box.y + box.height);
  } else {
    float right = box.x + box.width - d;
    float bottom = box.y + box.height - d;
    Api().GdipAddPathArc(path, box.x, box.y, d, d, 180, 90);
    Api().GdipAddPathArc(path, right, box.y, d, d, 270, 90);
    Api().GdipAddPathArc(path, right, bottom, d, d, 0, 90);
    Api().GdipAddPathArc(path, box.x, bottom, d, d, 90, 90);
  }
  Api().GdipClosePathFigure(path);
}

// A straight stroke of the width between two points, as an area (pens are not scaled alike by
// every GDI+, areas are).
void FillSegment(gdip::Graphics* graphics, gdip::Brush* brush, gdip::PointF from, gdip::PointF to,
                 float width) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  gdip::PathHandle path;
  if (Api().GdipCreatePath(gdip::kFillModeAlternate, path.out()) != gdip::kOk) return;
  Api().GdipAddPathLine(path.get(), from.x + nx, from.y + ny, to.x + nx, to.y + ny);
  Api().GdipAddPathLine(path.get(), to.x - nx, to.y - ny, from.x - nx, from.y - ny);
  Api().GdipClosePathFigure(path.get());
  Api().GdipFillPath(graphics, brush, path.get());
}

gdip::PathHandle RoundPath(Box box, float radius) {
  gdip::PathHandle path;
  if (Api().GdipCreatePath(gdip::kFillModeAlternate, path.out()) == gdip::kOk)
    AddRound(path.get(), box, radius);
  return path;
}

gdip::BrushHandle Solid(gdip::Argb color) {
  gdip::BrushHandle brush;
  Api().GdipCreateSolidFill(color, brush.out());
  return brush;
}

// The 32-bit pixels selected into a surface's DC (surfaces are top-down).
struct Pixels {
  BYTE* bits = nullptr;
  int width = 0, height = 0, stride = 0;
};

Pixels PixelsOf(HDC dc) {
  Pixels pixels;
  DIBSECTION section{};
  auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section) return pixels;
  if (section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits) return pixels;
  pixels.bits = static_cast<BYTE*>(section.dsBm.bmBits);
  pixels.width = section.dsBm.bmWidth;
  pixels.height = section.dsBm.bmHeight;
  pixels.stride = section.dsBm.bmWidthBytes;
  return pixels;
}

struct Area {
  int x, y, width, height;
};

// A premultiplied 32-bit GDI+ bitmap over memory of our own, whose world is the surface's pixel
// grid (scaled by `scale`) with `area`'s top-left at its origin.
class Layer {
 public:
  Layer(const Area& area, int scale)
      : width_(area.width * scale), memory_(static_cast<std::size_t>(width_) * area.height * scale) {
    if (Api().GdipCreateBitmapFromScan0(width_, area.height * scale, width_ * 4,
                                        gdip::kPixelFormat32bppPARGB,
                                        reinterpret_cast<BYTE*>(memory_.data()),
                                        bitmap_.out()) != gdip::kOk ||
        Api().GdipGetImageGraphicsContext(bitmap_.get(), graphics_.out()) != gdip::kOk)
      return;
    Api().GdipSetSmoothingMode(graphics_.get(), gdip::kSmoothingAntiAlias);
    Api().GdipSetPixelOffsetMode(graphics_.get(), gdip::kPixelOffsetHalf);
    Api().GdipTranslateWorldTransform(graphics_.get(), static_cast<float>(-area.x),
                                      static_cast<float>(-area.y), gdip::kMatrixOrderAppend);
    auto factor = static_cast<float>(scale);
    Api().GdipScaleWorldTransform(graphics_.get(), factor, factor, gdip::kMatrixOrderAppend);
  }
  gdip::Graphics* graphics() const { return graphics_.get(); }
  // The pixels, once drawing is finished.
  const std::vector<DWORD>& Finish() {
    graphics_.Reset();
    bitmap_.Reset();
    return memory_;
  }
  int width() const { return width_; }

 private:
  int width_;
  std::vector<DWORD> memory_;
  gdip::ImageHandle bitmap_;
  gdip::GraphicsHandle graphics_;
};

BYTE Scale(DWORD value, unsigned factor) {  // value * factor / 255, rounded
  unsigned product = value * factor + 128;
  return static_cast<BYTE>((product + (product >> 8)) >> 8);
}

using Shape = Canvas::Shape;

// Coverage of the pixels of `part` (relative to `area`) from a rendering at kSamples × kSamples
// samples per pixel, written into `coverage` (one byte per pixel of `area`).
void Refine(const Area& area, const Area& part, const Shape& shape, gdip::Brush* opaque,
            std::vector<BYTE>& coverage) {
  Layer fine({area.x + part.x, area.y + part.y, part.width, part.height}, kSamples);
  if (!fine.graphics()) return;
  shape(fine.graphics(), opaque);
  const std::vector<DWORD>& samples = fine.Finish();
  constexpr unsigned kPerPixel = kSamples * kSamples;
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      unsigned covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        const DWORD* sample =
            &samples[static_cast<std::size_t>(y * kSamples + sy) * fine.width() +
                     static_cast<std::size_t>(x * kSamples)];
        for (int sx = 0; sx < kSamples; ++sx) covered += sample[sx] >> 24;
      }
      coverage[static_cast<std::size_t>(part.y + y) * area.width + part.x + x] =
          static_cast<BYTE>((covered + kPerPixel / 2) / kPerPixel);
    }
  }
}

// Edges are what need the fine samples. A pass at one sample per pixel finds the tiles that are
// wholly inside or outside the shape (with a pixel's margin); the others are refined, joined
// into as few renderings as their layout allows (an outline is four bands).
std::vector<BYTE> CoverageOf(const Area& area, const Shape& shape, gdip::Brush* opaque) {
  constexpr int kTile = 8;
  std::vector<BYTE> coverage(static_cast<std::size_t>(area.width) * area.height, 0);
  if (area.width <= 4 * kTile && area.height <= 4 * kTile) {
    Refine(area, {0, 0, area.width, area.height}, shape, opaque, coverage);
    return coverage;
  }
  Layer coarse(area, 1);
  if (!coarse.graphics()) return coverage;
  shape(coarse.graphics(), opaque);
  const std::vector<DWORD>& pixels = coarse.Finish();
  auto alphaAt = [&](int x, int y) {
    return static_cast<BYTE>(pixels[static_cast<std::size_t>(y) * area.width + x] >> 24);
  };
  int columns = (area.width + kTile - 1) / kTile;
  int rows = (area.height + kTile - 1) / kTile;
  std::vector<Area> runs;  // in tiles
  for (int row = 0; row < rows; ++row) {
    int top = row * kTile;
    int height = std::min(kTile, area.height - top);
    int runStart = -1;
    for (int column = 0; column <= columns; ++column) {
      bool mixed = false;
      if (column < columns) {
        int left = column * kTile;
        int width = std::min(kTile, area.width - left);
        BYTE first = alphaAt(left, top);
        mixed = first != 0 && first != 255;
        for (int y = std::max(0, top - 1); !mixed && y < std::min(area.height, top + height + 1); ++y)
          for (int x = std::max(0, left - 1); !mixed && x < std::min(area.width, left + width + 1); ++x)
            mixed = alphaAt(x, y) != first;
        if (!mixed && first != 0)
          for (int y = 0; y < height; ++y)
            std::fill_n(&coverage[static_cast<std::size_t>(top + y) * area.width + left], width, first);
      }
      if (mixed && runStart < 0) runStart = column;
      if (mixed || runStart < 0) continue;
      Area run{runStart, row, column - runStart, 1};
      runStart = -1;
      auto above = std::find_if(runs.begin(), runs.end(), [&](const Area& other) {
        return other.x == run.x && other.width == run.width && other.y + other.height == row;
      });
      if (above != runs.end()) ++above->height;
      else runs.push_back(run);
    }
  }
  for (const Area& run : runs) {
    int left = run.x * kTile;
    int top = run.y * kTile;
    Refine(area,
           {left, top, std::min(run.width * kTile, area.width - left),
            std::min(run.height * kTile, area.height - top)},
           shape, opaque, coverage);
  }
  return coverage;
}

// A box with rounded corners as AddRound outlines it: round corners of diameter d.
struct Round {
  Box box;
  float r;  // half the corner's diameter
  Round(Box b, float radius) : box(b), r(std::min({radius * 2, b.width, b.height}) / 2) {
    if (r < 0) r = 0;
  }
  bool Contains(float px, float py) const {
    if (px < box.x || py < box.y || px > box.x + box.width || py > box.y + box.height) return false;
    float cx = std::clamp(px, box.x + r, box.x + box.width - r);
    float cy = std::clamp(py, box.y + r, box.y + box.height - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
  }
  // The samples of the pixel at (x, y) inside the shape, of kSamples × kSamples at the same
  // places as the fine rendering has them; the corners decide for pixels wholly in or out.
  unsigned Samples(int x, int y) const {
    auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (fx + 1 < box.x || fy + 1 < box.y || fx > box.x + box.width || fy > box.y + box.height)
      return 0;
    constexpr unsigned kAll = kSamples * kSamples;
    // Pixels wholly within the straight bands, away from the corners: every sample is in.
    const float right = box.x + box.width, bottom = box.y + box.height;
    if (fx >= box.x && fx + 1 <= right && fy >= box.y + r && fy + 1 <= bottom - r) return kAll;
    if (fy >= box.y && fy + 1 <= bottom && fx >= box.x + r && fx + 1 <= right - r) return kAll;
    if (Contains(fx, fy) && Contains(fx + 1, fy) && Contains(fx, fy + 1) && Contains(fx + 1, fy + 1))
      return kAll;
    unsigned inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx)
        inside += Contains(fx + (static_cast<float>(sx) + 0.5f) / kSamples,
                           fy + (static_cast<float>(sy) + 0.5f) / kSamples);
    return inside;
  }
};

// The coverage of the area by the outer shape less the inner one, computed instead of rendered:
// the kit's round boxes and rings need no GDI+ path rendering for their edges.
std::vector<BYTE> RoundCoverage(int left, int top, int width, int height, const Round& outer,
                                const Round* inner) {
  constexpr unsigned kPerPixel = kSamples * kSamples;
  std::vector<BYTE> coverage(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned covered = outer.Samples(left + x, top + y);
      if (covered && inner) covered -= std::min(covered, inner->Samples(left + x, top + y));
      coverage[static_cast<std::size_t>(y) * width + x] =
          static_cast<BYTE>((covered * 255 + kPerPixel / 2) / kPerPixel);
    }
  }
  return coverage;
}

// The image's premultiplied pixels over the area, one per pixel, the image's edge repeated
// beyond it; false when its pixels cannot be read.
bool ImagePixels(gdip::Image* image, int imageX, int imageY, const Area& area,
                 std::vector<DWORD>& pixels) {
  UINT width = 0, height = 0;
  Api().GdipGetImageWidth(image, &width);
  Api().GdipGetImageHeight(image, &height);
  if (width == 0 || height == 0) return false;
  const gdip::Rect whole{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
  gdip::BitmapData source{};
  if (Api().GdipBitmapLockBits(image, &whole, gdip::kImageLockModeRead,
                               gdip::kPixelFormat32bppPARGB, &source) != gdip::kOk)
    return false;
  pixels.resize(static_cast<std::size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y) {
    const int row = std::clamp(area.y + y - imageY, 0, static_cast<int>(height) - 1);
    const auto* from = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(source.scan0) +
                                                      static_cast<std::ptrdiff_t>(row) * source.stride);
    for (int x = 0; x < area.width; ++x)
      pixels[static_cast<std::size_t>(y) * area.width + x] =
          from[std::clamp(area.x + x - imageX, 0, static_cast<int>(width) - 1)];
  }
  Api().GdipBitmapUnlockBits(image, &source);
  return true;
}

}  // namespace

gdip::Graphics* Canvas::Shapes() {
  if (!graphics_ && gdip::Running() &&
      Api().GdipCreateFromHDC(dc_, graphics_.out()) == gdip::kOk) {
    Api().GdipSetSmoothingMode(graphics_.get(), gdip::kSmoothingAntiAlias);
    Api().GdipSetPixelOffsetMode(graphics_.get(), gdip::kPixelOffsetHalf);
    Api().GdipSetInterpolationMode(graphics_.get(), gdip::kInterpolationHighQualityBicubic);
  }
  return graphics_.get();
}

void Canvas::Smooth(Box bounds, const Shape& shape, const Paint& paint, const Coverage& exact) {
  if (!gdip::Running()) return;
  graphics_.Reset();
  Pixels target = PixelsOf(dc_);
  if (!target.bits) return;
  int left = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
  int top = std::max(0, static_cast<int>(std::floor(bounds.y)) - 1);
  int right = std::min(target.width, static_cast<int>(std::ceil(bounds.x + bounds.width)) + 1);
  int bottom = std::min(target.height, static_cast<int>(std::ceil(bounds.y + bounds.height)) + 1);
  if (right <= left || bottom <= top) return;
  Area area{left, top, right - left, bottom - top};

  std::vector<BYTE> coverage;
  if (exact) {
    coverage = exact(area.x, area.y, area.width, area.height);
  } else {
    gdip::BrushHandle opaque = Solid(kOpaque);
    coverage = CoverageOf(area, shape, opaque.get());
  }
  // A brush other than a plain colour is rendered once over the area to give each pixel's colour.
  std::vector<DWORD> brushed;
  if (paint.image && !ImagePixels(paint.image, paint.imageX, paint.imageY, area, brushed)) return;
  if (paint.brush) {
    Layer colors(area, 1);
    if (!colors.graphics()) return;
    Api().GdipFillRectangle(colors.graphics(), paint.brush, static_cast<float>(area.x),
                            static_cast<float>(area.y), static_cast<float>(area.width),
                            static_cast<float>(area.height));
    brushed = colors.Finish();
  }
  // Premultiplied, as the rendered brush is.
  BYTE plainAlpha = static_cast<BYTE>(paint.color >> 24);
  DWORD plain = static_cast<DWORD>(plainAlpha) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    plain |= static_cast<DWORD>(Scale((paint.color >> shift) & 0xFF, plainAlpha)) << shift;

  GdiFlush();
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<DWORD*>(target.bits + (area.y + y) * target.stride) + area.x;
    for (int x = 0; x < area.width; ++x) {
      std::size_t at = static_cast<std::size_t>(y) * area.width + x;
      unsigned covered = coverage[at];
      if (covered == 0) continue;
      DWORD color = brushed.empty() ? plain : brushed[at];
      // The source over the opaque target, channel by channel.
      BYTE alpha = Scale(color >> 24, covered);
      DWORD under = row[x];
      DWORD out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        unsigned value = Scale((color >> shift) & 0xFF, covered) +
                         Scale((under >> shift) & 0xFF, 255u - alpha);
        out |= std::min(value, 255u) << shift;
      }
      row[x] = out;
    }
  }
}

void Canvas::FillRect(Box box, gdip::Argb color) { FillRound(box, 0, color); }

void Canvas::FillRound(Box box, float radius, gdip::Argb color) {
  FillPathIn(box, radius, {color, nullptr});
}

void Canvas::FillRoundGradient(Box box, float radius, gdip::Argb top, gdip::Argb bottom) {
  gdip::PointF from{box.x, box.y - 0.5f};
  gdip::PointF to{box.x, box.y + box.height + 0.5f};
  gdip::BrushHandle brush;
  Api().GdipCreateLineBrush(&from, &to, top, bottom, gdip::kWrapModeTileFlipXY, brush.out());
  FillPathIn(box, radius, {0, brush.get()});
}

void Canvas::FillPathIn(Box box, float radius, const Paint& paint) {
  Smooth(box,
         [&](gdip::Graphics* graphics, gdip::Brush* brush) {
           gdip::PathHandle path = RoundPath(box, radius);
           Api().GdipFillPath(graphics, brush, path.get());
         },
         paint, [&](int left, int top, int width, int height) {
           return RoundCoverage(left, top, width, height, Round(box, radius), nullptr);
         });
}

void Canvas::StrokeRound(Box box, float radius, float width, gdip::Argb color) {
  // The ring between the outline and the outline moved in by the width.
  Smooth(box,
         [&](gdip::Graphics* graphics, gdip::Brush* brush) {
           gdip::PathHandle ring;
           if (Api().GdipCreatePath(gdip::kFillModeAlternate, ring.out()) != gdip::kOk) return;
           AddRound(ring.get(), box, radius);
           AddRound(ring.get(), box.Inset(width, width), std::max(radius - width, 0.0f));
           Api().GdipFillPath(graphics, brush, ring.get());
         },
         {color, nullptr}, [&](int left, int top, int areaWidth, int areaHeight) {
           const Round inner(box.Inset(width, width), std::max(radius - width, 0.0f));
           return RoundCoverage(left, top, areaWidth, areaHeight, Round(box, radius), &inner);
         });
}

void Canvas::FillEllipse(Box box, gdip::Argb color) {
  Smooth(box,
         [&](gdip::Graphics* graphics, gdip::Brush* brush) {
           Api().GdipFillEllipse(graphics, brush, box.x, box.y, box.width, box.height);
         },
         {color, nullptr});
}

void Canvas::Lines(const gdip::PointF* points, int count, float width, gdip::Argb color) {
  if (count < 2) return;
  float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  Box bounds{left - width, top - width, right - left + 2 * width, bottom - top + 2 * width};
  // Round caps and joins: a disc at every point.
  Smooth(bounds,
         [&](gdip::Graphics* graphics, gdip::Brush* brush) {
           for (int i = 0; i + 1 < count; ++i)
             FillSegment(graphics, brush, points[i], points[i + 1], width);
           for (int i = 0; i < count; ++i)
             Api().GdipFillEllipse(graphics, brush, points[i].x - width / 2,
                                   points[i].y - width / 2, width, width);
         },
         {color, nullptr});
}

void Canvas::Shadow(Box box, float radius) {
  // Layers that grow by a pixel each and fade, a little lower than the shape: light from above.
  for (int layer = 4; layer >= 1; --layer) {
    auto spread = static_cast<float>(layer);
    auto alpha = static_cast<BYTE>(22 - layer * 4);
    FillRound({box.x - spread, box.y - spread + 2, box.width + 2 * spread,
               box.height + 2 * spread},
              radius + spread, theme::Argb(alpha, 15, 23, 42));
  }
}

void Canvas::FillRoundImage(Box box, float radius, gdip::Image* image) {
  if (!gdip::Running() || !image) return;
  Paint paint{0, nullptr};
  paint.image = image;
  paint.imageX = static_cast<int>(std::lround(box.x));
  paint.imageY = static_cast<int>(std::lround(box.y));
  FillPathIn(box, radius, paint);
}

void Canvas::DrawImage(gdip::Image* image, int x, int y) {
  if (!gdip::Running() || !image) return;
  graphics_.Reset();  // what GDI+ drew is in the pixels before they are touched directly
  Pixels target = PixelsOf(dc_);
  UINT width = 0, height = 0;
  Api().GdipGetImageWidth(image, &width);
  Api().GdipGetImageHeight(image, &height);
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(target.width, x + static_cast<int>(width));
  const int bottom = std::min(target.height, y + static_cast<int>(height));
  if (!target.bits || right <= left || bottom <= top) return;
  // The image's pixels over the surface's, premultiplied: a copy where the image is opaque.
  const gdip::Rect part{left - x, top - y, right - left, bottom - top};
  gdip::BitmapData source{};
  if (Api().GdipBitmapLockBits(image, &part, gdip::kImageLockModeRead,
                               gdip::kPixelFormat32bppPARGB, &source) != gdip::kOk)
    return;
  GdiFlush();
  for (int row = 0; row < part.height; ++row) {
    const auto* from = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(source.scan0) +
                                                      static_cast<std::ptrdiff_t>(row) * source.stride);
    auto* to = reinterpret_cast<DWORD*>(target.bits + (top + row) * target.stride) + left;
    for (int column = 0; column < part.width; ++column) {
      const DWORD color = from[column];
      const unsigned alpha = color >> 24;
      if (alpha == 255) {
        to[column] = color;
        continue;
      }
      if (alpha == 0) continue;
      const DWORD under = to[column];
      DWORD out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const unsigned value = ((color >> shift) & 0xFF) + Scale((under >> shift) & 0xFF, 255 - alpha);
        out |= std::min(value, 255u) << shift;
      }
      to[column] = out;
    }
  }
  Api().GdipBitmapUnlockBits(image, &source);
}

void Canvas::Text(const std::string& text, const RECT& area, HFONT font, gdip::Argb color,
                  UINT format) {
  graphics_.Reset();  // GDI+ has flushed its drawing into the DC once its graphics are gone
  HGDIOBJ previous = SelectObject(dc_, font);
  int mode = SetBkMode(dc_, TRANSPARENT);
  COLORREF old = SetTextColor(dc_, theme::Gdi(color));
  RECT box = area;
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &box, format | DT_NOPREFIX);
  SetTextColor(dc_, old);
  SetBkMode(dc_, mode);
  SelectObject(dc_, previous);
}

}  // namespace kit
