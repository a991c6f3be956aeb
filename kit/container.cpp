#include "kit/container.h"

#include "kit/canvas.h"
#include "kit/theme.h"

namespace kit {

UINT BackgroundChangedMessage() {
  static const UINT message = RegisterWindowMessageA("VelmoKit.BackgroundChanged");
  return message;
}

bool Container::CreateContainer(HWND parent, int id, const Settings& settings,
                                Listener& listener, const char* className, bool cardToBottom) {
  if (!RegisterKitClass(className, 0)) return false;
  cardToBottom_ = cardToBottom;
  // Tab moves into and out of a container's controls as if they were the form's own.
  return CreateWindowFor(parent, id, settings, listener,
                         {className, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, ""});
}

LRESULT Container::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Reflect(message, wParam, lParam, result)) return result;
  if (HandlePainting(message, wParam, [this](HDC dc) { PaintCached(dc); })) return 0;
  switch (message) {
    case WM_SIZE:
      lookValid_ = false;
      break;
    default:
      if (message == BackgroundChangedMessage()) {
        lookValid_ = false;
        InvalidateRect(hwnd(), nullptr, FALSE);
        return 0;
      }
      break;
  }
  return CallOriginal(message, wParam, lParam);
}

void Container::PaintCached(HDC target) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (!lookValid_ || look_.width() != client.right || look_.height() != client.bottom)
    Render(client.right, client.bottom);
  look_.CopyTo(target);
}

void Container::Render(int width, int height) {
  if (!look_.Resize(width, height)) return;
  PaintBehindClient(look_.dc());
  Canvas canvas(look_.dc());
  // Inset so that the shadow stays inside the window; most of it falls below the card, where
  // there is room for it.
  const int bottom = cardToBottom_ ? height : height - 4;
  Box card{2, 1, static_cast<float>(width - 4), static_cast<float>(bottom - 1)};
  canvas.Shadow(card, theme::kCardRadius);
  canvas.FillRound(card, theme::kCardRadius, theme::kCard);
  canvas.StrokeRound(card, theme::kCardRadius, 1, theme::kCardEdge);
  lookValid_ = true;
}

}  // namespace kit
