#include "runtime/files.h"

#include <windows.h>

#include "runtime/gbk_text.h"

namespace rt {
namespace {

// Position just past the root of a full path ("C:\" or "\\server\share\"), or 0 when there is none.
std::size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  if (path.rfind("\\\\", 0) != 0) return 0;
  std::size_t server = path.find('\\', 2);
  if (server == std::string::npos) return path.size();
  std::size_t share = path.find('\\', server + 1);
  return share == std::string::npos ? path.size() : share + 1;
}

}  // namespace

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

bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size) {
  if (path.empty()) return false;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  ok = CloseHandle(file) && ok;
  return ok;
}

bool DeleteFileAt(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

}  // namespace rt
