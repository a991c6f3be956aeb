// The skinned-control kit: every visible control is a real child window, drawn with GDI+ in the
// kit's own style, that answers the standard messages of its kind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace kit {

// An image file (JPEG) stored with a control.
using Picture = rt::ByteView;

// The stored settings of one control.
struct Settings {
  int x = 0, y = 0, width = 0, height = 0;  // in the parent's client area
  std::string text;      // caption, title or label text; tab control: page titles, one per line
  int value = 0;         // check box: checked; tab control: current page; progress bar: position
  int maximum = 100;     // progress bar
  Picture picture;       // picture box and skinned window frame
};

// Receives what the form and its controls report.
class Listener {
 public:
  // A control reported an event (0 is the click) after its own state changed.
  virtual void ControlEvent(int id, int event) = 0;
  // The form's window is being destroyed.
  virtual void FormDestroyed() = 0;

 protected:
  ~Listener() = default;
};

class Control {
 public:
  virtual ~Control() = default;

  // Creates the control as a child of `parent` with the given id; false when it cannot be created.
  virtual bool Create(HWND parent, int id, const Settings& settings, Listener& listener) = 0;
  // The control's window, or null for a control that is not drawn.
  virtual HWND Window() const = 0;

  // Properties by the numbers of kit/kinds.h; false when the control has no such property.
  virtual bool GetInt(int /*number*/, int& /*value*/) const { return false; }
  virtual bool SetInt(int /*number*/, int /*value*/) { return false; }
  virtual bool GetText(int /*number*/, std::string& /*value*/) const { return false; }
  virtual bool SetText(int /*number*/, const std::string& /*value*/) { return false; }
  virtual bool GetBytes(int /*number*/, rt::Bytes& /*value*/) const { return false; }
  virtual bool SetBytes(int /*number*/, const rt::Bytes& /*value*/) { return false; }
};

}  // namespace kit
