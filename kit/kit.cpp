#include "kit/kit.h"

#include "kit/common_controls.h"
#include "kit/gdiplus.h"
#include "base/trace.h"

namespace kit {

bool Initialize() {
  bool drawing = gdip::Start();
  rt::Trace("GDI+ start");
  bool controls = LoadCommonControls();
  rt::Trace("common controls");
  return drawing && controls;
}

}  // namespace kit
