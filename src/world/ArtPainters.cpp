// The sheet painters of `Art`: pieces of any sheet upright or flat on the ground, the shadow effect pieces, enemy
// figures with their shields, enemy bolts, the traveler in a pose and the map floors. Every painter of the world,
// the previews and the side rooms draws through them. Each sets its own drawing frame inside a save and restore,
// so the caller's transform (the view's scale and the sprite's place) holds before and after.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"
#include "world/Art.h"
#include "world/logic/Motion.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHeroHeight = 39.0;
constexpr Color kShieldFlash{1.65, 1.45, 1.15, 1.0};
constexpr Color kBoltDot = Color::hex("ffe6b1");

}  // namespace

void Art::atlas_piece(Canvas& canvas, std::string_view key, int index, Vec2 point, Vec2 size, double rotation,
                      Color tint, bool on_ground, bool mirror) {
  if (size.x <= 0.1 || size.y <= 0.1 || tint.a <= 0.01) return;
  const Picture piece = part(key, index);
  if (!piece.valid()) return;
  canvas.save();
  if (on_ground) {
    // The piece's axes laid on the ground plane: x along the rotation, y a quarter turn back from it, both with
    // their vertical part squashed. A flat piece is never mirrored.
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    canvas.transform_by({c, Depth::GROUND_Y * s, s, -Depth::GROUND_Y * c, point.x, point.y});
    mirror = false;
  } else {
    canvas.translate(point);
    canvas.rotate(rotation);
  }
  canvas.draw_picture(piece, Rect::from(size * -0.5, size), tint, mirror);
  canvas.restore();
}

void Art::fx(Canvas& canvas, int index, Vec2 point, Vec2 size, double rotation, Color tint, bool on_ground) {
  atlas_piece(canvas, "shadow_fx", index, point, size, rotation, tint, on_ground, false);
}

void Art::enemy_body(Canvas& canvas, const EnemySpec& spec, const EnemyUnit& unit, Vec2 foot, double height,
                     Color tint) {
  const std::string_view walk = Motion::run_appearance(spec, unit);
  const std::string_view look = walk.empty() ? std::string_view(spec.appearance) : walk;
  const int frame = walk.empty() ? EnemyActions::body_frame(spec, unit) : Motion::frame(spec, unit);
  // Everything scales with the height it is drawn at, its lift in the air too.
  const double factor = height / std::max(0.001, spec.height);
  Art::unit(canvas, look, frame, foot - Vec2{0.0, unit.air_height * factor}, height, EnemyActions::visual_flip(unit),
            tint);
  if (spec.behavior != "guard") return;
  const Picture shield = part("shield_parts", unit.broken > 0.0 ? 1 : 0);
  if (!shield.valid()) return;
  const Vec2 guard = Depth::project(unit.guard_dir);
  const Vec2 centre = foot + Vec2{0.0, -height / 2.0} + Depth::project(unit.guard_dir * 6.0) * factor;
  canvas.save();
  canvas.translate(centre);
  canvas.rotate(guard.angle() - kPi / 2.0);
  canvas.scale(factor);
  canvas.draw_picture(shield, {-7.0, -11.0, 14.0, 22.0}, unit.guard_flash > 0.0 ? kShieldFlash : tint);
  canvas.restore();
}

void Art::enemy_projectile(Canvas& canvas, Vec2 point, Vec2 direction, double scale) {
  const Vec2 heading = Depth::project(direction).normalized();
  atlas_piece(canvas, "threat_ground_v1", 3, point - heading * 3.5 * scale, Vec2{14.0, 8.0} * scale,
              heading.angle() + kPi);
  canvas.fill_circle(point, 1.2 * scale, kBoltDot);
}

std::string_view Art::hero_look(int stage) const {
  // A growth stage without its sheet falls back to the base traveler rather than drawing nothing.
  static constexpr std::string_view STAGES[] = {"hero", "hero_stage_1", "hero_stage_2", "hero_stage_3"};
  static constexpr std::string_view SHEETS[] = {"hero", "traveler_full_v19_6", "traveler_full_v19_16",
                                                "traveler_full_v19_26"};
  if (stage >= 1 && stage <= 3 && loaded(SHEETS[stage])) return STAGES[stage];
  return STAGES[0];
}

void Art::draw_hero_pose(Canvas& canvas, const HeroPoseRecord& pose, Vec2 foot, Color tint) {
  unit(canvas, hero_look(pose.stage), pose.frame, foot, kHeroHeight, pose.flip, tint);
}

Picture Art::map_floor(std::string_view map_id) {
  const std::string key = std::string(map_id) + "_floor_experience_r2";
  if (loaded(key)) return part(key, 0);
  return part("courtyard_floor", 0);
}

void Art::draw_map_floor(Canvas& canvas, const Rect& rect, std::string_view map_id) {
  const Picture floor = map_floor(map_id);
  if (floor.valid()) canvas.draw_picture(floor, rect);
}
