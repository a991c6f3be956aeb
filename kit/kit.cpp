#include "kit/kit.h"

#include "kit/common_controls.h"
#include "kit/gdiplus.h"

namespace kit {

bool Initialize() {
  bool drawing = gdip::Start();
  bool controls = LoadCommonControls();
  return drawing && controls;
}

}  // namespace kit
