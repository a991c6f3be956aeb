/*
 * Initializes the runtime with the installer window, creates the registry object and registers its
 * release as an end routine, then loads the window and runs the message loop.
 */
#include "installer/program.h"

#include <new>

#include "base/heap.h"
#include "base/lifecycle.h"
#include "installer/window_description.h"
#include "runtime/program.h"

Registry* registry = nullptr;

Registry* CreateRegistryObject() {
  registry = new (rt::Allocate(sizeof(Registry))) Registry();
  return registry;
}

// Needs a prior CreateRegistryObject; leaves registry null.
void ReleaseRegistryObject() {
  registry->Destroy();
  rt::Free(registry);
  registry = nullptr;
}

int RunInstaller() {
  rt::Initialize(kInstallerWindow);
  CreateRegistryObject();
  rt::RegisterEndRoutine(ReleaseRegistryObject);
  rt::InitializeControlKitModule();
  rt::InitializeArchiveModule();
  rt::LoadStartWindow();
  rt::RunMessageLoop();
  return 0;
}
