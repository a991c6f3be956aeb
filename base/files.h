// File operations of the run time. Paths are GBK texts; nothing here shows a message.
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

// Creates the file or truncates an existing one, writes the bytes in one write and closes it.
// False for an empty path or a file that cannot be opened or written.
bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size);

// Creates the file, or truncates an existing one, for writing; not owned when it cannot be opened.
OwnedFile CreateFileForWriting(const std::string& path);
// Writes all the bytes at the file's position; false when fewer were written.
bool WriteAll(HANDLE file, const void* data, std::uint32_t size);

bool DeleteFileAt(const std::string& path);

}  // namespace rt
