// The kit's look: one palette and a few measures shared by every control.
#pragma once

#include <windows.h>

#include "kit/gdiplus.h"

namespace kit::theme {

// Packs the channels as 0xAARRGGBB: Argb(255, 37, 99, 235) puts 255 in the top byte, 37 in bits
// 16-23, 99 in bits 8-15 and 235 in the low byte.
constexpr gdip::Argb Argb(BYTE alpha, BYTE red, BYTE green, BYTE blue) {
  return (static_cast<gdip::Argb>(alpha) << 24) | (static_cast<gdip::Argb>(red) << 16) |
         (static_cast<gdip::Argb>(green) << 8) | blue;
}
// Drops the alpha and rebuilds the colour in GDI's own byte order through RGB, so translucent
// colours become fully opaque in GDI calls.
constexpr COLORREF Gdi(gdip::Argb color) {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

constexpr gdip::Argb kAccent = Argb(255, 37, 99, 235);
constexpr gdip::Argb kAccentHot = Argb(255, 29, 78, 216);
constexpr gdip::Argb kAccentPressed = Argb(255, 30, 64, 175);
constexpr gdip::Argb kAccentLight = Argb(255, 59, 130, 246);
// Same colour as kAccent, with its alpha lowered to 96.
constexpr gdip::Argb kFocusHalo = Argb(96, 37, 99, 235);

constexpr gdip::Argb kText = Argb(255, 31, 41, 55);
constexpr gdip::Argb kTextDisabled = Argb(255, 148, 163, 184);
constexpr gdip::Argb kTextOnAccent = Argb(255, 255, 255, 255);

constexpr gdip::Argb kCard = Argb(255, 255, 255, 255);
constexpr gdip::Argb kCardEdge = Argb(26, 15, 23, 42);
constexpr gdip::Argb kField = Argb(255, 255, 255, 255);
constexpr gdip::Argb kFieldEdge = Argb(255, 203, 213, 225);
constexpr gdip::Argb kFieldEdgeHot = Argb(255, 148, 163, 184);
constexpr gdip::Argb kDisabledFill = Argb(255, 226, 232, 240);
constexpr gdip::Argb kTrack = Argb(255, 226, 232, 240);
constexpr gdip::Argb kRowStripe = Argb(255, 248, 250, 252);

constexpr gdip::Argb kTitleShade = Argb(150, 10, 18, 32);
constexpr gdip::Argb kTitleText = Argb(255, 255, 255, 255);
// White at partial alpha, so the title shade shows through; the pressed state is less translucent
// than hot.
constexpr gdip::Argb kTitleButtonHot = Argb(48, 255, 255, 255);
constexpr gdip::Argb kTitleButtonPressed = Argb(80, 255, 255, 255);
constexpr gdip::Argb kCloseHot = Argb(255, 220, 38, 38);
constexpr gdip::Argb kClosePressed = Argb(255, 185, 28, 28);
constexpr gdip::Argb kWindowEdge = Argb(90, 0, 0, 0);

constexpr float kCardRadius = 10.0f;
constexpr float kFieldRadius = 6.0f;
constexpr float kButtonRadius = 6.0f;

}  // namespace kit::theme
