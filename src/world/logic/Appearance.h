#pragma once
// A drawable look: a run of regions in one sprite sheet. Frame f of the look is region `start` + (f mod `count`),
// the remainder taken non-negative, so any integer frame is valid. `facing` is the side the figure faces in the
// picture (-1 left, 1 right); enemy pictures face left.

#include <string_view>

struct Appearance {
  std::string_view key;  // sheet key
  int start = 0;
  int count = 1;
  int facing = 1;

  // Region index of frame f.
  constexpr int region(int frame) const {
    if (count <= 0) return start;
    const int m = frame % count;
    return start + (m < 0 ? m + count : m);
  }
};

// An appearance in a table, keyed by its appearance id.
struct AppearanceRow {
  std::string_view id;
  Appearance look;
};
