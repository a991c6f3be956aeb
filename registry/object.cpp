#include <new>

#include "registry/registry.h"
#include "base/heap.h"

void Registry::Destroy() {}

Registry* Registry::Copy() { return new (rt::Allocate(sizeof(Registry))) Registry(*this); }
