// Drawing on a surface: anti-aliased shapes with GDI+, text with GDI (GBK text, a CJK font).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/gdiplus.h"

namespace kit {

struct Box {
  float x, y, width, height;
  Box Inset(float dx, float dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
};

class Canvas {
 public:
  // dc is a Surface's: shapes are blended into its pixels directly.
  explicit Canvas(HDC dc) : dc_(dc) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }

  void FillRect(Box box, gdip::Argb color);
  void FillRound(Box box, float radius, gdip::Argb color);
  // Top colour to bottom colour.
  void FillRoundGradient(Box box, float radius, gdip::Argb top, gdip::Argb bottom);
  void StrokeRound(Box box, float radius, float width, gdip::Argb color);
  void FillEllipse(Box box, gdip::Argb color);
  // Round caps and joins.
  void Lines(const gdip::PointF* points, int count, float width, gdip::Argb color);
  // A soft shadow for a rounded shape at box, which is drawn over it afterwards.
  void Shadow(Box box, float radius);
  // Fills the rounded box with the image, whose top-left lies at the box's top-left, 1:1.
  void FillRoundImage(Box box, float radius, gdip::Image* image);
  // Draws the image 1:1 with its top-left at (x, y).
  void DrawImage(gdip::Image* image, int x, int y);

  // Single-line or wrapped text as DrawTextA lays it out; prefixes are never interpreted.
  void Text(const std::string& text, const RECT& area, HFONT font, gdip::Argb color, UINT format);

 public:
  // Draws a shape in opaque white (the brush given, or a pen of that colour) on a graphics whose
  // world is the surface's pixel grid.
  using Shape = std::function<void(gdip::Graphics*, gdip::Brush*)>;

 private:
  // A plain colour, or a brush (gradient) when one is given, or an image laid 1:1 with its
  // top-left at the given point, its edge pixels repeated beyond it.
  struct Paint {
    gdip::Argb color;
    gdip::Brush* brush;
    gdip::Image* image = nullptr;
    int imageX = 0, imageY = 0;
  };
  // Renders the shape within bounds anti-aliased, coloured by paint, over the surface.
  // The coverage of each pixel of the bounds, 0 to 255; rendered from the shape when absent.
  using Coverage = std::function<std::vector<BYTE>(int left, int top, int width, int height)>;
  void Smooth(Box bounds, const Shape& shape, const Paint& paint, const Coverage& exact = nullptr);
  void FillPathIn(Box box, float radius, const Paint& paint);
  gdip::Graphics* Shapes();

  HDC dc_;
  gdip::GraphicsHandle graphics_;
};

}  // namespace kit
