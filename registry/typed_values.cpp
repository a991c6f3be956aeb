// Typed values: each turns its representation into the byte block that WriteValue stores, or the
// block that ReadValue returns into its representation. None of them opens a key itself.
#include <algorithm>

#include "registry/registry.h"

namespace {

constexpr unsigned char kNul = 0;
constexpr char kLineBreak[] = "\r\n";

rt::Bytes IntegerBlock(int value) {
  const auto bits = static_cast<DWORD>(value);
  return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

// Missing high bytes count as zero; bytes after the fourth are ignored.
int IntegerFrom(const rt::Bytes& data) {
  DWORD bits = 0;
  for (std::size_t i = 0; i < data.size() && i < 4; ++i) bits |= DWORD{data[i]} << (8 * i);
  return static_cast<int>(bits);
}

rt::Bytes TextBlock(const std::string& text) {
  rt::Bytes block(text.begin(), text.end());
  block.push_back(kNul);
  return block;
}

// The bytes before the first NUL, or all of them when there is none.
std::string TextFrom(const rt::Bytes& data) {
  return std::string(data.begin(), std::find(data.begin(), data.end(), kNul));
}

// Each CR LF becomes the NUL that separates two strings; the two NULs end the list.
rt::Bytes MultiTextBlock(const std::string& text) {
  rt::Bytes block;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, kLineBreak) == 0) {
      block.push_back(kNul);
      ++i;
    } else {
      block.push_back(static_cast<unsigned char>(text[i]));
    }
  }
  block.push_back(kNul);
  block.push_back(kNul);
  return block;
}

std::string MultiTextFrom(const rt::Bytes& data) {
  std::string text;
  for (unsigned char byte : data) {
    if (byte == kNul) {
      text += kLineBreak;
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

}  // namespace

bool Registry::WriteInteger(const std::string& keyPath, const std::string& valueName, int value) {
  return WriteValue(keyPath, valueName, IntegerBlock(value), REG_DWORD);
}

int Registry::ReadInteger(const std::string& keyPath, const std::string& valueName) {
  DWORD type = REG_DWORD;
  return IntegerFrom(ReadValue(keyPath, valueName, &type));
}

bool Registry::WriteBinary(const std::string& keyPath, const std::string& valueName,
                           const rt::Bytes& data) {
  return WriteValue(keyPath, valueName, data, REG_BINARY);
}

rt::Bytes Registry::ReadBinary(const std::string& keyPath, const std::string& valueName) {
  DWORD type = REG_BINARY;
  return ReadValue(keyPath, valueName, &type);
}

bool Registry::WriteText(const std::string& keyPath, const std::string& valueName,
                         const std::string& text) {
  return WriteValue(keyPath, valueName, TextBlock(text), REG_SZ);
}

std::string Registry::ReadText(const std::string& keyPath, const std::string& valueName) {
  DWORD type = REG_SZ;
  return TextFrom(ReadValue(keyPath, valueName, &type));
}

bool Registry::WriteMultiText(const std::string& keyPath, const std::string& valueName,
                              const std::string& text) {
  return WriteValue(keyPath, valueName, MultiTextBlock(text), REG_MULTI_SZ);
}

std::string Registry::ReadMultiText(const std::string& keyPath, const std::string& valueName) {
  DWORD type = REG_MULTI_SZ;
  return MultiTextFrom(ReadValue(keyPath, valueName, &type));
}

bool Registry::WriteExpandText(const std::string& keyPath, const std::string& valueName,
                               const std::string& text) {
  return WriteValue(keyPath, valueName, TextBlock(text), REG_EXPAND_SZ);
}

std::string Registry::ReadExpandText(const std::string& keyPath, const std::string& valueName) {
  DWORD type = REG_EXPAND_SZ;
  return TextFrom(ReadValue(keyPath, valueName, &type));
}
