// The skinned window frame: paints the whole form, the background picture behind every control
// and a title bar with the title and working minimise and close buttons. Dragging the title bar
// moves the window.
#pragma once

#include <string>

#include "base/bytes.h"
#include "kit/control.h"
#include "kit/property_map.h"
#include "kit/surface.h"

namespace kit {

// Properties: property::skin_frame (the title, read only).
class SkinFrame : public WithProperties<SkinFrame, Control> {
 public:
  enum class Part { kNone, kCaption, kMinimize, kClose };
  static constexpr int kTitleBarHeight = 32;

  // parent is the form; settings.text is the title, settings.picture the background (JPEG).
  // The rectangle only marks the frame.
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;
  // The form's window, which the frame paints.
  HWND Window() const override { return form_; }

  static PropertyList<SkinFrame> Properties();

  // What follows is the form's part.
  // Paints the form's whole client area into dc. The background picture is let go once drawn:
  // only the part behind the title bar is kept, for the title bar's changes.
  void Paint(HDC dc, int width, int height);
  // Paints the title bar anew into dc, which holds the whole client area as Paint left it.
  void RepaintTitleBar(HDC dc, int width, int height);
  // The part of the title bar at a point of the form's client area.
  Part HitTest(POINT point, int width) const;
  // Mouse messages of the form (client coordinates); true when the title bar must be redrawn.
  // A click on the minimise or close button carries out its command.
  bool OnMouse(UINT message, POINT point, int width);

 private:
  std::string Title() const { return title_; }
  void PaintBackground(HDC dc, int width, int height);
  void PaintTitleBar(HDC dc, int width);
  void PaintEdge(HDC dc, int width, int height);
  void PaintButton(HDC dc, Part part, RECT area);
  RECT ButtonArea(Part part, int width) const;

  HWND form_ = nullptr;
  std::string title_;
  rt::Bytes picture_;
  // What lies behind the title bar: the background and the shade, without the title bar itself.
  Surface titleBackdrop_;
  Part hot_ = Part::kNone;
  Part pressed_ = Part::kNone;
};

}  // namespace kit
