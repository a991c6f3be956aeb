#include "kit/picture_box.h"

#include "kit/canvas.h"
#include "kit/image.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr int kPicture = 12;
constexpr float kRadius = 8;

}  // namespace

bool PictureBox::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  if (settings.picture.data)
    picture_.assign(settings.picture.data, settings.picture.data + settings.picture.size);
  return CreateWindowFor(parent, id, settings, listener,
                         {"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, ""});
}

void PictureBox::Prefetch(const Picture& picture, int width, int height) {
  // The box has no border: its client area, which it fills, is its size.
  PrefetchScaledImage(picture.data, picture.size, width, height, Fit::kStretch);
}

bool PictureBox::GetBytes(int number, rt::Bytes& value) const {
  if (number != kPicture) return false;
  value = picture_;
  return true;
}

bool PictureBox::SetBytes(int number, const rt::Bytes& value) {
  if (number != kPicture) return false;
  picture_ = value;
  scaled_.Reset();
  scaledSize_ = {0, 0};
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
  return true;
}

bool PictureBox::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_DRAWITEM) return false;
  Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC);
  result = TRUE;
  return true;
}

void PictureBox::PaintContent(HDC dc, int width, int height) {
  PaintBehindClient(dc);
  if (scaledSize_.cx != width || scaledSize_.cy != height) {
    scaled_ = LoadScaledImage(picture_.data(), picture_.size(), width, height, Fit::kStretch);
    scaledSize_ = {width, height};
  }
  if (!scaled_) return;
  Canvas canvas(dc);
  Box box{0, 0, static_cast<float>(width), static_cast<float>(height)};
  canvas.FillRoundImage(box, kRadius, scaled_.get());
  canvas.StrokeRound(box, kRadius, 1, theme::kCardEdge);
}

}  // namespace kit
