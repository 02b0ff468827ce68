// One drawn frame of the world view during play, as the game makes it: a full crowd of 240 enemies of every kind
// the map allows (its normals, its elites and its first boss) closing in on the traveler, with the map's ruins and
// ground marks, a busy field's lists full (every remnant the run keeps, eight bursting hazards, a map hazard of
// each shape, the portal, a cinder field and the mirror lamp, effects, bursts, devour pulses, floaters, corrosion
// fields, lamps and their shots), drawn into the recording canvas. That measures the CPU side of a frame: the sync of
// every sprite and building and submitting the draw list, without rasterising. The run steps between frames
// (untimed), so figures move and their frames change as in play.
//
// Counters: `median_ms` of the timed frames; `draw_calls` per frame; `texture_switches` per frame, counted as the
// SDL canvas would batch the list (`switches`), the pictures packed as the game packs them on every renderer but
// the software one (each sheet cell trimmed to its painted part, one page, premultiplied colour);
// `ground_switches`, those of the ground pass alone; `warnings` per frame, the on-screen enemies winding up an attack.

#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/logic/QuietSound.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Roster.h"
#include "growth/Evolution.h"
#include "growth/RelicRuntime.h"
#include "growth/Routes.h"
#include "platform/BatchOrder.h"
#include "platform/RecordingCanvas.h"
#include "platform/ThreadedLoader.h"
#include "run/EnvironmentHazard.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/World.h"
#include "world/logic/IconTables.h"
#include "world/logic/SheetCatalog.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The size of a generated picture beside the benchmark, read from its PNG header; none when it is not there.
std::optional<std::pair<int, int>> shipped_size(const std::string& path) {
  std::ifstream file(ThreadedLoader::executable_root() + path, std::ios::binary);
  unsigned char header[24] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  const auto word = [&](int at) {
    return static_cast<int>((uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
                            (uint32_t{header[at + 2]} << 8) | header[at + 3]);
  };
  return std::pair{word(16), word(20)};
}

// Every picture a stand-in without pixels of the size the game ships it at (its reference size when the generated
// assets are not beside the benchmark): the recording canvas needs only their identity, the packed pages their
// sizes.
ArtResources stand_ins() {
  ArtResources r;
  for (const auto& s : SheetCatalog::merged().sheets()) {
    const std::string path = "assets/art/" + std::string(s.key) + ".png";
    const auto size = shipped_size(path).value_or(std::pair{s.source_size.w, s.source_size.h});
    r.textures[path] = Texture::stand_in(size.first, size.second);
  }
  for (const std::string_view path : {IconTables::CORE, IconTables::ACTION_SYMBOLS, IconTables::GROWTH_ICONS,
                                      IconTables::TRAVELER, IconTables::UI_BACKGROUND}) {
    r.textures[std::string(path)] = Texture::stand_in(256, 256);
  }
  r.pack_sheets = true;  // as the game draws them: from packed pages
  // Premultiplied, as on the renderers the game draws with on desktops and phones (OpenGL, OpenGL ES, Direct3D,
  // Metal); only the software renderer keeps them plain.
  r.premultiply = true;
  // The shipped pictures' pixels, for trimming the cells as the game does.
  r.read_pixels = [](const std::string& path) -> SDL_Surface* {
    SDL_Surface* loaded = IMG_Load((ThreadedLoader::executable_root() + path).c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return pixels;
  };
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
    // Drawn one by one, so that every compiler builds the same field (a product's operands have no set order).
    const double reach = place.randf_range(40, 420);
    const double angle = place.randf() * 6.283185307179586;
    const Vec2 at = run.player_pos + Vec2::from_angle(angle) * reach;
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
  // The devour evolution at its highest ranks: its corrosion fields, its lamps around the traveler and their shots.
  if (Evolution* evolution = run.evolution.get()) {
    const double now = evolution->clock;
    while (static_cast<int>(evolution->fields.size()) < Routes::field_limit(6)) {
      DevourField f;
      f.id = evolution->serial++;
      f.pos = near(180);
      f.rank = 6;
      f.start = now - place.randf_range(0.0, 2.0);
      f.ends = now + place.randf_range(0.5, 4.0);
      f.next = now + Evolution::TICK;
      f.radius = 58.0;
      f.damage = 1.0;
      f.targets = 4;
      evolution->fields.push_back(f);
    }
    while (evolution->servants.size() < static_cast<size_t>(Routes::SERVANT_LIMIT.back())) {
      Lamp lamp;
      lamp.id = evolution->serial++;
      lamp.rank = 6;
      lamp.born = now;
      lamp.duration = 12.0;
      lamp.ends = now + lamp.duration;
      lamp.damage = 1.0;
      lamp.next = now + 0.4;
      lamp.pos = near(60);
      evolution->servants.push_back(lamp);
    }
    while (evolution->bolts.size() < static_cast<size_t>(Evolution::BOLT_LIMIT)) {
      LampBolt shot;
      shot.pos = shot.previous = near(120);
      shot.dir = Vec2::from_angle(place.randf() * 6.283185307179586);
      shot.damage = 1.0;
      shot.serial = evolution->serial++;
      evolution->bolts.push_back(shot);
    }
  }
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

// The box a recorded draw covers on the target, as the SDL canvas would see its triangles; a draw whose extent the
// list does not keep (text, meshes) counts as covering everything, which can only count more batches.
Rect device_box(const DrawCommand& c) {
  constexpr Rect kEverything{-1e9, -1e9, 2e9, 2e9};
  switch (c.kind) {
    case DrawCommand::Kind::picture:
    case DrawCommand::Kind::rect:
      return c.device_rect();
    case DrawCommand::Kind::polygon:
    case DrawCommand::Kind::textured_polygon:
    case DrawCommand::Kind::polyline: {
      if (c.points.empty()) return kEverything;
      Vec2 lo = c.points.front(), hi = lo;
      for (const Vec2 p : c.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      const double w = c.width + 1.0;
      return c.transform.bounds({lo.x - w, lo.y - w, hi.x - lo.x + 2 * w, hi.y - lo.y + 2 * w});
    }
    case DrawCommand::Kind::circle:
    case DrawCommand::Kind::arc:
    case DrawCommand::Kind::ring: {
      const double r = c.radius + c.width + 1.0;
      return c.transform.bounds({c.center.x - r, c.center.y - r, 2 * r, 2 * r});
    }
    default:
      return kEverything;
  }
}

// Batches the SDL canvas would send for a list, by its own rule (`BatchOrder`): plain shapes join a packed page's
// batch, bright copies go into the batch of a premultiplied page or else wait beside the batch while nothing later
// touches them, and every distinct line of text is a texture of its own (the text cache's).
int switches(const RecordingCanvas& canvas) {
  std::map<std::string, int> lines;
  BatchOrder order;
  for (const DrawCommand& c : canvas.commands()) {
    if (c.kind == DrawCommand::Kind::begin_offscreen || c.kind == DrawCommand::Kind::end_offscreen) {
      order.sent();
      continue;
    }
    const bool bright = c.color.r > 1.0 || c.color.g > 1.0 || c.color.b > 1.0;
    const void* texture = c.picture.texture.get();
    bool has_white = texture != nullptr && c.picture.texture->white_point().has_value();
    bool premultiplied = texture != nullptr && c.picture.texture->premultiplied();
    if (c.kind == DrawCommand::Kind::text) {
      texture = &*lines.emplace(c.text + "@" + std::to_string(c.size * c.transform.x_scale()), 0).first;
      has_white = premultiplied = false;
    }
    std::optional<BatchClip> clip;
    if (c.clip) {
      const int x0 = static_cast<int>(std::lround(c.clip->x)), y0 = static_cast<int>(std::lround(c.clip->y));
      const int x1 = static_cast<int>(std::lround(c.clip->x + c.clip->w));
      const int y1 = static_cast<int>(std::lround(c.clip->y + c.clip->h));
      clip = BatchClip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    const Rect box = device_box(c);
    order.add(texture, has_white, false, clip, box, premultiplied);
    if (bright) order.add(texture, false, true, clip, box);
  }
  return order.batches();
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
