// A window described as data: its size, its controls with their stored settings, and the
// bindings of control events to the program's handlers.
#pragma once

#include "base/bytes.h"
#include "kit/kinds.h"

namespace rt {

using ControlKind = kit::ControlKind;

// The window itself, where a control id is expected.
constexpr int kWindowItself = -1;
// The page of a control that lies on no tab control's page.
constexpr int kNoPage = 0;

// The events a binding names: the window's creation (bound to kWindowItself) and a control's click.
constexpr int kCreated = 0;
constexpr int kClicked = 0;

struct ControlDescription {
  int id;                  // the row's own index, in creation order: loading refuses another
  ControlKind kind;
  int parent;              // id of the parent control, or kWindowItself
  int page;                // page of the parent tab control, or kNoPage
  int x, y, width, height;
  const char* text;        // caption, title or label text; tab control: page titles, one per line
  int value;               // check box: checked; tab control: current page; progress bar: position
  int maximum;             // progress bar
  const ByteView* picture; // picture box and skinned window frame: an image file, or null
};

using Handler = void (*)();

struct EventBinding {
  int control;             // id of the control, or kWindowItself
  int event;               // kCreated for the window, kClicked for a control
  Handler handler;
};

struct WindowDescription {
  int width, height;
  const ControlDescription* controls;
  int controlCount;
  const EventBinding* bindings;
  int bindingCount;
};

}  // namespace rt
