#pragma once
// The small records a side room lays out on its board: the parkour course's crumbling tiles and tokens, the
// catch room's falling items and the pinball room's targets. Plain values in board units; `SideRoom` owns them.

#include "base/Rect.h"
#include "base/Vec2.h"

// A stretch of bridge that falls 0.7 s after the traveler first steps on it and comes back 2.5 s later.
struct CrumbleTile {
  Rect rect;
  double at = -1.0;  // the `clock` at which it falls (or fell); -1 while idle
};

// A parkour token, taken by passing within reach of it.
struct RoomToken {
  Vec2 pos;
  bool taken = false;
};

// What a catch item is worth: treasure (+10), rare treasure (+25) or debris (-15 and a stumble).
enum class CatchKind { treasure, rare, debris };

// One falling catch item. Its height follows from its birth time, so it never drifts from the room's clock.
struct CatchItem {
  Vec2 pos;
  double speed = 0.0;  // board units per second, downward
  double born = 0.0;   // the room's `clock` at its birth
  CatchKind kind = CatchKind::treasure;
  bool gone = false;
};

// One pinball target; a board holds twelve.
struct PinballTarget {
  Vec2 pos;
  bool gold = false;
  bool alive = true;
};
