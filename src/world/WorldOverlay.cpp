/*
 * Draws what must stay readable on top of the figures: marks over units, the streams and shrinking
 * bodies of captures, bolts, effects, the running cast, the skill preview, the hurt chevron and
 * floating text. Each painter reads the run through `world.game`, works out its shape in world
 * space where walls or reach matter, turns points into view units with `world.screen`, and draws
 * at once. Heights and icon sizes are added after that projection, so the ground's foreshortening
 * does not touch them. The painters keep nothing between frames and do not depend on each other's
 * results; they share only the small helpers at the top.
 */
#include "world/WorldOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/PolygonMath.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/EffectArt.h"
#include "world/GroundPaint.h"
#include "world/WeaponArt.h"
#include "world/World.h"
#include "world/logic/HurtDirection.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Added to a projected point. View y grows downward, so the negative value raises the point from
// the ground to hand height.
constexpr Vec2 kLift{0.0, -Depth::HAND_HEIGHT};
constexpr Color kBlocked{0.87, 0.55, 0.48, 1.0};  // the skill aim's line and cross to a point a wall refused
constexpr Color kReached{0.8, 1.1, 1.12, 0.55};   // the mark on each enemy the aimed skill would reach

// Replaces the colour's own alpha rather than multiplying it. The colour comes in by value, so
// constants such as `kBlocked` are not changed.
Color alpha(Color c, double a) {
  c.a = a;
  return c;
}

// Returns a pointer into the rules' own table, not a copy, or null when there are no rules or the
// kind is out of range. Callers must test it.
const EnemySpec* spec_of(const Run& game, const EnemyUnit& unit) {
  if (!game.rules || unit.kind < 0 || static_cast<size_t>(unit.kind) >= game.rules->enemy_specs.size()) return nullptr;
  return &game.rules->enemy_specs[static_cast<size_t>(unit.kind)];
}

// A unit that the capture preview has no entry for counts as distant, which gives the small dimmed
// icon and no stroke.
void devour_marker(Canvas& canvas, World& world, const EnemyUnit& unit, Vec2 mark) {
  const Run& game = world.game;
  const CaptureMarker* entry = game.capture_preview.marker(unit.id);
  const CaptureMark marker = entry ? entry->mark : CaptureMark::distant;
  // Ready needs both the preview's mark and a place in `ready_ids`. When only the preview agrees,
  // the icon stays small and dim, and neither stroke below applies because the mark itself is
  // still `ready`.
  const bool ready = marker == CaptureMark::ready &&
                     std::find(world.ready_ids.begin(), world.ready_ids.end(), unit.id) != world.ready_ids.end();
  const bool primary = game.capture_preview.primary_id == unit.id;
  if (primary && ready) {
    // The disc pops 2 units larger for a quarter second after the unit became weak.
    const double radius = 12.0 + 2.0 * std::clamp(1.0 - (game.elapsed - unit.weak_since) * 4.0, 0.0, 1.0);
    // A tenth of a second after `weak_since` the radius is 12 + 2 x 0.6 = 13.2; from 0.25 s on the
    // clamp holds it at 12.
    canvas.fill_circle(mark, radius, {0.023, 0.095, 0.11, 0.92});
    canvas.draw_arc(mark, radius, -0.88 * kPi, 0.88 * kPi, 24, Color::hex("a6f4db"), 1.35, true);
  }
  const double side = primary && ready ? 19.0 : 12.0;
  const Picture icon = world.art.part("devour_icons_v1", 7);
  if (icon.valid()) {
    canvas.draw_picture(icon, Rect::from(mark - Vec2{side, side} / 2.0, {side, side}),
                        ready ? Color{} : Color{0.63, 0.67, 0.72, 0.45});
  }
  // The blocked stroke can appear on any weak unit, but the cooldown arc only on the primary one,
  // so a crowd on cooldown does not fill with arcs. Both are drawn even when the icon picture is
  // not valid.
  if (marker == CaptureMark::blocked) {
    canvas.draw_line(mark + Vec2{-5.0, 4.0}, mark + Vec2{5.0, -4.0}, {0.83, 0.67, 0.62, 0.76}, 1.0);
  } else if (marker == CaptureMark::cooldown && primary) {
    canvas.draw_arc(mark, 8.0, -kPi / 2.0, kPi, 16, {0.65, 0.78, 0.79, 0.7}, 1.0);
  }
}

// The direction the skill would be cast, and the clipped ends of its headings, as outlines and bands.
void aim_fan(Canvas& canvas, World& world, Vec2 origin, Vec2 direction, const SkillSnapshot& spec, Color colour) {
  // The tip of the fan plus 25 ends along its rim.
  std::array<Vec2, 26> points{};
  points[0] = world.screen(origin);
  for (int i = 0; i < 25; ++i) {
    // `arc` is in degrees and centred on the heading: with an arc of 120 the turns run from -60
    // through 0 at i = 12 to +60, 5 degrees apart. The divisor must stay a floating-point 24.0, or
    // all turns but the last would fall on the first edge.
    const double turn = spec.arc * (i / 24.0 - 0.5) * kPi / 180.0;
    // Each heading is clipped by itself and before projection, so the rim follows the walls
    // instead of being a plain arc.
    const Vec2 end =
        Manifestations::clipped_end(origin, origin + direction.rotated(turn) * spec.reach, 1.0, world.game);
    points[static_cast<size_t>(i + 1)] = world.screen(end);
  }
  // Ends clipped back onto the origin can leave no usable polygon; the outline is then dropped
  // together with the fill.
  if (!PolygonMath::fillable(points)) return;
  canvas.fill_polygon(points, alpha(colour, 0.13));
  canvas.draw_polyline(points, alpha(colour, 0.68), 0.9, true);
}

}  // namespace

void WorldOverlay::unit_marks(Canvas& canvas, World& world) {
  const Run& game = world.game;
  for (const auto& unit : world.actors.visible_units()) {
    if (unit->arrival > 0.0) continue;
    const EnemySpec* spec = spec_of(game, *unit);
    // 30 stands in for the height of a unit without a spec, so its marks still sit above its foot
    // point.
    const double h = spec ? spec->height : 30.0;
    const Vec2 p = world.screen(unit->pos);
    const bool elite = unit->tier == EnemyTier::elite;
    if (unit->support_bonus > 0.0) {
      for (const double x : {-3.0, 2.0}) {
        canvas.draw_line(p + Vec2{x, 2.0}, p + Vec2{x + 2.0, -2.0}, Color::hex("c9b47a"), 1.0);
      }
    }
    if (elite) {
      // Half of the 28-unit bar lies on each side of the unit, 3 units above its height.
      const Vec2 left = p - Vec2{14.0, h + 3.0};
      canvas.draw_line(left, left + Vec2{28.0, 0.0}, Color::hex("252631"), 4.0, false);
      // With 30 of 120 hit points the share is 0.25 and the bright line is 7 units long. A
      // `max_hp` of zero gives an empty bar instead of a division by zero, and then only the dark
      // backing shows.
      const double share = unit->max_hp > 0.0 ? std::clamp(unit->hp / unit->max_hp, 0.0, 1.0) : 0.0;
      if (share > 0.0) canvas.draw_line(left, left + Vec2{28.0 * share, 0.0}, Color::hex("efb185"), 2.0, false);
    }
    // Elites get 8 units more so that the icon clears their health bar: a 12-unit icon centred at
    // h + 16 begins at h + 10, while the 4-unit-thick bar ends at h + 5.
    if (game.is_weak(*unit)) devour_marker(canvas, world, *unit, p - Vec2{0.0, h + (elite ? 16.0 : 8.0)});
    if (game.events && game.events->is_target(unit->id)) {
      canvas.draw_arc(p - Vec2{0.0, h + 16.0}, 5.0, 0.0, 2.0 * kPi, 13, Color::hex("f6d094"), 1.5);
    }
  }
}

void WorldOverlay::captures(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.combat) return;
  const Vec2 hand = world.screen(game.render_player()) + kLift;
  for (const CaptureSilhouette& c : game.combat->captures) {
    // Runs from 0 at the start of the capture to 1 at its end. A record without a total counts as
    // finished, which also avoids dividing by zero.
    const double t = c.total > 0.0 ? std::clamp(1.0 - c.life / c.total, 0.0, 1.0) : 1.0;
    // A quick 12 % jerk, then an accelerating pull into the hand.
    const double pull = std::clamp(0.12 * std::min(t / 0.15, 1.0) + 0.88 * std::pow(t, 1.9), 0.0, 1.0);
    // Halfway through, pull is 0.12 + 0.88 x 0.27, about 0.36, so the body has covered roughly a
    // third of the way and risen about 4 units. At t = 1 pull is exactly 1 and the rise is the
    // full 12.
    const Vec2 point = world.screen(c.pos.lerp(game.player_pos, pull)) - Vec2{0.0, 12.0 * pull};
    // The bend shrinks to zero with t, so the stream pulls straight as the body comes in, while it
    // thins from 7 units to 1 and fades to 0.35.
    const auto path = world.art.flow().curve(hand, point, 12.0 * (1.0 - t), t * 20.0);
    world.art.flow().stream(canvas, path, std::max(1.0, 7.0 * (1.0 - t)), t * 20.0, 1.0 - t * 0.65, true);
    if (game.rules) {
      const int index = game.rules->spec_index(c.enemy_id);
      // An enemy id without a spec loses only its body; the stream and the opening flash are still
      // drawn.
      if (index >= 0 && static_cast<size_t>(index) < game.rules->enemy_specs.size()) {
        const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(index)];
        // The body is rebuilt from the spec as a local copy, because the silhouette carries only a
        // few traits. Guard direction, break state and flip are then laid over it, so any other
        // trait that should show during a capture has to be added to the record and copied here.
        EnemyUnit body = EnemyActions::preview(spec, 0.0).unit;
        body.guard_dir = c.guard_dir;
        body.broken = c.broken;
        body.force_flip = c.flip;
        world.art.enemy_body(canvas, spec, body, point, std::max(2.0, c.height * std::pow(1.0 - pull, 0.75)),
                             {0.8, 1.1, 1.08, 1.0 - pull * 0.72});
      }
    }
    // The flash covers the first 30 % of the capture: at t = 0.15 its alpha is 0.36. Without this
    // limit the alpha would turn negative later on.
    if (t < 0.3) {
      world.art.fx(canvas, 1, point - Vec2{0.0, c.height * 0.4}, Vec2{23.0, 17.0} * (1.0 - t), t * 1.8,
                   {1.0, 1.0, 1.0, (1.0 - t / 0.3) * 0.72});
    }
  }
}

void WorldOverlay::enemy_bolts(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.combat) return;
  const Rect view = Rect::from({}, world.view_size);
  for (const EnemyBolt& bolt : game.combat->enemy_bolts) {
    // The bolt is raised to its flying height before the view test, so the choice between sprite
    // and arrowhead rests on where it would be seen, not on its ground point.
    const Vec2 point = world.screen(bolt.pos) - Vec2{0.0, Depth::BOLT_HEIGHT};
    if (view.contains(point)) {
      world.art.enemy_projectile(canvas, point, bolt.dir);
      continue;
    }
    // Beyond 30 units outside the view a bolt gets no mark at all.
    if (!view.grown(30.0).contains(point)) continue;
    // Just outside the view: an arrowhead 8 units inside the nearest edge, pointing out toward the bolt.
    const Rect inner = view.grown(-8.0);
    // In a 640-wide view a bolt at (655, 100) gives the edge point (632, 100) and an arrowhead
    // pointing right. The point is outside the view and the edge at least 8 units inside, so their
    // difference is never zero when it is normalized.
    const Vec2 edge{std::clamp(point.x, inner.x, inner.x + inner.w), std::clamp(point.y, inner.y, inner.y + inner.h)};
    const Vec2 toward = (point - edge).normalized();
    const std::array<Vec2, 3> head = {edge - toward.rotated(0.6) * 5.0, edge, edge - toward.rotated(-0.6) * 5.0};
    canvas.draw_polyline(head, World::ORANGE, 2.0);
  }
}

void WorldOverlay::effects(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.combat) return;
  for (const Effect& e : game.combat->effects) {
    // Effects that belong on the ground are passed over here. Capture feedback is drawn without
    // that test and last, so it lies above the other effects.
    if (!EffectArt::on_ground(e)) EffectArt::draw_effect(canvas, world, e);
  }
  for (const Effect& e : game.combat->capture_feedback) EffectArt::draw_effect(canvas, world, e);
}

void WorldOverlay::charged_skill(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.ability || !game.ability->running()) return;
  // Drawn from the cast's own record: its form, where it began (then committed), its heading, its point and the
  // numbers it was cast with, so that it stays where it was cast while the traveler moves on.
  const ChargedSkill& skill = *game.ability;
  const Vec2 focus = world.screen(skill.point);
  WeaponArt::skill_effect(canvas, world.art, skill.form, skill.age, world.screen(skill.origin), skill.direction,
                          skill.spec, focus);
  // The whip's cast holds its targets once it commits: a stream from the focus to each living one, fading over
  // the cast's last fifth of a second.
  if (skill.form != 1 || !skill.committed) return;
  // With 0.1 s left the fade is 0.5, which halves both the width and the opacity of the streams.
  // Past the duration it is 0 and nothing more is drawn.
  const double fade = std::clamp((skill.spec.duration - skill.age) / 0.2, 0.0, 1.0);
  if (fade <= 0.0) return;
  const Vec2 lift{0.0, 10.0};
  for (const auto& target : skill.targets) {
    // The list is held from the commit on, so a target may have died since and is checked every
    // frame.
    if (target == nullptr || !target->alive) continue;
    // The target's id shifts the sine, so that the streams do not all sway in step.
    const double bend = 10.0 * std::sin(skill.age * 15.0 + target->id);
    const auto points = world.art.flow().curve(focus - lift, world.screen(target->pos) - lift, bend, skill.age * 20.0);
    world.art.flow().stream(canvas, points, 4.0 * fade, skill.age * 20.0, fade * 0.7);
  }
}

void WorldOverlay::skill_aim(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.aim || !game.aim->active || !game.progress) return;
  const SkillAim& aim = *game.aim;
  // Taken afresh each frame from the current weapon, power and stats, so the preview follows a
  // change at once, unlike a running cast, which keeps the numbers it began with.
  const SkillSnapshot spec = Weapons::skill_snapshot(game.weapon_id, game.power(), game.progress->stats);
  const Vec2 origin = game.player_pos;
  const bool solved = aim.solution.ready;
  // Until the aim has a solution, the preview falls back to the facing direction and a point 85
  // units ahead, in the muted colour that a canceled aim also gets.
  const Vec2 direction = solved ? aim.solution.direction : game.facing;
  const Vec2 point = solved ? aim.solution.point : origin + direction * 85.0;
  const bool valid = solved && !aim.canceled;
  const Color colour = Color::hex(valid ? "82d8d0" : "b9a6ad");
  if (spec.aim_kind == AimKind::point) {
    GroundPaint::ground_circle(canvas, world.screen(origin), spec.reach, alpha(colour, 0.035));
    GroundPaint::ground_circle(canvas, world.screen(origin), spec.reach, alpha(colour, 0.35), 0.75);
    // The first radius the skill has wins: its area, then its field, then 64.
    const double radius = spec.area_radius.value_or(spec.field_radius.value_or(64.0));
    const Vec2 at = world.screen(point);
    GroundPaint::ground_circle(canvas, at, radius, alpha(colour, 0.12));
    GroundPaint::ground_circle(canvas, at, radius, alpha(colour, 0.82), 1.25);
    canvas.draw_line(at - Vec2{4.0, 0.0}, at + Vec2{4.0, 0.0}, alpha(colour, 0.9), 1.0);
    canvas.draw_line(at - Vec2{0.0, 4.0}, at + Vec2{0.0, 4.0}, alpha(colour, 0.9), 1.0);
    if (aim.solution.blocked) {
      // A wall moved the point: a line back to where the player asked for, crossed out there.
      const Vec2 asked = world.screen(aim.solution.requested_point);
      canvas.draw_line(at, asked, alpha(kBlocked, 0.55), 1.0);
      canvas.draw_line(asked - Vec2{4.0, 4.0}, asked + Vec2{4.0, 4.0}, alpha(kBlocked, 0.9), 1.0);
      canvas.draw_line(asked + Vec2{-4.0, 4.0}, asked + Vec2{4.0, -4.0}, alpha(kBlocked, 0.9), 1.0);
    }
  } else if (game.forms && game.forms->current == 2) {
    const double radius = spec.radius.value_or(0.0);
    for (const Vec2 heading : Weapons::volley_directions(direction, spec)) {
      const Vec2 end = Manifestations::clipped_end(origin, origin + heading * spec.reach, radius, game);
      // A heading stopped right at the origin has no length to show, so its band and line are both
      // left out.
      if (end.distance_to(origin) <= 0.1) continue;
      // The half width is set off in world space, so the band is foreshortened with the ground
      // like the rest of the preview.
      const Vec2 side = heading.perpendicular() * radius;
      // The corners go round the band, out along one side and back along the other; swapping two
      // would make it cross itself.
      const std::array<Vec2, 4> band = {world.screen(origin + side), world.screen(end + side), world.screen(end - side),
                                        world.screen(origin - side)};
      if (PolygonMath::fillable(band)) canvas.fill_polygon(band, alpha(colour, 0.13));
      // Drawn whatever the fill test says. A skill without a radius counts as 0 and puts all four
      // corners on one line, and this stroke still shows its path.
      canvas.draw_line(world.screen(origin), world.screen(end), alpha(colour, 0.72), 0.9);
    }
  } else {
    aim_fan(canvas, world, origin, direction, spec, colour);
  }
  // Every living enemy the cast would reach is marked.
  for (const auto& unit : aim.solution.units) {
    if (unit == nullptr || !unit->alive) continue;
    world.art.fx(canvas, 5, world.screen(unit->pos) - Vec2{0.0, 2.0}, {10.0, 7.0}, 0.0, kReached);
  }
}

void WorldOverlay::hurt_direction(Canvas& canvas, World& world) {
  const Run& game = world.game;
  const auto heading = HurtDirection::heading(game.hit_flash, game.damage_history, game.player_pos);
  if (!heading) return;
  // The heading is added after projection, so the chevron stays 26 view units from the traveler in
  // every direction instead of following a squashed circle.
  const Vec2 tip = world.screen(game.render_player()) + *heading * 26.0;
  const std::array<Vec2, 3> chevron = {tip - heading->rotated(0.7) * 7.0, tip, tip - heading->rotated(-0.7) * 7.0};
  canvas.draw_polyline(chevron, World::ORANGE, 2.0);
}

void WorldOverlay::floaters(Canvas& canvas, World& world) {
  const Run& game = world.game;
  if (!game.combat) return;
  for (const Floater& f : game.combat->floaters) {
    // The text is opaque until its life drops below a third, then fades evenly: a life of 0.1
    // gives an alpha of 0.3.
    world.art.centered(canvas, f.text, world.screen(f.pos) + kLift, alpha(f.color, std::min(1.0, f.life * 3.0)), 11.0);
  }
}
