// Buffers for the names that the enumerations receive: every legal name fits, as GBK bytes
// (up to two per character) with the terminating NUL.
#pragma once

#include <windows.h>

#include <vector>

constexpr DWORD kMaxKeyNameBytes = 255 * 2 + 1;
constexpr DWORD kMaxValueNameBytes = 16383 * 2 + 1;

using NameBuffer = std::vector<char>;
