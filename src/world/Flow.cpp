#include "world/Flow.h"

#include <algorithm>

#include "world/logic/SheetRecord.h"

void Flow::configure(TexturePtr picture, const SheetRecord& record, std::span<const Rect> crops) {
  sheet_ = std::move(picture);
  frames_ = {};
  const int count = std::min({16, record.count(), static_cast<int>(crops.size())});
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    Frame& f = frames_[at];
    f.crop = crops[at];
    if (at < record.pivots.size()) f.pivot = record.pivots[at];
    f.size = record.regions[at].size();
    const auto row = static_cast<size_t>(i / 4);
    if (row < record.row_widths.size() && row < record.row_heights.size()) {
      f.extent = {record.row_widths[row], record.row_heights[row]};
    }
  }
}
