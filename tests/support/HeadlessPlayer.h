#pragma once
// A scripted player for whole-run tests and benchmarks. Each step it reads the run and answers a command: it walks
// toward the nearest safe point (away from the crowd, back toward the open middle when pressed against a wall),
// weighing each point where a walk toward it really ends among the walls, and heads for a goal it cannot see (an
// event's site, the enemy it closes in on) along the arena's path field round the walls; it holds the attack, dodges a
// telegraphed area or a winding-up enemy now and then, devours whenever the preview offers something, casts the skill
// whenever its gate is open, walks to an offered stage event and starts it, keeps to a running lantern's circle or
// ritual's altar and closes in on a hunt's marked elite, and between steps it answers the pages: the first offer of a
// level-up, the next stage at a milestone (endless mode at the last one when asked, else the end of the expedition), no
// side room; when asked, it carries a random pair of relics. Its only randomness is its own seeded generator, so a run
// it plays replays exactly.

#include <cstdint>
#include <functional>
#include <optional>

#include "base/Rng.h"
#include "base/Vec2.h"
#include "run/RunCommand.h"

class Run;

class HeadlessPlayer {
 public:
  // With a relic seed, half of the runs it plays carry two relics at random ranks, drawn from a generator of that
  // seed, so that the play's own draws stay as they are.
  explicit HeadlessPlayer(uint64_t seed, bool go_endless = false, std::optional<uint64_t> relic_seed = std::nullopt)
      : rng_(seed), relic_rng_(relic_seed.value_or(0)), go_endless_(go_endless), relics_(relic_seed.has_value()) {}

  // Sets the relics a run carries (or leaves it without), right after its start; ranks never change in a run.
  void carry_relics(Run& run);

  // Answers a page the run waits on (level-up, milestone, side offer); true when it changed the state.
  bool answer_pages(Run& run);
  // The command for the next fixed step.
  RunCommand command(const Run& run);

 private:
  // The way to one goal round the walls, kept for a few steps while the goal stays in its cell.
  struct Route {
    int cell = -1;  // the goal's cell in the arena's grid
    int until = 0;  // the step up to which `point` is kept
    Vec2 point;     // the farthest point on the way that the traveler sees
  };

  // Where to head for `goal`: the goal itself in clear line, else the farthest point of the way round the walls
  // that can be seen from the traveler.
  Vec2 toward(const Run& run, Vec2 goal, Route& route) const;

  Rng rng_;
  Rng relic_rng_;
  bool go_endless_;
  bool relics_;
  int steps_ = 0;
  int keep_form_ = -1;  // the form whose working distance `keep_` holds
  double keep_ = 0.0;   // px kept from the enemy closed in on
  Route to_site_;
  Route to_target_;
};

// How a played run ended.
struct PlayedRun {
  bool ended = false;  // victory or defeat (the result page)
  bool victory = false;
  bool reached_endless = false;
  int steps = 0;        // fixed steps played
  int stage = 0;        // the stage index reached
  int casts = 0;        // charged skills committed
  bool relics = false;  // the run carried relics
  uint64_t hash = 0;    // the determinism fingerprint at the end
};

// Plays a started run with the player until it ends, `max_steps` fixed steps have passed, or (with
// `endless_steps` above 0) that many steps of endless mode have been played. `before_step`, when given, may
// change the run before each step (a test's helping hand).
PlayedRun play_run(Run& run, HeadlessPlayer& player, int max_steps, int endless_steps = 0,
                   const std::function<void(Run&)>& before_step = {});
