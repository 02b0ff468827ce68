#pragma once
// Drives a side room headless, as the run does: 60 steps a second, one command per step.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/logic/SideRoom.h"
#include "run/RunCommand.h"

namespace room_test {

inline constexpr double kStep = 1.0 / 60.0;

inline void step(SideRoom& room, const RunCommand& command = {}, int steps = 1) {
  for (int i = 0; i < steps; ++i) room.update(kStep, command);
}

// Steps while `going()` holds, each step with the command `next()` gives. False (and a failure) when it still
// holds after `limit` steps, so a rule that never lets a room end fails a test instead of hanging it.
template <typename Going, typename Next>
bool step_while(SideRoom& room, Going going, Next next, int limit = 200 * 60) {
  for (int i = 0; i < limit && going(); ++i) room.update(kStep, next());
  EXPECT_FALSE(going()) << "still going after " << limit << " steps";
  return !going();
}

// Steps with empty commands while `going()` holds.
template <typename Going>
bool step_while(SideRoom& room, Going going, int limit = 200 * 60) {
  return step_while(
      room, going, [] { return RunCommand{}; }, limit);
}

// Begins the room and runs its countdown; the room is then in play with its clock at 0.
inline void to_play(SideRoom& room) {
  room.begin();
  step_while(room, [&] { return room.phase == RoomPhase::ready; });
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
