// One drawn frame of the world view during play, as the game makes it: a full crowd of 240 enemies of every kind
// the map allows (its normals, its elites and its first boss) closing in on the traveler, with the map's ruins and
// ground marks, a busy field's lists full (every remnant the run keeps, eight bursting hazards, a map hazard of
// each shape, the portal, a cinder field and the mirror lamp, effects, bursts, devour pulses and floaters), drawn
// into the recording canvas. That measures the CPU side of a frame: the sync of every sprite and building and
// submitting the draw list, without rasterising. The run steps between frames (untimed), so figures move and their
// frames change as in play.
//
// Counters: `median_ms` of the timed frames; `draw_calls` per frame; `texture_switches` per frame, counted as the
// SDL canvas would batch the list (a new batch at every change of texture, and an additive copy after every call
// with a colour above 1); `ground_switches`, those of the ground pass alone; `warnings` per frame, the on-screen
// enemies winding up an attack.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "audio/logic/QuietSound.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Roster.h"
#include "growth/RelicRuntime.h"
#include "platform/RecordingCanvas.h"
#include "run/EnvironmentHazard.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/World.h"
#include "world/logic/IconTables.h"
#include "world/logic/SheetCatalog.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Every picture a sizeless stand-in of its reference size: the recording canvas needs only their identity.
ArtResources stand_ins() {
  ArtResources r;
  for (const auto& s : SheetCatalog::merged().sheets()) {
    r.textures["assets/art/" + std::string(s.key) + ".png"] = Texture::stand_in(s.source_size.w, s.source_size.h);
  }
  for (const std::string_view path : {IconTables::CORE, IconTables::ACTION_SYMBOLS, IconTables::GROWTH_ICONS,
                                      IconTables::TRAVELER, IconTables::UI_BACKGROUND}) {
    r.textures[std::string(path)] = Texture::stand_in(256, 256);
  }
  return r;
}

// The crowd to its limit within the view's reach: each kind in turn (its quota allowing), then the basic monster.
void fill_crowd(Run& run) {
  std::vector<std::string> kinds = Roster::pool(run.map_id, "normal");
  for (const std::string& id : Roster::pool(run.map_id, "elite")) kinds.push_back(id);
  kinds.push_back(run.boss_order.front());
  const std::string basic = Roster::basic(run.map_id);
  Rng place(99);
  size_t next = 0;
  int misses = 0;
  while (static_cast<int>(run.enemies->units.size()) < run.rules->enemy_limit && misses < 4000) {
    const Vec2 at = run.player_pos + Vec2::from_angle(place.randf() * 6.283185307179586) * place.randf_range(40, 420);
    const std::string& id = next < kinds.size() * 4 ? kinds[next % kinds.size()] : basic;
    ++next;
    if (!run.enemies->spawn_id(id, at, run)) ++misses;
  }
  run.enemies->rebuild_grid();
}

// The lists of a busy field topped up to their working size around the traveler (the step ages and spends them).
void fill_lists(Run& run, int frame) {
  Combat& combat = *run.combat;
  Rng place(static_cast<uint64_t>(frame) * 7 + 3);
  const auto near = [&](double spread) {
    return run.player_pos + Vec2{place.randf_range(-spread, spread), place.randf_range(-spread, spread) * 0.7};
  };
  while (static_cast<int>(combat.remnants.size()) < run.rules->remnant_limit) {
    Remnant r;
    r.id = 100000 + frame * 100 + static_cast<int>(combat.remnants.size());
    r.pos = near(300);
    r.elite = combat.remnants.size() % 9 == 0;
    r.life = place.randf_range(0.5, 12.0);
    combat.remnants.push_back(r);
  }
  while (combat.enemy_hazards.size() < 8) {
    Hazard h;
    h.pos = near(200);
    h.left = place.randf_range(-0.3, 0.9);
    combat.enemy_hazards.push_back(h);
  }
  if (run.environment_hazards.size() < 3) {
    run.environment_hazards.clear();
    EnvironmentHazard circle;
    circle.pos = near(150);
    EnvironmentHazard line;
    line.kind = "line";
    line.a = near(200);
    line.b = line.a + Vec2{260, 40};
    line.radius = 22;
    EnvironmentHazard ring;
    ring.kind = "annulus";
    ring.pos = run.player_pos;
    ring.inner = 90;
    ring.radius = 150;
    ring.gap_angle = frame * 0.01;
    ring.gap_arc = 0.9;
    run.environment_hazards = {circle, line, ring};
  }
  if (!run.portal) run.portal = Portal{near(120), 40.0};
  // The relics' own objects: a cinder field on the ground and the mirror lantern's lamp among the lamps, both
  // idle (their pulses and shots far off) so that the run itself is not changed by them.
  const double later = run.elapsed + 100.0;
  if (run.relics->fields.empty()) {
    CinderField field;
    field.pos = near(140);
    field.radius = 62.0;
    field.ends = field.next = later;
    run.relics->fields.push_back(field);
  }
  if (auto* current = dynamic_cast<RelicRuntime*>(run.relics.get()); current != nullptr && !current->mirror) {
    MirrorLamp lamp;
    lamp.pos = near(120);
    lamp.ends = lamp.next = later;
    lamp.shots = 3;
    current->mirror = lamp;
  }
  const auto effect = [&](EffectKind kind) {
    Effect e;
    e.kind = kind;
    e.pos = near(160);
    e.dir = {1, 0};
    e.life = e.total = 0.3;
    return e;
  };
  while (combat.effects.size() < 48)
    combat.effects.push_back(effect(static_cast<EffectKind>(combat.effects.size() % 5)));
  while (combat.critical_effects.size() < Combat::CRITICAL_LIMIT) {
    combat.critical_effects.push_back(effect(EffectKind::wheel_echo));
  }
  while (combat.capture_feedback.size() < Combat::CAPTURE_PULSE_LIMIT) {
    combat.capture_feedback.push_back(effect(EffectKind::capture_pulse));
  }
  while (combat.floaters.size() < 24) combat.floaters.push_back({"128", near(160)});
}

// In a swarm many attackers wind up at once: every third on-screen enemy that is not already busy starts its
// own next attack (a table attack laid toward the traveler, half way through its windup) for the frame; `unwind`
// puts them back before the next step, so the run itself never sees these.
struct Forced {
  std::shared_ptr<EnemyUnit> unit;
  AttackProfile attack;
  Vec2 attack_point;
};
std::vector<Forced> forced;

void wind_up(Run& run, World& world) {
  forced.clear();
  world.sync_visuals(kStep);
  int i = 0;
  for (const auto& seen : world.actors.visible_units()) {
    if (i++ % 3 != 0 || seen->warn > 0.0 || seen->arrival > 0.0) continue;
    for (const auto& unit : run.enemies->units) {
      if (unit.get() != seen.get()) continue;
      const EnemySpec& spec = run.rules->enemy_specs[static_cast<size_t>(unit->kind)];
      AttackProfile next = EnemyActions::profile(spec, unit->action);
      if (next.kind == ActionKind::contact || next.kind == ActionKind::aura || next.exclusive) break;
      forced.push_back({unit, unit->attack, unit->attack_point});
      unit->attack = next;
      unit->aim = (run.player_pos - unit->pos).normalized();
      unit->attack_point = run.player_pos;
      unit->warn = std::max(0.01, next.windup * 0.5);
      break;
    }
  }
}

void unwind() {
  for (Forced& f : forced) {
    f.unit->attack = f.attack;
    f.unit->attack_point = f.attack_point;
    f.unit->warn = 0.0;
  }
  forced.clear();
}

// Batches the SDL canvas would send for a list.
int switches(const RecordingCanvas& canvas) {
  int count = 0;
  const Texture* current = nullptr;
  bool additive = false;
  bool first = true;
  const auto use = [&](const Texture* t, bool add) {
    if (first || t != current || add != additive) ++count;
    first = false;
    current = t;
    additive = add;
  };
  for (const DrawCommand& c : canvas.commands()) {
    if (c.kind == DrawCommand::Kind::begin_offscreen || c.kind == DrawCommand::Kind::end_offscreen) continue;
    const Texture* t = c.picture.texture.get();
    use(t, false);
    if (c.color.r > 1.0 || c.color.g > 1.0 || c.color.b > 1.0) use(t, true);
  }
  return count;
}

void BM_WorldFrame(benchmark::State& state, const char* map) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.allow_foreign_preview = true;  // the boss of the map's first stage stands among its own crowd
  RunOptions options;
  options.map_id = map;
  run.start(2024, "claw", options);
  fill_crowd(run);
  Art art(stand_ins());
  World world(run, art);
  world.view_size = {640, 360};
  RecordingCanvas canvas;
  RunCommand command;
  int step = 0;
  const auto advance = [&] {
    const double angle = step++ * 0.01;
    command.move = Vec2{std::cos(angle), std::sin(angle)} * 0.4;
    run.hp = 1.0e9;
    run.tick(kStep, command);
  };
  // Ten seconds to settle: the crowd closes in and attacks start.
  for (int i = 0; i < 600; ++i) advance();

  std::vector<double> frames;
  double calls = 0.0, batches = 0.0, visible = 0.0, body = 0.0, warned = 0.0, ground_batches = 0.0;
  RecordingCanvas ground;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    advance();
    fill_crowd(run);  // those that fell or wandered off are replaced: the field stays full
    fill_lists(run, frame++);
    wind_up(run, world);
    canvas.clear();
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    world.frame(kStep);
    world.draw(canvas);
    const auto end = std::chrono::steady_clock::now();
    frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    state.PauseTiming();
    calls += static_cast<double>(canvas.commands().size());
    batches += switches(canvas);
    visible += static_cast<double>(world.actors.visible_units().size());
    body += world.actors.body_changes();
    for (const auto& u : world.actors.visible_units()) warned += u->warn > 0.0 && u->arrival <= 0.0 ? 1.0 : 0.0;
    ground.clear();
    world.paint_ground(ground);
    ground_batches += switches(ground);
    unwind();
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  const double n = static_cast<double>(frames.size());
  state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["draw_calls"] = calls / n;
  state.counters["texture_switches"] = batches / n;
  state.counters["on_screen"] = visible / n;
  state.counters["body_changes"] = body / n;
  state.counters["warnings"] = warned / n;
  state.counters["ground_switches"] = ground_batches / n;
  state.counters["units"] = static_cast<double>(run.enemies->units.size());
}

BENCHMARK_CAPTURE(BM_WorldFrame, courtyard, "courtyard")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WorldFrame, corridor, "corridor")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WorldFrame, well, "well")->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
