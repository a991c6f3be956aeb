/*
 * Allocates zeroed blocks from the process heap and frees them; an allocation that fails never
 * returns, ending the process through FatalError.
 */
#include "base/heap.h"

#include <windows.h>

#include <string>

#include "base/lifecycle.h"

namespace rt {

void* Allocate(std::size_t bytes) {
  void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
  if (!memory) {
    const std::string message = "分配 " + std::to_string(bytes) + " 字节内存失败!";
    FatalError(0, message.c_str());
  }
  return memory;
}

void Free(void* memory) {
  if (memory) HeapFree(GetProcessHeap(), 0, memory);
}

}  // namespace rt
