// Byte blocks: bytes with their exact length, possibly empty.
#pragma once

#include <cstdint>
#include <vector>

namespace rt {

using Bytes = std::vector<unsigned char>;

// Constant bytes that live for the whole process, such as an embedded file.
struct ByteView {
  const unsigned char* data = nullptr;
  std::uint32_t size = 0;
};

}  // namespace rt
