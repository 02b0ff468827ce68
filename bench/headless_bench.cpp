// Headless simulation speed: simulated seconds per CPU second (the counter `x_real_time`) of whole fixed steps
// of a run, with the spawning director bringing its stream, on each map. The field is held at a size: 80 units (a
// typical field) or the full crowd of 240, made of every normal kind the map's pool allows (each up to its quota),
// the map's elites up to their limit, and the basic monster for the rest; whoever falls is replaced at the edge of
// the view, and arrivals beyond the size are sent away, newest first. The traveler's health is kept up so every step
// is a step of play.
// `BM_Simulation` gives the run seeded random commands, which cost next to nothing, so that it times the run's own
// step: its goal is 2000 times real time for the typical field. `BM_Headless` plays the same fields with the
// headless test player, as the tests do, and `BM_PlayerCommand` weighs that player's own command. `BM_Separation`
// weighs the separation push of every unit of a settled field.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/logic/QuietSound.h"
#include "base/Rng.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/HeadlessPlayer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Tops the field up to `size` units: the pool's kinds in turn, then elites, then the basic monster.
void top_up(Run& run, Rng& place, int size) {
  static thread_local std::vector<std::string> kinds;
  kinds = Roster::pool(run.map_id, "normal");
  const std::vector<std::string> elites = Roster::pool(run.map_id, "elite");
  kinds.push_back(elites[place.randi() % elites.size()]);
  const std::string basic = Roster::basic(run.map_id);
  int misses = 0;
  size_t next = place.randi() % kinds.size();
  while (static_cast<int>(run.enemies->units.size()) < size && misses < 64) {
    // Drawn one by one: the two operands of a product are evaluated in an order each compiler picks, and the
    // field must be the same with every compiler.
    const double reach = place.randf_range(200.0, 420.0);
    const double angle = place.randf() * 6.283185307179586;
    const Vec2 at = run.player_pos + Vec2::from_angle(angle) * reach;
    const std::string& id = kinds[next++ % kinds.size()];
    const bool elite_room = run.enemies->elite_count() < 3;
    const bool elite = std::find(elites.begin(), elites.end(), id) != elites.end();
    if ((elite && !elite_room) || !run.enemies->spawn_id(id, at, run)) {
      if (!run.enemies->spawn_id(basic, at, run)) ++misses;
    }
  }
}

// Sends away living normals beyond `size`, newest first: the director's own arrivals would otherwise grow the
// typical field well past its size.
void trim(Run& run, int size) {
  int alive = 0;
  for (const auto& unit : run.enemies->units) alive += unit->alive ? 1 : 0;
  for (auto it = run.enemies->units.rbegin(); it != run.enemies->units.rend() && alive > size; ++it) {
    if (!(*it)->alive || (*it)->tier != EnemyTier::normal) continue;
    run.enemies->retire(*it);
    alive -= 1;
  }
}

// Who commands a held field: the headless player, or a seeded stream of random commands (a heading held for half
// a second, back toward the middle near the edges; the attack held; a dodge, the skill and a devour pressed now and
// then).
enum class Commands { player, random };

// A run on a map with its field held at a size, settled for ten seconds.
struct HeldField {
  HeldField(const char* map, int size, Commands commands = Commands::player) : size(size), commands(commands) {
    run.sound = &sound;
    RunOptions options;
    options.map_id = map;
    options.difficulty = 1;
    run.start(2024, "claw", options);
    for (int i = 0; i < 600; ++i) advance();
  }

  // One fixed step of play, the field topped up and trimmed every half second.
  void advance() {
    if (step % 30 == 0) {
      top_up(run, place, size);
      trim(run, size);
    }
    run.hp = std::max(run.hp, 50.0);
    player.answer_pages(run);
    run.tick(kStep, commands == Commands::player ? player.command(run) : random_command());
    step += 1;
  }

  RunCommand random_command() {
    RunCommand c;
    c.attack_held = true;
    c.view_size = run.view_size;
    if (step % 30 == 0) {
      const Vec2 middle = run.rules->arena_size * 0.5;
      const Vec2 home = middle - run.player_pos;
      heading = home.length() > middle.length() * 0.6 ? home.normalized()
                                                       : Vec2::from_angle(random.randf() * 6.283185307179586);
      if (random.randf() < 0.2) heading = {};
    }
    c.move = heading;
    c.dodge = random.randf() < 0.01;
    c.skill = random.randf() < 0.05;
    c.devour = run.capture_preview.valid && random.randf() < 0.5;
    return c;
  }

  int size;
  Commands commands;
  QuietSound sound;
  Run run;
  HeadlessPlayer player{5};
  Rng place{77};
  Rng random{31};
  Vec2 heading;
  int step = 0;
};

void BM_Simulation(benchmark::State& state, const char* map) {
  HeldField field(map, static_cast<int>(state.range(0)), Commands::random);
  for (auto _ : state) {
    field.advance();
    benchmark::DoNotOptimize(field.run.player_pos);
  }
  state.counters["units"] = static_cast<double>(field.run.enemies->units.size());
  state.counters["x_real_time"] = benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Headless(benchmark::State& state, const char* map) {
  HeldField field(map, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    field.advance();
    benchmark::DoNotOptimize(field.run.player_pos);
  }
  state.counters["units"] = static_cast<double>(field.run.enemies->units.size());
  state.counters["x_real_time"] = benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}

// Separation alone, the share of the step that a sixth of the units take each step: the push of every living unit
// of a field settled as above (random commands), gathered from the separation grid as the crowd step gathers it.
// The field does not advance, so every iteration weighs the same crowd; `pushes` counts the units pushed.
void BM_Separation(benchmark::State& state, const char* map) {
  HeldField field(map, static_cast<int>(state.range(0)), Commands::random);
  Crowd& crowd = *field.run.enemies;
  crowd.rebuild_crowd_grid();
  std::vector<const EnemyUnit*> units;
  for (const auto& unit : crowd.units) {
    if (unit->alive && unit->arrival <= 0.0) units.push_back(unit.get());
  }
  int pushed = 0;
  for (auto _ : state) {
    pushed = 0;
    for (const EnemyUnit* unit : units) {
      const Vec2 push = crowd.separation_for(*unit);
      pushed += push.x != 0.0 || push.y != 0.0 ? 1 : 0;
      benchmark::DoNotOptimize(push);
    }
  }
  state.counters["units"] = static_cast<double>(units.size());
  state.counters["pushes"] = pushed;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * units.size()));
}

// A fixed length of play (100 s after the settling), so that every measurement, of any build, times the same
// steps of the same run: a run left to the library's own count would reach other stages and other crowds.
constexpr int kSteps = 6000;

// The player's own share of a step: its command alone, on a field settled as above (the run does not advance, so
// every iteration weighs the same field).
void BM_PlayerCommand(benchmark::State& state, const char* map) {
  HeldField field(map, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(field.player.command(field.run));
  state.counters["units"] = static_cast<double>(field.run.enemies->units.size());
}

BENCHMARK_CAPTURE(BM_Simulation, courtyard, "courtyard")
    ->Arg(80)
    ->Arg(240)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Simulation, corridor, "corridor")
    ->Arg(80)
    ->Arg(240)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Simulation, well, "well")->Arg(80)->Arg(240)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Separation, courtyard, "courtyard")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Separation, corridor, "corridor")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Separation, well, "well")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Headless, courtyard, "courtyard")
    ->Arg(80)
    ->Arg(240)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Headless, corridor, "corridor")
    ->Arg(80)
    ->Arg(240)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Headless, well, "well")->Arg(80)->Arg(240)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayerCommand, courtyard, "courtyard")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayerCommand, corridor, "corridor")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayerCommand, well, "well")->Arg(80)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
