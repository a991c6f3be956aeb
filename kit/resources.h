// The one place where the kit's fonts and brushes are made and released.
#pragma once

#include <windows.h>

namespace kit {

enum class FontRole {
  kControl,  // buttons, edit box, report list
  kInline,   // labels and check-box captions, which may continue one another's sentence
  kTitle,    // the skinned title bar
};

// The font for a role, created on first use with the first CJK face this system has.
HFONT Font(FontRole role);
// The line height of a role's font in pixels.
int FontHeight(FontRole role);
// A solid GDI brush of the colour, kept for the life of the process.
HBRUSH SolidBrush(COLORREF color);

}  // namespace kit
