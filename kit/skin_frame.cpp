/*
 * Paints the whole client area of a form: a background picture or a two-colour gradient, a shade
 * fading down from the top, the title with a one-pixel shadow, minimise and close buttons and a
 * one-pixel edge. Paint draws everything and keeps the title bar's strip as it was before the bar
 * was drawn; RepaintTitleBar starts from that strip to redraw only the bar when hover or press
 * state changes, and falls back to Paint when the width no longer matches. OnMouse turns the
 * form's mouse messages into the hot and pressed parts that PaintButton reads, and returns whether
 * the bar needs redrawing.
 */
#include "kit/skin_frame.h"

#include "kit/canvas.h"
#include "kit/image.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr int kButtonWidth = 46;
constexpr int kTitleIndent = 16;
// The title bar's shade fades out below the bar, so the bar has no hard lower edge.
constexpr float kShadeHeight = 72;

bool IsButton(SkinFrame::Part part) {
  // Only these parts react to clicks; the caption and kNone do not.
  return part == SkinFrame::Part::kMinimize || part == SkinFrame::Part::kClose;
}

}  // namespace

bool SkinFrame::Create(HWND parent, int /*id*/, const Settings& settings, Listener& /*listener*/) {
  // The frame draws into the form itself, so a form is required.
  if (!parent) return false;
  form_ = parent;
  title_ = settings.text;
  if (settings.picture.data)
    picture_.assign(settings.picture.data, settings.picture.data + settings.picture.size);
  return true;
}

PropertyList<SkinFrame> SkinFrame::Properties() {
  static const PropertyEntry<SkinFrame> kEntries[] = {
      TextProperty<SkinFrame>(property::skin_frame::kTitle, &SkinFrame::Title),
  };
  return ListOf(kEntries);
}

void SkinFrame::Paint(HDC dc, int width, int height) {
  PaintBackground(dc, width, height);
  // The strip is copied after the background and shade but before the title bar. If Resize fails
  // the backdrop has width 0, so RepaintTitleBar falls back to Paint.
  if (titleBackdrop_.Resize(width, kTitleBarHeight))
    BitBlt(titleBackdrop_.dc(), 0, 0, width, kTitleBarHeight, dc, 0, 0, SRCCOPY);
  PaintTitleBar(dc, width);
  PaintEdge(dc, width, height);
}

void SkinFrame::RepaintTitleBar(HDC dc, int width, int height) {
  // Covers the first paint and any change of width: a form widened from 800 to 900 is painted in
  // full.
  if (titleBackdrop_.width() != width) {
    Paint(dc, width, height);
    return;
  }
  // Drawn as Paint draws it, on a surface of the bar's height: the same pixels, clipped.
  Surface bar(width, kTitleBarHeight);
  if (!bar.Valid()) return;
  // The bar is composed off screen and reaches dc in one copy.
  titleBackdrop_.CopyTo(bar.dc());
  PaintTitleBar(bar.dc(), width);
  PaintEdge(bar.dc(), width, height);
  bar.CopyTo(dc);
}

void SkinFrame::PaintEdge(HDC dc, int width, int height) {
  Canvas canvas(dc);
  // A radius of 0 gives a plain rectangle.
  canvas.StrokeRound({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 1,
                     theme::kWindowEdge);
}

void SkinFrame::PaintBackground(HDC dc, int width, int height) {
  // Decoded afresh on each Paint and released when this function returns.
  const ScaledImage background =
      LoadScaledImage(picture_.data(), picture_.size(), width, height, Fit::kCover);
  Canvas canvas(dc);
  Box whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (background) {
    canvas.DrawImage(background.get(), 0, 0);
  } else {
    // Used when there is no picture or its bytes do not decode.
    canvas.FillRoundGradient(whole, 0, theme::Argb(255, 71, 85, 105), theme::Argb(255, 30, 41, 59));
  }
  // Masking off the top byte, the alpha of an Argb value, gives the same colour fully transparent,
  // so the shade fades out over 72 pixels.
  canvas.FillRoundGradient({0, 0, whole.width, kShadeHeight}, 0, theme::kTitleShade,
                           theme::kTitleShade & 0x00FFFFFF);
}

void SkinFrame::PaintTitleBar(HDC dc, int width) {
  Canvas canvas(dc);
  // The title stops 8 pixels before the two buttons: in an 800-wide form it spans 16 to 700.
  RECT text{kTitleIndent, 0, width - 2 * kButtonWidth - 8, kTitleBarHeight};
  RECT shadow = text;
  OffsetRect(&shadow, 0, 1);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
  // The shadow is drawn first so the title lies over it.
  canvas.Text(title_, shadow, Font(FontRole::kTitle), theme::Argb(255, 15, 23, 42), format);
  canvas.Text(title_, text, Font(FontRole::kTitle), theme::kTitleText, format);
  PaintButton(dc, Part::kMinimize, ButtonArea(Part::kMinimize, width));
  PaintButton(dc, Part::kClose, ButtonArea(Part::kClose, width));
}

void SkinFrame::PaintButton(HDC dc, Part part, RECT area) {
  Canvas canvas(dc);
  Box box{static_cast<float>(area.left), static_cast<float>(area.top),
          static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top)};
  bool close = part == Part::kClose;
  // The pressed look shows only while the pointer stays on the pressed button; dragged off, the
  // button is drawn plain.
  if (pressed_ == part && hot_ == part) {
    canvas.FillRect(box, close ? theme::kClosePressed : theme::kTitleButtonPressed);
  } else if (hot_ == part) {
    canvas.FillRect(box, close ? theme::kCloseHot : theme::kTitleButtonHot);
  }
  float cx = box.x + box.width / 2;
  float cy = box.y + box.height / 2;
  if (close) {
    gdip::PointF down[] = {{cx - 5, cy - 5}, {cx + 5, cy + 5}};
    gdip::PointF up[] = {{cx + 5, cy - 5}, {cx - 5, cy + 5}};
    canvas.Lines(down, 2, 1.25f, theme::kTitleText);
    canvas.Lines(up, 2, 1.25f, theme::kTitleText);
  } else {
    gdip::PointF line[] = {{cx - 5, cy + 0.5f}, {cx + 5, cy + 0.5f}};
    canvas.Lines(line, 2, 1.25f, theme::kTitleText);
  }
}

RECT SkinFrame::ButtonArea(Part part, int width) const {
  // Close sits at the right edge and minimise left of it: an 800-wide form gives close 754 to 800
  // and minimise 708 to 754.
  int right = part == Part::kClose ? width : width - kButtonWidth;
  return {right - kButtonWidth, 0, right, kTitleBarHeight};
}

SkinFrame::Part SkinFrame::HitTest(POINT point, int width) const {
  if (point.y < 0 || point.y >= kTitleBarHeight || point.x < 0 || point.x >= width)
    return Part::kNone;
  // Buttons are tested before the caption, which covers the rest of the bar.
  for (Part part : {Part::kMinimize, Part::kClose}) {
    RECT area = ButtonArea(part, width);
    if (PtInRect(&area, point)) return part;
  }
  return Part::kCaption;
}

bool SkinFrame::OnMouse(UINT message, POINT point, int width) {
  Part hot = hot_;
  Part pressed = pressed_;
  Part at = HitTest(point, width);
  switch (message) {
    case WM_MOUSEMOVE: {
      // While a button is held, only that button can become hot. Leave tracking brings a
      // WM_MOUSELEAVE when the pointer leaves the form, which clears the hot button.
      hot = IsButton(at) && (pressed_ == Part::kNone || pressed_ == at) ? at : Part::kNone;
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, form_, 0};
      if (hot != Part::kNone) TrackMouseEvent(&track);
      break;
    }
    case WM_MOUSELEAVE:
      // A held button stays hot while the pointer is outside.
      if (pressed_ == Part::kNone) hot = Part::kNone;
      break;
    case WM_LBUTTONDOWN:
      if (IsButton(at)) {
        pressed = hot = at;
        // The capture makes the button's release arrive even when it happens outside the form.
        SetCapture(form_);
      }
      break;
    case WM_LBUTTONUP:
      if (pressed_ != Part::kNone) {
        pressed = hot = Part::kNone;
        pressed_ = Part::kNone;  // before the capture ends, which reports a change of its own
        ReleaseCapture();
        // Posted, so the command runs after this message has been handled; the part under the
        // pointer at release decides it.
        if (at == Part::kClose) PostMessageA(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (at == Part::kMinimize) PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        hot_ = hot;
        // Always true here, since the pressed state is cleared.
        return true;
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing the capture to other code ends the press; the hot part stays as it was.
      pressed = Part::kNone;
      break;
    default:
      break;
  }
  // The form redraws the bar only when this is true.
  bool changed = hot != hot_ || pressed != pressed_;
  hot_ = hot;
  pressed_ = pressed;
  return changed;
}

}  // namespace kit
