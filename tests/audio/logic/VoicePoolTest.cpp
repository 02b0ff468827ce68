// The voice pool's choice: ranges by kind and priority, the first free voice, stealing the voice furthest into
// its sound among those that matter no more than the new cue, and dropping when none qualifies.

#include <gtest/gtest.h>

#include <array>

#include "audio/logic/VoicePool.h"

namespace {

struct Busy {
  int priority;
  double position;
};

// A pool whose voices 0..n-1 play at the given priorities and positions; the others are free.
struct PoolCase {
  const char* what;
  std::vector<Busy> busy;
  bool interface_sound;
  int priority;
  int expected;
};

}  // namespace

TEST(VoicePool, RangesHoldVoicesBackForUrgentAndInterfaceCues) {
  EXPECT_EQ(VoicePool::range(false, 0).first, 0);
  EXPECT_EQ(VoicePool::range(false, 2).last, 7);
  EXPECT_EQ(VoicePool::range(false, 3).last, 9);
  EXPECT_EQ(VoicePool::range(false, 7).last, 9);
  EXPECT_EQ(VoicePool::range(true, 3).first, 10);
  EXPECT_EQ(VoicePool::range(true, 0).last, 11);
}

TEST(VoicePool, ChoosesAFreeVoiceElseStealsTheFurthestAlongOfNoHigherPriority) {
  const std::vector<Busy> eight_p2 = {{2, 0.1}, {2, 0.5}, {2, 0.9}, {2, 0.2}, {2, 0.9}, {2, 0.3}, {2, 0.4}, {2, 0.0}};
  const PoolCase cases[] = {
      {"all free: the first", {}, false, 1, 0},
      {"all free, a warning: the first too", {}, false, 3, 0},
      {"the first free after busy ones", {{3, 0.0}, {3, 0.0}}, false, 1, 2},
      {"a lower priority is dropped", eight_p2, false, 1, -1},
      {"an equal priority steals the furthest along, the first of a tie", eight_p2, false, 2, 2},
      {"a warning takes held-back voice 8", eight_p2, false, 3, 8},
      {"higher voices are never stolen",
       {{3, 2.0}, {1, 0.2}, {3, 5.0}, {1, 0.8}, {3, 0.0}, {3, 0.0}, {3, 0.0}, {3, 0.0}},
       false,
       1,
       3},
      {"interface sounds take voice 10 even when game voices are free", {}, true, 0, 10},
      {"interface sounds never take game voices",
       {{1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {1, 0.0},
        {2, 0.4},
        {1, 0.3}},
       true,
       1,
       11},
  };
  for (const PoolCase& c : cases) {
    VoicePool pool;
    std::array<VoiceState, VoicePool::SIZE> states{};
    for (size_t v = 0; v < c.busy.size(); ++v) {
      pool.voices[v].priority = c.busy[v].priority;
      states[v] = {true, c.busy[v].position};
    }
    EXPECT_EQ(pool.choose(VoicePool::range(c.interface_sound, c.priority), c.priority, states), c.expected) << c.what;
  }
}
