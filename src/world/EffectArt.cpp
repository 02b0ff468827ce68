/*
 * Turns one effect record into pictures for its present age. Each draw derives the screen point,
 * the share of life left and the projected heading, and motion and fading follow from these, so
 * nothing is stored between frames. A payload shaped as a line or fan is drawn as a polygon and
 * ends the call before the kind is looked at; otherwise the switch on kind picks sheet pieces,
 * streams or a pose.
 */
#include "world/EffectArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/PolygonMath.h"
#include "combat/Effect.h"
#include "combat/Manifestations.h"
#include "growth/Progression.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/WeaponArt.h"
#include "world/World.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Vec2 kLift{0.0, -Depth::HAND_HEIGHT};
constexpr std::string_view kFx = "combat_fx_v0120";
constexpr std::string_view kLantern = "shadow_lantern_v1";

constexpr Color white(double alpha) {
  return {1.0, 1.0, 1.0, alpha};
}

// A delayed effect's line or fan, as a polygon filled and outlined; nothing when it has no area.
void proc_shape(Canvas& canvas, World& world, const Effect& e, double ratio) {
  // The payload is dereferenced unchecked, so the caller must have found one. `draw_effect` lets
  // only lines and fans through, which is why the else branch below can take a fan for granted.
  const ProcPayload& proc = *e.proc;
  const Run& game = world.game;
  const Vec2 dir = e.dir.normalized();
  // Sized for the larger shape: a fan takes its apex plus 21 rim points, exactly 22, and a line
  // takes 4. More rim steps need a larger array.
  std::array<Vec2, 22> points{};
  size_t n = 0;
  if (proc.shape == ProcShape::line) {
    // Only the centre line is clipped, so both far corners move together; a fan clips each of its
    // rays separately.
    const Vec2 end = Manifestations::clipped_end(e.pos, e.pos + dir * proc.reach, 1.0, game);
    const Vec2 side = dir.perpendicular() * proc.radius;
    for (const Vec2 p : {e.pos + side, end + side, end - side, e.pos - side}) points[n++] = world.screen(p);
  } else {
    points[n++] = world.screen(e.pos);
    for (int i = 0; i <= 20; ++i) {
      // Steps from minus half the arc to plus half: i = 0 gives -0.5, i = 10 gives 0 and i = 20
      // gives 0.5.
      const Vec2 heading = dir.rotated(proc.arc * (i / 20.0 - 0.5));
      points[n++] = world.screen(Manifestations::clipped_end(e.pos, e.pos + heading * proc.reach, 1.0, game));
    }
  }
  const std::span<const Vec2> shape(points.data(), n);
  if (!PolygonMath::fillable(shape)) return;
  canvas.fill_polygon(shape, {0.38, 0.78, 0.77, 0.12 * ratio});
  canvas.draw_polyline(shape, {0.65, 0.93, 0.89, 0.6 * ratio}, 1.5, true, true);
}

}  // namespace

// Goes by kind alone, so a payload's line or fan is drawn in whichever pass its kind selects.
bool EffectArt::on_ground(const Effect& effect) {
  switch (effect.kind) {
    case EffectKind::evolution_burst:
    case EffectKind::predator_burst:
    case EffectKind::wheel_echo:
    case EffectKind::shadow_burst:
      return true;
    default:
      return false;
  }
}

void EffectArt::draw_effect(Canvas& canvas, World& world, const Effect& e) {
  Art& art = world.art;
  const Vec2 p = world.screen(e.pos);
  // Runs from 1 at birth down to 0 at the end: 0.15 s left of 0.6 s gives 0.25. A total of zero
  // gives 0 instead of a division by zero.
  const double ratio = e.total > 0.0 ? std::clamp(e.life / e.total, 0.0, 1.0) : 0.0;
  const double s = e.size;
  const Vec2 heading = Depth::project(e.dir).normalized();
  if (e.proc && (e.proc->shape == ProcShape::line || e.proc->shape == ProcShape::fan)) {
    proc_shape(canvas, world, e, ratio);
    return;
  }
  switch (e.kind) {
    case EffectKind::death:
      // The puff rises 12 units while its size factor grows from 0.8 to 1.1. For s = 10 the base
      // is 22, so it goes from 17.6 to 24.2; small effects start from a base of 14.
      art.fx(canvas, 5, p - Vec2{0.0, 12.0 * (1.0 - ratio)},
             Vec2{1.0, 1.0} * (std::max(14.0, s * 2.2) * (1.1 - ratio * 0.3)), 0.0, {0.75, 0.64, 0.87, ratio * 0.8});
      break;
    case EffectKind::hit:
    case EffectKind::pierce: {
      const Vec2 at = p + kLift;
      // The spark snaps bright at birth and settles within 0.045 s.
      const double snap = std::clamp((e.life - e.total + 0.045) / 0.045, 0.0, 1.0);
      const double angle = heading.angle();
      art.fx(canvas, 7, at + heading * (5.0 * (1.0 - ratio)), {28.0 + s, 10.0 + s * 0.4}, angle, white(ratio * 0.48));
      art.fx(canvas, 4, at, Vec2{17.0 + s * 1.8, 13.0 + s} * (0.8 + 0.25 * (1.0 - ratio)), angle,
             {1.0 + snap * 0.4, 1.0 + snap * 0.35, 1.0 + snap * 0.25, ratio});
      break;
    }
    case EffectKind::erosion_hit:
      art.fx(canvas, 5, p - Vec2{0.0, 8.0}, Vec2{10.0, 9.0} * (1.3 - ratio * 0.3), 0.0,
             {0.65, 0.53, 0.87, ratio * 0.42});
      break;
    case EffectKind::lantern_hit:
      art.atlas_piece(canvas, kLantern, 8, p + kLift, {15.0, 11.0}, heading.angle() + kPi, white(ratio));
      break;
    case EffectKind::capture_pulse: {
      const double phase = 1.0 - ratio;
      // A triangle over the phase: 0 until 0.67, 1 at 0.83 and 0 again at 0.99. At phase 0.75 it
      // is 0.5, so the second piece shows at alpha 0.425.
      const double converge = std::clamp(1.0 - std::fabs(phase - 0.83) / 0.16, 0.0, 1.0);
      const Vec2 hand = p - Vec2{0.0, 8.0};
      art.fx(canvas, 6, hand, Vec2{35.0, 24.0} * (1.0 - phase * 0.55), phase * 0.9, {0.86, 0.92, 1.0, ratio * 0.38});
      if (converge > 0.0) {
        art.atlas_piece(canvas, kLantern, 8, hand, Vec2{17.0, 12.0} * (1.0 + converge * 0.25), -kPi / 2.0,
                        {1.1, 1.2, 1.2, converge * 0.85});
      }
      break;
    }
    case EffectKind::absorb: {
      const Vec2 target = world.screen(world.game.render_player()) - Vec2{0.0, 6.0};
      // The target is read anew each frame, so the stream follows a moving player. The exponent
      // makes its tail start slowly: at half life it has covered about 0.33 of the way.
      const Vec2 head = p.lerp(target, std::pow(1.0 - ratio, 1.6));
      const auto points = art.flow().curve(head, target, 10.0, ratio * 18.0);
      art.flow().stream(canvas, points, 4.0, ratio * 18.0, ratio, true);
      break;
    }
    case EffectKind::shadow_burst:
      art.fx(canvas, 6, p, Vec2{1.0, 1.0} * (s * 2.1 * (1.25 - ratio * 0.4)), ratio * 0.7, white(ratio * 0.55), true);
      art.fx(canvas, 4, p - Vec2{0.0, 8.0}, Vec2{1.0, 1.0} * (s * 0.85), e.dir.angle(), white(ratio * 0.8));
      break;
    case EffectKind::claw_impact:
      WeaponArt::skill_fan(canvas, art, p, e.dir.normalized(), s, e.arc.value_or(140.0), ratio * 0.9, 1.0, e.footprint);
      // Shown for the first 28 percent of the life. The alpha starts at 0.504 and reaches 0 just
      // at this threshold, so the piece doesn't pop out.
      if (ratio > 0.72) {
        art.atlas_piece(canvas, kFx, 6, p + Depth::project(e.dir.normalized() * (s * 0.48)), {46.0, 30.0},
                        e.dir.angle() + kPi / 2.0, white((ratio - 0.72) * 1.8), true);
      }
      break;
    case EffectKind::evolution_burst:
    case EffectKind::predator_burst:
    case EffectKind::wheel_echo: {
      const bool predator = e.kind == EffectKind::predator_burst;
      if (predator) art.atlas_piece(canvas, kFx, 4, p, Vec2{2.0, 2.0} * s, 0.0, white(ratio), true);
      // Grows as the life runs out: for s = 50 the side goes from 28 to 100.
      art.fx(canvas, e.kind == EffectKind::wheel_echo ? 3 : 6, p, Vec2{2.0, 2.0} * (s * (1.0 - ratio * 0.72)),
             (1.0 - ratio) * 0.35, white(ratio * 0.65), true);
      if (predator) {
        for (int i = 0; i < 4; ++i) {
          const double angle = i * kPi / 2.0 + 0.3;
          const Vec2 at = p + Depth::project(Vec2::from_angle(angle) * (s * (0.35 + (1.0 - ratio) * 0.6)));
          art.fx(canvas, 1, at, Vec2{27.0, 19.0} * (1.0 - ratio * 0.3), angle, white(ratio * 0.82), true);
        }
      }
      break;
    }
    case EffectKind::skill_repeat: {
      const auto points = art.flow().curve(p, p + Depth::project(e.dir) * (s * 0.7), 18.0, ratio * 5.0);
      art.flow().stream(canvas, points, 6.0, ratio * 18.0, ratio * 0.55);
      break;
    }
    case EffectKind::afterimage: {
      // The only kind drawn in its record's own colour, faded with its age.
      Color faded = e.color;
      faded.a *= ratio;
      // Without a recorded pose one is resolved from the effect's direction; a run without
      // progress uses stage 0, the base traveler.
      const HeroPoseRecord pose =
          e.pose ? *e.pose
                 : HeroPose::resolve(e.dir, 0.0, false, {},
                                     world.game.progress ? world.game.progress->stats.hero_stage : 0);
      art.draw_hero_pose(canvas, pose, p, faded);
      break;
    }
    case EffectKind::camera_kick:
      break;
  }
}
