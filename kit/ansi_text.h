// The program's texts are in the ANSI code page (GBK); Unicode windows hold UTF-16. Conversions
// between the two are exact: no character is ever replaced by '?' or a look-alike.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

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

}  // namespace kit
