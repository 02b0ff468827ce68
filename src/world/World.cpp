#include "world/World.h"

#include <algorithm>
#include <cmath>

#include "combat/Forms.h"
#include "enemies/EnemyUnit.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/GroundPaint.h"
#include "world/GroundVisual.h"
#include "world/GrowthVisual.h"
#include "world/WorldGround.h"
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
  // The traveler's fields, the devour evolution's ground marks, the travelling waves and the ground effects come
  // here, each from its painter; then the stage events.
  WorldGround::extras(canvas, *this);
  WorldGround::warnings(canvas, *this);
  WorldGround::remnants(canvas, *this);
  WorldGround::unit_marks(canvas, *this);
}

void World::ground_marks(Canvas& canvas) {
  GroundVisual::props(canvas, *this);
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
  WorldGround::source_cues(canvas, *this);
  if (debug_shapes) debug_marks(canvas);
}

void World::debug_marks(Canvas& canvas) {
  constexpr Color kGreen{0.0, 1.0, 0.0, 1.0};
  constexpr Color kYellow{1.0, 1.0, 0.0, 1.0};
  GroundPaint::ground_circle(canvas, screen(game.render_player()), 6.0, kGreen, 1.0);
  for (const auto& unit : actors.visible_units()) {
    GroundPaint::ground_circle(canvas, screen(unit->pos), unit->radius, kYellow, 1.0);
  }
  // The hit capsules of the traveler's current pose are drawn here once the actions sample them.
}

void World::paint_hero(Canvas& canvas) {
  const Forms* forms = game.forms.get();
  const bool acting = forms != nullptr && forms->action != FormAction::none && forms->age >= 0.0;
  const bool wheel = acting && forms->action == FormAction::attack && forms->action_form == 3;
  const bool behind = acting && forms->direction.y < -0.25;
  // The wheel's blades pass both behind and in front of the body; other weapons go wholly behind it while the
  // action points away from the viewer.
  if (!wheel && behind) paint_weapon(canvas);

  Color tint = kHeroTint;
  if (game.hit_flash > 0.23) {
    tint = kHitFlash;  // the first 0.12 s after a hit
  } else if (game.invincible > 0.0 && static_cast<long long>(std::floor(game.invincible * 24.0)) % 2 == 0) {
    tint.a = 0.88;  // blinking while invulnerable
  }
  const HeroPoseRecord pose = art.hero_pose().for_game(game);
  art.draw_hero_pose(canvas, pose, {}, tint);
  GrowthVisual::flash(canvas, game, art);
  // The devour evolution's hand glows follow here, at the pose's hand points.

  if (!wheel && !behind) paint_weapon(canvas);
  if (game.dodge_time > 0.0) {
    const double a = game.dodge_dir.angle();
    GroundPaint::ground_arc(canvas, {}, 10.0, a - 0.7, a + 0.7, CYAN, 2.0);
  }
}

void World::paint_weapon(Canvas& canvas) {
  // The weapon's trails, the weapon itself at its pose and the devour's feeding streams are drawn here by the
  // weapon painters.
  (void)canvas;
}
