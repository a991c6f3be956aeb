#include "installer/payload/payload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/zip_layout.h"

namespace {

using ziplayout::U16;
using ziplayout::U32;

std::string Text(const payload::Block& block) {
  return std::string(reinterpret_cast<const char*>(block.data), block.size);
}

// The five key lines of one group in the given key order; `focusNumber` is the number that the
// "Focus Color" line carries, which is the group's own except in Quick.ini's group 2.
std::vector<std::string> Group(int number, const std::vector<std::string>& keys, int focusNumber) {
  std::vector<std::string> lines;
  for (const std::string& key : keys) {
    std::string value = key == "Title" ? "默认标题" : key == "Color" ? "15992879"
                        : key == "Focus Color" ? "2295541" : "";
    int shown = key == "Focus Color" ? focusNumber : number;
    lines.push_back(key + std::to_string(shown) + "=" + value);
  }
  return lines;
}

// "[config]", then the groups, one empty line before each group after the first.
std::vector<std::string> ConfigLines(int groups, const std::vector<std::string>& keys,
                                     int irregularGroup, int irregularFocusNumber) {
  std::vector<std::string> lines{"[config]"};
  for (int n = 1; n <= groups; ++n) {
    if (n > 1) lines.push_back("");
    for (std::string& line : Group(n, keys, n == irregularGroup ? irregularFocusNumber : n))
      lines.push_back(line);
  }
  return lines;
}

TEST(ConfigTexts, CoofigIniHasTwelveGroupsAndNoLineEndAfterItsLastLine) {
  std::vector<std::string> lines =
      ConfigLines(12, {"ico", "Title", "Link", "Color", "Focus Color"}, 0, 0);
  ASSERT_EQ(lines.size(), 72u);
  std::string expected = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) expected += "\r\n" + lines[i];

  EXPECT_EQ(Text(payload::CoofigIniDefault), expected);
  EXPECT_EQ(payload::CoofigIniDefault.size, 897u);
}

TEST(ConfigTexts, QuickIniHasSevenGroupsItsTwoIrregularLinesAndCrLfAfterEveryLine) {
  std::vector<std::string> lines =
      ConfigLines(7, {"Title", "ico", "Link", "Color", "Focus Color"}, 2, 3);
  lines.push_back("Focus Color2=2295541");
  ASSERT_EQ(lines.size(), 43u);
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";

  EXPECT_EQ(Text(payload::QuickIniDefault), expected);
  EXPECT_EQ(payload::QuickIniDefault.size, 541u);
}

// The expectations above are compiled to GBK as well; this pins the bytes themselves.
TEST(ConfigTexts, TitleValueIsGbk) {
  const std::string title = "Title1=\xC4\xAC\xC8\xCF\xB1\xEA\xCC\xE2\r\n";
  EXPECT_NE(Text(payload::CoofigIniDefault).find(title), std::string::npos);
  EXPECT_NE(Text(payload::QuickIniDefault).find(title), std::string::npos);
}

// A Windows GUI program: "MZ", then at e_lfanew "PE\0\0", the machine (i386 with PE32, or x86-64
// with PE32+) and subsystem 2.
void ExpectGuiProgram(const payload::Block& block, bool is64Bit) {
  ASSERT_GT(block.size, 0x40u);
  const unsigned char* data = block.data;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 2), "MZ");
  std::uint32_t pe = U32(data + 0x3C);
  ASSERT_LT(pe + 24 + 70, block.size);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data + pe), 4), std::string("PE\0\0", 4));
  EXPECT_EQ(U16(data + pe + 4), is64Bit ? 0x8664 : 0x14C);
  EXPECT_EQ(U16(data + pe + 24), is64Bit ? 0x20B : 0x10B);
  EXPECT_EQ(U16(data + pe + 24 + 68), 2);  // Windows GUI, at the same offset in both forms
}

#ifndef DarskMenu_IS_64_BIT
#define DarskMenu_IS_64_BIT 0
#endif
#ifndef Uninstall_IS_64_BIT
#define Uninstall_IS_64_BIT 0
#endif

// 32-bit, as the real programs are; stand-ins in a 64-bit build are 64-bit.
TEST(ProgramBlocks, AreWindowsGuiProgramsOfTheirMachine) {
  ExpectGuiProgram(payload::MenuProgramPayload, DarskMenu_IS_64_BIT);
  ExpectGuiProgram(payload::UninstallerPayload, Uninstall_IS_64_BIT);
}

struct JpegFrame {
  int marker = 0, width = 0, height = 0, components = 0;
};

// The first frame header (SOFn) after the start of image; marker 0 when there is none.
JpegFrame ReadFrame(const payload::Block& block) {
  const unsigned char* p = block.data;
  const unsigned char* end = block.data + block.size;
  if (block.size < 4 || p[0] != 0xFF || p[1] != 0xD8) return {};
  for (p += 2; p + 10 <= end && p[0] == 0xFF; p += 2 + (p[2] << 8 | p[3])) {
    int marker = p[1];
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC;
    if (frame) return {marker, p[7] << 8 | p[8], p[5] << 8 | p[6], p[9]};
  }
  return {};
}

TEST(Pictures, AreBaselineJpegsWithThreeComponentsAndTheirSizes) {
  struct Case { const char* name; const payload::Block& block; int width, height; };
  const Case cases[] = {{"background", payload::BackgroundPicture, 1920, 1080},
                        {"page", payload::PagePicture, 1000, 510}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JpegFrame frame = ReadFrame(c.block);
    EXPECT_EQ(frame.marker, 0xC0);  // baseline
    EXPECT_EQ(frame.components, 3);
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
  }
}

class IconArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ziplayout::ReadDirectory(data_, payload::IconArchivePayload.size, directory_))
        << "no end record at the very end, or a damaged central directory";
  }
  const unsigned char* data_ = payload::IconArchivePayload.data;
  ziplayout::Directory directory_;
};

TEST_F(IconArchive, ListsTheFolderEntryThenTheImagesInTextOrderOfTheirNames) {
  const std::vector<ziplayout::Entry>& entries = directory_.entries;
  ASSERT_EQ(entries.size(), 355u);
  EXPECT_EQ(entries[0].name, "icon/");
  EXPECT_EQ(entries[0].method, 0);
  EXPECT_EQ(entries[0].size, 0u);
  EXPECT_EQ(entries[0].externalAttributes, 0x10u);

  std::vector<std::string> names;
  for (int n = 1; n <= 354; ++n) names.push_back("icon/" + std::to_string(n) + ".png");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names.front(), "icon/1.png");
  EXPECT_EQ(names.back(), "icon/99.png");
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, names[i - 1]);
    EXPECT_EQ(entries[i].method, 8) << entries[i].name;
  }
}

TEST_F(IconArchive, KeepsNtfsTimesInTheDirectoryOnlyAndLocalHeadersInDirectoryOrder) {
  std::uint32_t expectedOffset = 0;
  for (const ziplayout::Entry& e : directory_.entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.flags, 0);
    ASSERT_EQ(e.extra.size(), 36u);
    EXPECT_EQ(U16(reinterpret_cast<const unsigned char*>(e.extra.data())), 0x000A);

    // Each local record starts where the one before ended, and repeats its directory record.
    ASSERT_EQ(e.localOffset, expectedOffset);
    const unsigned char* local = data_ + e.localOffset;
    ASSERT_EQ(U32(local), 0x04034B50u);
    EXPECT_EQ(U16(local + 6), 0);                   // flags
    EXPECT_EQ(U16(local + 8), e.method);
    EXPECT_EQ(U32(local + 14), e.crc);
    EXPECT_EQ(U32(local + 18), e.packedSize);
    EXPECT_EQ(U32(local + 22), e.size);
    EXPECT_EQ(U16(local + 28), 0);                  // no extra field
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(local + 30), U16(local + 26)), e.name);
    expectedOffset = static_cast<std::uint32_t>(ziplayout::PackedData(data_, e) - data_) +
                     e.packedSize;
  }
  EXPECT_EQ(expectedOffset, directory_.offset);
}

}  // namespace
