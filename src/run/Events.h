#pragma once
// The timed stage events of a run: when the next one opens, the one in progress, and the cores completed events
// earned. The fixed step calls `update` every step; the traveler's interact may start one; defeats and devours
// report to it. No event opens yet: the events themselves come with their own part, and until then the reports
// change nothing.

#include "base/Vec2.h"

class Run;
struct EnemyUnit;

class Events {
 public:
  // The event in progress and its rifts advance; the next event opens on time.
  void update(double delta, Run& game);
  // Ends the event in progress without reward.
  void cancel();
  // Whether an event is in progress (the director slows its stream and holds back introductions meanwhile).
  bool active() const;
  // Whether an event waits to be started by the traveler.
  bool can_start(const Run& game) const;
  // The traveler interacts with a waiting event.
  void interact(Run& game);
  // Whether a unit is the marked elite of a running hunt (never recycled, never pushed out for a new spawn).
  bool is_target(int unit_id) const;
  // A rewardable unit fell (killed or devoured): a running hunt whose target it was is won.
  void on_defeat(const EnemyUnit& unit, bool devoured, Run& game);
  // Essence worth rewards was devoured at a position: a running ritual near its altar counts it.
  void on_absorbed(Vec2 position, int value, Run& game);

  double next_at = 60.0;  // run time of the next event
  int next_index = 0;
  int completed = 0;
  int core_rewards = 0;
};
