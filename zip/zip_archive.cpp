#include "zip/zip_archive.h"

#include <windows.h>

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/files.h"
#include "base/gbk_text.h"
#include "base/owned.h"

namespace zip {
namespace {

// The archive file read through two buffers: the reader's many small reads and seeks become
// copies, and no more than the buffers' worth of the archive is held in memory at a time. The
// reader goes back and forth between the central directory and each entry's data, so one buffer
// follows each of them.
class BufferedFile {
 public:
  explicit BufferedFile(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
    LARGE_INTEGER size{};
    if (!file_ || !GetFileSizeEx(file_.get(), &size) || size.QuadPart <= 0) {
      file_.Close();
      return;
    }
    size_ = static_cast<ZPOS64_T>(size.QuadPart);
  }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  bool IsOpen() const { return static_cast<bool>(file_); }

  // The reader's file functions over the buffers; the reader opens one stream at a time.
  zlib_filefunc64_def Functions() {
    zlib_filefunc64_def io{};
    io.zopen64_file = [](voidpf self, const void*, int) -> voidpf {
      static_cast<BufferedFile*>(self)->position_ = 0;
      return self;
    };
    io.zread_file = [](voidpf, voidpf self, void* buffer, uLong size) -> uLong {
      return static_cast<BufferedFile*>(self)->Read(static_cast<unsigned char*>(buffer), size);
    };
    io.zwrite_file = [](voidpf, voidpf, const void*, uLong) -> uLong { return 0; };
    io.ztell64_file = [](voidpf, voidpf self) -> ZPOS64_T {
      return static_cast<BufferedFile*>(self)->position_;
    };
    io.zseek64_file = [](voidpf, voidpf self, ZPOS64_T offset, int origin) -> long {
      auto* file = static_cast<BufferedFile*>(self);
      ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->position_
                      : origin == ZLIB_FILEFUNC_SEEK_END ? file->size_
                                                         : 0;
      if (base + offset > file->size_) return -1;
      file->position_ = base + offset;
      return 0;
    };
    io.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    io.zerror_file = [](voidpf, voidpf) -> int { return 0; };
    io.opaque = this;
    return io;
  }

 private:
  static constexpr DWORD kBufferSize = 32 * 1024;
  struct Buffer {
    ZPOS64_T start = 0;
    std::vector<unsigned char> bytes;
    bool Holds(ZPOS64_T position) const {
      return position >= start && position - start < bytes.size();
    }
    bool Ends(ZPOS64_T position) const { return !bytes.empty() && start + bytes.size() == position; }
  };

  // Fewer bytes than asked only at the end of the file or where it cannot be read.
  uLong Read(unsigned char* to, uLong size) {
    uLong done = 0;
    while (done < size) {
      const Buffer* buffer = BufferAtPosition();
      if (!buffer) break;
      const auto offset = static_cast<std::size_t>(position_ - buffer->start);
      const auto count = static_cast<uLong>(
          std::min<std::size_t>(size - done, buffer->bytes.size() - offset));
      std::memcpy(to + done, buffer->bytes.data() + offset, count);
      done += count;
      position_ += count;
    }
    return done;
  }
  // The buffer that holds the position, filled from there if neither does; none where the file
  // cannot be read there.
  const Buffer* BufferAtPosition() {
    for (const int i : {last_, 1 - last_}) {
      if (buffers_[i].Holds(position_)) return &buffers_[last_ = i];
    }
    // Reading on past a buffer's end refills that buffer; a jump, the other one.
    if (!buffers_[last_].Ends(position_)) last_ = 1 - last_;
    return Fill(buffers_[last_]) ? &buffers_[last_] : nullptr;
  }
  // Reads the buffer's worth from the position on.
  bool Fill(Buffer& buffer) {
    buffer.bytes.resize(kBufferSize);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(position_);
    DWORD read = 0;
    if (!SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) ||
        !ReadFile(file_.get(), buffer.bytes.data(), kBufferSize, &read, nullptr))
      read = 0;
    buffer.bytes.resize(read);
    buffer.start = position_;
    return read > 0;
  }

  rt::OwnedFile file_;
  ZPOS64_T size_ = 0, position_ = 0;
  Buffer buffers_[2];
  int last_ = 0;  // the buffer read last
};

// Owns an archive opened from its file, so that GBK paths work as the ANSI functions take them.
class Archive {
 public:
  explicit Archive(const std::string& path) : source_(path) {
    if (!source_.IsOpen()) return;
    zlib_filefunc64_def io = source_.Functions();
    file_ = unzOpen2_64(path.c_str(), &io);
  }
  ~Archive() {
    if (file_) unzClose(file_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  unzFile get() const { return file_; }

 private:
  BufferedFile source_;
  unzFile file_ = nullptr;
};

// Owns the opened data of the archive's current entry.
class EntryData {
 public:
  explicit EntryData(unzFile archive)
      : archive_(archive), open_(unzOpenCurrentFile(archive) == UNZ_OK) {}
  ~EntryData() { Close(); }
  EntryData(const EntryData&) = delete;
  EntryData& operator=(const EntryData&) = delete;
  bool IsOpen() const { return open_; }
  // After all data was read: false on a CRC mismatch.
  bool Close() {
    if (!open_) return false;
    open_ = false;
    return unzCloseCurrentFile(archive_) == UNZ_OK;
  }

 private:
  unzFile archive_;
  bool open_;
};

// A fault of the archive itself rather than of the system: told as a corrupt file.
bool Corrupt() {
  SetLastError(ERROR_FILE_CORRUPT);
  return false;
}

// True for a name that stays below the destination: relative, no drive letter or stream (no ':'),
// no ".." part. Windows reads "\" like "/"; a GBK trail byte 0x5C only makes this stricter.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
    return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool EndsWithSeparator(const std::string& path) {
  std::size_t last = rt::FindLastBackslash(path);
  return (last != std::string::npos && last + 1 == path.size()) ||
         (!path.empty() && path.back() == '/');
}

std::string TargetPath(const std::string& destination, const std::string& name) {
  std::string path = destination;
  if (!EndsWithSeparator(path)) path += '\\';
  for (char c : name) path += c == '/' ? '\\' : c;
  return path;
}

bool ReadEntryInfo(unzFile archive, unz_file_info64& info, std::string& name) {
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  name.assign(info.size_filename, '\0');
  return unzGetCurrentFileInfo64(archive, &info, name.data(), info.size_filename, nullptr, 0,
                                 nullptr, 0) == UNZ_OK;
}

bool CopyData(unzFile archive, rt::ReplacementFile& file, std::vector<char>& buffer,
              ZPOS64_T expectedSize) {
  ZPOS64_T total = 0;
  for (;;) {
    int read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (read < 0) return Corrupt();
    if (read == 0) break;
    if (!file.Write(buffer.data(), static_cast<std::uint32_t>(read))) return false;
    total += static_cast<ZPOS64_T>(read);
  }
  // minizip checks the CRC only when the data reached its recorded size.
  return total == expectedSize || Corrupt();
}

// Writes the entry beside its file and moves it over that file once it is whole and its CRC
// checked: a failed entry leaves no partial file, and an earlier file stays as it was. Its folders
// are made when missing, since an archive need not list them as entries of their own.
bool ExtractFile(unzFile archive, const unz_file_info64& info, const std::string& path,
                 std::vector<char>& buffer) {
  EntryData data(archive);
  if (!data.IsOpen()) return Corrupt();
  const std::string folder = path.substr(0, rt::FindLastBackslash(path));
  if (!rt::FolderExists(folder) && !rt::CreateFolder(folder)) return false;
  rt::ReplacementFile file(path);
  if (!CopyData(archive, file, buffer, info.uncompressed_size)) return false;
  if (!data.Close()) return Corrupt();
  return file.Commit();
}

bool ExtractEntry(unzFile archive, const std::string& destination, std::vector<char>& buffer) {
  unz_file_info64 info;
  std::string name;
  if (!ReadEntryInfo(archive, info, name) || !IsSafeName(name)) return Corrupt();
  // Stored or deflated, not encrypted: the installer passes no password.
  if ((info.flag & 1) || (info.compression_method != 0 && info.compression_method != Z_DEFLATED))
    return Corrupt();
  std::string path = TargetPath(destination, name);
  if (EndsWithSeparator(path)) return rt::CreateFolder(path);
  return ExtractFile(archive, info, path, buffer);
}

}  // namespace

int ExtractArchive(const std::string& archivePath, const std::string& destinationFolder) {
  if (GetFileAttributesA(archivePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return -1;
  }
  SetLastError(ERROR_SUCCESS);
  Archive archive(archivePath);
  if (!archive.get()) {
    if (GetLastError() == ERROR_SUCCESS) Corrupt();
    return 0;
  }
  if (!rt::CreateFolder(destinationFolder)) return 0;
  std::vector<char> buffer(64 * 1024);
  int step = unzGoToFirstFile(archive.get());
  for (; step == UNZ_OK; step = unzGoToNextFile(archive.get()))
    if (!ExtractEntry(archive.get(), destinationFolder, buffer)) return 0;
  if (step != UNZ_END_OF_LIST_OF_FILE) {
    Corrupt();
    return 0;
  }
  return 1;
}

}  // namespace zip
