// Pictures shrunk to the size they are shown at: the area-averaging scaler on small rows of known
// values, and JPEGs decoded through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/area_scaler.h"
#include "kit/gdiplus.h"
#include "kit/image.h"
#include "tests/kit/test_picture.h"

namespace kit_test {
namespace {

// A grey source of the given rows, shrunk; the target's grey values row by row.
std::vector<std::vector<int>> Shrink(const std::vector<std::vector<int>>& rows, kit::Region region,
                                     int width, int height, bool* complete = nullptr) {
  // The width comes from the first row, so all rows must be that long; the target is filled with
  // 0xEE so pixels never written stay recognisable.
  const int sourceWidth = static_cast<int>(rows[0].size());
  std::vector<std::uint8_t> target(static_cast<std::size_t>(width) * height * 4, 0xEE);
  kit::AreaScaler scaler(sourceWidth, region, width, height, target.data(), width * 4);
  for (const std::vector<int>& row : rows) {
    std::vector<std::uint8_t> pixels;
    // Each grey value becomes four bytes, grey three times and an opaque 255.
    for (int grey : row)
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey),
                                   static_cast<std::uint8_t>(grey), 255});
    scaler.AddRow(pixels.data());
  }
  // Finish tells whether every target row was written.
  const bool done = scaler.Finish();
  if (complete) *complete = done;
  std::vector<std::vector<int>> out(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = &target[(static_cast<std::size_t>(y) * width + x) * 4];
      if (done) {  // rows left unwritten keep the filling
        EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[3] == 255)
            << "pixel " << x << "," << y;
      }
      // Grey pixels have equal channels, so the first byte is taken as the grey value.
      out[y][x] = pixel[0];
    }
  }
  return out;
}

// Regions are x, y, width and height in source pixels. Three source pixels 0, 90, 180 shrunk to
// two give each target pixel 1.5 of them: (0 + 90 × 0.5) / 1.5 = 30 and (90 × 0.5 + 180) / 1.5 =
// 150. A region from x 0.5 two pixels wide over 0, 100, 200 covers half, whole, half: (0 + 100 +
// 100) / 2 = 100.
TEST(AreaScaler, EachTargetPixelIsTheMeanOfTheAreaItCovers) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> source;
    kit::Region region;
    int width, height;
    std::vector<std::vector<int>> expected;
  };
  const Case cases[] = {
      {"whole pixels, two by two", {{0, 40, 100, 200}, {80, 120, 0, 100}}, {0, 0, 4, 2}, 2, 1,
       {{60, 100}}},
      {"a pixel shared by two columns", {{0, 90, 180}}, {0, 0, 3, 1}, 2, 1, {{30, 150}}},
      {"a pixel shared by two rows", {{0}, {90}, {180}}, {0, 0, 1, 3}, 1, 2, {{30}, {150}}},
      {"a region within the source", {{10, 20, 30, 40}, {50, 60, 70, 80}}, {1, 1, 2, 1}, 1, 1,
       {{65}}},
      {"a region that starts within a pixel", {{0, 100, 200, 0}}, {0.5, 0, 2, 1}, 1, 1, {{100}}},
      {"the same size", {{7, 8}, {9, 10}}, {0, 0, 2, 2}, 2, 2, {{7, 8}, {9, 10}}},
      {"rows below the region", {{10}, {20}, {250}, {250}}, {0, 0, 1, 2}, 1, 1, {{15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool complete = false;
    EXPECT_EQ(Shrink(c.source, c.region, c.width, c.height, &complete), c.expected);
    EXPECT_TRUE(complete);
  }
}

TEST(AreaScaler, ASourceThatEndsEarlyLeavesTheTargetIncomplete) {
  bool complete = true;
  // One row of the four the region spans: the second target row is never reached.
  const auto rows = Shrink({{10, 20}}, {0, 0, 2, 4}, 1, 2, &complete);
  EXPECT_FALSE(complete);
  // The second target row keeps the 0xEE filling.
  EXPECT_EQ(rows[1][0], 0xEE);
}

class ScaledPictureTest : public ::testing::Test {
 protected:
  // GDI+ must be started before any picture is loaded or locked.
  void SetUp() override { ASSERT_TRUE(kit::gdip::Start()); }

  // The bitmap's pixels as 0xAARRGGBB, row by row.
  static std::vector<DWORD> Pixels(kit::gdip::Image* image, int width, int height) {
    // A failed lock returns no pixels, which the size check in the test then catches.
    std::vector<DWORD> pixels;
    const kit::gdip::Rect whole{0, 0, width, height};
    kit::gdip::BitmapData data{};
    if (kit::gdip::api().GdipBitmapLockBits(image, &whole, kit::gdip::kImageLockModeRead,
                                            kit::gdip::kPixelFormat32bppPARGB,
                                            &data) != kit::gdip::kOk)
      return pixels;
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by the bitmap's stride, which need not equal width × 4.
      const auto* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(data.scan0) +
                                                       static_cast<std::ptrdiff_t>(y) * data.stride);
      pixels.insert(pixels.end(), row, row + width);
    }
    kit::gdip::api().GdipBitmapUnlockBits(image, &data);
    return pixels;
  }

  static bool Near(DWORD pixel, int red, int green, int blue) {
    // A pixel matches only if it is fully opaque and each channel is within 24 of the wanted
    // value.
    auto close = [](DWORD value, int wanted) { return std::abs(static_cast<int>(value & 0xFF) - wanted) <= 24; };
    return (pixel >> 24) == 0xFF && close(pixel >> 16, red) && close(pixel >> 8, green) &&
           close(pixel, blue);
  }
};

// The 32 × 16 picture is red (#d03020) on its left half and blue (#2050d0) on its right.
TEST_F(ScaledPictureTest, AShrunkJpegKeepsItsHalves) {
  struct Case {
    const char* what;
    int width, height;
    kit::Fit fit;
  };
  // For every size and fit, each row's first pixel must be red and its last blue, so the halves
  // survive in order.
  for (const Case& c : {Case{"stretched to a quarter", 8, 4, kit::Fit::kStretch},
                        Case{"stretched out of proportion", 10, 3, kit::Fit::kStretch},
                        Case{"covering a square: the middle 16 × 16 kept", 4, 4, kit::Fit::kCover}}) {
    SCOPED_TRACE(c.what);
    kit::ScaledImage image =
        kit::LoadScaledImage(kHalvesJpeg, sizeof kHalvesJpeg, c.width, c.height, c.fit);
    ASSERT_TRUE(image);
    UINT width = 0, height = 0;
    kit::gdip::api().GdipGetImageWidth(image.get(), &width);
    kit::gdip::api().GdipGetImageHeight(image.get(), &height);
    ASSERT_EQ(static_cast<int>(width), c.width);
    ASSERT_EQ(static_cast<int>(height), c.height);
    const std::vector<DWORD> pixels = Pixels(image.get(), c.width, c.height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * c.height));
    for (int y = 0; y < c.height; ++y) {
      EXPECT_TRUE(Near(pixels[y * c.width], 0xD0, 0x30, 0x20)) << std::hex << pixels[y * c.width];
      EXPECT_TRUE(Near(pixels[y * c.width + c.width - 1], 0x20, 0x50, 0xD0))
          << std::hex << pixels[y * c.width + c.width - 1];
    }
  }
}

TEST_F(ScaledPictureTest, BytesThatAreNoPictureGiveNone) {
  const unsigned char notAnImage[] = {'n', 'o'};
  EXPECT_FALSE(kit::LoadScaledImage(notAnImage, sizeof notAnImage, 8, 4, kit::Fit::kStretch));
  // A frame header that gives the picture no rows: the decoder's error ends the decode.
  std::vector<unsigned char> empty(std::begin(kHalvesJpeg), std::end(kHalvesJpeg));
  // Looks for the baseline start-of-frame marker 0xFF 0xC0; after the two marker bytes come a
  // two-byte length and a one-byte precision, so bytes 5 and 6 hold the picture's height, which is
  // set to zero.
  for (std::size_t i = 0; i + 6 < empty.size(); ++i) {
    if (empty[i] == 0xFF && empty[i + 1] == 0xC0) {
      empty[i + 5] = empty[i + 6] = 0;
      break;
    }
  }
  EXPECT_FALSE(kit::LoadScaledImage(empty.data(), empty.size(), 8, 4, kit::Fit::kStretch));
}

}  // namespace
}  // namespace kit_test
