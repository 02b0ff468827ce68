#include "world/WorldGround.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Combat.h"
#include "enemies/AttackProfile.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/BuildRuntime.h"
#include "platform/Canvas.h"
#include "rooms/logic/SideRoom.h"
#include "run/Depth.h"
#include "run/EnvironmentHazard.h"
#include "run/Events.h"
#include "run/Hazard.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/GroundPaint.h"
#include "world/RelicArt.h"
#include "world/Threat.h"
#include "world/World.h"
#include "world/logic/ThreatShape.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kHazardEdge = Color::hex("f9a078");
constexpr std::string_view kThreatSheet = "threat_ground_v1";
constexpr std::string_view kCombatSheet = "combat_fx_v0120";

Color alpha(Color c, double a) {
  return {c.r, c.g, c.b, a};
}

bool burrowing(const EnemyUnit& unit) {
  return unit.warn > 0.0 && (unit.attack.special == "burrow" || unit.attack.special == "roster_burrow");
}

// A winding-up unit, with the reach its dash may run before a wall, and its attack laid around it.
struct Warned {
  const EnemyUnit* unit;
  double limit;
};

// Kept between frames only for their room: every unit that winds up is listed and its attack copied each frame.
std::vector<Warned>& warned() {
  static std::vector<Warned> list;
  return list;
}
std::vector<AttackProfile>& locals() {
  static std::vector<AttackProfile> list;
  return list;
}
AttackProfile& hazard_local() {
  static AttackProfile profile;
  return profile;
}
std::vector<Vec2>& outline() {
  static std::vector<Vec2> points;
  return points;
}

// The common part of both hazard records: windup done, and the disc, capsule or gapped ring it will hit.
struct HazardShape {
  std::string_view kind;
  Vec2 pos;
  double radius;
  double phase;
  Vec2 a, b;
  double inner, gap_angle, gap_arc;
};

// A disc's sprite is drawn apart from the shapes (see `extras`).
void hazard_sprite(Canvas& canvas, const World& world, const HazardShape& h) {
  if (h.kind == "line" || h.kind == "annulus") return;
  world.art.atlas_piece(canvas, kThreatSheet, 1, world.screen(h.pos), {h.radius * 2.0, h.radius * 2.0}, 0.0,
                        {1, 1, 1, 0.3 + 0.5 * h.phase}, true);
}

void draw_hazard(Canvas& canvas, const World& world, const HazardShape& h) {
  const Color edge = alpha(kHazardEdge, 0.85);
  const Color fill{1.0, 0.48, 0.22, 0.12 + h.phase * 0.13};
  std::vector<Vec2>& points = outline();
  if (h.kind == "line") {
    ThreatShape::capsule(points, world.screen(h.a), h.b - h.a, h.a.distance_to(h.b), h.radius);
    canvas.fill_polygon(std::span<const Vec2>(points.data(), points.size() - 1), fill);
    canvas.draw_polyline(points, edge, 1.3, false, true);
    return;
  }
  if (h.kind == "annulus") {
    const Vec2 centre = world.screen(h.pos);
    WorldGround::annulus(points, centre, h.inner, h.radius, h.gap_angle, h.gap_arc);
    if (points.empty()) {
      // No gap to leave open: the whole ring, in the ground's squashed frame.
      canvas.save();
      canvas.translate(centre);
      canvas.scale(Vec2{1.0, Depth::GROUND_Y});
      canvas.fill_ring({}, h.inner, h.radius, fill);
      canvas.restore();
      GroundPaint::ground_circle(canvas, centre, h.radius, edge, 1.3);
      if (h.inner > 0.0) GroundPaint::ground_circle(canvas, centre, h.inner, edge, 1.3);
      return;
    }
    canvas.fill_polygon(points, fill);
    // The outer arc, the closing line at one end, the inner arc back, the closing line at the other end: the
    // polygon's outline is exactly those four strokes.
    canvas.draw_polyline(points, edge, 1.3, true, true);
    return;
  }
  GroundPaint::ground_circle(canvas, world.screen(h.pos), h.radius, fill);
  GroundPaint::ground_circle(canvas, world.screen(h.pos), h.radius, edge, 1.3);
}

void portal(Canvas& canvas, const World& world) {
  const Run& game = world.game;
  const Vec2 p = world.screen(game.portal->pos);
  const double glow = 0.72 + 0.16 * std::sin(game.elapsed * 4.0);
  GroundPaint::ground_circle(canvas, p, 33.0, {0.13, 0.09, 0.18, 0.64});
  GroundPaint::ground_circle(canvas, p, 30.0, {0.95, 0.75, 0.44, glow}, 1.4);
  world.art.atlas_piece(canvas, kCombatSheet, 8, p, {57.0, 54.0}, game.elapsed * 0.6, {1.22, 1.1, 0.86, 1.0}, true);
  const int kind = std::max(0, SideRoom::kind_index(game.room_kind));
  const std::string caption = std::string(SideRoom::SHORT_NAMES[static_cast<size_t>(kind)]) + "入口";
  world.art.centered(canvas, caption, p + Vec2{0.0, -30.0}, Color::hex("ffe1ab"), 13.0);
}

}  // namespace

void WorldGround::events(Canvas& canvas, const World& world) {
  const Run& game = world.game;
  const Events* events = game.events.get();
  if (events == nullptr) return;
  for (const EventRift& rift : events->rifts) {
    GroundPaint::ground_circle(canvas, world.screen(rift.pos), 11.0 + rift.left * 7.0, World::ORANGE, 1.5);
  }
  if (!events->current) return;
  const StageEvent& event = *events->current;
  const size_t row = static_cast<size_t>(std::clamp(event.index, 0, static_cast<int>(Events::DEFINITIONS.size()) - 1));
  const EventDefinition& definition = Events::DEFINITIONS[row];
  const Vec2 p = world.screen(event.pos);
  const Color colour = Color::hex(definition.color);
  if (event.status == EventStatus::active && event.kind() != EventKind::hunt) {
    const double radius = event.kind() == EventKind::lantern ? Events::LANTERN_RADIUS : Events::ALTAR_RADIUS;
    GroundPaint::ground_circle(canvas, p, radius, alpha(colour, 0.55), 1.0);
    if (event.progress > 0.0) {
      const double share = std::clamp(event.progress / definition.goal, 0.0, 1.0);
      GroundPaint::ground_arc(canvas, p, 21.0, -kPi / 2.0, -kPi / 2.0 + 2.0 * kPi * share, colour, 2.0);
    }
  }
  world.art.event_icon(canvas, definition.icon, Rect::from(p - Vec2{13.0, 27.0}, {26.0, 26.0}));
  if (events->can_start(game) && !game.touch_controls) {
    world.art.centered(canvas, "E 开始挑战", p + Vec2{0.0, -34.0}, Color::hex("fff0cd"), 11.0);
  }
}

void WorldGround::annulus(std::vector<Vec2>& out, Vec2 centre, double inner, double outer, double gap_angle,
                          double gap_arc) {
  out.clear();
  // A gap of (nearly) nothing would give a ring whose two ends meet: a polygon touching itself, which no
  // triangulation accepts. A gap of the whole turn or more leaves nothing to draw.
  if (!(gap_arc > 1e-4) || !std::isfinite(gap_arc) || !std::isfinite(gap_angle)) return;
  const double span = 2.0 * kPi - gap_arc;
  if (span <= 1e-4) return;
  const double start = gap_angle + gap_arc / 2.0;
  constexpr int kDirections = 49;
  for (int i = 0; i < kDirections; ++i) {
    out.push_back(centre + Depth::project(Vec2::from_angle(start + span * i / (kDirections - 1)) * outer));
  }
  for (int i = kDirections - 1; i >= 0; --i) {
    out.push_back(centre + Depth::project(Vec2::from_angle(start + span * i / (kDirections - 1)) * inner));
  }
}

namespace {

HazardShape shape_of(const EnvironmentHazard& hazard) {
  const double total = hazard.total > 0.0 ? hazard.total : 0.9;
  const double phase = std::clamp(1.0 - hazard.left / total, 0.0, 1.0);
  const std::string_view kind = hazard.kind.empty() ? std::string_view("circle") : std::string_view(hazard.kind);
  return {kind, hazard.pos, hazard.radius, phase, hazard.a, hazard.b, hazard.inner, hazard.gap_angle, hazard.gap_arc};
}

HazardShape shape_of(const Hazard& hazard) {
  // A burst has neither kind nor total: a disc counting down from 0.9 s, full once it has gone off.
  const double phase = std::clamp(1.0 - hazard.left / 0.9, 0.0, 1.0);
  return {"circle", hazard.pos, hazard.radius, phase, {}, {}, 0.0, 0.0, 0.0};
}

}  // namespace

void WorldGround::hazard_warning(Canvas& canvas, const World& world, const EnvironmentHazard& hazard) {
  draw_hazard(canvas, world, shape_of(hazard));
  hazard_sprite(canvas, world, shape_of(hazard));
}

void WorldGround::hazard_warning(Canvas& canvas, const World& world, const Hazard& hazard) {
  draw_hazard(canvas, world, shape_of(hazard));
  hazard_sprite(canvas, world, shape_of(hazard));
}

void WorldGround::links(Canvas& canvas, const World& world) {
  const Run& game = world.game;
  const Flow& flow = world.art.flow();
  const double t = game.elapsed;
  const auto& seen = world.actors.visible_units();
  const auto visible = [&](int id) -> const EnemyUnit* {
    for (const auto& u : seen) {
      if (u->id == id) return u.get();
    }
    return nullptr;
  };
  const auto stream = [&](Vec2 from, Vec2 to, double bend, double curve_phase, double width, double phase,
                          double opacity) {
    const auto points = flow.curve(from, to, bend, curve_phase);
    flow.stream(canvas, points, width, phase, opacity);
  };
  for (const auto& unit : seen) {
    const Vec2 p = world.screen(unit->pos);
    // A burrower's trail under the ground from where it dug in to its head.
    if (burrowing(*unit)) {
      const double progress = std::clamp(1.0 - unit->warn / std::max(0.001, unit->attack.windup), 0.0, 1.0);
      stream(p, world.screen(unit->pos.lerp(unit->attack_point, progress)), 10.0, progress * 5.0, 5.0, t * 12.0, 0.4);
    }
    // A warded unit is tied to its warden while both are on screen; a boss to each of its pillars on screen.
    if (unit->ward > 0.0 && unit->ward_owner >= 0) {
      if (const EnemyUnit* owner = visible(unit->ward_owner)) {
        stream(world.screen(owner->pos) - Vec2{0.0, 15.0}, p - Vec2{0.0, 10.0}, 8.0, t * 4.0, 2.0, t * 12.0, 0.45);
      }
    }
    if (unit->tier == EnemyTier::boss && unit->ward > 0.0) {
      for (const int id : unit->linked_wards) {
        if (const EnemyUnit* pillar = visible(id)) {
          stream(world.screen(pillar->pos) - Vec2{0.0, 18.0}, p - Vec2{0.0, 20.0}, 12.0, t * 4.0, 2.5, t * 10.0, 0.6);
        }
      }
    }
  }
}

void WorldGround::extras(Canvas& canvas, const World& world) {
  const Run& game = world.game;
  if (game.builds) {
    // A corrosion trail lies where it was left: a point trail as one patch, a line trail as the patch stretched
    // along its length. It fades over its last third of a second.
    for (const CorrosionTrail& trail : game.builds->patches) {
      const double fade = std::clamp((trail.ends - game.elapsed) / 0.3, 0.0, 1.0);
      world.art.atlas_piece(canvas, kCombatSheet, 7, world.screen(trail.centre()), {48.0 + trail.length, 48.0},
                            trail.direction.angle(), {0.7, 0.9, 1.0, 0.22 * fade}, true);
    }
  }
  RelicArt::fields(canvas, world);
  // The hazards' shapes, then their sprites together with the burrow heads (pieces of one sheet): drawn apart,
  // a field of hazards costs two runs of drawing instead of two for each hazard.
  const std::vector<Hazard> none;
  const std::vector<Hazard>& bursts = game.combat ? game.combat->enemy_hazards : none;
  for (const EnvironmentHazard& hazard : game.environment_hazards) draw_hazard(canvas, world, shape_of(hazard));
  for (const Hazard& hazard : bursts) draw_hazard(canvas, world, shape_of(hazard));
  for (const EnvironmentHazard& hazard : game.environment_hazards) hazard_sprite(canvas, world, shape_of(hazard));
  for (const Hazard& hazard : bursts) hazard_sprite(canvas, world, shape_of(hazard));
  for (const auto& unit : world.actors.visible_units()) {
    if (!burrowing(*unit)) continue;
    const double progress = 1.0 - unit->warn / std::max(0.001, unit->attack.windup);
    const Vec2 head = unit->pos.lerp(unit->attack_point, std::clamp(progress, 0.0, 1.0));
    world.art.atlas_piece(canvas, kThreatSheet, 5, world.screen(head), {38.0, 20.0}, 0.0, {0.8, 0.9, 1.0, 0.7}, true);
  }
  links(canvas, world);
  if (game.portal) portal(canvas, world);
}

void WorldGround::warnings(Canvas& canvas, const World& world) {
  std::vector<Warned>& list = warned();
  list.clear();
  for (const auto& unit : world.actors.visible_units()) {
    if (!unit->alive || unit->warn <= 0.0 || unit->arrival > 0.0) continue;
    const double limit =
        unit->attack.kind == ActionKind::dash ? ThreatShape::dash_reach(*unit, world.game.arena.get()) : -1.0;
    list.push_back({unit.get(), limit});
  }
  std::vector<AttackProfile>& profiles = locals();
  if (profiles.size() < list.size()) profiles.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    ThreatShape::local_data(list[i].unit->attack, list[i].unit->pos, profiles[i]);
  // Every fill first, then every outline, so that where two warnings overlap no fill hides an edge. The fills'
  // sprites come after all the fills' shapes, so the whole sweep draws the sheet in one run.
  struct Sweep {
    bool edges;
    bool shapes;
  };
  for (const Sweep sweep : {Sweep{false, true}, Sweep{false, false}, Sweep{true, true}}) {
    for (size_t i = 0; i < list.size(); ++i) {
      const EnemyUnit& unit = *list[i].unit;
      Threat::warning(canvas, profiles[i], world.screen(unit.pos), unit.aim, world.screen(unit.attack_point),
                      unit.radius, sweep.edges, 1.0, unit.warn, sweep.shapes ? nullptr : &world.art, list[i].limit,
                      sweep.shapes);
    }
  }
}

void WorldGround::remnants(Canvas& canvas, const World& world) {
  const Run& game = world.game;
  if (!game.combat) return;
  const auto& ready = game.capture_preview.remnant_ids;
  // The glows of those a devour would take now, under every remnant's mark (all of them first, one run of the
  // effect sheet).
  if (game.devour_cooldown <= 0.0) {
    for (const Remnant& remnant : game.combat->remnants) {
      if (std::find(ready.begin(), ready.end(), remnant.id) == ready.end()) continue;
      world.art.fx(canvas, 5, world.screen(remnant.pos), {15.0, 11.0}, 0.0, {1, 1, 1, 0.4});
    }
  }
  for (const Remnant& remnant : game.combat->remnants) {
    Color c = remnant.elite ? Color::hex("f3c781") : Color::hex("c9e4dc");
    c.a = std::clamp(remnant.life * 0.6, 0.25, 1.0);
    if (remnant.life < 2.0) c.a *= 0.45 + 0.4 * (0.5 + 0.5 * std::sin(game.elapsed * 12.0));
    const Vec2 p = world.screen(remnant.pos);
    GroundPaint::ground_circle(canvas, p, 5.0, Color::hex("263b42"));
    const Vec2 diamond[4] = {p + Vec2{0, -3}, p + Vec2{3, 0}, p + Vec2{0, 3}, p + Vec2{-3, 0}};
    canvas.fill_polygon(diamond, c);
    if (remnant.elite) GroundPaint::ground_circle(canvas, p, 7.0, c, 1.5);
  }
}

void WorldGround::unit_marks(Canvas& canvas, const World& world) {
  // Two sweeps over the units: the sprites (the live areas' burning marks, the dash streaks), then the shapes
  // (auras, the live areas' discs and rings), so that a crowd's marks draw the sheet in one run.
  AttackProfile& local = hazard_local();
  for (const bool shapes : {false, true}) {
    for (const auto& unit : world.actors.visible_units()) {
      if (unit->arrival > 0.0) continue;
      const Vec2 p = world.screen(unit->pos);
      if (shapes && unit->aura_active) Threat::aura(canvas, p, unit->age);
      if (unit->hazard_left > 0.0) {
        ThreatShape::local_data(unit->attack, unit->pos, local);
        Threat::hazard(canvas, local, p, world.screen(unit->attack_point), 1.0, shapes ? nullptr : &world.art,
                       unit->hazard_age, shapes);
      }
      if (!shapes && unit->dash > 0.0) Threat::dash_active(canvas, p, unit->aim, unit->radius, world.art);
    }
  }
}

void WorldGround::source_cues(Canvas& canvas, const World& world) {
  for (const auto& unit : world.actors.visible_units()) {
    if (!unit->alive || unit->arrival > 0.0 || unit->warn <= 0.0) continue;
    Threat::source_cue(canvas, unit->attack, world.screen(unit->pos), unit->aim, unit->radius, unit->warn, world.art);
  }
}
