// The skinned-control kit as a whole.
#pragma once

namespace kit {

// Prepares the kit once per process: starts GDI+ and loads the common controls.
// False when GDI+ or the common controls cannot be loaded; controls then fail to be created or
// are drawn without their pictures and shapes.
bool Initialize();

}  // namespace kit
