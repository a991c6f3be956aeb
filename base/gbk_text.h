// GBK texts: walked character by character (the second byte of a double-byte character can be
// 0x5C, the byte of a backslash, and must never be taken for one), and converted to and from UTF-16.
#pragma once

#include <windows.h>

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

// The program's texts are in the ANSI code page (GBK); Unicode windows and COM hold UTF-16.
// Conversions between the two are exact: no character is ever replaced by '?' or a look-alike.
inline std::wstring Widen(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
  return wide;
}

// The text in the ANSI code page; false when one of its characters has no form there (the
// round trip tells, whatever the code page: a default or best-fit character comes back as
// another one).
inline bool Narrow(const std::wstring& wide, std::string& text) {
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  text.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &text[0], length, nullptr, nullptr);
  return (length > 0 || wide.empty()) && Widen(text) == wide;
}

}  // namespace rt
