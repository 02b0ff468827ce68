#pragma once
// The weapon skill paid with shadow energy: starting a cast (smart or aimed), its phases and strikes, and its
// cancellation. The fixed step calls `begin` from the step's command and `update` every step.

#include <optional>

#include "base/Vec2.h"
#include "combat/CastRequest.h"

class Run;

class ChargedSkill {
 public:
  // Starts a cast; true when one started. An empty intent is a smart cast.
  bool begin(Run& game, const std::optional<CastRequest>& intent = std::nullopt);
  // Advances a cast in progress.
  void update(double delta, Run& game);
  // Stops the cast; `full` also drops its lingering parts at once.
  void cancel(bool full = false);
  // Whether a cast is under way or being prepared (a press is refused while not).
  bool running() const { return active; }
  // Length of the current cast in seconds.
  double duration() const { return 0.5; }

  bool active = false;
  Vec2 direction{1.0, 0.0};
  double age = 0.0;
  int casts = 0;  // casts so far in this run
};
