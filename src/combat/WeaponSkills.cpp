// The builders of `Weapons` that turn a weapon row and the run's statistics into the skill's numbers and the
// records of the weapons' extra hits: the skill snapshot and its budget, the repeat and follow-up schedules,
// volley and split headings, the wheel skill's field and its pose, the claw's rift and aftershock, and the
// skill's label and help text.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/WeaponGrowth.h"
#include "combat/Weapons.h"
#include "growth/RunStats.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFlightSpeed = 560.0;  // px/s of a wheel field without one of its own
constexpr double kBladeHalf = 12.0;     // half length of a blade capsule, before the body scale
constexpr double kBladeRadius = 8.0;

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Eases from 0 to 1 with no slope at either end. The edges must differ, since their difference is
// the divisor. With edges 0.75 and 1.0, an x of 0.875 gives 0.5.
double smoothstep(double edge0, double edge1, double x) {
  const double t = clampd((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Keeps a rank inside the five-entry rank tables, so a rank above 4 reads the last entry and a
// negative one the first.
size_t rank_slot(int rank) {
  return static_cast<size_t>(std::clamp(rank, 0, 4));
}

// The dwelling pulses of a field: its dwell divided by its tick, rounded, at least 1.
int dwell_pulses(double field_duration, double tick) {
  // Written as a negated test so that a NaN tick is caught along with zero and negative ones
  // before the division.
  if (!(tick > 0.0)) return 1;
  return std::max(1, static_cast<int>(round_to_int(field_duration / tick)));
}

}  // namespace

SkillSnapshot Weapons::skill_snapshot(std::string_view weapon_id, double power, const RunStats& st) {
  SkillSnapshot s;
  fill_skill_snapshot(weapon_id, power, st, s);
  return s;
}

void Weapons::fill_skill_snapshot(std::string_view weapon_id, double power, const RunStats& st, SkillSnapshot& s) {
  const int f = form(weapon_id);
  // Every field made new; the row's texts and lists are copied over the old ones, into the room they already have.
  WeaponRow room = std::move(static_cast<WeaponRow&>(s));
  s = SkillSnapshot{};
  static_cast<WeaponRow&>(s) = std::move(room);
  static_cast<WeaponRow&>(s) = DATA[static_cast<size_t>(f)];

  // 1.
  s.weapon_id = id(f);
  s.damage = s.damage * power * st.skill_power;
  s.final_burst = st.field_final_burst;
  s.bind_time = 0.8 + st.bind_bonus;
  // From here on a wheel snapshot has a dwell time, which is why step 5 can dereference it without
  // a check.
  if (f == 3) s.field_duration = s.field_duration.value_or(2.0) + st.field_duration;
  s.weapon_tier = st.weapon_tier;
  s.weapon_total = st.weapon_total;
  s.accent_strength = st.accent_strength;
  s.body_scale = WeaponGrowth::scale_of(st);
  s.accent_color = st.accent_color.value_or(WeaponGrowth::ACCENTS[static_cast<size_t>(f)]);
  s.skill_repeat = st.skill_repeat;
  s.repeat_rank = st.repeat_rank;
  s.detonate = f == 2 ? st.detonate : 0;
  s.growth_revision = st.growth_revision;
  s.build_ranks = BuildRanks(st.build_ranks);

  // 2. The skill training's node, from growth revision 2.
  if (s.growth_revision >= 2) {
    // The node bonuses go in before the body scale, so reach and area grow with it: a claw at node
    // 3 gains 12 px, which a scale of 1.25 turns into 15. The wave interval and flight speed are
    // replaced outright, whatever the row held; node 3 gives 0.10 s between waves.
    const int node = std::clamp(st.skill_node, 0, 3);
    if (f == 0) s.reach += 4.0 * node;
    if (f == 1) s.area_radius = s.area_radius.value_or(0.0) + 2.0 * node;
    if (f == 2) s.wave_interval = 0.16 - 0.02 * node;
    if (f == 3) s.flight_speed = kFlightSpeed + 40.0 * node;
  }

  // 3.
  const double scale = s.body_scale;
  if (f == 0) s.reach *= scale;
  if (f == 1 && s.area_radius) *s.area_radius *= scale;
  if (f == 2 && s.radius) *s.radius *= scale;
  if (f == 3 && s.field_radius) *s.field_radius *= scale;

  // 4.
  s.repeats = repeat_schedule(f, s.repeat_rank, s.skill_repeat);
  // Needs the damage, repeat strength, blast rank, dwell and tick in place, and must run before
  // step 5 changes the last two.
  s.native_budget = native_skill_budget(s);

  // 5. The same number of cuts in less time; the budget above stands.
  if (f == 3 && s.build_ranks.rank("wheel_return") >= 1) {
    const double tick = s.tick.value_or(0.5);
    // The count has to be taken before the dwell is shortened. A 2 s dwell with a 0.5 s tick gives
    // 4 cuts; the dwell becomes 1.5 s and the tick 0.375 s, which still divides into 4. With the
    // old tick only 3 would fit.
    const int n = dwell_pulses(*s.field_duration, tick);
    s.field_duration = std::max(1.5, *s.field_duration - 0.5);
    s.tick = *s.field_duration / n;
    s.flight_speed = s.flight_speed.value_or(kFlightSpeed) * 1.25;
  }
}

// Expresses a cast as multiples of its hit damage, counting one arrow per wave for the arrow
// weapon. For the wheel, 2 is added to the dwelling cuts for the cut on the way in and the one on
// the way back, so 4 dwelling cuts make 6 times the damage.
double Weapons::native_skill_budget(const SkillSnapshot& s) {
  switch (form(s.weapon_id)) {
    case 0:
    case 1:
      return s.damage * (1.0 + s.skill_repeat);
    case 2:
      return s.damage * s.waves.value_or(0) * (1.0 + BLAST_FACTORS[rank_slot(s.detonate)]);
    default:
      return s.damage * (dwell_pulses(s.field_duration.value_or(0.0), s.tick.value_or(0.5)) + 2);
  }
}

// Splits the strength between the events instead of giving it to each, so a higher rank adds hits
// without adding total damage by itself. A claw at rank 4 with strength 0.6 repeats at 0.39 s and
// 0.51 s, each with factor 0.3. Other forms, and a rank or strength of zero or less, get an empty
// schedule.
RepeatSchedule Weapons::repeat_schedule(int form_in, int rank, double strength) {
  RepeatSchedule out;
  if ((form_in != 0 && form_in != 1) || rank <= 0 || strength <= 0.0) return out;
  const int count = rank >= 4 ? 2 : 1;
  const double first = form_in == 0 ? 0.39 : 0.66;
  for (int i = 0; i < count; ++i) out.push_back(RepeatEvent{first + 0.12 * i, strength / count});
  return out;
}

FollowupSchedule Weapons::followup_schedule(int rank) {
  FollowupSchedule out;
  const size_t r = rank_slot(rank);
  for (const double delay : FOLLOW_DELAYS[r]) out.push_back(FollowupEvent{delay, FOLLOW_RATIOS[r]});
  return out;
}

// Copies the main attack, then clears split and detonate so that the follow-up carries neither
// effect on. Main damage 20 at ratio 0.5 gives 10, or 15 with `arrow_seek`; the outer damage is
// set to the same figure so the main attack's value does not linger.
AttackDefinition Weapons::followup_spec(const AttackDefinition& main, double ratio) {
  AttackDefinition d = main;
  d.damage = main.damage * ratio * (main.build_ranks.rank("arrow_seek") > 0 ? 1.5 : 1.0);
  d.outer_damage = d.damage;
  d.targets = 1;
  d.split = 0;
  d.detonate = 0;
  d.radius = 0.65 * main.radius;
  d.visual_size = 0.65;
  d.follow = true;
  return d;
}

InlineList<Vec2, 8> Weapons::volley_directions(Vec2 direction, const SkillSnapshot& s) {
  InlineList<Vec2, 8> out;
  // Without listed angles the volley is a single arrow along the aim. Otherwise each angle is an
  // offset from the aim in degrees, converted because `rotated` works in radians.
  if (s.angles.empty()) {
    out.push_back(direction);
    return out;
  }
  for (const double angle : s.angles) out.push_back(direction.rotated(angle * kDegree));
  return out;
}

InlineList<int, 3> Weapons::split_sides(int rank) {
  InlineList<int, 3> out;
  out.push_back(-1);
  // The middle heading belongs to rank 4 exactly, and is added between the two sides to keep the
  // order -1, 0, 1.
  if (rank == 4) out.push_back(0);
  out.push_back(1);
  return out;
}

SkillField Weapons::field_snapshot(Vec2 point, const SkillSnapshot& s, Vec2 cast_origin) {
  SkillField f;
  f.pos = point;
  f.origin = cast_origin;
  f.return_to = cast_origin;
  f.flight_speed = s.flight_speed.value_or(kFlightSpeed);
  // The floor keeps the flight time above zero when the point lies on the cast origin. A point 280
  // px away at 560 px/s takes 0.5 s.
  f.flight = std::max(1.0 / 120.0, cast_origin.distance_to(point) / f.flight_speed);
  f.dwell = s.field_duration.value_or(2.0);
  f.return_time = std::max(0.08, f.flight);
  // `return_expand` is not set here and keeps the field's own default. The pose function walks
  // through these same four spans in this order, so a change to one must be matched there.
  f.duration = f.flight + f.dwell + f.return_expand + f.return_time;
  f.damage = s.damage;
  f.radius = s.field_radius.value_or(0.0);
  f.final_burst = s.final_burst;
  f.tick = s.tick.value_or(0.5);
  f.targets = s.targets;
  f.weapon_tier = s.weapon_tier;
  f.body_scale = s.body_scale;
  f.weapon_total = s.weapon_total;
  f.accent_color = s.accent_color;
  f.accent_strength = s.accent_strength;
  f.root_group = s.root_group;
  return f;
}

// Derives the whole pose from the time since the cast, with nothing remembered between calls. Time
// runs through flight, dwell and return, marked by group 0, groups 1 to n and group 1000. The
// blades make one full turn per tick throughout, and the radius is 8 px times the body scale at
// each change of phase when the dwell holds whole ticks, so they do not jump.
Pose Weapons::wheel_manifest_pose(const SkillField& f, double t) {
  const double s = f.body_scale;
  const double tick = f.tick > 0.0 ? f.tick : 0.5;
  Pose p;
  p.extension = 1.0;
  p.active = true;
  p.rotation = t * 2.0 * kPi / tick;
  p.returning = t >= f.flight + f.dwell;
  p.progress = std::fmod(t, tick) / tick;

  Vec2 centre;
  double radial = 0.0;
  if (t < f.flight) {
    const double along = f.flight > 0.0 ? clampd(t / f.flight, 0.0, 1.0) : 1.0;
    centre = f.origin.lerp(f.pos, along);
    p.group = 0;
    // The radius stays at 10 for the first three quarters of the flight and then eases to 8, where
    // the dwell picks it up.
    radial = lerp(10.0, 8.0, smoothstep(0.75, 1.0, along)) * s;
  } else if (p.returning) {
    const double a = t - f.flight - f.dwell;
    // While the blades are still spreading, the clamp holds this at 0, so the centre stays at the
    // field's point; the journey back starts once `return_expand` has passed.
    const double travel = f.return_time > 0.0 ? clampd((a - f.return_expand) / f.return_time, 0.0, 1.0) : 1.0;
    centre = f.pos.lerp(f.return_to, travel);
    p.group = 1000;
    // The final burst solves for the orbit at which the blades' far edge touches 1.25 times the
    // field radius. A blade end lies 12 px sideways from its centre and has a radius of 8, so with
    // radius 80 and scale 1 the orbit is the root of 92² - 12², about 91.2 px. The 64 s² floor
    // keeps the root real and the orbit at least 8 px times the scale.
    const double spread =
        f.final_burst ? std::sqrt(std::max(64.0 * s * s, std::pow(1.25 * f.radius - 8.0 * s, 2.0) - 144.0 * s * s))
                      : 0.55 * f.radius;
    if (a < f.return_expand) {
      radial = lerp(8.0 * s, spread, smoothstep(0.0, 1.0, a / f.return_expand));
    } else {
      radial = lerp(spread, 8.0 * s, travel);
    }
  } else {
    const double local = t - f.flight;
    // The last tick's group would read n + 1 in the moment before the dwell ends; it belongs to the n-th.
    const int pulses = dwell_pulses(f.dwell, tick);
    p.group = std::min(pulses, 1 + static_cast<int>(std::floor(local / tick)));
    const double phase = std::fmod(local, tick) / tick;
    // The same geometry as the burst, but the far edge touches the field radius itself: with
    // radius 80 and scale 1, the root of 72² - 12² is about 71 px.
    const double limit =
        std::sqrt(std::max(64.0 * s * s, std::pow(std::max(8.0 * s, f.radius - 8.0 * s), 2.0) - 144.0 * s * s));
    // Squaring the sine gives one swing out and back per tick, widest at half the tick and with no
    // sudden change of speed at its ends.
    const double wave = std::sin(kPi * phase);
    radial = lerp(8.0 * s, limit, wave * wave);
    centre = f.pos;
  }

  const Vec2 axis = Vec2::from_angle(p.rotation);
  const Vec2 tangent = axis.perpendicular();
  p.anchor = centre;
  p.orbit_radius = radial;
  // Two blades sit opposite each other, each lying across its spoke. The side at 1.0 comes first
  // because the tip is read from `path[0]`.
  for (const double side : {1.0, -1.0}) {
    const Vec2 point = centre + axis * (side * radial);
    p.path.push_back(point);
    p.capsules.push_back(
        HitShape{point - tangent * (kBladeHalf * s), point + tangent * (kBladeHalf * s), kBladeRadius * s, false});
  }
  p.tip = p.path[0];
  return p;
}

Wave Weapons::fissure_wave(Vec2 origin, Vec2 direction, const AttackDefinition& d) {
  Wave w;
  w.kind = WaveKind::rift;
  w.origin = origin;
  // The rift leaves from the end edge of the swing, half the arc away from the aim, and starts at
  // full reach. The arc is used as radians here, unlike the skill snapshot's degrees.
  const Vec2 terminal = direction.rotated(d.arc / 2.0);
  w.direction = terminal;
  const bool fan = d.build_ranks.rank("claw_fan") > 0;
  const Vec2 start = origin + terminal * d.reach;
  const auto add = [&](double turn) {
    w.paths.push_back(Wave::Path{start, start + terminal.rotated(turn) * d.fissure_reach});
  };
  // `claw_fan` is tested first, so it gives three paths even at rank 4 and up, where two would be
  // used otherwise. The turns are in radians; 0.2 is about 11.5 degrees.
  if (fan) {
    add(-0.2);
    add(0.0);
    add(0.2);
  } else if (d.fissure_rank >= 4) {
    add(-0.2);
    add(0.2);
  } else {
    add(0.0);
  }
  w.damage = d.damage * d.fissure_power * (fan ? 1.1 : 1.0);
  w.limit = d.fissure_rank >= 4 ? 6 : (d.fissure_rank == 3 ? 5 : 4);
  w.radius = 8.0 * d.body_scale;
  w.duration = 0.24;
  w.body_scale = d.body_scale;
  w.accent_color = d.accent_color;
  return w;
}

Wave Weapons::aftershock_wave(Vec2 origin, Vec2 direction, const SkillSnapshot& s, double damage) {
  Wave w;
  w.kind = WaveKind::aftershock;
  w.origin = origin;
  w.direction = direction;
  // The snapshot's reach already includes the node bonus and body scale, so it must not be scaled
  // again; the arc is still in degrees and is converted.
  w.reach = s.reach;
  w.arc = s.arc * kDegree;
  w.duration = 0.18;
  w.radius = 6.0 * s.body_scale;
  w.damage = damage;
  w.limit = s.targets;
  w.body_scale = s.body_scale;
  w.accent_color = s.accent_color;
  return w;
}

std::string Weapons::skill_damage_text(const SkillSnapshot& s) {
  const std::string damage = decimal_text(s.damage, 1);
  // The text depends on which optional parts the snapshot has, and waves are tested before the
  // field.
  if (s.waves.value_or(0) > 0) return format("%s / 箭 × %d轮", damage.c_str(), *s.waves);
  if (s.field_duration) return damage + " / 切割";
  return damage;
}

std::string Weapons::skill_notes(const SkillSnapshot& s, double energy_cost, bool touch_controls) {
  const auto two = [](double v) { return decimal_text(v, 2); };
  const auto whole = [](double v) { return static_cast<int>(round_to_int(v)); };
  std::string text = s.skill_text;
  const auto line = [&](const std::string& next) { text += "\n" + next; };
  switch (form(s.weapon_id)) {
    case 0:
      line(format("主击 %s · 前方 %d° · 距离 %d · 最多 %d 个目标", two(s.damage).c_str(), whole(s.arc), whole(s.reach),
                  s.targets));
      break;
    case 1:
      line(format("主收割 %s · 落点距离 %d · 半径 %d · 最多 %d 个目标", two(s.damage).c_str(), whole(s.reach),
                  whole(s.area_radius.value_or(0.0)), s.targets));
      line(format("普通敌人束缚 %s 秒，精英短暂减速。", two(s.bind_time).c_str()));
      break;
    case 2: {
      line(format("每轮 %d 箭，共 %d 轮。单箭 %s，最大射程 %d，每轮最多覆盖 %d 个目标。",
                  static_cast<int>(s.angles.size()), s.waves.value_or(0), two(s.damage).c_str(), whole(s.reach),
                  s.wave_targets.value_or(0)));
      if (s.detonate > 0) {
        // The blast figures come from the same rank slot and factor table as the budget, so text
        // and budget agree.
        const size_t r = rank_slot(s.detonate);
        line(format("聚灭使每轮中央箭在弹道结束处影爆，伤害 %s，半径 %d，每次最多 6 个目标。",
                    two(s.damage * BLAST_FACTORS[r]).c_str(), whole(BLAST_RADIUS[r] * s.body_scale)));
      }
      break;
    }
    default: {
      const double duration = s.field_duration.value_or(0.0);
      // Recounted from the final dwell and tick, which `wheel_return` shortens together, so the
      // count shown stays the same. The total below uses n + 2, as the budget does.
      const int n = dwell_pulses(duration, s.tick.value_or(0.5));
      line(format("切入 1 次、驻留 %d 次、回收 1 次。每次切割 %s，驻留 %s 秒，半径 %d。", n, two(s.damage).c_str(),
                  two(duration).c_str(), whole(s.field_radius.value_or(0.0))));
      line(format("落点距离 %d。同一敌人吃满全段的理论伤害 %s。", whole(s.reach), two(s.damage * (n + 2)).c_str()));
      if (s.final_burst) line("留蚀满级时，回收那一段会向外展开。");
      break;
    }
  }
  if (!s.repeats.empty()) {
    // Reading the first factor is enough because the schedule gives its events equal shares. Only
    // forms 0 and 1 get repeats, so two labels cover them.
    line(format("%s %d 次 · 每次 %s", form(s.weapon_id) == 0 ? "余震" : "回扫", static_cast<int>(s.repeats.size()),
                two(s.damage * s.repeats[0].factor).c_str()));
  }
  line(format("施放需 %d 影力。%s", whole(energy_cost),
              touch_controls ? "点按智能施放，按住拖动瞄准。" : "L 智能施放，鼠标右键瞄准。"));
  return text;
}
