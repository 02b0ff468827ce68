#pragma once
// The painter of shadow strokes: blades, arrows, and streams laid along bent paths (devour feeds, the whip,
// links, skill gathers), all cut from the 16-frame sheet "shadow_flow_frames" (rows of four: claw blade, stream
// stroke, arrow, wheel blade). The art catalogue owns the one painter and configures it with the sheet when it
// loads; the root sets its detail from the frame-rate setting (fewer curve steps and stream pieces at 30 frames).
// This holds the sheet and the detail; the stroke painting is added with the weapon and stream painters.

#include <array>
#include <span>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "platform/Picture.h"

struct SheetRecord;

class Flow {
 public:
  // One frame of the sheet: its crop in picture pixels, its foot point and size in source pixels, and the
  // reference width and height of its row (the size a stroke's dimensions are measured against).
  struct Frame {
    Rect crop;
    Vec2 pivot;
    Vec2 size;
    Vec2 extent;
  };

  // Takes the sheet's picture, its record and its regions scaled to the picture.
  void configure(TexturePtr picture, const SheetRecord& record, std::span<const Rect> crops);
  bool configured() const { return sheet_ != nullptr; }
  const TexturePtr& sheet() const { return sheet_; }
  const std::array<Frame, 16>& frames() const { return frames_; }

  // True exactly when the frame-rate setting is 60; set by the root.
  bool high_detail = true;

 private:
  TexturePtr sheet_;
  std::array<Frame, 16> frames_{};
};
