#pragma once
// The painter of shadow strokes: blades, arrows, and streams laid along bent paths (devour feeds, the whip,
// links, skill gathers), all cut from the 16-frame sheet "shadow_flow_frames" (rows of four: claw blade, stream
// stroke, arrow, wheel blade). The art catalogue owns the one painter and configures it with the sheet when it
// loads; the root sets its detail from the frame-rate setting (fewer curve steps and stream pieces at 30 frames).
// Every colour it paints is multiplied by `PAINT_TINT`, which lifts the strokes above white through the additive
// pass. It keeps nothing between frames apart from the sheet and the detail.

#include <array>
#include <span>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"
#include "platform/Picture.h"
#include "world/logic/StreamPath.h"

class Canvas;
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

  // Rows of the sheet.
  static constexpr int CLAW = 0;
  static constexpr int STROKE = 1;
  static constexpr int ARROW = 2;
  static constexpr int WHEEL = 3;
  static constexpr Color PAINT_TINT{1.52, 1.34, 1.72, 1.0};

  // A bent path between two points at this painter's detail (`StreamPath::curve`).
  StreamPath::Points curve(Vec2 start, Vec2 end, double bend, double phase = 0.0, int steps = 16) const;
  // One frame of a row (the row held to 0..3, the frame wrapped into the row), its pivot on `point`, scaled so
  // that the row's reference size becomes `dimensions`; turned by `rotation`, upright or laid flat on the ground.
  // Nothing without a sheet, for a tint alpha of 0.01 or less, or a dimension below 0.1.
  void paint(Canvas& canvas, int row, int frame, Vec2 point, Vec2 dimensions, double rotation = 0.0, Color tint = {},
             bool ground = false) const;
  // A flowing stream along points: up to three stroke pieces (two at low detail), each stretched over its share of
  // the path and thickest in the middle; `phase` advances the stroke frames, a feeding stream is tinted teal.
  // Nothing for fewer than two points, a width below 0.1, an opacity of 0.01 or less or a path shorter than 1.
  void stream(Canvas& canvas, std::span<const Vec2> points, double width, double phase, double opacity = 1.0,
              bool feeding = false) const;

  // True exactly when the frame-rate setting is 60; set by the root.
  bool high_detail = true;

 private:
  TexturePtr sheet_;
  std::array<Frame, 16> frames_{};
};
