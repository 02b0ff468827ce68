#pragma once
// The traveler's action machine: the current weapon form, the attack combo and the devour action, with their
// ages, directions and recovery. The fixed step calls `update` once per step; dodges, milestones and run ends
// cancel the current action. A new one is built at every run start and at the return to the title.

#include "base/Vec2.h"

class Run;

// What the traveler is doing with their hands.
enum class FormAction { none, attack, capture };

class Forms {
 public:
  explicit Forms(bool whip_unlocked = false, int form = 0);

  // Advances the current action and starts the next attack while `attack_held` asks for one.
  void update(double delta, bool attack_held, Run& game);
  // Drops the current action.
  void cancel();
  // Length of the current action in seconds (at least a tiny positive number when none).
  double duration() const;
  // Whether the current attack step is a heavy one.
  bool heavy() const;

  bool whip_unlocked = false;
  int form = 0;                // 0 claw, 1 whip, 2 arrow, 3 wheel
  FormAction action = FormAction::none;
  double age = -1.0;           // seconds into the current action; below 0 when none
  Vec2 direction{1.0, 0.0};
  double recovery = 0.0;       // time before the next action may start
  bool attack_committed = false;
  int action_serial = 0;       // attacks begun so far in this run
};
