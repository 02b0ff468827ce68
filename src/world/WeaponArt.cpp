/*
 * Turns combat records and poses into canvas calls, reading them without changing them and keeping
 * nothing between frames. Painters whose record carries growth data first reduce it to a Look,
 * then work out a canvas point from ground projection, lift and scale. From there grown() decides
 * the picture: grown_piece() picks from the growth sheets, otherwise a plain sheet, flow or effect
 * piece is used. Accents can be requested in either case, because accent() itself drops out for
 * grown records. The wheel form needs two weapon() calls from World, one before the body and one
 * after it, and skill_effect() hands form 0 to skill_fan().
 */
#include "world/WeaponArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/PolygonMath.h"
#include "combat/AttackDefinition.h"
#include "combat/PlayerBolt.h"
#include "combat/Pose.h"
#include "combat/SkillRecords.h"
#include "combat/Weapons.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "world/Art.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Canvas y grows downward, so the negative value raises a piece. It is added after projection,
// which keeps the ground's squash from shortening it.
constexpr Vec2 kLift{0.0, -Depth::HAND_HEIGHT};
constexpr std::string_view kFx = "combat_fx_v0120";

// What a record says of its growth look.
struct Look {
  int tier = 0;
  int total = 0;
  double body_scale = 1.0;
  Color accent;
  double strength = 0.0;

  // Either count is enough: a record with a total but still at tier 0 counts as grown and takes
  // the first row of the growth sheet.
  bool grown() const { return total > 0 || tier > 0; }
};

// Works for any record that has these five field names. The values fill Look by position, so their
// order must match the order of its fields.
template <typename Record>
Look look_of(const Record& r) {
  return {r.weapon_tier, r.weapon_total, r.body_scale, r.accent_color, r.accent_strength};
}

Vec2 unit(double angle) {
  return Vec2::from_angle(angle);
}

// A world point at hand height on the canvas.
Vec2 at_hand(Vec2 world, Vec2 offset, double scale) {
  // The lift is added before the multiplication, so hand height zooms together with the distances
  // on the ground.
  return offset + (Depth::project(world) + kLift) * scale;
}

// The accent of a record that has not grown yet: a small glint in its growth colour.
void accent(Canvas& canvas, Art& art, const Look& look, Vec2 point, Vec2 size, double rotation, bool ground) {
  // Strength 0 means no accent at all. Above that the colour's own alpha is replaced: strength 0.5
  // gives 0.66 and strength 1 gives 0.76.
  if (look.grown() || look.strength <= 0.0) return;
  Color c = look.accent;
  c.a = 0.56 + 0.2 * look.strength;
  art.fx(canvas, 6, point, size, rotation, c, ground);
}

}  // namespace

void WeaponArt::grown_piece(Canvas& canvas, Art& art, int form, int tier, Vec2 point, Vec2 size, double rotation,
                            Color tint, bool ground) {
  // The growth sheet is read in rows of four, one row per tier, so a form outside 0 to 3 would
  // land in another tier's row. Tier 2 with form 1 gives region 9, and a negative tier falls back
  // to row 0.
  form = std::clamp(form, 0, 3);
  if (tier >= 3) {
    art.atlas_piece(canvas, "weapon_end_v19", form, point, size, rotation, tint, ground);
  } else {
    art.atlas_piece(canvas, "weapon_growth_v19", std::max(0, tier) * 4 + form, point, size, rotation, tint, ground);
  }
}

void WeaponArt::devour(Canvas& canvas, Art& art, const Pose& pose, Vec2 offset, double scale) {
  // Opacity is already full at an extension of about 0.45, so the claws fade in early in the reach
  // and fade out only near its end.
  const double opacity = std::clamp(2.2 * pose.extension, 0.0, 1.0);
  const Vec2 point = offset + (Depth::project(pose.anchor) + Vec2{0.0, -8.0}) * scale;
  // The claws start wide and close in on the hand, faster toward the end.
  const double closing = std::pow(std::max(0.0, pose.progress), 1.6);
  for (const double s : {-1.0, 1.0}) {
    // Spread runs from 29 to 11 units and the turn from -0.65 to 1.0 radians, mirrored by s. At
    // progress 0.5, closing is about 0.33, so each claw stands about 23 units out, turned by about
    // -0.11 before mirroring.
    const double spread = 29.0 + (11.0 - 29.0) * closing;
    const double turn = s * (-0.65 + (1.0 + 0.65) * closing);
    art.fx(canvas, 1, point + Vec2{s * spread, -1.0} * scale, Vec2{22.0, 15.0} * scale, turn,
           {1.0, 1.0, 1.0, 0.78 * opacity});
  }
}

void WeaponArt::weapon(Canvas& canvas, Art& art, const Pose& pose, const AttackDefinition& info, Vec2 offset,
                       double scale, int layer) {
  const double opacity = std::clamp(2.2 * pose.extension, 0.0, 1.0);
  const double phase = 22.0 * pose.progress;
  const Look look = look_of(info);
  const double body = look.body_scale;
  // The blade flares for 0.09 s from the opening of the hit window.
  const double strike_age = pose.progress * info.duration - info.active_from;
  // Before the hit window strike_age is negative and the flash must stay 0, since the clamp alone
  // would turn it into a full flare. At 0.045 s into the window the flash is 0.5 and the blade's
  // red is 1.12.
  const double flash = strike_age >= 0.0 ? std::clamp(1.0 - strike_age / 0.09, 0.0, 1.0) : 0.0;
  Color blade{1.0 + 0.24 * flash, 1.0 + 0.22 * flash, 1.0 + 0.22 * flash, opacity};
  const auto& path = pose.path;

  switch (info.form) {
    case 0: {
      const Vec2 heading = unit(pose.rotation);
      // Centre and length both follow the extension, so the claw grows out of the anchor. With
      // reach 100 at full extension the centre lies 57 units ahead and the piece is 95 long,
      // covering about 9.5 to 104.5.
      const Vec2 centre = at_hand(pose.anchor + heading * (info.reach * 0.57 * pose.extension), offset, scale);
      const Vec2 size =
          Vec2{0.95 * info.reach * pose.extension, (info.heavy ? 44.0 : 34.0) * info.hit_radius / 12.0} * scale;
      if (look.grown()) {
        grown_piece(canvas, art, 0, look.tier, centre, size, pose.rotation - kPi / 4.0, blade, true);
      } else {
        // Progress 1.0 would give frame 4, so the minimum holds the last of the four frames.
        const int frame = std::min(3, static_cast<int>(std::floor(4.0 * pose.progress)));
        art.flow().paint(canvas, Flow::CLAW, frame, centre, size, pose.rotation, blade, true);
      }
      // centre is already a canvas point, so the step back along the heading has to be projected
      // and scaled by itself. At full extension the glint sits at 0.35 of the reach.
      accent(canvas, art, look, centre - Depth::project(heading) * (0.22 * info.reach * scale),
             Vec2{9.0, 6.0} * scale * body, pose.rotation, true);
      break;
    }
    case 1: {
      // Each tier moves the tint 12% of the way to a pale violet, and from tier 9 on it is reached
      // completely. This comes after the flare, so a higher tier also mutes the flash; alpha is
      // left alone.
      const double toward = std::min(1.0, 0.12 * look.tier);
      blade.r += (1.08 - blade.r) * toward;
      blade.g += (1.04 - blade.g) * toward;
      blade.b += (1.2 - blade.b) * toward;
      // The buffer is fixed, so the path must never hold more than Pose::MAX_PATH points. The
      // stream gets a span of the path's real length, which leaves the unused zero points undrawn.
      std::array<Vec2, Pose::MAX_PATH> points{};
      for (size_t k = 0; k < path.size(); ++k) points[k] = at_hand(path[k], offset, scale);
      art.flow().stream(canvas, std::span<const Vec2>(points.data(), path.size()), 9.0 * scale * body, phase, opacity);
      // The three blades ride at points 4, 7 and 10, each turned along the path through its neighbours; a short
      // path carries only the blades it has points for.
      static constexpr size_t kBladeAt[3] = {4, 7, 10};
      static constexpr double kLength[3] = {16.0, 20.0, 24.0};
      for (int i = 0; i < 3; ++i) {
        const size_t k = kBladeAt[i];
        // The heading needs the point after k as well. The indices ascend, so the first one that
        // fails ends the loop: a path of 8 points carries only the blade at point 4.
        if (k + 1 >= path.size()) break;
        // A tier above 0 already counts as grown, so there this region lends only its proportions
        // to the grown piece. Ungrown blades use regions 0, 1 and 2 as they come.
        const Rect crop = art.region("whip_blades", std::min(3, i + std::max(0, look.tier - 1)));
        const double length = kLength[i] * body;
        const double height = crop.w > 0.0 ? length * crop.h / crop.w : length * 0.5;
        const double rotation = (path[k + 1] - path[k - 1]).angle();
        const Vec2 q = points[k];
        if (look.grown()) {
          // Moving the centre forward by 0.15 of the length matches the ungrown blade below, whose
          // rectangle runs from -0.35 to 0.65 of its length around the same point.
          grown_piece(canvas, art, 1, look.tier, q + Depth::project(unit(rotation) * (0.15 * length)) * scale,
                      Vec2{length, height} * scale, rotation, blade, true);
        } else {
          canvas.save();
          const Vec2 x = Depth::project(unit(rotation)) * scale;
          const Vec2 y = Depth::project(unit(rotation).perpendicular()) * scale;
          // The hand frame of the point: x along the heading, y a quarter turn back, both on the ground.
          canvas.transform_by({x.x, x.y, y.x, y.y, q.x, q.y});
          canvas.draw_picture(art.part("whip_blades", std::min(3, i + std::max(0, look.tier - 1))),
                              {-0.35 * length, -height / 2.0, length, height}, blade);
          canvas.restore();
        }
        accent(canvas, art, look, q, Vec2{4.0, 3.0} * body * scale, rotation, true);
      }
      // Both branches cover the same stretch at the tip: the ungrown rectangle starts 6 units
      // behind it and is 28 long, so its middle lies 8 units ahead, where the grown piece is
      // centred.
      if (look.grown()) {
        grown_piece(canvas, art, 1, look.tier, at_hand(pose.tip + unit(pose.rotation) * (8.0 * body), offset, scale),
                    Vec2{28.0, 20.0} * body * scale, pose.rotation, blade, true);
      } else {
        canvas.save();
        const Vec2 q = at_hand(pose.tip, offset, scale);
        const Vec2 x = Depth::project(unit(pose.rotation)) * scale;
        const Vec2 y = Depth::project(unit(pose.rotation).perpendicular()) * scale;
        canvas.transform_by({x.x, x.y, y.x, y.y, q.x, q.y});
        canvas.draw_picture(art.part("whip_blades", 3), Rect::from(Vec2{-6.0, -10.0} * body, Vec2{28.0, 20.0} * body),
                            blade);
        canvas.restore();
      }
      break;
    }
    case 2:
      // The arrow shows in the hand only as it leaves; the flying arrow is the bolt's own picture.
      if (pose.progress <= 0.18) {
        art.fx(canvas, 2, at_hand(pose.tip, offset, scale), Vec2{30.0, 11.0} * body * scale, pose.rotation,
               {1.0, 1.0, 1.0, opacity}, true);
      }
      break;
    case 3:
      for (size_t i = 0; i < 2 && i < path.size(); ++i) {
        const Vec2 point = path[i];
        // A blade above the hand's row, or close around it, passes behind the body.
        const bool behind = point.y < pose.anchor.y || point.distance_to(pose.anchor) < 28.0 * body;
        // The two layer tests are exact opposites, so a caller that draws layer -1, the body and
        // then layer +1 with the same pose gets each blade once.
        if ((layer < 0 && !behind) || (layer > 0 && behind)) continue;
        const double heading = pose.blade_rotations[i];
        // The tangent is a quarter turn on from the blade's heading. The ungrown wheel picture is
        // set 13 world units back along it, while the grown piece is centred on the path point.
        const Vec2 tangent = unit(heading + kPi / 2.0);
        const Vec2 size = Vec2{49.0, 30.0} * scale * body;
        if (look.grown()) {
          grown_piece(canvas, art, 3, look.tier, at_hand(point, offset, scale), size, heading + kPi / 2.0, blade, true);
        } else {
          art.flow().paint(canvas, Flow::WHEEL, static_cast<int>(std::floor(8.0 * pose.progress)),
                           at_hand(point - tangent * 13.0, offset, scale), size, heading + kPi / 2.0, blade, true);
        }
        accent(canvas, art, look, at_hand(point, offset, scale), Vec2{6.0, 5.0} * body * scale, heading, true);
      }
      break;
    default:
      break;
  }
}

void WeaponArt::idle_weapon(Canvas& canvas, Art& art, int form, Vec2 offset, double scale, double phase, int tier,
                            int total) {
  form = std::clamp(form, 0, 3);
  const Vec2 local{23.0 + 1.5 * std::sin(1.6 * phase), -15.0};
  // Only the picture's size stops growing at scale 3; its place keeps following the zoom. At scale
  // 4 the piece is 54 wide but still stands about 92 units to the side.
  const double piece = std::min(3.0, scale);
  const Vec2 at = offset + local * scale;
  const Vec2 size = Vec2{18.0, 12.0} * piece;
  if (tier > 0 || total > 0) {
    grown_piece(canvas, art, form, tier, at, size, -0.4, {0.9, 0.85, 1.0, 0.64}, false);
  } else {
    // The effect pieces are not in form order: forms 0 and 1 swap places, so form 0 gets piece 1,
    // the one devour() uses for its claws.
    static constexpr int kPieces[4] = {1, 0, 2, 3};
    art.fx(canvas, kPieces[form], at, size, -0.4, {0.8, 0.74, 0.9, 0.38});
  }
  // Form 3 carries a second piece on the other side, and it stays the plain effect piece even when
  // the first one is grown.
  if (form == 3) {
    art.fx(canvas, 3, offset + Vec2{-23.0, -24.0} * scale, Vec2{15.0, 13.0} * piece, kPi + 0.4, {0.8, 0.74, 0.9, 0.3});
  }
}

// The bolt's own position is not read here, so the offset or the canvas origin must already stand
// at its ground point.
void WeaponArt::projectile(Canvas& canvas, Art& art, const PlayerBolt& bolt, Vec2 offset, double scale) {
  const Look look = look_of(bolt);
  const double size = bolt.body_scale * bolt.visual_size;
  // For a skill bolt of size 1 the picture is 88 long and centred about 37 units back along the
  // heading, so its front reaches about 7 units past the bolt's point.
  const double length = (bolt.skill ? 88.0 : 54.0) * size;
  const Vec2 heading = Depth::project(bolt.dir);
  // The picture trails behind the arrow's point.
  const Vec2 centre = offset + (kLift - heading * (0.42 * length)) * scale;
  const Vec2 dims = Vec2{length, (bolt.skill ? 36.0 : 26.0) * size} * scale;
  const double rotation = bolt.dir.angle();
  if (look.grown()) {
    grown_piece(canvas, art, 2, look.tier, centre, dims, rotation, {}, true);
  } else {
    art.flow().paint(canvas, Flow::ARROW, static_cast<int>(std::floor(14.0 * bolt.age)), centre, dims, rotation, {},
                     true);
  }
  accent(canvas, art, look, centre + heading * (0.26 * length * scale), Vec2{7.0, 4.0} * size * scale, rotation, true);
}

void WeaponArt::field_effect(Canvas& canvas, Art& art, const SkillField& field, Vec2 point, double scale) {
  const double t = field.age;
  const Pose pose = Weapons::wheel_manifest_pose(field, t);
  // A field without a duration is treated as lasting 4 s; with 0 it would fade out almost at once.
  // For 4 s the fade is full until 3.96, half at 4.02 and gone at 4.08.
  const double duration = field.duration > 0.0 ? field.duration : 4.0;
  const double fade = std::clamp((duration + 0.08 - t) / 0.12, 0.0, 1.0);
  const Look look = look_of(field);
  // The disc on the ground shows only while the field stands in place, neither flying out nor
  // returning.
  if (t >= field.flight && !pose.returning) {
    art.fx(canvas, 5, point, Vec2{1.6, 1.6} * field.radius * scale, -0.4 * t, {0.65, 0.58, 0.85, 0.09 * fade}, true);
  }
  for (size_t i = 0; i < 2 && i < pose.path.size(); ++i) {
    // point already is the field's place on the canvas, so only the blade's distance from
    // field.pos is projected. Using the full world position would count the field's place twice.
    const Vec2 at = point + (Depth::project(pose.path[i] - field.pos) + kLift) * scale;
    // The second blade is half a turn from the first, and its ungrown picture also runs one frame
    // ahead.
    const double angle = pose.rotation + static_cast<double>(i) * kPi + kPi / 2.0;
    const Vec2 size = Vec2{40.0, 27.0} * scale * look.body_scale;
    if (look.grown()) {
      grown_piece(canvas, art, 3, look.tier, at, size, angle, {1.0, 1.0, 1.0, fade}, true);
    } else {
      art.flow().paint(canvas, Flow::WHEEL, static_cast<int>(std::floor(12.0 * t)) + static_cast<int>(i), at, size,
                       angle, {1.0, 1.0, 1.0, fade}, true);
    }
    accent(canvas, art, look, at, Vec2{6.0, 5.0} * look.body_scale * scale, angle, true);
  }
}

void WeaponArt::skill_effect(Canvas& canvas, Art& art, int form, double age, Vec2 origin, Vec2 direction,
                             const SkillSnapshot& spec, Vec2 focus, double scale) {
  const Look look = look_of(spec);
  const Vec2 hand = origin - Vec2{0.0, 12.0 * scale};
  // Keeps the division for phase away from zero. The fade uses the real duration and reaches 0
  // exactly when the skill ends.
  const double duration = std::max(1e-6, spec.duration);
  const double phase = std::clamp(age / duration, 0.0, 1.0);
  const double fade = std::clamp((spec.duration - age) / 0.2, 0.0, 1.0);
  const double angle = direction.angle();
  const Flow& flow = art.flow();

  // With a commit time of 0 and an age from 0 up this branch is never entered, so the division by
  // commit is not reached.
  if (age < spec.commit) {
    // Gathering: three strands wind in to the hand and a glow swells there.
    const double g = age / spec.commit;
    for (int i = 0; i < 3; ++i) {
      // The strands start a third of a turn apart, on a circle that shrinks from 26 to 10 units as
      // the gathering completes.
      const Vec2 from = hand + Depth::project(unit(12.0 * age + i * 2.0 * kPi / 3.0) * (26.0 - 16.0 * g)) * scale;
      const auto points = flow.curve(from, hand, 9.0 * scale, 20.0 * age + i);
      flow.stream(canvas, points, 5.0 * scale, 20.0 * age, 0.85 * g);
    }
    art.fx(canvas, 6, hand, Vec2{1.0, 1.0} * (16.0 + 18.0 * g) * scale, 3.0 * age, {0.9, 0.85, 1.0, 0.55 * g});
    return;
  }
  switch (form) {
    case 0:
      // In play the impact is its own effect; only previews draw the fan here.
      if (!spec.world_impact) skill_fan(canvas, art, origin, direction, spec.reach, spec.arc, fade, scale);
      break;
    case 1: {
      const Vec2 centre = focus - Vec2{0.0, 12.0 * scale};
      // The sine makes the lash straight at the start and end of the skill and bows it most, by 18
      // units, halfway through.
      const auto lash = flow.curve(hand, centre, 18.0 * std::sin(kPi * phase) * scale, 17.0 * age);
      flow.stream(canvas, lash, 10.0 * scale * look.body_scale, 17.0 * age, 0.8 * fade);
      art.fx(canvas, 6, centre, Vec2{32.0, 22.0} * scale, -2.0 * age, {1.0, 1.0, 1.0, 0.7 * fade});
      if (age >= 0.32) {
        // One sweep across, then each repeat that has struck sweeps back from its own moment.
        double leading = angle - 1.44 + 2.88 * std::clamp((age - 0.32) / 0.2, 0.0, 1.0);
        // Each repeat that has struck overwrites the angle, so the last such entry wins and the
        // list has to be in time order. With a repeat at 0.6 and age 0.65 the sweep is halfway
        // back, pointing straight along the direction.
        for (const RepeatEvent& r : spec.repeats) {
          if (age >= r.at) leading = angle + 1.44 - 2.88 * std::clamp((age - r.at) / 0.1, 0.0, 1.0);
        }
        for (int side = 0; side < 2; ++side) {
          std::array<Vec2, 25> arc{};
          for (int k = 0; k < 25; ++k) {
            // Each side trails half a turn behind its leading angle, so the two together ring the
            // focus. Point 0 is the leading end, which is why the blade is placed there; the
            // radius swells from 58 to 64 mid-arc.
            const double turn = leading + side * kPi - kPi * k / 24.0;
            arc[static_cast<size_t>(k)] =
                focus +
                Depth::project(unit(turn) * ((58.0 + 6.0 * std::sin(kPi * k / 24.0)) * look.body_scale)) * scale -
                Vec2{0.0, 9.0 * scale};
          }
          flow.stream(canvas, arc, 11.0 * look.body_scale * scale, 26.0 * age, fade);
          const double rotation = leading + side * kPi + kPi / 2.0;
          if (look.grown()) {
            grown_piece(canvas, art, 1, look.tier, arc[0], Vec2{26.0, 18.0} * look.body_scale * scale, rotation,
                        {1.0, 1.0, 1.0, fade}, true);
          } else {
            art.atlas_piece(canvas, "whip_blades", 3, arc[0], Vec2{26.0, 18.0} * scale, rotation, {1.0, 1.0, 1.0, fade},
                            true);
          }
        }
      }
      accent(canvas, art, look, centre, Vec2{12.0, 8.0} * look.body_scale * scale, angle, true);
      break;
    }
    // Every form other than 0 and 1 gets just a glow at the hand that widens from 22 to 52 units
    // as it fades.
    default:
      art.fx(canvas, 5, hand, Vec2{1.0, 1.0} * (22.0 + 30.0 * phase) * scale, angle, {0.95, 0.85, 1.0, 0.42 * fade});
      accent(canvas, art, look, hand, Vec2{10.0, 7.0} * look.body_scale * scale, angle, true);
      break;
  }
}

void WeaponArt::skill_fan(Canvas& canvas, Art& art, Vec2 origin, Vec2 direction, double reach, double arc_degrees,
                          double fade, double scale, std::span<const Vec2> footprint) {
  // The texture mapping below divides by the reach.
  if (reach <= 0.0) return;
  std::array<Vec2, 30> cone{};
  std::span<const Vec2> shape = footprint;
  if (footprint.empty()) {
    cone[0] = {};
    for (int k = 0; k <= 28; ++k) {
      // Fills the origin plus 29 rim points, centred on the direction. For an arc of 90 degrees, k
      // = 0 lies at -45, k = 14 straight ahead and k = 28 at +45.
      const double turn = arc_degrees * (k / 28.0 - 0.5) * kPi / 180.0;
      cone[static_cast<size_t>(k + 1)] = direction.rotated(turn) * reach;
    }
    shape = cone;
  }
  const Picture picture = art.part(kFx, 0);
  // 64 is the size of the two buffers below, so a longer footprint draws nothing instead of being
  // cut short.
  if (!picture.valid() || shape.size() < 3 || shape.size() > 64) return;
  // Texture coordinates: the origin near the region's lower edge, the far rim near its upper edge.
  const Vec2 c = direction * (reach / 2.0);
  const Vec2 side = direction.perpendicular();
  const Vec2 texture{static_cast<double>(picture.texture->width()), static_cast<double>(picture.texture->height())};
  std::array<Vec2, 64> points{};
  std::array<Vec2, 64> uvs{};
  for (size_t i = 0; i < shape.size(); ++i) {
    const Vec2 p = shape[i];
    // u spans twice the reach, so a point on the centre line gets 0.5. v gives about 0.98 at the
    // origin and 0.02 at the rim straight ahead. The clamps keep the coordinates inside the
    // picture's region of the sheet.
    const double u = std::clamp((p - c).dot(side) / (2.0 * reach) + 0.5, 0.0, 1.0);
    const double v = std::clamp((p - c).dot(-direction) / (1.04 * reach) + 0.5, 0.0, 1.0);
    uvs[i] = {(picture.region.x + u * picture.region.w) / texture.x,
              (picture.region.y + v * picture.region.h) / texture.y};
    points[i] = origin + Depth::project(p) * scale;
  }
  // A collapsed footprint (every ray cut at the origin) cannot be cut into triangles and draws nothing.
  const auto n = shape.size();
  const std::span<const Vec2> drawn(points.data(), n);
  if (!PolygonMath::fillable(drawn)) return;
  canvas.fill_textured_polygon(std::span<const Vec2>(points.data(), n), std::span<const Vec2>(uvs.data(), n),
                               picture.texture, {1.05, 1.05, 1.05, fade});
}

void WeaponArt::travelling_wave(Canvas& canvas, Art& art, const Wave& wave, Vec2 offset, double scale) {
  const double progress = std::clamp(wave.age / std::max(1e-6, wave.duration), 0.0, 1.0);
  if (wave.kind == WaveKind::rift) {
    for (const Wave::Path& path : wave.paths) {
      const Vec2 start = offset + Depth::project(path.a) * scale;
      const Vec2 front = offset + Depth::project(path.a.lerp(path.b, progress)) * scale;
      // At progress 0 the start and front coincide, leaving no length to stretch the piece over
      // and no direction to turn it by.
      if (start.distance_to(front) < 1.0) continue;
      art.atlas_piece(canvas, kFx, 1, (start + front) / 2.0, {start.distance_to(front), 23.0 * wave.body_scale * scale},
                      (front - start).angle(), {1.28, 1.12, 1.2, 0.98}, true);
      canvas.fill_circle(front, 2.5 * scale, Color::hex("ffc9de"));
    }
    return;
  }
  std::array<Vec2, 19> points{};
  for (int k = 0; k <= 18; ++k) {
    // wave.arc is used directly as radians, unlike the degrees skill_fan() takes. With reach 200
    // at progress 0.5 the front is an arc of radius 100 around the wave's origin.
    const Vec2 ray = wave.direction.rotated(wave.arc * (k / 18.0 - 0.5)) * (wave.reach * progress);
    points[static_cast<size_t>(k)] = offset + Depth::project(wave.origin + ray) * scale;
  }
  const double opacity = 1.0 - 0.35 * progress;
  // The wide, dimmer band goes down first so that the thin bright line stays visible on top of it.
  canvas.draw_polyline(points, {0.91, 0.55, 0.25, 0.56 * opacity}, 7.0 * wave.body_scale * scale);
  canvas.draw_polyline(points, {1.0, 0.88, 0.61, opacity}, 2.3 * scale);
  // Every fourth point, placed evenly around the middle one, 9. The quarter turn added below lays
  // each piece along the front instead of along its ray.
  for (const size_t k : {1u, 5u, 9u, 13u, 17u}) {
    const double heading = wave.direction.rotated(wave.arc * (k / 18.0 - 0.5)).angle();
    art.atlas_piece(canvas, kFx, 5, points[k], Vec2{30.0, 19.0} * wave.body_scale * scale, heading + kPi / 2.0,
                    {1.0, 1.0, 1.0, 0.74 * opacity}, true);
  }
}
