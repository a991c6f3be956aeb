#include "base/files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/gbk_text.h"

namespace rt {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Keeps the thread's last error across clean-up calls that would overwrite it.
class LastErrorKept {
 public:
  LastErrorKept() : error_(GetLastError()) {}
  ~LastErrorKept() { SetLastError(error_); }
  LastErrorKept(const LastErrorKept&) = delete;
  LastErrorKept& operator=(const LastErrorKept&) = delete;

 private:
  DWORD error_;
};

// Creates a new, empty file named "~vm" + 8 hexadecimal digits + ".tmp" in the target's folder.
OwnedFile CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  const std::size_t slash = FindLastBackslash(target);
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  static std::atomic<unsigned> counter{0};  // files are written from work threads too
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "~vm%04lx%04x.tmp", GetCurrentProcessId() & 0xFFFF,
                  (counter.fetch_add(1) + 1) & 0xFFFF);
    temporary = folder + name;
    OwnedFile file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) {
      if (!file) temporary.clear();
      return file;
    }
  }
  temporary.clear();
  return OwnedFile();
}

// Why a target could not be replaced. MoveFileEx does not always say (Wine leaves the error unset
// for a running program's file); opening the target for writing without sharing does.
DWORD ReplaceRefusal(const std::string& target, DWORD moveError) {
  OwnedFile file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD openError = GetLastError();
    if (openError != ERROR_FILE_NOT_FOUND && openError != ERROR_PATH_NOT_FOUND) return openError;
  }
  return moveError != ERROR_SUCCESS ? moveError : ERROR_ACCESS_DENIED;
}

// The file of the module whose image holds the bytes, open for reading at their place in it.
// None unless the bytes lie whole in the part of a read-only section that was loaded from the
// file, and the file's headers up to the end of its section table are the loaded image's own (a
// file replaced since it was loaded holds other bytes).
OwnedFile OpenImageFileAt(const void* data, std::uint32_t size) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<const char*>(data), &module))
    return OwnedFile();
  const auto* image = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return OwnedFile();
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return OwnedFile();
  const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
  const WORD count = nt->FileHeader.NumberOfSections;
  const auto at = static_cast<std::size_t>(static_cast<const BYTE*>(data) - image);
  const IMAGE_SECTION_HEADER* holder = nullptr;
  for (WORD i = 0; i < count && !holder; ++i) {
    const IMAGE_SECTION_HEADER& section = sections[i];
    const std::size_t loaded = std::min(section.SizeOfRawData, section.Misc.VirtualSize);
    if (at >= section.VirtualAddress && at - section.VirtualAddress <= loaded &&
        size <= loaded - (at - section.VirtualAddress))
      holder = &section;
  }
  if (!holder || (holder->Characteristics & IMAGE_SCN_MEM_WRITE)) return OwnedFile();

  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return OwnedFile();
  OwnedFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return OwnedFile();
  // The loader rewrites no byte of the file header and the section table.
  const auto headerAt = reinterpret_cast<const BYTE*>(&nt->FileHeader) - image;
  const auto headerEnd = reinterpret_cast<const BYTE*>(sections + count) - image;
  std::vector<BYTE> headers(headerEnd);
  DWORD read = 0;
  if (!ReadFile(file.get(), headers.data(), static_cast<DWORD>(headerEnd), &read, nullptr) ||
      read != static_cast<DWORD>(headerEnd) ||
      std::memcmp(headers.data() + headerAt, image + headerAt, headerEnd - headerAt) != 0)
    return OwnedFile();
  LARGE_INTEGER offset;
  offset.QuadPart = holder->PointerToRawData + (at - holder->VirtualAddress);
  if (!SetFilePointerEx(file.get(), offset, nullptr, FILE_BEGIN)) return OwnedFile();
  return file;
}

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
  if (path.empty()) {
    SetLastError(ERROR_BAD_PATHNAME);
    return false;
  }
  // Create each level in turn; a GBK trail byte can be 0x5C, so step by characters.
  for (std::size_t i = RootLength(path); i < path.size(); ++i) {
    if (path[i] == '\\') {
      CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    } else if (IsGbkLeadByte(path[i])) {
      ++i;
    }
  }
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (FolderExists(path)) return true;
  SetLastError(error);
  return false;
}

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  if (target.empty()) {
    SetLastError(ERROR_BAD_PATHNAME);
    return;
  }
  file_ = CreateTemporaryBeside(target, temporary_);
}

ReplacementFile::~ReplacementFile() {
  LastErrorKept kept;
  file_.Close();
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
}

bool ReplacementFile::Write(const void* data, std::uint32_t size) {
  if (!file_) return false;
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(file_.get(), next, size, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    next += written;
    size -= written;
  }
  return true;
}

bool ReplacementFile::Commit() {
  if (!file_ || !FlushFileBuffers(file_.get()) || !file_.Close()) return false;
  if (!MoveFileExA(temporary_.c_str(), target_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    SetLastError(ReplaceRefusal(target_, GetLastError()));
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size) {
  ReplacementFile file(path);
  return file.Write(data, size) && file.Commit();
}

bool WriteImageBytes(const std::string& path, const void* data, std::uint32_t size) {
  ReplacementFile target(path);
  if (!target.IsOpen()) return false;
  std::uint32_t done = 0;
  const OwnedFile source = size > 0 ? OpenImageFileAt(data, size) : OwnedFile();
  if (source) {
    std::vector<char> piece(std::min<std::uint32_t>(size, 64 * 1024));
    const auto pieceSize = static_cast<std::uint32_t>(piece.size());
    while (done < size) {
      const DWORD wanted = std::min(size - done, pieceSize);
      DWORD read = 0;
      // A file that cannot be read leaves the rest to the image.
      if (!ReadFile(source.get(), piece.data(), wanted, &read, nullptr) || read != wanted) break;
      if (!target.Write(piece.data(), wanted)) return false;
      done += wanted;
    }
  }
  return target.Write(static_cast<const char*>(data) + done, size - done) && target.Commit();
}

bool DeleteFileAt(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

}  // namespace rt
