/*
 * Shows progress with the common-controls progress bar: the system control stores the range and
 * position, this class reads them back with messages and paints a rounded track and a gradient
 * fill itself. Create sets the range before the position, because SetPosition clamps against the
 * maximum it reads back from the control. The position and maximum reach other code through the
 * property list, the maximum as read only.
 */
#include "kit/progress_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "kit/canvas.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr float kBarHeight = 10;

}  // namespace

bool ProgressBar::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  if (!CreateWindowFor(parent, id, settings, listener, {PROGRESS_CLASSA, PBS_SMOOTH, 0, ""}))
    return false;
  // A negative maximum becomes 0, so the range is never inverted; the minimum is always 0.
  SendMessageA(hwnd(), PBM_SETRANGE32, 0, std::max(settings.maximum, 0));
  SetPosition(settings.value);
  return true;
}

int ProgressBar::Position() const {
  return static_cast<int>(SendMessageA(hwnd(), PBM_GETPOS, 0, 0));
}

int ProgressBar::Maximum() const {
  // With wParam FALSE, PBM_GETRANGE returns the upper limit.
  return static_cast<int>(SendMessageA(hwnd(), PBM_GETRANGE, FALSE, 0));
}

void ProgressBar::SetPosition(int position) {
  // With a maximum of 100, 150 is stored as 100 and -3 as 0. The repaint is needed because the
  // kit, not the control, draws the bar.
  SendMessageA(hwnd(), PBM_SETPOS, static_cast<WPARAM>(std::clamp(position, 0, Maximum())), 0);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

PropertyList<ProgressBar> ProgressBar::Properties() {
  static const PropertyEntry<ProgressBar> kEntries[] = {
      IntProperty<ProgressBar>(property::progress_bar::kPosition, &ProgressBar::Position,
                               &ProgressBar::SetPosition),
      IntProperty<ProgressBar>(property::progress_bar::kMaximum, &ProgressBar::Maximum),
  };
  return ListOf(kEntries);
}

LRESULT ProgressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandlePainting(message, wParam, [this](HDC dc) { Paint(dc); })) return 0;
  switch (message) {
    case WM_TIMER:
      // The themed bar animates a glow on a timer; the kit draws the bar itself, so an idle bar
      // costs nothing.
      return 0;
    default:
      return CallOriginal(message, wParam, lParam);
  }
}

void ProgressBar::PaintContent(HDC dc, int width, int height) {
  PaintBehindClient(dc);
  Canvas canvas(dc);
  // The track is centred vertically: in a 30-pixel-high client it starts at y 10.
  Box track{0, (static_cast<float>(height) - kBarHeight) / 2, static_cast<float>(width),
            kBarHeight};
  float radius = kBarHeight / 2;
  canvas.FillRound(track, radius, theme::kTrack);
  int maximum = Maximum();
  // An empty range shows the bare track, and nothing is divided by zero.
  if (maximum <= 0) return;
  // A 200-pixel track at position 25 of 100 fills 50 pixels; position 0 gives 0 and stops below.
  float filled = track.width * static_cast<float>(Position()) / static_cast<float>(maximum);
  if (filled <= 0) return;
  // A sliver narrower than the bar is high would lose its rounded ends.
  canvas.FillRoundGradient({track.x, track.y, std::max(filled, kBarHeight), track.height}, radius,
                           theme::kAccentLight, theme::kAccent);
}

}  // namespace kit
