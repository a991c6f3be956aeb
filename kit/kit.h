// The skinned-control kit as a whole.
#pragma once

namespace kit {

// Starts what drawing needs, once per process: GDI+. False when GDI+ cannot be loaded.
bool StartDrawing();

// Prepares the kit once per process: starts drawing (above) and loads the common controls.
// False when GDI+ or the common controls cannot be loaded; controls then fail to be created or
// are drawn without their pictures and shapes.
bool Initialize();

}  // namespace kit
