#pragma once
// One map hazard: a ground mark that warns for 1.5 s and then strikes once what stands in it.

#include <string>

#include "base/Vec2.h"

struct EnvironmentHazard {
  std::string kind = "circle";  // "circle", "line" or "annulus"
  Vec2 pos;
  double radius = 65.0;
  double left = 1.5;
  double total = 1.5;
  double damage = 8.0;
  bool spent = false;
  std::string name;
  Vec2 a;
  Vec2 b;
  double inner = 0.0;
  double gap_angle = 0.0;
  double gap_arc = 0.0;
};
