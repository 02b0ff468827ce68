#include "world/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "enemies/EnemyUnit.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/EffectArt.h"
#include "world/EvolutionArt.h"
#include "world/GroundPaint.h"
#include "world/GroundVisual.h"
#include "world/GrowthVisual.h"
#include "world/WeaponArt.h"
#include "world/WorldGround.h"
#include "world/WorldOverlay.h"
#include "world/logic/HeroPose.h"
#include "world/logic/ViewShake.h"

namespace {

// The stage glow sits on the courtyard's lamp at world (640, 360), above the arena's middle (640, 480): the lamp
// is what lights up as the stages advance.
constexpr Vec2 kGlowCentre{640.0, 360.0};
constexpr double kGlowRadius = 44.0;
constexpr Color kHitFlash{1.9, 1.9, 1.85, 1.0};
constexpr Color kHeroTint{1.035, 1.02, 1.0, 1.0};

bool shows_main(const Run& game) {
  return game.state != RunState::title && game.display_area == Area::main;
}

}  // namespace

World::World(const Run& run, Art& catalogue) : game(run), art(catalogue), actors(run, catalogue, *this) {
  sync_visuals();
}

Vec2 World::screen(Vec2 point) const {
  return Depth::project(point - game.render_camera()) + view_size / 2.0 + offset;
}

void World::frame(double delta) {
  stage_light += (game.stage_index - stage_light) * std::min(1.0, delta * 0.7);
  sync_visuals(delta);
}

void World::sync_visuals(double delta) {
  offset = ViewShake::offset(game);
  ready_ids = game.capture_preview.unit_ids;
  floor_visible = shows_main(game);
  overlay_visible = floor_visible;
  side_visible = game.display_area == Area::side;
  // The floor's light follows the traveler's drawn place as a share of the arena.
  const Vec2 arena = game.rules ? game.rules->arena_size : Vec2{1280.0, 960.0};
  const Vec2 player = game.render_player();
  terrain.focus_uv = {player.x / arena.x, player.y / arena.y};
  terrain.stage_mix = stage_light;
  terrain.visible = floor_visible;
  actors.position = screen({});
  actors.sync(delta);
}

void World::draw(Canvas& canvas) {
  if (terrain.visible) {
    const Vec2 arena = game.rules ? game.rules->arena_size : Vec2{1280.0, 960.0};
    terrain.draw(canvas, art, game.map_id, Rect::from(screen({}), Depth::project(arena)));
  }
  canvas.save();
  canvas.translate(actors.position);
  actors.draw_under(canvas);
  canvas.restore();
  paint_ground(canvas);
  canvas.save();
  canvas.translate(actors.position);
  actors.draw_shadows(canvas);
  actors.draw_bodies(canvas);
  canvas.restore();
  if (overlay_visible) paint_overlay(canvas);
  // While the side area is shown, the side room's board is all there is: its painter comes with the side-room
  // screens.
}

void World::paint_ground(Canvas& canvas) {
  if (game.state == RunState::title) {
    canvas.fill_rect(Rect::from({}, view_size), TITLE_FILL);
    return;
  }
  if (game.display_area != Area::main) return;
  ground_marks(canvas);
  stage_glow(canvas);
  traveler_ground(canvas);
  // Then, in this order, each from its painter: the devour evolution's ground marks, the stage events, the extra
  // ground marks (build patches, relic fields, hazards, links, the portal), every attack warning's fill and then
  // every outline (for the visible units that have arrived and wind up), the remnants, and the units' own ground
  // marks.
  EvolutionArt::ground(canvas, *this);
  WorldGround::events(canvas, *this);
  WorldGround::extras(canvas, *this);
  WorldGround::warnings(canvas, *this);
  WorldGround::remnants(canvas, *this);
  WorldGround::unit_marks(canvas, *this);
}

void World::ground_marks(Canvas& canvas) {
  GroundVisual::props(canvas, *this);
}

void World::traveler_ground(Canvas& canvas) {
  // The wheel skill's fields, the travelling waves, then the burst effects that lie on the ground.
  if (game.manifestations) {
    for (const SkillField& field : game.manifestations->fields)
      WeaponArt::field_effect(canvas, art, field, screen(field.pos));
    for (const Wave& wave : game.manifestations->waves) WeaponArt::travelling_wave(canvas, art, wave, screen({}));
  }
  if (game.combat) {
    for (const Effect& e : game.combat->effects) {
      if (EffectArt::on_ground(e)) EffectArt::draw_effect(canvas, *this, e);
    }
    for (const Effect& e : game.combat->critical_effects) EffectArt::draw_effect(canvas, *this, e);
  }
}

void World::stage_glow(Canvas& canvas) {
  if (stage_light <= 0.01) return;
  GroundPaint::ground_circle(canvas, screen(kGlowCentre), kGlowRadius, {0.9, 0.65, 0.28, stage_light * 0.035});
}

void World::paint_overlay(Canvas& canvas) {
  if (game.state == RunState::title) return;
  // In this order, each from its painter: the marks over each visible unit, devour captures, enemy bolts, the
  // effects above the ground and the devour pulses, the charged skill, the skill aim; the source cues of every
  // winding-up unit; the hurt direction and the floaters. Then the debug shapes.
  WorldOverlay::unit_marks(canvas, *this);
  WorldOverlay::captures(canvas, *this);
  WorldOverlay::enemy_bolts(canvas, *this);
  WorldOverlay::effects(canvas, *this);
  WorldOverlay::charged_skill(canvas, *this);
  WorldOverlay::skill_aim(canvas, *this);
  WorldGround::source_cues(canvas, *this);
  WorldOverlay::hurt_direction(canvas, *this);
  WorldOverlay::floaters(canvas, *this);
  if (debug_shapes) debug_marks(canvas);
}

void World::debug_marks(Canvas& canvas) {
  constexpr Color kGreen{0.0, 1.0, 0.0, 1.0};
  constexpr Color kYellow{1.0, 1.0, 0.0, 1.0};
  GroundPaint::ground_circle(canvas, screen(game.render_player()), 6.0, kGreen, 1.0);
  for (const auto& unit : actors.visible_units()) {
    GroundPaint::ground_circle(canvas, screen(unit->pos), unit->radius, kYellow, 1.0);
  }
  // While an attack runs, the hit capsules of its pose, in world units on the squashed ground.
  const Forms* forms = game.forms.get();
  if (forms == nullptr || forms->action != FormAction::attack || forms->age < 0.0 || !forms->frame) return;
  canvas.save();
  canvas.translate(screen({}));
  canvas.scale(Vec2{1.0, Depth::GROUND_Y});
  for (const HitShape& capsule : forms->frame->capsules) {
    canvas.draw_line(capsule.a, capsule.b, {0.0, 1.0, 0.0, 0.5}, capsule.radius * 2.0);
    for (const Vec2 end : {capsule.a, capsule.b})
      canvas.draw_arc(end, capsule.radius, 0.0, 2.0 * std::numbers::pi, 21, kGreen, 1.0);
  }
  canvas.restore();
}

void World::paint_hero(Canvas& canvas) {
  const Forms* forms = game.forms.get();
  const bool acting = forms != nullptr && forms->action != FormAction::none && forms->age >= 0.0;
  const bool wheel = acting && forms->action == FormAction::attack && forms->action_form == 3 && forms->frame;
  const bool behind = acting && forms->direction.y < -0.25;
  // The wheel's blades pass both behind and in front of the body; other weapons go wholly behind it while the
  // action points away from the viewer.
  if (wheel) {
    WeaponArt::weapon(canvas, art, *forms->frame, forms->info, -Depth::project(game.player_pos), 1.0, -1);
  } else if (behind) {
    paint_weapon(canvas);
  }

  Color tint = kHeroTint;
  if (game.hit_flash > 0.23) {
    tint = kHitFlash;  // the first 0.12 s after a hit
  } else if (game.invincible > 0.0 && static_cast<long long>(std::floor(game.invincible * 24.0)) % 2 == 0) {
    tint.a = 0.88;  // blinking while invulnerable
  }
  const HeroPoseRecord pose = art.hero_pose().for_game(game);
  art.draw_hero_pose(canvas, pose, {}, tint);
  GrowthVisual::flash(canvas, game, art);
  EvolutionArt::hero(canvas, game, art, pose);

  if (wheel) {
    WeaponArt::weapon(canvas, art, *forms->frame, forms->info, -Depth::project(game.player_pos), 1.0, 1);
  } else if (!behind) {
    paint_weapon(canvas);
  }
  if (game.dodge_time > 0.0) {
    const double a = game.dodge_dir.angle();
    GroundPaint::ground_arc(canvas, {}, 10.0, a - 0.7, a + 0.7, CYAN, 2.0);
  }
}

void World::paint_player_bolt(Canvas& canvas, const PlayerBolt& bolt) {
  WeaponArt::projectile(canvas, art, bolt);
}

void World::paint_lamp(Canvas& canvas, const Lamp& lamp, int index) {
  EvolutionArt::servant(canvas, game, art, lamp, index);
}

void World::paint_lamp_bolt(Canvas& canvas, const LampBolt& shot) {
  EvolutionArt::bolt(canvas, art, shot);
}

void World::paint_weapon(Canvas& canvas) {
  const Forms* forms = game.forms.get();
  if (forms == nullptr) return;
  // The canvas's origin is the traveler's foot: world points are drawn relative to the traveler.
  const Vec2 offset = -Depth::project(game.player_pos);
  const Vec2 lift{0.0, -Depth::HAND_HEIGHT};
  for (const Trail& trail : forms->traces) {
    const auto& path = trail.pose.path;
    if (path.size() < 2) continue;
    std::array<Vec2, Pose::MAX_PATH> points{};
    for (size_t k = 0; k < path.size(); ++k) points[k] = offset + Depth::project(path[k]) + lift;
    art.flow().stream(canvas, std::span<const Vec2>(points.data(), path.size()), forms->action_form == 1 ? 6.0 : 11.0,
                      trail.life * 24.0, trail.life / 0.16 * 0.2);
  }
  if (forms->action == FormAction::none || forms->age < 0.0 || !forms->frame) return;
  if (forms->action == FormAction::capture) {
    WeaponArt::devour(canvas, art, *forms->frame, offset);
    if (forms->confirmed || !forms->locked) return;
    // Until the devour is confirmed, a feed runs from the hand to every living unit it is taking.
    for (const auto& unit : forms->locked->units) {
      if (!unit || !unit->alive) continue;
      const auto points =
          art.flow().curve({0.0, -8.0}, offset + Depth::project(unit->pos) + lift, 11.0, forms->age * 18.0);
      art.flow().stream(canvas, points, 6.0, forms->age * 18.0, 0.8, true);
    }
    return;
  }
  WeaponArt::weapon(canvas, art, *forms->frame, forms->info, offset);
}
