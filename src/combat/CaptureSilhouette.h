#pragma once
// The brief silhouette of a devoured enemy, drawn where it stood as it is pulled into the shadow.

#include <string>

#include "base/Vec2.h"

struct CaptureSilhouette {
  Vec2 pos;
  std::string enemy_id;
  std::string appearance_id;
  double height = 30.0;
  bool flip = false;
  Vec2 guard_dir{1.0, 0.0};
  double broken = 0.0;  // s of guard break left
  double life = 0.34;
  double total = 0.34;
  int form = 0;  // the weapon form that devoured it
};
