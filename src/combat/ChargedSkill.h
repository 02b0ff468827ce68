#pragma once
// The weapon skill of the run's weapon, paid with shadow energy. It answers whether a cast may start now and why
// not (`casting_gate`, `availability`), starts a cast from an aim request or by smart aim (`begin`), and plays it
// out step by step (`update`): at the weapon's commit time it checks the aim again, pays the energy and performs
// the weapon's own effect, then runs the later phases (volleys, the whip's pull and strike, repeats) until the
// cast's duration ends. The run makes one at every start and at the return to the title, begins casts from the
// step's command, and calls `update` once per fixed step, after the crowd's grid is rebuilt and before the
// traveler's actions. A cast owns its snapshot (`spec`) and its skill group; its arrows, fields and waves belong
// to `Manifestations`.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "combat/CastRequest.h"
#include "combat/GroupPool.h"
#include "combat/SkillRecords.h"
#include "combat/SkillSolution.h"

class Run;
struct EnemyUnit;

class ChargedSkill {
 public:
  static constexpr int MAX_WHEEL_FIELDS = 4;       // wheel fields out at which the wheel may not cast again
  static constexpr double AVAILABILITY_AGE = 0.1;  // s a smart answer of `availability` stays good
  static constexpr int FOOTPRINT_RAYS = 29;        // rays of the claw's impact fan

  // True while a cast runs, a detached one included.
  bool running() const { return age >= 0.0; }
  // True while a cast runs and holds the traveler (not detached).
  bool active() const { return age >= 0.0 && !detached; }
  // Length of the current cast in seconds (the weapon row's before any cast).
  double duration() const;

  // Whether a cast may start, with the first refusal's text.
  SkillSolution casting_gate(const Run& game) const;
  // The gate when closed, else the smart aim's answer, aimed again only once 0.1 s of run time has passed since
  // the kept one (`cached_status`, `checked_at`) or in a new run. The step asks it for the action feedback.
  const SkillSolution& availability(const Run& game);
  // The same answer for drawing (the skill button), kept apart from the step's: when and how often the drawing
  // asks can never change what the step is answered.
  const SkillSolution& shown_availability(const Run& game) const;
  // Starts a cast; true when one started. An empty intent (or one of mode "auto") is aimed smartly.
  bool begin(Run& game, const std::optional<CastRequest>& intent = std::nullopt);
  // Advances a cast in progress: commit, volleys, the whip's pull and strike, repeats, the end. Most steps run
  // no cast: the test stays here, so they cost no call.
  void update(double delta, Run& game) {
    if (running()) advance(delta, game);
  }
  // A committed cast is only detached unless `force`; otherwise the cast ends at once.
  void cancel(bool force = false);
  // A forced cancel that also frees the traveler's attacks, with a reason on the feedback line.
  void abandon(Run& game, const std::string& reason = "");
  // One damaging pass of the cast on the enemies it reaches now.
  void strike(Run& game, double value, bool control, SkillPhase phase = SkillPhase::main);

  double age = -1.0;  // s since the cast began; negative when none runs
  int form = 0;       // weapon form of the cast
  Vec2 direction{1.0, 0.0};
  Vec2 origin;  // the traveler at the start, then at the commit
  Vec2 point;
  bool committed = false;
  bool detached = false;
  bool struck = false;
  int repeat_count = 0;
  std::vector<std::shared_ptr<EnemyUnit>> targets;
  std::vector<int> gathered_ids;  // normal enemies the whip really pulled
  double damage = 0.0;
  double repeat_power = 0.0;
  double bind_time = 0.8;
  int casts = 0;  // committed casts in this run, also each cast's serial
  int waves_sent = 0;
  SkillSnapshot spec;
  CastRequest request;
  SkillSolution cached_status;
  double checked_at = -std::numeric_limits<double>::infinity();

 private:
  // Why a cast may not start now, the gate's text; null when it may.
  const char* refusal_of(const Run& game) const;
  // `availability` through one cache and its time, the closed gate's answer written into `gate`.
  const SkillSolution& answer(const Run& game, SkillSolution& cache, double& at, SkillSolution& gate) const;
  // `update` of a running cast.
  void advance(double delta, Run& game);
  void commit(Run& game);
  void pull(double delta, Run& game);
  // The claw's impact fan, relative to the origin, into the kept `footprint_`.
  const std::vector<Vec2>& claw_footprint(const Run& game);

  GroupPool cast_groups_;
  SkillSnapshot next_spec_;                         // the snapshot a cast is begun with, kept with its room
  SkillSolution aim_;                               // the aim a cast is begun or committed with, kept with its room
  std::vector<std::shared_ptr<EnemyUnit>> struck_;  // a strike's units, kept with their room
  std::vector<Vec2> footprint_;                     // the claw's impact fan, kept with its room
  SkillSolution gate_;                              // the step's closed-gate answer, kept with its text's room
  // The drawing's own availability: only the drawing reads or writes these, so they may change under `const`.
  mutable SkillSolution shown_status_;
  mutable double shown_at_ = -std::numeric_limits<double>::infinity();
  mutable SkillSolution shown_gate_;
  // The snapshot an availability aims with: made new at each use, so nothing of one answer reaches the next.
  mutable SkillSnapshot availability_spec_;
};
