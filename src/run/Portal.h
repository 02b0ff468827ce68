#pragma once
// The open side-room portal of a run (`portal` of `Run`; empty when none): where its entrance stands and how long
// it stays open.

#include "base/Vec2.h"

struct Portal {
  Vec2 pos;
  double left = 45.0;  // s until it closes
};
