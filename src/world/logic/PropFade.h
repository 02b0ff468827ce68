#pragma once
// When a map prop fades: a ruin piece that stands in front of the traveler, or of an enemy winding up an attack,
// turns see-through so the player never loses them behind a wall. "In front" is by foot points: the prop's foot is
// lower on the screen than the figure's (a figure whose foot is at most one unit below the prop's still counts
// as behind it), and the figure's rectangle overlaps the prop's picture. The prop's colour eases toward its target
// every frame. Pure; the sprite layer applies it to every prop.

#include <span>

#include "base/Color.h"
#include "base/Rect.h"

// A figure that must stay visible: the rectangle it covers and its foot y, in layer units.
struct FadeMark {
  Rect rect;
  double foot_y = 0.0;
};

class PropFade {
 public:
  static constexpr double FADED = 0.28;  // the share of its alpha a prop keeps in front of a figure
  static constexpr double RATE = 14.0;   // per second, of the easing toward the target

  // The alpha factor of a prop with its foot at `foot_y` covering `bounds`: FADED when it stands in front of a
  // mark, else 1.
  static double target(double foot_y, const Rect& bounds, std::span<const FadeMark> marks);
  // A colour moved toward a target by the share 1 - e^(-delta x RATE) of the way, the step held to 0..0.1 s.
  static Color ease(Color current, Color target, double delta);
};
