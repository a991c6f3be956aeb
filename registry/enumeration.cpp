// Listing subkeys and values, and describing a value's type.
#include <utility>

#include "base/messages.h"
#include "base/owned.h"
#include "registry/name_buffer.h"
#include "registry/registry.h"

namespace {

struct TypeText {
  DWORD type;
  const char* text;
};

const TypeText kTypeTexts[] = {
    {REG_NONE, "REG_NONE - 字节集，值为："},
    {REG_SZ, "REG_SZ - 字符串值，值为："},
    {REG_EXPAND_SZ, "REG_REG_EXPAND_SZ - 可扩充字符串值，值为："},
    {REG_BINARY, "REG_BINARY - 二进制，值为："},
    {REG_DWORD, "REG_DWORD - DWORD，值为："},
    {REG_MULTI_SZ, "REG_MULTI_SZ - 多字符串值，值为："},
};

// Appends the type's number, so REG_SZ gives its row's text followed by "1"; a type without a row
// gives an empty text.
std::string DescribeType(DWORD type) {
  for (const TypeText& row : kTypeTexts) {
    if (row.type == type) return row.text + std::to_string(type);
  }
  return std::string();
}

// Name and type of the value at the index; its data too when a buffer is given.
LONG EnumValueAt(HKEY key, DWORD index, NameBuffer& name, DWORD& type, BYTE* data,
                 DWORD& size) {
  // Reset on each call because RegEnumValueA overwrites it with the name's length.
  DWORD nameLength = static_cast<DWORD>(name.size());
  return RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, data, &size);
}

}  // namespace

int Registry::EnumSubkeys(const std::string& keyPath, std::vector<std::string>& names) {
  names.clear();
  rt::OwnedKey key(OpenKey(keyPath));
  if (!key) return -1;

  NameBuffer name(kMaxKeyNameBytes);
  for (DWORD index = 0;; ++index) {
    // Any failure ends the list, both the end of the entries and a real error.
    if (RegEnumKeyA(key.get(), index, name.data(), kMaxKeyNameBytes) != ERROR_SUCCESS) break;
    names.emplace_back(name.data());
    rt::ProcessPendingMessages();
  }
  return static_cast<int>(names.size());
}

int Registry::EnumValues(const std::string& keyPath, std::vector<std::string>& names,
                         std::vector<rt::Bytes>& data, std::vector<DWORD>& types) {
  names.clear();
  data.clear();
  types.clear();
  rt::OwnedKey key(OpenKey(keyPath));
  if (!key) return -1;

  NameBuffer name(kMaxValueNameBytes);
  for (DWORD index = 0;; ++index) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Without a data buffer, size receives the byte count the value needs.
    if (EnumValueAt(key.get(), index, name, type, nullptr, size) != ERROR_SUCCESS) break;

    // A value that changed since the size query is left out; the listing goes on.
    rt::Bytes bytes(size);
    // An empty value passes no buffer, and its size stays 0.
    if (EnumValueAt(key.get(), index, name, type, bytes.empty() ? nullptr : bytes.data(),
                    size) == ERROR_SUCCESS &&
        size <= bytes.size()) {
      bytes.resize(size);
      names.emplace_back(name.data());
      data.push_back(std::move(bytes));
      types.push_back(type);
    }
    rt::ProcessPendingMessages();
  }
  return static_cast<int>(names.size());
}

std::string Registry::DescribeValueType(const std::string& keyPath, const std::string& valueName) {
  rt::OwnedKey key(OpenKey(keyPath));
  if (!key) return std::string();

  NameBuffer name(kMaxValueNameBytes);
  for (DWORD index = 0;; ++index) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The enumeration runs out both for a missing name and for a key that fails to enumerate.
    if (EnumValueAt(key.get(), index, name, type, nullptr, size) != ERROR_SUCCESS) {
      return std::string();
    }
    // Compared byte for byte with the enumerated name, so only the same case matches.
    if (valueName == name.data()) return DescribeType(type);
  }
}
