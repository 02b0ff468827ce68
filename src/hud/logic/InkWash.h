#pragma once
// The colour transform that presses the pause dialog's ink wash toward a deep blue-black: each channel is first
// held to at most (0.055, 0.105, 0.16), and the colour drawn lies 85 % of the way from the picture's own colour
// to that held colour; its opacity is the picture's opacity raised to the power 1.5, times 0.70. The pause frame
// bakes its picture through it once.

#include <algorithm>
#include <cmath>

#include "base/Color.h"

struct InkWash {
  static constexpr Color LIMIT{0.055, 0.105, 0.16, 1.0};
  static constexpr double TOWARD = 0.85;
  static constexpr double OPACITY = 0.70;

  static Color press(Color c) {
    const auto channel = [](double own, double limit) {
      const double held = std::min(own, limit);
      return own + (held - own) * TOWARD;
    };
    return {channel(c.r, LIMIT.r), channel(c.g, LIMIT.g), channel(c.b, LIMIT.b),
            std::pow(std::clamp(c.a, 0.0, 1.0), 1.5) * OPACITY};
  }
};
