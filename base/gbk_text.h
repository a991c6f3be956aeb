// GBK texts walked character by character: the second byte of a double-byte character can be
// 0x5C, the byte of a backslash, and must never be taken for one.
#pragma once

#include <string>

namespace rt {

inline bool IsGbkLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

// Byte position of the text's last backslash character, or npos.
inline std::size_t FindLastBackslash(const std::string& text) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      last = i;
    } else if (IsGbkLeadByte(text[i])) {
      ++i;
    }
  }
  return last;
}

}  // namespace rt
