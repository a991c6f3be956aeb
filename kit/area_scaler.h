// Shrinking a picture by area averaging: each target pixel is the mean of the part of the source
// it covers, a pixel covered in part weighed by that part. The source comes in row by row, top to
// bottom, and each target row is written as soon as it is complete: only one row of the target is
// kept besides the row at hand, whatever the size of the source.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// A part of the source in source pixels; it may begin and end within pixels.
struct Region {
  double x, y, width, height;
};

class AreaScaler {
 public:
  // The region of a source sourceWidth pixels wide becomes width × height pixels at target, each
  // row stride bytes after the one before. The region should be at least as large as the target
  // both ways: enlarged, each source pixel just becomes a block.
  AreaScaler(int sourceWidth, Region region, int width, int height, std::uint8_t* target,
             int stride);

  // The next source row: sourceWidth pixels of 4 bytes (blue, green, red, alpha; alpha
  // premultiplied). Rows outside the region are passed over.
  void AddRow(const std::uint8_t* row);
  // Writes a row the source ended within; true when every target row has been written.
  bool Finish();

 private:
  void Emit();

  Region region_;
  int width_, height_;
  std::uint8_t* target_;
  int stride_;
  double rowHeight_;  // source rows per target row
  // Target column x takes the source columns columns_[i], each weighed by weights_[i], for i
  // from offset_[x] to offset_[x + 1].
  std::vector<int> columns_, offset_;
  std::vector<float> weights_;
  std::vector<float> line_, sum_;  // the row at hand, shrunk across; the target row being summed
  int sourceRow_ = 0, targetRow_ = 0;
  bool summing_ = false;
};

}  // namespace kit
