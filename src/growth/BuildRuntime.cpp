/*
 * Turns the traveler's own hits and natural lamp shots into queued extra effects, marks on enemies
 * and short corrosion trails. A hit passes through the handler of the run's weapon and then
 * through `bridges`; the rules there test ranks, marks or cooldowns and act through `emit`,
 * `patch` and `mark`. Marks, cooldowns and trails hold instants of `game.elapsed`, while the tick
 * memory and the lamp orbits use the evolution's clock, so the two must not be mixed.
 * `prepare_fields` has to rebuild the trail candidates before the devour fields read them;
 * `update` then drops old marks, serves the dwelling skill fields and ticks the trails last.
 */
#include "growth/BuildRuntime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Geometry.h"
#include "base/Numbers.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/Progression.h"
#include "growth/Routes.h"
#include "run/Arena.h"
#include "run/HitContext.h"
#include "run/Run.h"

namespace {

constexpr double kSlack = 0.000001;     // s: a trail is live and ticks this close to its instants
constexpr double kTickMemory = 0.4999;  // an enemy takes one corrosion tick per half second, fields or trails
constexpr double kTrailReach = 24.0;    // px around a trail's centre, beyond half its length
constexpr double kTrailWidth = 16.0;    // px from a line trail's segment, beyond the enemy's radius
constexpr int kSearchLimit = 240;       // the crowd's limit: a query that wants every enemy in reach
constexpr double kFollowTurn = std::numbers::pi / 6.0;  // most a follow-up arrow turns toward its mark
constexpr int kSeverLimit = 3;                          // marks one whip attack may detonate
constexpr int kSeverMarks = 6;                          // enemies that may carry the sever mark at once
constexpr double kAnchorPull = 12.0;
constexpr int kAnchorTargets = 6;

// The rank is the index itself, so entry 0 belongs to rank 0 and a rank past the end reads the
// last entry. The table must not be empty, since the upper bound would fall below the lower one.
template <typename Table>
double at_rank(const Table& table, int rank) {
  return table[static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(table.size()) - 1))];
}

// A line effect along a heading, as the table writes them.
ProcEntry line(Vec2 direction, double reach) {
  ProcEntry e;
  e.shape = ProcShape::line;
  e.direction = direction;
  e.reach = reach;
  return e;
}

// The enemy alone, taken first whatever else stands near.
ProcEntry alone(const EnemyUnit& unit) {
  ProcEntry e;
  e.priority = unit.id;
  return e;
}

// Corrosion effects other than the trail ticks take their `dot` flag from here; the pull stays 0
// unless the effect also gathers enemies.
ProcEntry over_time(double pull = 0.0) {
  ProcEntry e;
  e.dot = true;
  e.pull = pull;
  return e;
}

}  // namespace

BuildRuntime::BuildRuntime() {
  patches.reserve(TRAIL_LIMIT + 1);
  // Room for the largest query up front, so the queries of each step reuse one buffer instead of
  // growing it.
  targets_.reserve(kSearchLimit);
}

// --- Shared quantities ------------------------------------------------------------------------------------------

int BuildRuntime::rank(const Run& game, std::string_view id) {
  // The revision gate for every rule that asks `rank` or `ready`. `field_damage` and `lamp_damage`
  // read the route ranks directly and do not pass through it.
  return game.progress->revision >= 2 ? game.progress->effective_rank(id) : 0;
}

// Asking is spending: a yes has already started the cooldown, so callers test the conditions of
// the hit first and ask this last. With a period of 3, a yes at 10.0 stores 13.0, and at exactly
// 13.0 the upgrade is ready again.
bool BuildRuntime::ready(const Run& game, std::string_view id, double period) {
  if (rank(game, id) <= 0) return false;
  const double now = game.elapsed;
  const auto it = cooldowns.find(id);
  if (it != cooldowns.end() && now < it->second) return false;
  // The maps compare with `std::less<>`, so looking up a view builds no string; the key is
  // allocated only the first time an id fires.
  if (it != cooldowns.end()) {
    it->second = now + period;
  } else {
    cooldowns.emplace(std::string(id), now + period);
  }
  return true;
}

double BuildRuntime::field_damage(const Run& game) {
  const int r = game.progress->effective_rank("corrosion");
  return r > 0 ? at_rank(Routes::FIELD_DAMAGE, r) * game.power() : 0.0;
}

double BuildRuntime::lamp_damage(const Run& game) {
  const int r = game.progress->effective_rank("servitude");
  return r > 0 ? at_rank(Routes::SERVANT_DAMAGE, r) * game.power() : 0.0;
}

const DevourField* BuildRuntime::in_field(Vec2 point, const Run& game) {
  for (const DevourField& field : game.evolution->fields) {
    // A point on the rim counts as inside, and where fields overlap the first in the list wins.
    // The pointer leads into the evolution's own list, so use it at once and do not keep it.
    if (field.pos.distance_squared_to(point) <= field.radius * field.radius) return &field;
  }
  return nullptr;
}

void BuildRuntime::emit(Run& game, std::string_view id, Vec2 point, double value, double radius, int targets,
                        ProcEntry extra) {
  // These five keys overwrite whatever `extra` held; shape, direction, reach, delay, pull,
  // priority, exclusions and the `dot` flag come through from the caller.
  extra.source = id;
  extra.pos = point;
  extra.damage = value;
  extra.radius = radius;
  extra.targets = targets;
  // A refusal of the full queue loses the effect; its cooldown stays spent.
  game.procs->enqueue(extra, game);
}

void BuildRuntime::patch(Run& game, std::string_view id, Vec2 point, double length, Vec2 direction) {
  const double f = field_damage(game);
  if (f <= 0.0) return;
  // New trails go to the back, so the front is the oldest and is the one given up.
  if (patches.size() >= TRAIL_LIMIT) patches.erase(patches.begin());
  const double now = game.elapsed;
  CorrosionTrail t;
  t.id = id;
  t.pos = point;
  t.start = now;
  t.ends = now + TRAIL_LIFE;
  // Laid at 10.0, a trail ticks at 10.5, 11.0 and 11.5. The last tick falls on its end, which is
  // why the tests against `ends` allow `kSlack`.
  t.next = now + TRAIL_TICK;
  // Fixed at this moment: a rank or power gained later does not change a trail already on the
  // ground.
  t.damage = 0.5 * f;
  t.length = std::max(0.0, length);
  t.direction = direction;
  patches.push_back(std::move(t));
}

void BuildRuntime::mark(std::string_view id, const EnemyUnit& unit, const Run& game, double duration) {
  auto it = marks.find(id);
  if (it == marks.end()) it = marks.emplace(std::string(id), std::map<int, BuildMark>{}).first;
  // One mark per name and enemy. Marking again replaces the end, even by an earlier one, and never
  // adds durations.
  it->second[unit.id].ends = game.elapsed + duration;
}

bool BuildRuntime::marked(std::string_view id, const EnemyUnit& unit, const Run& game) const {
  const auto it = marks.find(id);
  if (it == marks.end()) return false;
  const auto m = it->second.find(unit.id);
  // The end is tested here too, because ended marks are removed only once per step in `update` and
  // a hit may ask in between.
  return m != it->second.end() && m->second.ends > game.elapsed;
}

void BuildRuntime::unmark(std::string_view id, const EnemyUnit& unit) {
  const auto it = marks.find(id);
  if (it != marks.end()) it->second.erase(unit.id);
}

int BuildRuntime::live_marks(std::string_view id, const Run& game) const {
  const auto it = marks.find(id);
  if (it == marks.end()) return 0;
  return static_cast<int>(
      std::count_if(it->second.begin(), it->second.end(), [&](const auto& m) { return m.second.ends > game.elapsed; }));
}

// --- Trails -----------------------------------------------------------------------------------------------------

void BuildRuntime::touching(const CorrosionTrail& trail, Run& game, std::vector<std::shared_ptr<EnemyUnit>>& out) {
  // A coarse circle that covers the whole trail: a segment of 180 px is searched within 24 + 90 =
  // 114 px of its middle.
  game.evolution->nearby_targets(trail.centre(), kTrailReach + trail.length / 2.0, kSearchLimit, game, out);
  // For a point trail the circle is already the answer; only a segment needs the finer test below.
  if (trail.length <= 0.0) return;
  const Vec2 end = trail.pos + trail.direction * trail.length;
  // An enemy of radius 10 stays when its centre is within 26 px of the segment. Erasing keeps the
  // order of the query, so the callers' target limit still cuts off the farthest.
  std::erase_if(out, [&](const std::shared_ptr<EnemyUnit>& u) {
    const double reach = kTrailWidth + u->radius;
    return Geometry::closest_on_segment(u->pos, trail.pos, end).distance_squared_to(u->pos) > reach * reach;
  });
}

void BuildRuntime::expire_marks(double now) {
  for (auto& [name, by_enemy] : marks) {
    std::erase_if(by_enemy, [now](const auto& m) { return m.second.ends <= now; });
  }
}

void BuildRuntime::find_on_trails(Run& game) {
  // Must come before the loop: once the last trail is gone, `prepare_fields` calls once more just
  // to empty the candidates of the step before.
  scar_candidates.clear();
  const double now = game.elapsed;
  for (const CorrosionTrail& trail : patches) {
    // A trail counts from its first tick to its end, 10.5 to 11.5 for one laid at 10.0; before
    // that it is on the ground but hurts nobody.
    if (now < trail.start + TRAIL_TICK - kSlack || now > trail.ends + kSlack) continue;
    touching(trail, game, targets_);
    const Vec2 end = trail.pos + trail.direction * trail.length;
    const size_t n = std::min(targets_.size(), static_cast<size_t>(TRAIL_TARGETS));
    for (size_t i = 0; i < n; ++i) {
      const EnemyUnit& u = *targets_[i];
      const auto it = scar_candidates.find(u.id);
      // The stronger trail wins the enemy. On equal damage the older one stays, since the trails
      // are walked oldest first.
      if (it != scar_candidates.end() && it->second.damage >= trail.damage) continue;
      scar_candidates[u.id] = {trail.id, Geometry::closest_on_segment(u.pos, trail.pos, end), trail.damage};
    }
  }
  // Lets go of the shared pointers, so the buffer does not keep enemies alive between steps; its
  // capacity remains.
  targets_.clear();
}

void BuildRuntime::tick_trails(Run& game) {
  const double now = game.elapsed;
  Evolution& evo = *game.evolution;
  for (size_t i = 0; i < patches.size(); ++i) {
    // A long step may owe several ticks: for a trail laid at 10.0 and not ticked before 11.2, the
    // loop below delivers those of 10.5 and 11.0. The smaller of now and the end keeps a late step
    // from adding ticks past the end.
    const double until = std::min(now, patches[i].ends) + kSlack;
    while (patches[i].next <= until) {
      const CorrosionTrail& trail = patches[i];
      // The memory is shared with the devour fields and kept on the evolution's clock, which started with this
      // run's evolution: the tick's instant is carried over by its distance from now.
      const double tick = evo.clock - (now - trail.next);
      touching(trail, game, targets_);
      int hit = 0;
      for (size_t k = 0; k < targets_.size() && hit < TRAIL_TARGETS; ++k) {
        const EnemyUnit& u = *targets_[k];
        const double* seen = evo.field_hits.find(u.id);
        // An enemy struck too recently, by a devour field or by another trail, is passed over
        // without using up a target place, so one farther out can take the hit.
        if (seen != nullptr && *seen > tick - kTickMemory) continue;
        evo.field_hits.set(u.id, tick);
        hit += 1;
        ProcEntry e = alone(u);
        e.dot = true;
        emit(game, trail.id, u.pos, trail.damage, 1.0, 1, std::move(e));
      }
      // Advances from the planned instant and not from now, so the ticks stay on their half-second
      // beat whatever the step length.
      patches[i].next += TRAIL_TICK;
    }
  }
  targets_.clear();
  // No slack here: a trail that ticked its last just before its end stays for one more step, but
  // `next` is then half a second past `ends` and no fourth tick follows.
  std::erase_if(patches, [now](const CorrosionTrail& t) { return now >= t.ends; });
}

// --- The step ---------------------------------------------------------------------------------------------------

void BuildRuntime::update(double delta, Run& game) {
  // 1-2.
  clock += delta;
  if (!marks.empty()) expire_marks(game.elapsed);
  // 3-4. Most steps have neither a skill field nor a corrosion trail.
  if (!game.manifestations->fields.empty()) dwelling_fields(game);
  if (!patches.empty()) tick_trails(game);
}

void BuildRuntime::dwelling_fields(Run& game) {
  // Without a skill field there is nothing to pull or orbit, and the two rank look-ups are left out.
  if (game.manifestations->fields.empty()) return;
  const int anchor = rank(game, "wheel_anchor");
  const int orbit = rank(game, "mix_wheel_servant");
  if (anchor <= 0 && orbit <= 0) return;
  const double now = game.elapsed;
  Evolution& evo = *game.evolution;
  for (SkillField& field : game.manifestations->fields) {
    // Only the dwell counts, with its start included and its end not: flight 0.5 and dwell 2 give
    // ages from 0.5 to just below 2.5.
    if (field.age < field.flight || field.age >= field.flight + field.dwell) continue;
    if (anchor > 0 && now >= field.pull_next) {
      // The beat is kept on the field, so several fields pull independently of each other.
      field.pull_next = now + 1.0;
      evo.nearby_targets(field.pos, field.radius, kAnchorTargets, game, targets_);
      for (const std::shared_ptr<EnemyUnit>& unit : targets_) {
        // Normal enemies are moved and elites only slowed; other tiers are left alone.
        if (unit->tier == EnemyTier::normal) {
          const Vec2 to = field.pos - unit->pos;
          const double d = to.length();
          // The step is at most the distance left, so nobody is drawn past the centre: 30 px away
          // moves 12 px, 5 px away moves 5. The test for 0 also prevents a division by zero.
          if (d > 0.0) unit->pos = game.arena->move(unit->pos, to * (std::min(kAnchorPull, d) / d), unit->radius);
        } else if (unit->tier == EnemyTier::elite) {
          game.apply_slow(*unit, 0.2, 1.0, "wheel_anchor");
        }
      }
      targets_.clear();
    }
    if (orbit > 0) {
      for (size_t i = 0; i < std::min<size_t>(2, evo.servants.size()); ++i) {
        Lamp& lamp = evo.servants[i];
        // Renewed in every step of the dwell, so the orbit and its bonus lapse by themselves
        // within 0.1 s once the field stops dwelling. With two dwelling fields, the later in the
        // list has the lamps.
        lamp.orbit_until = evo.clock + 0.1;
        lamp.orbit_point = field.pos;
        // Two radians per second, with the second lamp half a turn ahead, so the pair stays on
        // opposite sides of the field.
        lamp.orbit_angle = clock * 2.0 + static_cast<double>(i) * std::numbers::pi;
        lamp.orbit_bonus = 0.2;
      }
    }
  }
}

// --- Native hits --------------------------------------------------------------------------------------------------

namespace {

// What every row of the native-hit table reads of a hit.
struct Native {
  bool skill = false;
  HitPhase phase = HitPhase::normal;
  // Borrowed from the context and null for a hit without a group, so every use has to test it.
  Group* group = nullptr;
  Vec2 point;
  Vec2 direction;
  double base = 0.0;
  double native = 0.0;
  bool main = false;
  bool blood = false;
  bool last = false;
};

Native read(const EnemyUnit& unit, const HitContext& c, const Run& game) {
  Native n;
  n.skill = c.skill.value_or(false);
  n.phase = c.phase.value_or(HitPhase::normal);
  n.group = c.root_group.get();
  n.point = unit.pos;
  const Vec2 origin = c.origin.value_or(game.player_pos);
  // The heading of the hit if it has one, else the way from its origin to the enemy. When both
  // points coincide the next line falls back to the x axis, so line effects get a direction.
  n.direction = c.direction.length_squared() > 0.0 ? c.direction.normalized() : (n.point - origin).normalized();
  if (n.direction.length_squared() <= 0.0) n.direction = {1.0, 0.0};
  // Without a stated normal base, the hit's own damage stands in, and rules scaled by either value
  // then agree.
  n.base = c.normal_base.value_or(c.parent_damage);
  n.native = c.parent_damage;
  // A skill hit that names no phase counts as a main hit.
  n.main = n.skill && c.skill_phase.value_or(SkillPhase::main) == SkillPhase::main;
  n.blood = c.blood_bonus.value_or(0.0) > 0.0;
  n.last = c.blood_last.value_or(false);
  return n;
}

}  // namespace

void BuildRuntime::on_native_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  // Hits that are not native stop here, before any mark or cooldown is touched.
  if (!GrowthRules::native(context) || game.progress->revision < 2) return;
  const std::string& weapon = game.weapon_id;
  if (weapon == "claw") {
    claw_hit(unit, context, game);
  } else if (weapon == "whip") {
    whip_hit(unit, context, game);
  } else if (weapon == "arrow") {
    arrow_hit(unit, context, game);
  } else if (weapon == "wheel") {
    wheel_hit(unit, context, game);
  }
  bridges(unit, context, game);
}

void BuildRuntime::claw_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  const Native n = read(unit, context, game);
  if (!n.skill && n.phase == HitPhase::normal && context.step.value_or(0) == 3) {
    if (rank(game, "claw_break") > 0) mark("claw_break", unit, game, 2.5);
    // The charge is tested before `ready`, so a third strike without one does not start the
    // cooldown.
    if (n.blood && ready(game, "mix_claw_predator", 2.0)) {
      emit(game, "mix_claw_predator", n.point, n.base * 0.3, 32.0, 3);
    }
  }
  if (n.main && rank(game, "claw_break") > 0 && marked("claw_break", unit, game)) {
    // Removed before the effect is queued, so one mark pays once: a main hit of 50 adds 15 damage,
    // and the next needs a new third strike.
    unmark("claw_break", unit);
    emit(game, "claw_break", n.point, n.native * 0.3, 40.0, 4);
  }
  if (n.phase == HitPhase::rift && ready(game, "mix_claw_corrosion", 3.0)) patch(game, "mix_claw_corrosion", n.point);
  if (n.main && !game.evolution->servants.empty() && ready(game, "mix_claw_servant", 3.0)) {
    // Only the first lamp is asked. The cooldown is already spent here, even if a wall blocks the
    // line.
    if (game.arena->line_clear(game.evolution->servants.front().pos, n.point, 1.0)) {
      emit(game, "mix_claw_servant", n.point, lamp_damage(game) * 2.5, 32.0, 3);
    }
  }
}

void BuildRuntime::whip_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  const Native n = read(unit, context, game);
  if (!n.skill && n.phase == HitPhase::normal && context.outer_hit) {
    if (ready(game, "whip_net", 0.8)) {
      ProcEntry e;
      e.delay = 0.16;
      e.pull = 18.0;
      emit(game, "whip_net", n.point, n.native * 0.25, 36.0, 4, std::move(e));
    }
    if (rank(game, "whip_sever") > 0 && marked("whip_sever", unit, game)) {
      // The count lives on the attack's group, so every hit of one swing shares it.
      const int used = n.group != nullptr ? n.group->data.sever_used.value_or(0) : 0;
      // The fourth marked enemy of a swing keeps its mark for a later swing. Without a group there
      // is nowhere to count, so `used` reads 0.
      if (used < kSeverLimit) {
        unmark("whip_sever", unit);
        if (n.group != nullptr) n.group->data.sever_used = used + 1;
        emit(game, "whip_sever", n.point, n.native * 0.45, 1.0, 1, alone(unit));
      }
    }
    if (n.blood && ready(game, "mix_whip_predator", 1.5)) {
      emit(game, "mix_whip_predator", n.point, n.native * 0.3, 36.0, 3);
    }
    if (rank(game, "mix_whip_servant") > 0) mark("mix_whip_servant", unit, game, 1.8);
  }
  if (n.skill && context.skill_phase == SkillPhase::repeat) {
    // At six live marks an enemy that already carries one may still renew it; only newcomers are
    // refused.
    if (rank(game, "whip_sever") > 0 &&
        (marked("whip_sever", unit, game) || live_marks("whip_sever", game) < kSeverMarks)) {
      mark("whip_sever", unit, game, 1.8);
    }
    if (const DevourField* field = in_field(n.point, game);
        field != nullptr && ready(game, "mix_whip_corrosion", 3.0)) {
      // Centred on the field and as wide as it, not on the enemy struck, so the pull draws toward
      // the field's middle.
      emit(game, "mix_whip_corrosion", field->pos, field_damage(game), field->radius, 6, over_time(24.0));
    }
  }
}

void BuildRuntime::arrow_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  const Native n = read(unit, context, game);
  if (rank(game, "arrow_seek") > 0 &&
      ((n.phase == HitPhase::normal && !n.skill) || (n.phase == HitPhase::skill_main && context.central))) {
    // Clearing first leaves a single marked enemy, the one hit last, for `follow_direction` to
    // find.
    if (const auto it = marks.find("arrow_seek"); it != marks.end()) it->second.clear();
    mark("arrow_seek", unit, game, n.skill ? 3.0 : 1.6);
  }
  // `once` stands last because asking takes the group's flag; an earlier place would use it up on
  // hits that fail the other tests.
  if (n.phase == HitPhase::normal && context.projectile_hit.value_or(0) == 2 && rank(game, "arrow_forest") > 0 &&
      (n.group == nullptr || n.group->once(GroupFlag::forest))) {
    for (const double side : {-1.0, 1.0}) {
      ProcEntry e = line(n.direction.rotated(side * 22.0 * kDegree), 96.0);
      // The enemies this arrow already struck are left out, so the side arrows spend their single
      // target on someone new.
      if (context.projectile_hits) e.exclude = *context.projectile_hits;
      emit(game, "arrow_forest", n.point, n.base * 0.35, 3.0, 1, std::move(e));
    }
  }
  if (n.phase == HitPhase::split && ready(game, "mix_arrow_corrosion", 3.0)) {
    // Outside a field the hit lays a trail, inside one it bursts instead; both share one cooldown.
    if (in_field(n.point, game) == nullptr) {
      patch(game, "mix_arrow_corrosion", n.point);
    } else {
      emit(game, "mix_arrow_corrosion", n.point, field_damage(game), 24.0, 4, over_time());
    }
  }
  if (n.phase == HitPhase::follow && rank(game, "mix_arrow_servant") > 0) mark("mix_arrow_servant", unit, game, 2.0);
  if (!n.skill && n.last && ready(game, "mix_arrow_predator", 2.0)) {
    emit(game, "mix_arrow_predator", n.point, n.base * 0.4, 4.0, 2, line(n.direction, 160.0));
  }
}

void BuildRuntime::wheel_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  const Native n = read(unit, context, game);
  if (n.phase == HitPhase::normal_return) {
    if (ready(game, "wheel_return", 1.8)) {
      emit(game, "wheel_return", n.point, n.base * 0.45, 12.0, 3, line(n.direction, 90.0));
    }
    if (n.blood && ready(game, "mix_wheel_predator", 1.5)) {
      emit(game, "mix_wheel_predator", n.point, n.base * 0.3, 36.0, 4);
    }
  }
  // The skill field lays this trail as it turns back and takes the group's flag then; this is for a cast whose
  // field did not.
  if (n.skill && n.phase == HitPhase::wheel_return && rank(game, "mix_wheel_corrosion") > 0 &&
      (n.group == nullptr || n.group->once(GroupFlag::wheel_trail))) {
    const Vec2 from = context.field_point.value_or(n.point);
    const Vec2 to = game.player_pos - from;
    // The trail runs toward the player but no farther than 180 px: from 250 px away it stops 70 px
    // short. At length 0 a fixed heading avoids normalizing a zero vector.
    const double length = std::min(180.0, to.length());
    patch(game, "mix_wheel_corrosion", from, length, length > 0.0 ? to.normalized() : Vec2{1.0, 0.0});
  }
}

void BuildRuntime::bridges(EnemyUnit& unit, const HitContext& context, Run& game) {
  const Native n = read(unit, context, game);
  if (n.skill || !n.last) return;
  if (in_field(n.point, game) != nullptr && ready(game, "mix_predator_corrosion", 3.0)) {
    emit(game, "mix_predator_corrosion", n.point, 2.0 * field_damage(game), 32.0, 4, over_time());
  }
  const std::vector<Lamp>& lamps = game.evolution->servants;
  if (!lamps.empty() && ready(game, "mix_predator_servant", 3.0)) {
    // One cooldown covers the volley: every lamp with a clear line fires, and the period is spent
    // even if none has one.
    const double value = lamp_damage(game) * 1.5;
    // By index: queuing never touches the lamps, but the list belongs to the evolution.
    for (size_t i = 0; i < lamps.size(); ++i) {
      const Vec2 from = lamps[i].pos;
      if (!game.arena->line_clear(from, n.point, 1.0)) continue;
      // A lamp standing exactly on the struck point has no direction to it and takes the heading
      // of the hit.
      const Vec2 toward = (n.point - from).length_squared() > 0.0 ? (n.point - from).normalized() : n.direction;
      emit(game, "mix_predator_servant", from, value, 3.0, 2, line(toward, 200.0));
    }
  }
}

// --- Lamp shots, follow-ups and dwelling cuts ---------------------------------------------------------------------

void BuildRuntime::natural_shot_hit(EnemyUnit& unit, const LampBolt& bolt, Run& game) {
  if (!bolt.natural) return;
  const double l = lamp_damage(game);
  // 1.
  if (in_field(unit.pos, game) != nullptr && ready(game, "mix_corrosion_servant", 2.0)) {
    emit(game, "mix_corrosion_servant", unit.pos, field_damage(game) + 0.5 * l, 28.0, 3, over_time());
  }
  // 2.
  if (marked("mix_whip_servant", unit, game) && ready(game, "mix_whip_servant", 1.2)) {
    // The mark is used up only when the cooldown allows the effect; until then it waits for a
    // later shot or runs out.
    unmark("mix_whip_servant", unit);
    emit(game, "mix_whip_servant", unit.pos, 0.2 * l, 1.0, 1, alone(unit));
    ProcEntry e = line(bolt.dir, 96.0);
    // The line starts at the struck enemy, which has had its own share of 0.2 just above; without
    // this it could take the line's only target place.
    e.exclude.push_back(unit.id);
    emit(game, "mix_whip_servant", unit.pos, 0.6 * l, 3.0, 1, std::move(e));
  }
  // 3.
  if (marked("mix_arrow_servant", unit, game) && ready(game, "mix_arrow_servant", 2.0)) {
    unmark("mix_arrow_servant", unit);
    game.evolution->nearby_targets(unit.pos, 96.0, kSearchLimit, game, targets_);
    // The search also returns the struck enemy, so the first with another id is taken. If there is
    // none, the struck enemy takes half as much, 0.3 instead of 0.6.
    const auto other = std::find_if(targets_.begin(), targets_.end(),
                                    [&](const std::shared_ptr<EnemyUnit>& u) { return u->id != unit.id; });
    if (other != targets_.end()) {
      emit(game, "mix_arrow_servant", (*other)->pos, 0.6 * l, 1.0, 1, alone(**other));
    } else {
      emit(game, "mix_arrow_servant", unit.pos, 0.3 * l, 1.0, 1, alone(unit));
    }
    targets_.clear();
  }
}

Vec2 BuildRuntime::follow_direction(Vec2 origin, Vec2 heading, const Run& game) const {
  if (rank(game, "arrow_seek") <= 0) return heading;
  for (const std::shared_ptr<EnemyUnit>& unit : game.enemies->units) {
    if (!unit->alive || !marked("arrow_seek", *unit, game)) continue;
    if (!game.arena->line_clear(origin, unit->pos, 1.0)) continue;
    // Wrapped so the arrow turns the short way: from a heading of 170 to a mark at -170 degrees
    // the raw difference is -340, the turn 20. A mark 50 degrees off is followed by 30.
    const double turn = wrap_angle((unit->pos - origin).angle() - heading.angle());
    return heading.rotated(std::clamp(turn, -kFollowTurn, kFollowTurn));
  }
  return heading;
}

double BuildRuntime::wheel_dwell(SkillField& area, const EnemyUnit& unit, double value, const Run& game) const {
  if (rank(game, "wheel_anchor") <= 0) return value;
  // The count lives on the field, so a new cast starts over, and a first cut inserts 0. Cuts worth
  // 10 deal 10, 10.8, 11.6 and 12.4, then stay at 12.4.
  int& count = area.anchor_hits[unit.id];
  const double factor = 1.0 + std::min(0.24, 0.08 * count);
  count += 1;
  return value * factor;
}
