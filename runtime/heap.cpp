/*
 * Allocates zero-filled blocks from the process heap and frees them; a failed allocation goes to
 * FatalError with the requested size in its message, and Free ignores null.
 */
#include "runtime/heap.h"

#include <windows.h>

#include <cstdio>

#include "runtime/lifecycle.h"

namespace rt {

void* Allocate(std::size_t bytes) {
  void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
  if (!memory) {
    char message[64];
    std::snprintf(message, sizeof message, "分配 %d 字节内存失败!", static_cast<int>(bytes));
    FatalError(0, message);
  }
  return memory;
}

void Free(void* memory) {
  if (memory) HeapFree(GetProcessHeap(), 0, memory);
}

}  // namespace rt
