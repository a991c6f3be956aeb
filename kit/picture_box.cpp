/*
 * Keeps the picture's file bytes and draws them through owner draw of a STATIC control, stretched
 * to the client size inside a rounded, edged frame. The decoded image is cached with the size it
 * was scaled to; SetPicture and hiding the box drop it, and PaintContent scales it again whenever
 * the size it is asked to paint differs.
 */
#include "kit/picture_box.h"

#include "kit/canvas.h"
#include "kit/image.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr float kRadius = 8;

}  // namespace

bool PictureBox::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  // Settings may carry no picture; otherwise the bytes are copied into picture_.
  if (settings.picture.data)
    picture_.assign(settings.picture.data, settings.picture.data + settings.picture.size);
  return CreateWindowFor(parent, id, settings, listener,
                         {"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, ""});
}

PropertyList<PictureBox> PictureBox::Properties() {
  static const PropertyEntry<PictureBox> kEntries[] = {
      BytesProperty<PictureBox>(property::picture_box::kPicture, &PictureBox::Picture,
                                &PictureBox::SetPicture),
  };
  return ListOf(kEntries);
}

void PictureBox::SetPicture(const rt::Bytes& picture) {
  picture_ = picture;
  scaled_.Reset();
  // A size of {0, 0} fails the size check in PaintContent for any real box, so the new bytes are
  // decoded at the next paint.
  scaledSize_ = {0, 0};
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT PictureBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A hidden box draws nothing: its picture is let go, and scaled again when the box shows.
  if (message == WM_SHOWWINDOW && !wParam) {
    scaled_.Reset();
    scaledSize_ = {0, 0};
  }
  return CallOriginal(message, wParam, lParam);
}

bool PictureBox::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  return PaintOnDrawItem(message, lParam, result);
}

void PictureBox::PaintContent(HDC dc, int width, int height) {
  PaintBehindClient(dc);
  // A 120 by 80 box painted twice decodes once; widened to 160 it is decoded again. Bytes that
  // fail to decode still record the size, so they are not retried until the size changes.
  if (scaledSize_.cx != width || scaledSize_.cy != height) {
    scaled_ = LoadScaledImage(picture_.data(), picture_.size(), width, height, Fit::kStretch);
    scaledSize_ = {width, height};
  }
  // Empty or undecodable bytes leave only what PaintBehindClient drew.
  if (!scaled_) return;
  Canvas canvas(dc);
  Box box{0, 0, static_cast<float>(width), static_cast<float>(height)};
  canvas.FillRoundImage(box, kRadius, scaled_.get());
  // Stroked after the fill so the edge lies over the image's rounded corners.
  canvas.StrokeRound(box, kRadius, 1, theme::kCardEdge);
}

}  // namespace kit
