#pragma once
// The silhouette of the traveler's full figure in the reference portrait, in pixels of the figure's 480 x 532
// rectangle: a hooded wanderer with a trailing scarf, a long cloak, and a staff from which a lamp hangs. It is
// one source for two things that must match: the outline polygon that cuts the figure out (`Contour`) and the
// painted portrait of the asset tool. Constant data and a point test.

#include <span>

#include "base/Vec2.h"

struct TravelerPart {
  enum class Kind { hood, cloak, scarf, arm, staff, lamp, boot };
  enum class Form { ellipse, polygon, capsule };
  Kind kind;
  Form form;
  std::span<const Vec2> points;  // ellipse: centre, radii; capsule: two ends, (radius, 0); polygon: its points
};

class TravelerShape {
 public:
  static constexpr double WIDTH = 480.0;
  static constexpr double HEIGHT = 532.0;

  // The parts, back to front.
  static std::span<const TravelerPart> parts();
  // Whether a point of the figure rectangle lies inside the silhouette.
  static bool inside(Vec2 p);
};
