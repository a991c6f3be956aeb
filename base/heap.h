// The run time's heap: the process heap. A failed allocation is a fatal error.
#pragma once

#include <cstddef>

namespace rt {

void* Allocate(std::size_t bytes);
void Free(void* memory);

}  // namespace rt
