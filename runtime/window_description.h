// A window described as data: its size, its controls with their stored settings, and the
// bindings of control events to the program's handlers.
#pragma once

#include "runtime/bytes.h"

namespace rt {

enum class ControlKind {
  SkinFrame,    // paints the whole window: background picture and title bar
  TabControl,
  Panel,        // a frame that holds other controls
  ZipArchive,   // not drawn
  PictureBox,
  Label,
  EditBox,
  Button,
  CheckBox,
  ReportList,
  ProgressBar,
};

// The window itself, where a control index is expected.
constexpr int kWindowItself = -1;

struct ControlDescription {
  const char* name;
  ControlKind kind;
  int parent;              // index of the parent control, or kWindowItself
  int page;                // page of the parent tab control, 0 for none
  int x, y, width, height;
  const char* text;        // caption, title or label text; tab control: page titles, one per line
  int value;               // check box: checked; tab control: current page; progress bar: position
  int maximum;             // progress bar
  const ByteView* picture; // picture box and skinned window frame: an image file, or null
};

using Handler = void (*)();

struct EventBinding {
  int control;             // index of the control, or kWindowItself
  int event;               // 0: creation for the window, click for a control
  Handler handler;
};

struct WindowDescription {
  const char* name;
  int width, height;
  const ControlDescription* controls;
  int controlCount;
  const EventBinding* bindings;
  int bindingCount;
};

}  // namespace rt
