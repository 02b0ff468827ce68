#pragma once
// Drives a side room headless, as the run does: 60 steps a second, one command per step.

#include <algorithm>
#include <vector>

#include "rooms/logic/SideRoom.h"
#include "run/RunCommand.h"

namespace room_test {

inline constexpr double kStep = 1.0 / 60.0;

inline void step(SideRoom& room, const RunCommand& command = {}, int steps = 1) {
  for (int i = 0; i < steps; ++i) room.update(kStep, command);
}

// Begins the room and runs its countdown; the room is then in play with its clock at 0.
inline void to_play(SideRoom& room) {
  room.begin();
  while (room.phase == RoomPhase::ready) step(room);
}

inline RunCommand walking(Vec2 move) {
  RunCommand c;
  c.move = move;
  return c;
}

inline RunCommand pressing(bool RunCommand::*key, Vec2 move = {}) {
  RunCommand c = walking(move);
  c.*key = true;
  return c;
}

inline int count(const std::vector<CueName>& cues, CueName cue) {
  return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

}  // namespace room_test
