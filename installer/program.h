// The program entry and the program-wide registry object.
#pragma once

#include "registry/registry.h"

// The one registry object of the program, from the start of the entry to the end processing.
extern Registry* registry;

Registry* CreateRegistryObject();
void ReleaseRegistryObject();

// The installer's entry: runs the whole life of the program; returns 0.
int RunInstaller();
