// File operations of the run time. Paths are GBK texts; nothing here shows a message. An operation
// that fails returns false with the thread's last error (GetLastError) telling why.
#pragma once

#include <cstdint>
#include <string>

#include "base/owned.h"

namespace rt {

// Length of the root of a full path: "C:\" (a drive letter) or "\\server\share" with the backslash
// after the share when there is one; 0 for a path that is not full.
std::size_t RootLength(const std::string& path);
inline bool IsFullPath(const std::string& path) { return RootLength(path) > 0; }

// Creates the folder and any missing folders above it; true when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// True when the path names an existing folder.
bool FolderExists(const std::string& path);

// A file written under a temporary name in its target's folder and moved over the target in one
// step once it is complete, so that the target is either the earlier file, untouched, or the whole
// new one. Until then the temporary file is removed on every failure and at destruction.
class ReplacementFile {
 public:
  // Creates the temporary file; the target's folder must exist.
  explicit ReplacementFile(const std::string& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool IsOpen() const { return static_cast<bool>(file_); }
  // Every byte or a failure: a write that delivers fewer bytes is followed by one for the rest,
  // and a full disk answers that one with its own error.
  bool Write(const void* data, std::uint32_t size);
  // Flushes and closes the temporary file and moves it over the target, write-through.
  bool Commit();

 private:
  std::string target_, temporary_;
  OwnedFile file_;
};

// Writes the bytes through a ReplacementFile: an earlier file stays as it was unless the new
// one is complete. False for an empty path or any failure to create, write, flush or move.
bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size);

// Writes bytes that the program carries in its image, as WriteFileBytes does. Where they lie in a
// read-only section loaded from a file that is still the image's own, they are read from that
// file a piece at a time, so that the image's pages that hold them are neither brought into the
// process's memory nor kept there; from the image otherwise. The bytes must be raw bytes of the
// file, with no addresses in them that loading could have moved.
bool WriteImageBytes(const std::string& path, const void* data, std::uint32_t size);

bool DeleteFileAt(const std::string& path);

}  // namespace rt
