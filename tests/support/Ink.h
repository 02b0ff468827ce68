#pragma once
// How much is drawn in a rectangle of a picture: the pixels whose brightness stands out from the rectangle's
// average (strokes of text, an outline, an icon). A plain fill, however bright, counts 0. Shared by the checks of
// screenshots taken in the game's loop and of the real window grabbed from a display server.

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/Color.h"
#include "base/Rect.h"

// `pixel(x, y)` reads the picture, `width` by `height`; the rectangle is clipped to it.
inline int ink(const Rect& r, int width, int height, const std::function<Color(int, int)>& pixel) {
  const int x0 = std::max(0, static_cast<int>(r.x));
  const int y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(width, static_cast<int>(r.x + r.w));
  const int y1 = std::min(height, static_cast<int>(r.y + r.h));
  if (x1 <= x0 || y1 <= y0) return 0;
  const auto luma = [](Color c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
  double mean = 0.0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) mean += luma(pixel(x, y));
  }
  mean /= (x1 - x0) * (y1 - y0);
  int standing = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) standing += std::fabs(luma(pixel(x, y)) - mean) > 0.18 ? 1 : 0;
  }
  return standing;
}
