/*
 * Tests zip::ExtractArchive on archives that BuildZip assembles byte by byte, stored or
 * raw-deflated, and written into a TempFolder, and on the embedded icon archive, whose expected
 * bytes ziplayout reads on its own. Good archives are checked through the extracted tree and file
 * contents, including re-extraction over existing files. A missing archive must give -1. Each bad
 * case is damaged by DamagedZip after building and must give 0 with ERROR_FILE_CORRUPT, leave the
 * seeded data.txt as it was, and write nothing beside the destination or at the escape paths.
 */
#include "zip/zip_archive.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "installer/payload/payload.h"
#include "base/files.h"
#include "tests/support/process.h"
#include "tests/support/zip_layout.h"

namespace {

// A fresh temporary folder, removed with all it holds.
class TempFolder {
 public:
  TempFolder() : path_(support::MakeTempFolder("zip")) {}
  ~TempFolder() { support::RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The name may hold backslashes itself, as in temp / "out\\a\\b", so one operator gives nested
  // paths.
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// The names in a folder, folders with a trailing "/".
std::set<std::string> List(const std::string& folder) { return support::NamesIn(folder, true); }

void WriteText(const std::string& path, const std::string& bytes) {
  // A fatal assertion here ends only WriteText; gtest still marks the test failed.
  ASSERT_TRUE(rt::WriteFileBytes(path, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An entry for the small archives the tests build; deflated entries are raw deflate streams.
struct TestEntry {
  std::string name;
  std::string data;
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
};

std::string Deflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits make a raw deflate stream with no zlib header or trailer, as ZIP data and
  // ziplayout::InflateInto take it.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound leaves room for the whole stream in one Z_FINISH call; the string is then cut to
  // total_out.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Little-endian, low byte first: Put16(out, 20) appends 0x14 then 0x00.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}
// Sizes and offsets of the small test archives, which fit in 32 bits.
void Put32(std::string& out, std::uint64_t value) {
  Put16(out, static_cast<unsigned>(value & 0xFFFF));
  Put16(out, static_cast<unsigned>(value >> 16 & 0xFFFF));
}

// A ZIP archive of the entries. The packed data of entry i starts at packedOffsets[i].
std::string BuildZip(const std::vector<TestEntry>& entries,
                     std::vector<std::size_t>* packedOffsets = nullptr) {
  std::string body, directory;
  for (const TestEntry& e : entries) {
    // Only method 8 is deflated; any other method, such as 12 in the bad cases, keeps the data as
    // is but is recorded unchanged.
    std::string packed = e.method == 8 ? Deflate(e.data) : e.data;
    // These 26 bytes are shared by the local header and the central record.
    std::string fields;
    Put16(fields, e.flags);
    Put16(fields, e.method);
    Put32(fields, 0);  // time and date
    Put32(fields, crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                        static_cast<uInt>(e.data.size())));
    Put32(fields, packed.size());
    Put32(fields, e.data.size());
    Put16(fields, static_cast<unsigned>(e.name.size()));
    Put16(fields, 0);  // extra field
    std::size_t local = body.size();
    Put32(body, 0x04034B50);
    // Signature, version and fields make the local header 30 bytes plus the name, the offset
    // ziplayout::PackedData skips to.
    Put16(body, 20);
    body += fields + e.name;
    // The body starts the archive, so its size here is the packed data's offset in the finished
    // archive.
    if (packedOffsets) packedOffsets->push_back(body.size());
    body += packed;
    Put32(directory, 0x02014B50);
    Put16(directory, 20);
    Put16(directory, 20);
    directory += fields;
    // One 32-bit zero fills two 16-bit fields, comment length and disk number.
    Put32(directory, 0);  // comment length, disk
    Put16(directory, 0);  // internal attributes
    // External attributes: 0x10 marks a folder entry, 0x20 a file.
    Put32(directory, e.name.back() == '/' ? 0x10 : 0x20);
    Put32(directory, local);
    directory += e.name;
  }
  std::string end;
  Put32(end, 0x06054B50);
  Put32(end, 0);
  Put16(end, static_cast<unsigned>(entries.size()));
  Put16(end, static_cast<unsigned>(entries.size()));
  Put32(end, directory.size());
  // The directory follows the body directly, so the body's size is the directory's offset.
  Put32(end, body.size());
  // No comment, so the end record is the last 22 bytes, as ziplayout::ReadDirectory requires.
  Put16(end, 0);
  return body + directory + end;
}

// 5000 equal bytes deflate to far fewer, so packed size and size differ for the deflated entry.
const std::string kRepeated(5000, 'x');

// A stored binary file, a deflated file in folders with no entries of their own, an explicit empty
// folder, a non-ASCII name and an empty file.
std::vector<TestEntry> GoodEntries() {
  return {{"top.bin", std::string("\0\1\2\xFF", 4)},
          {"a/b/c.txt", "deflated " + kRepeated, 8},
          {"a/empty/", ""},
          {"图标/默认.txt", "甲乙丙"},
          {"zero.txt", ""}};
}

TEST(ExtractArchive, WritesEveryEntryCreatingMissingFoldersWithGbkNames) {
  TempFolder temp;
  WriteText(temp / "good.zip", BuildZip(GoodEntries()));
  std::string destination = temp / "输出\\deep";  // missing, with a missing parent

  ASSERT_EQ(zip::ExtractArchive(temp / "good.zip", destination), 1);

  // "a/" and "a/b/" come only from c.txt's path, since the archive lists no such entries.
  EXPECT_EQ(List(destination), (std::set<std::string>{"a/", "top.bin", "zero.txt", "图标/"}));
  EXPECT_EQ(List(destination + "\\a"), (std::set<std::string>{"b/", "empty/"}));
  EXPECT_EQ(List(destination + "\\a\\empty"), std::set<std::string>{});
  for (const TestEntry& e : GoodEntries()) {
    if (e.name.back() == '/') continue;
    std::string path = destination + "\\" + e.name;
    for (char& c : path) c = c == '/' ? '\\' : c;
    EXPECT_EQ(support::ReadFileBytes(path), e.data) << e.name;
  }
}

TEST(ExtractArchive, OverwritesExistingFilesWholly) {
  TempFolder temp;
  WriteText(temp / "good.zip", BuildZip(GoodEntries()));
  ASSERT_TRUE(rt::CreateFolder(temp / "out\\a\\b"));
  // The old file is longer than the new 4 bytes, so a result equal to the entry shows it was
  // replaced wholly, not written over in place.
  WriteText(temp / "out\\top.bin", std::string(100000, 'o'));
  WriteText(temp / "out\\a\\b\\c.txt", "old");

  ASSERT_EQ(zip::ExtractArchive(temp / "good.zip", temp / "out\\"), 1);
  ASSERT_EQ(zip::ExtractArchive(temp / "good.zip", temp / "out\\"), 1);

  EXPECT_EQ(support::ReadFileBytes(temp / "out\\top.bin"), std::string("\0\1\2\xFF", 4));
  EXPECT_EQ(support::ReadFileBytes(temp / "out\\a\\b\\c.txt"), "deflated " + kRepeated);
}

TEST(ExtractArchive, MissingArchiveGivesMinusOne) {
  TempFolder temp;
  // A missing file and a missing folder in the path both count as no archive.
  EXPECT_EQ(zip::ExtractArchive(temp / "absent.zip", temp / "out\\"), -1);
  EXPECT_EQ(zip::ExtractArchive(temp / "no\\such\\folder\\icon.zip", temp / "out\\"), -1);
}

const char kEscape[] = "velmo-zip-escape.txt";

// How a bad archive is damaged after it was built.
enum class Damage { None, FlipStoredByte, FlipDeflatedByte, GrowRecordedSize, CutInHalf };

struct BadCase {
  const char* what;
  std::vector<TestEntry> entries;
  Damage damage;
};

// Damage goes to the last entry, whose packed data starts at packed.back().
std::string DamagedZip(const BadCase& c) {
  std::vector<std::size_t> packed;
  std::string zip = BuildZip(c.entries, &packed);
  std::size_t last = packed.back();
  switch (c.damage) {
    case Damage::None: break;
    // Byte 1 of "text ..." is 'e', which becomes 'E': the length stays, so only the CRC check can
    // find it.
    case Damage::FlipStoredByte: zip[last + 1] ^= 0x20; break;
    case Damage::FlipDeflatedByte: zip[last + 4] ^= 0x55; break;
    case Damage::GrowRecordedSize:  // the data ends before the size the headers record
      // Offset 22 is the first local header's size field (4+2+2+2+4+4+4); the last central
      // record's size sits 24 bytes in. With one entry both belong to the damaged entry.
      for (std::size_t at : {std::size_t{22}, zip.rfind("PK\1\2") + 24}) ++zip[at];
      break;
    // Half the archive loses the central directory and the end record.
    case Damage::CutInHalf: zip.resize(zip.size() / 2); break;
  }
  return zip;
}

TEST(ExtractArchive, BadArchivesGiveZeroAndWriteNothingOutsideTheDestination) {
  const std::string escape = kEscape;
  const std::string text = "text " + kRepeated;
  const BadCase cases[] = {
      {"parent part", {{"ok.txt", "ok"}, {"../" + escape, "x"}}, Damage::None},
      {"parent part inside", {{"a/../../" + escape, "x"}}, Damage::None},
      {"parent part, backslash", {{"a\\..\\..\\" + escape, "x"}}, Damage::None},
      {"absolute", {{"/" + escape, "x"}}, Damage::None},
      {"absolute, backslash", {{"\\" + escape, "x"}}, Damage::None},
      {"drive letter", {{"C:" + escape, "x"}}, Damage::None},
      {"drive letter and root", {{"C:/" + escape, "x"}}, Damage::None},
      {"colon inside", {{"a/" + escape + ":stream", "x"}}, Damage::None},
      {"encrypted", {{"data.txt", "abc", 0, 1}}, Damage::None},
      {"unsupported method", {{"data.txt", "abc", 12}}, Damage::None},
      {"stored data with a flipped byte", {{"data.txt", text}}, Damage::FlipStoredByte},
      {"deflated data with a flipped byte", {{"data.txt", text, 8}}, Damage::FlipDeflatedByte},
      {"data shorter than recorded", {{"data.txt", text, 8}}, Damage::GrowRecordedSize},
      {"truncated archive", {{"data.txt", text}}, Damage::CutInHalf},
  };
  TempFolder temp;
  int number = 0;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own archive and folder, so leftovers of one case cannot show in another.
    std::string archive = temp / ("bad" + std::to_string(++number) + ".zip");
    std::string folder = temp / ("case" + std::to_string(number));
    WriteText(archive, DamagedZip(c));
    ASSERT_TRUE(rt::CreateFolder(folder + "\\dest"));
    // Every bad case has an entry named data.txt or would write nothing there, so this file shows
    // whether a failed entry touched it.
    WriteText(folder + "\\dest\\data.txt", "earlier");

    EXPECT_EQ(zip::ExtractArchive(archive, folder + "\\dest\\"), 0);
    // Read at once, before further calls can change the thread's last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_CORRUPT));

    std::set<std::string> around = List(folder);
    around.erase("dest/");
    EXPECT_EQ(around, std::set<std::string>{});
    // A failed entry leaves no partial or temporary file and the earlier file as it was.
    std::set<std::string> inside = List(folder + "\\dest");
    // In the first case ok.txt may be written before the bad entry stops extraction.
    inside.erase("ok.txt");
    EXPECT_EQ(inside, std::set<std::string>{"data.txt"});
    EXPECT_EQ(support::ReadFileBytes(folder + "\\dest\\data.txt"), "earlier");
  }
  // These are where the escape names resolve: the current drive's root, the root of C:, the
  // current folder of C:, and the working folder.
  for (const std::string& outside : {"\\" + escape, "C:\\" + escape, "C:" + escape, escape})
    EXPECT_FALSE(Exists(outside)) << outside;
}

TEST(ExtractIconArchive, GivesExactlyTheFolderIconWithEachImageOfTheArchive) {
  const payload::Block& block = payload::IconArchivePayload;
  ziplayout::Directory directory;
  ASSERT_TRUE(ziplayout::ReadDirectory(block.data, block.size, directory));
  TempFolder temp;
  ASSERT_TRUE(rt::WriteFileBytes(temp / "icon.zip", block.data, block.size));
  std::string destination = temp / "Velmo菜单\\";

  ASSERT_EQ(zip::ExtractArchive(temp / "icon.zip", destination), 1);

  EXPECT_EQ(List(destination), std::set<std::string>{"icon/"});
  std::set<std::string> images;
  // The archive holds the images 1.png to 354.png and no other files.
  for (int n = 1; n <= 354; ++n) images.insert(std::to_string(n) + ".png");
  EXPECT_EQ(List(destination + "icon"), images);
  for (const ziplayout::Entry& e : directory.entries) {
    if (e.name == "icon/") continue;
    // substr(5) drops the "icon/" prefix of the entry name.
    std::string file = support::ReadFileBytes(destination + "icon\\" + e.name.substr(5));
    ASSERT_EQ(file, ziplayout::EntryBytes(block.data, e)) << e.name;
    // Every image is a 136 x 136 PNG, 8 bits per channel, RGBA.
    ASSERT_GE(file.size(), 33u);
    const auto* header = reinterpret_cast<const unsigned char*>(file.data());
    EXPECT_EQ(file.compare(0, 16, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0) << e.name;
    // Width and height are big-endian at bytes 16 and 20; byte 24 is the bit depth and byte 25 the
    // color type, 6 for RGBA.
    EXPECT_EQ(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19], 136);
    EXPECT_EQ(header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23], 136);
    EXPECT_EQ(header[24], 8);
    EXPECT_EQ(header[25], 6);
  }
}

}  // namespace
