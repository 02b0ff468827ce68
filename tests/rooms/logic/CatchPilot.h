#pragma once
// A scripted player of the catch room, for the room's own tests and for the run's hand-over to a room.

#include <limits>

#include "rooms/logic/RoomDriver.h"
#include "rooms/logic/SideRoom.h"

namespace room_test {

inline constexpr Vec2 kSafeCorner{12.0, 428.0};  // no item is ever born within reach of it

// Plays the catch room as a greedy player: runs to meet the treasure it can reach soonest, keeps away from
// debris, absorbs when treasure is near and no debris is, and at `goal` points either ends the room early or
// parks out of every item's reach.
struct CatchPilot {
  int goal = std::numeric_limits<int>::max();
  bool finish_early = true;
  bool careful = true;  // false: neither dodges debris nor spares it from an absorb

  RunCommand command(const SideRoom& room) const {
    if (room.score >= goal) {
      if (finish_early) return pressing(&RunCommand::interact);
      return walking((kSafeCorner - room.player).limit_length(1.0));
    }
    Vec2 best;
    double best_t = std::numeric_limits<double>::max();
    bool treasure_near = false;
    bool debris_near = false;
    for (const CatchItem& item : room.objects) {
      const double d = item.pos.distance_to(room.player);
      if (item.kind == CatchKind::debris) {
        debris_near = debris_near || d < 110.0;
        continue;
      }
      treasure_near = treasure_near || d < 85.0;
      for (double t = 0.0; t < 6.0; t += 1.0 / 30.0) {
        const Vec2 at{item.pos.x, item.pos.y + item.speed * t};
        if (at.y > 420.0) break;
        if (at.distance_to(room.player) <= 110.0 * t + 12.0) {
          if (t < best_t) best_t = t, best = at;
          break;
        }
      }
    }
    Vec2 move = best_t < 1e9 ? (best - room.player) / 8.0 : Vec2{};
    move = move.limit_length(1.0);
    for (const CatchItem& item : room.objects) {
      if (item.kind != CatchKind::debris || !careful) continue;
      const Vec2 away = room.player + move * 8.0 - item.pos;
      if (away.length() < 48.0) move += away.normalized() * 1.5;
    }
    RunCommand c = walking(move.limit_length(1.0));
    c.devour = treasure_near && (!debris_near || !careful);
    return c;
  }

  void play(SideRoom& room) const {
    to_play(room);
    step_while(
        room, [&] { return room.phase == RoomPhase::play; }, [&] { return command(room); });
  }
};

}  // namespace room_test
