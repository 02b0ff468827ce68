#pragma once
// The interface's shared paint: eight fixed pieces cut out of the painted interface sheet (brush strokes, paper
// textures, rings, a capsule), and the two pictures of the pause frame with its ink wash pressed toward a deep
// blue-black. Each is made once, on first use, and then shared for as long as the game runs; a piece samples only
// inside its rectangle, so neighbouring paint never bleeds in. The interface root owns the one instance; skins,
// the widget kit and the pause frame draw from it.

#include <array>
#include <optional>

#include "base/Rect.h"
#include "platform/Picture.h"

class Art;
class Canvas;

class Paint {
 public:
  static constexpr const char* SHEET = "assets/art/ui_paint_experience_r2.png";
  static constexpr const char* PAUSE_INK = "assets/art/ui_pause_ink_v1.png";
  static constexpr const char* PAUSE_RIBBON = "assets/art/ui_pause_ribbon_v1.png";
  // The pieces, in sheet pixels: 0 gold brush stroke, 1 and 7 unused by the interface, 2 card paper, 3 popup
  // paper, 4 idle ring, 5 active ring, 6 brush capsule.
  static constexpr std::array<Rect, 8> PIECES = {{
      {36, 18, 704, 178},
      {792, 22, 722, 171},
      {248, 222, 306, 339},
      {820, 238, 640, 307},
      {263, 585, 270, 265},
      {1000, 584, 268, 264},
      {110, 881, 613, 129},
      {812, 920, 660, 43},
  }};

  explicit Paint(Art& art);

  // A piece (the index held to 0..7); empty while the sheet is missing.
  const Picture& part(int index);
  // The pause frame's ribbon, and its ink wash as drawn (baked through the canvas on first use).
  const Picture& pause_ribbon();
  const Picture& pause_ink(Canvas& canvas);

 private:
  Art& art_;
  std::array<std::optional<Picture>, 8> parts_;
  std::optional<Picture> ribbon_;
  std::optional<Picture> ink_;
};
