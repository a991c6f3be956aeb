/*
 * Forwards property reads and writes and report-list commands to a control of the loaded window,
 * found by index. Each miss, whether no live window, no such control, a property the control lacks
 * or a control of another kind, goes to FatalError; only the text accessors reach the window
 * itself, through its form.
 */
#include "runtime/properties.h"

#include "base/lifecycle.h"
#include "kit/report_list.h"
#include "runtime/loaded_window.h"

namespace rt {
namespace {

// A window not yet loaded and one already destroyed both count as missing.
LoadedWindow& Window() {
  LoadedWindow* window = CurrentWindow();
  if (!window || window->Destroyed()) FatalError(0, "指定窗口尚未载入");
  return *window;
}

[[noreturn]] void NoSuchProperty() { FatalError(0, "组件属性不存在或类型不符"); }

// kWindowItself is negative and so names no control here.
kit::Control& ControlAt(int index) {
  kit::Control* control = Window().ControlAt(index);
  if (!control) FatalError(0, "指定组件不存在");
  return *control;
}

template <typename Kind>
Kind& ControlOfKind(int index) {
  // The check is on the control's dynamic type, so a report-list command sent to any other kind of
  // control fails.
  auto* control = dynamic_cast<Kind*>(&ControlAt(index));
  if (!control) FatalError(0, "指定组件不支持此命令");
  return *control;
}

}  // namespace

int ReadInt(int control, int property) {
  // The value starts at 0 and is returned only when the control knows the property.
  int value = 0;
  if (!ControlAt(control).GetInt(property, value)) NoSuchProperty();
  return value;
}

void WriteInt(int control, int property, int value) {
  if (!ControlAt(control).SetInt(property, value)) NoSuchProperty();
}

std::string ReadText(int control, int property) {
  std::string value;
  bool ok = control == kWindowItself ? Window().Form().GetText(property, value)
                                     : ControlAt(control).GetText(property, value);
  if (!ok) NoSuchProperty();
  return value;
}

void WriteText(int control, int property, const std::string& value) {
  bool ok = control == kWindowItself ? Window().Form().SetText(property, value)
                                     : ControlAt(control).SetText(property, value);
  if (!ok) NoSuchProperty();
}

Bytes ReadBytes(int control, int property) {
  Bytes value;
  if (!ControlAt(control).GetBytes(property, value)) NoSuchProperty();
  return value;
}

void WriteBytes(int control, int property, const Bytes& value) {
  if (!ControlAt(control).SetBytes(property, value)) NoSuchProperty();
}

void InsertColumn(int list, int width) { ControlOfKind<kit::ReportList>(list).InsertColumn(width); }

int InsertRow(int list) { return ControlOfKind<kit::ReportList>(list).InsertRow(); }

void SetCellText(int list, int row, int column, const std::string& text) {
  ControlOfKind<kit::ReportList>(list).SetCellText(row, column, text);
}

// Unlike Window, a missing or destroyed window gives false here instead of failing.
bool WindowLoaded() {
  LoadedWindow* window = CurrentWindow();
  return window && !window->Destroyed();
}

void RequestWindowDestruction() {
  // The close is posted, so it is handled only when the message loop next dispatches it, after the
  // current handler has returned.
  PostMessageA(Window().Form().Window(), WM_CLOSE, 0, 0);
}

}  // namespace rt
