// One full fixed step of a run (`Run::tick`) with the traveler fighting inside a full crowd, as play makes it: 240
// enemies of every kind the map allows (each normal and each elite of the map's pools up to their quotas, the
// stage boss, the rest the map's basic monster), closing in on a traveler who walks a slow circle and attacks
// automatically with each weapon. Hits, falls, remnants, effects and floaters are all real; the units that fall
// are replaced between measured steps (the spawning director's part, not measured), so the crowd stays full.
//
// The counter `allocations` is the number of heap allocations per measured step (this program replaces the
// global operator new to count them); the goal is none. The traveler is kept standing and below the next level:
// a level gained rebuilds the run's statistics, which allocates, and is a step of its own kind, not the steady
// step measured here. A step whose kills still bring a whole level (a boss or an elite falling) is left out of
// the count and counted as `level_steps`, and so is a step that opens the offer of a level gained with others;
// the offer is answered between steps, and `idle_steps` counts the measured steps that were not steps of play
// (none, unless something holds the run still). The older crowd benchmark (crowd_bench) keeps measuring the
// crowd without attacks.
//
// The `_skill` cases also cast the weapon's charged skill whenever it may be cast (the energy kept full, the skill
// asked for every step), so its volleys, fields, waves, pulls and strikes run beside the attacks; `casts/s` says
// how often one was cast.
//
// The `routes` cases take every devour route at its top rank and press "devour" once a second, so blood
// charges, the feast shock, corrosion fields with their slow and burst, and three shadow lamps with the hunt's
// co-shots all work in the measured steps.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "audio/logic/QuietSound.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Tops the crowd up to its limit around the traveler, within 60..420 px so nobody is recycled: first every kind
// of the map (normals and elites, each as often as its quota lets, the boss once), then the basic monster.
class Filler {
 public:
  explicit Filler(const Run& run) : place_(99) {
    kinds_ = Roster::pool(run.map_id, "normal");
    for (const auto& id : Roster::pool(run.map_id, "elite")) kinds_.push_back(id);
    basic_ = Roster::basic(run.map_id);
  }

  void fill(Run& run) {
    int misses = 0;
    while (static_cast<int>(run.enemies->units.size()) < run.rules->enemy_limit && misses < 2000) {
      const double angle = place_.randf() * 6.283185307179586;
      const Vec2 at = run.player_pos + Vec2::from_angle(angle) * place_.randf_range(60.0, 420.0);
      std::shared_ptr<EnemyUnit> unit;
      if (!boss_placed_) {
        unit = run.enemies->spawn_id(run.boss_order[0], at, run);
        boss_placed_ = unit != nullptr;
      }
      for (size_t tries = 0; !unit && tries < kinds_.size(); ++tries) {
        unit = run.enemies->spawn_id(kinds_[next_++ % kinds_.size()], at, run);
      }
      if (!unit) unit = run.enemies->spawn_id(basic_, at, run);
      if (!unit) ++misses;
    }
    run.enemies->rebuild_grid();
  }

 private:
  Rng place_;
  std::vector<std::string> kinds_;
  std::string basic_;
  size_t next_ = 0;
  bool boss_placed_ = false;
};

void BM_AttackStep(benchmark::State& state, const char* map, const char* weapon, bool skills,
                   bool routes = false) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.allow_foreign_preview = false;
  RunOptions options;
  options.map_id = map;
  run.start(2024, weapon, options);
  if (routes) {
    for (const char* id : {"bloodthirst", "corrosion", "servitude"}) run.progress->ranks[id] = 6;
    for (const char* id : {"feast", "surge", "hunt"}) run.progress->ranks[id] = 4;
  }
  Filler filler(run);
  filler.fill(run);
  RunCommand command;
  command.skill = skills;
  int step = 0;
  long long kills_before = 0;
  const auto advance = [&] {
    const double angle = step++ * 0.01;
    command.move = Vec2{std::cos(angle), std::sin(angle)} * 0.4;
    command.devour = routes && step % 60 == 0;
    run.tick(kStep, command);
  };
  const auto hold = [&] {
    run.hp = 1.0e9;  // the traveler never falls, so every step is a step of play
    // A level a fall still brought opens the offer, and a stage boss's fall the milestone: both are answered, or
    // every later step would measure a run standing still.
    if (run.state == RunState::upgrade && !run.progress->offers.empty()) {
      const std::string first = run.progress->offers.front();
      run.choose_upgrade(first);
    }
    if (run.state == RunState::milestone) run.continue_stage();
    run.progress->xp = 0.0;
    if (skills) run.energy = 100.0;
    run.enemies->units.size() < static_cast<size_t>(run.rules->enemy_limit) ? filler.fill(run) : void();
  };
  // Twenty seconds to settle: the crowd closes in, the first remnants expire and every list reaches its working
  // size.
  for (int i = 0; i < 1200; ++i) {
    hold();
    advance();
  }

  long long allocations = 0;
  long long level_steps = 0;
  long long idle_steps = 0;
  kills_before = run.kills;
  const int casts_before = run.ability->casts;
  const int steps_before = step;
  for (auto _ : state) {
    state.PauseTiming();
    hold();
    state.ResumeTiming();
    const long long before = allocation_count();
    const int level = run.progress->level;
    if (run.state != RunState::play) idle_steps += 1;
    advance();
    // A step whose kills bring more than a whole level at once is not a steady step, nor one that opens the offer
    // of a level gained before (levels gained together are offered one after the other): both are counted apart.
    if (run.progress->level == level && run.state != RunState::upgrade) {
      allocations += allocation_count() - before;
    } else {
      level_steps += 1;
    }
    benchmark::DoNotOptimize(run.player_pos);
  }
  const double steps = std::max(1, step - steps_before);
  state.counters["units"] = static_cast<double>(run.enemies->units.size());
  state.counters["kills/s"] = (run.kills - kills_before) / (steps * kStep);
  state.counters["casts/s"] = (run.ability->casts - casts_before) / (steps * kStep);
  state.counters["effects"] = static_cast<double>(run.combat->effects.size());
  state.counters["remnants"] = static_cast<double>(run.combat->remnants.size());
  state.counters["level_steps"] = static_cast<double>(level_steps);
  state.counters["idle_steps"] = static_cast<double>(idle_steps);
  if (routes) {
    state.counters["lamps"] = static_cast<double>(run.evolution->servants.size());
    state.counters["fields"] = static_cast<double>(run.evolution->fields.size());
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

#define ATTACK_BENCH(map, weapon)                                                                        \
  BENCHMARK_CAPTURE(BM_AttackStep, map##_##weapon, #map, #weapon, false)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_AttackStep, map##_##weapon##_skill, #map, #weapon, true)->Unit(benchmark::kMicrosecond)

ATTACK_BENCH(courtyard, claw);
ATTACK_BENCH(courtyard, whip);
ATTACK_BENCH(courtyard, arrow);
ATTACK_BENCH(courtyard, wheel);
ATTACK_BENCH(corridor, claw);
ATTACK_BENCH(corridor, whip);
ATTACK_BENCH(corridor, arrow);
ATTACK_BENCH(corridor, wheel);
ATTACK_BENCH(well, claw);
ATTACK_BENCH(well, whip);
ATTACK_BENCH(well, arrow);
ATTACK_BENCH(well, wheel);

#define ROUTES_BENCH(map, weapon) \
  BENCHMARK_CAPTURE(BM_AttackStep, map##_##weapon##_routes, #map, #weapon, false, true)->Unit(benchmark::kMicrosecond)

ROUTES_BENCH(courtyard, claw);
ROUTES_BENCH(corridor, arrow);
ROUTES_BENCH(well, wheel);

}  // namespace

BENCHMARK_MAIN();
