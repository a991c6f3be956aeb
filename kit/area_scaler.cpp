#include "kit/area_scaler.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Source rows and columns end within this much of a target edge count as reaching it.
constexpr double kEdge = 1e-9;

}  // namespace

AreaScaler::AreaScaler(int sourceWidth, Region region, int width, int height,
                       std::uint8_t* target, int stride)
    : region_(region),
      width_(width),
      height_(height),
      target_(target),
      stride_(stride),
      rowHeight_(region.height / height),
      line_(static_cast<std::size_t>(width) * 4),
      sum_(static_cast<std::size_t>(width) * 4) {
  const double columnWidth = region.width / width;
  offset_.push_back(0);
  for (int x = 0; x < width; ++x) {
    const double left = region.x + x * columnWidth, right = left + columnWidth;
    const int from = static_cast<int>(std::floor(left + kEdge));
    const int to = std::max(from + 1, static_cast<int>(std::ceil(right - kEdge)));
    for (int column = from; column < to; ++column) {
      const double covered =
          std::min(right, column + 1.0) - std::max(left, static_cast<double>(column));
      // Past the source's edge, the edge pixel stands in.
      columns_.push_back(std::clamp(column, 0, sourceWidth - 1));
      weights_.push_back(static_cast<float>(std::max(covered, 0.0) / columnWidth));
    }
    offset_.push_back(static_cast<int>(weights_.size()));
  }
}

void AreaScaler::AddRow(const std::uint8_t* row) {
  const int sourceRow = sourceRow_++;
  double top = std::max(static_cast<double>(sourceRow), region_.y);
  const double bottom = std::min(sourceRow + 1.0, region_.y + region_.height);
  if (bottom <= top || targetRow_ >= height_) return;
  for (int x = 0; x < width_; ++x) {
    float b = 0, g = 0, r = 0, a = 0;
    for (int i = offset_[x]; i < offset_[x + 1]; ++i) {
      const std::uint8_t* pixel = row + 4 * columns_[i];
      const float weight = weights_[i];
      b += weight * pixel[0];
      g += weight * pixel[1];
      r += weight * pixel[2];
      a += weight * pixel[3];
    }
    float* out = &line_[4 * static_cast<std::size_t>(x)];
    out[0] = b;
    out[1] = g;
    out[2] = r;
    out[3] = a;
  }
  while (top < bottom && targetRow_ < height_) {
    const double rowEnd = region_.y + (targetRow_ + 1) * rowHeight_;
    const double part = std::min(bottom, rowEnd) - top;
    const auto weight = static_cast<float>(part / rowHeight_);
    for (std::size_t i = 0; i < sum_.size(); ++i) sum_[i] += weight * line_[i];
    summing_ = true;
    top += part;
    if (rowEnd > bottom + kEdge) break;  // the target row goes on in the next source row
    Emit();
  }
}

void AreaScaler::Emit() {
  std::uint8_t* out = target_ + static_cast<std::ptrdiff_t>(targetRow_) * stride_;
  for (std::size_t i = 0; i < sum_.size(); ++i) {
    // Sums of non-negative weights of bytes: rounded by adding a half, at most 255 give or take
    // the floats' error.
    out[i] = static_cast<std::uint8_t>(std::min(sum_[i] + 0.5f, 255.0f));
    sum_[i] = 0;
  }
  summing_ = false;
  ++targetRow_;
}

bool AreaScaler::Finish() {
  if (summing_ && targetRow_ < height_) Emit();
  return targetRow_ == height_;
}

}  // namespace kit
