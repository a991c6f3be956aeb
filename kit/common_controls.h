// The common controls (list view, progress bar, image lists), loaded at run time rather than
// imported. Loaded by base name: the program's manifest then redirects to version 6.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace kit {

// Registers the list view and progress bar classes; true when they are available.
bool LoadCommonControls();

// An image list of the size; null when the common controls are not loaded.
HIMAGELIST CreateImageList(int width, int height);

}  // namespace kit
