// Reads a ZIP archive straight from its bytes, without minizip: the central directory, the local
// headers and the raw inflate of an entry's data. For tests and the benchmark.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ziplayout {

inline std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(U16(p) | static_cast<std::uint32_t>(U16(p + 2)) << 16);
}

// One central-directory record.
struct Entry {
  std::string name;
  std::uint16_t flags = 0, method = 0;
  std::uint32_t crc = 0, packedSize = 0, size = 0, externalAttributes = 0, localOffset = 0;
  std::string extra;
};

struct Directory {
  std::vector<Entry> entries;
  std::uint32_t offset = 0;  // where the directory starts, that is, where the entries' data ends
};

// Reads the directory of an archive that ends with its 22-byte end record (no comment); false when
// the bytes are not laid out so.
inline bool ReadDirectory(const unsigned char* data, std::size_t size, Directory& directory) {
  if (size < 22) return false;
  const unsigned char* end = data + size - 22;
  if (U32(end) != 0x06054B50 || U16(end + 20) != 0) return false;
  std::uint32_t count = U16(end + 10), length = U32(end + 12), offset = U32(end + 16);
  if (static_cast<std::size_t>(offset) + length != size - 22) return false;
  directory = Directory{{}, offset};
  const unsigned char* p = data + offset;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (p + 46 > end || U32(p) != 0x02014B50) return false;
    Entry e;
    e.flags = U16(p + 8);
    e.method = U16(p + 10);
    e.crc = U32(p + 16);
    e.packedSize = U32(p + 20);
    e.size = U32(p + 24);
    std::size_t nameLength = U16(p + 28), extraLength = U16(p + 30), commentLength = U16(p + 32);
    e.externalAttributes = U32(p + 38);
    e.localOffset = U32(p + 42);
    if (p + 46 + nameLength + extraLength + commentLength > end) return false;
    e.name.assign(reinterpret_cast<const char*>(p + 46), nameLength);
    e.extra.assign(reinterpret_cast<const char*>(p + 46 + nameLength), extraLength);
    directory.entries.push_back(e);
    p += 46 + nameLength + extraLength + commentLength;
  }
  return p == end;
}

// The entry's compressed data, which follows its local header.
inline const unsigned char* PackedData(const unsigned char* data, const Entry& entry) {
  const unsigned char* local = data + entry.localOffset;
  return local + 30 + U16(local + 26) + U16(local + 28);
}

// Raw inflate (no zlib header) of exactly `size` bytes into `out`.
inline bool InflateInto(const unsigned char* packed, std::uint32_t packedSize, unsigned char* out,
                        std::uint32_t size) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = const_cast<unsigned char*>(packed);
  stream.avail_in = packedSize;
  stream.next_out = out;
  stream.avail_out = size;
  int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END && stream.avail_out == 0;
}

// The entry's uncompressed bytes (stored or deflated); empty when they cannot be had.
inline std::string EntryBytes(const unsigned char* data, const Entry& entry) {
  const unsigned char* packed = PackedData(data, entry);
  if (entry.method == 0) return std::string(reinterpret_cast<const char*>(packed), entry.size);
  std::string bytes(entry.size, '\0');
  auto* out = reinterpret_cast<unsigned char*>(&bytes[0]);
  return InflateInto(packed, entry.packedSize, out, entry.size) ? bytes : std::string();
}

}  // namespace ziplayout
