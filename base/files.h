// File operations of the run time. Paths are GBK texts; nothing here shows a message.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

// Creates the folder and any missing folders above it; true when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// True when the path names an existing folder.
bool FolderExists(const std::string& path);

// Creates the file or truncates an existing one, writes the bytes in one write and closes it.
// False for an empty path or a file that cannot be opened or written.
bool WriteFileBytes(const std::string& path, const void* data, std::uint32_t size);

bool DeleteFileAt(const std::string& path);

}  // namespace rt
