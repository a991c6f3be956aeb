// A byte block: bytes with their exact length, possibly empty.
#pragma once

#include <vector>

namespace rt {

using Bytes = std::vector<unsigned char>;

}  // namespace rt
