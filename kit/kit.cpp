/*
 * Starts GDI+ and the common controls for the kit, marking a trace after each step.
 */
#include "kit/kit.h"

#include "kit/common_controls.h"
#include "kit/gdiplus.h"
#include "base/trace.h"

namespace kit {

bool StartDrawing() {
  if (gdip::Running()) return true;
  const bool started = gdip::Start();
  rt::Trace("GDI+ start");
  return started;
}

bool Initialize() {
  // Both steps run before their results are combined, so the common controls still load when GDI+
  // fails.
  bool drawing = StartDrawing();
  bool controls = LoadCommonControls();
  rt::Trace("common controls");
  return drawing && controls;
}

}  // namespace kit
