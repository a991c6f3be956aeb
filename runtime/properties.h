// The property interface and the control commands, addressed by control index (the window
// itself is kWindowItself) and property number. Reads and writes take effect at once.
#pragma once

#include <string>

#include "base/bytes.h"
#include "runtime/window_description.h"

namespace rt {

int ReadInt(int control, int property);
void WriteInt(int control, int property, int value);
std::string ReadText(int control, int property);
void WriteText(int control, int property, const std::string& value);
Bytes ReadBytes(int control, int property);
void WriteBytes(int control, int property, const Bytes& value);

// Report list: appends a column without a title.
void InsertColumn(int list, int width);
// Report list: appends an empty row and returns its index, counted from 1.
int InsertRow(int list);
// Report list: row and column counted from 1; the row is redrawn.
void SetCellText(int list, int row, int column, const std::string& text);

// True while the start window exists.
bool WindowLoaded();
// Asks the window to be destroyed once the current handler has returned.
void RequestWindowDestruction();

}  // namespace rt
