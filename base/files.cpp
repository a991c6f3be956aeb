#include "base/files.h"

#include <windows.h>

#include "base/gbk_text.h"

namespace rt {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
  if (path.rfind("\\\\", 0) != 0) return 0;
  const std::size_t server = path.find('\\', 2);
  // Both the server and the share must have a name.
  if (server == std::string::npos || server == 2 || server + 1 >= path.size() ||
      path[server + 1] == '\\')
    return 0;
  const std::size_t share = path.find('\\', server + 1);
  return share == std::string::npos ? path.size() : share + 1;
}

bool FolderExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  // Create each level in turn; a GBK trail byte can be 0x5C, so step by characters.
  for (std::size_t i = RootLength(path); i < path.size(); ++i) {
    if (path[i] == '\\') {
      CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    } else if (IsGbkLeadByte(path[i])) {
      ++i;
    }
  }
  CreateDirectoryA(path.c_str(), nullptr);
  return FolderExists(path);
}

OwnedFile CreateFileForWriting(const std::string& path) {
  return OwnedFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteAll(HANDLE file, const void* data, std::uint32_t size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size) {
  if (path.empty()) return false;
  OwnedFile file = CreateFileForWriting(path);
  if (!file) return false;
  const bool written = WriteAll(file.get(), data, size);
  return file.Close() && written;
}

bool DeleteFileAt(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

}  // namespace rt
