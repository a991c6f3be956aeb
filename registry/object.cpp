/*
 * Release hook and heap copy of the registry object.
 */
#include <new>

#include "base/heap.h"
#include "registry/registry.h"

void Registry::Destroy() {}

Registry* Registry::Copy() { return new (rt::Allocate(sizeof(Registry))) Registry(*this); }
