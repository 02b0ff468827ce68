/*
 * Moves the attacks that live on their own once made (arrows, bursts of follow-up arrows, wheel
 * fields and waves) and turns their contacts into hits. The makers copy a definition or snapshot
 * into an entry of `bolts`, `bursts`, `fields` or `waves`; arrows, fields and waves past their
 * caps are dropped. Each update then advances its entries, gathers nearby enemies once into the
 * shared `scratch_`, filters them by life, earlier hits, touch and sight line, and passes the rest
 * to `Run::damage_enemy`. A hit may add entries, so the loops go by index and spent entries are
 * erased only after the loop. Hit lists are pooled and go from spent objects to new ones.
 */
#include "combat/Manifestations.h"

#include <algorithm>
#include <cmath>

#include "audio/logic/Sound.h"
#include "base/Geometry.h"
#include "base/Numbers.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Group.h"
#include "combat/Sampling.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "growth/BuildRuntime.h"
#include "run/Arena.h"
#include "run/Run.h"

namespace {

constexpr double kEndSlack = 0.0001;       // px of flight left at which an arrow is spent
constexpr double kBlockSlack = 0.1;        // px an arrow's clipped end may fall short before it counts as walled
constexpr double kFollowSlack = 0.000001;  // s: a follow-up falls due this close to its delay
// Ten halvings place a clipped end within 1/1024 of the move, about 0.1 px on a move of 100 px.
constexpr int kHalvings = 10;
constexpr double kFieldEnd = 0.08;    // s a field stays after its duration, so its last cut is drawn
constexpr size_t kWaveHitRoom = 256;  // enemies a wave's kept hit list holds: a whole crowd

// The step an object advances by: the rest of the step it was made in, the first time, else the whole step.
double step_of(double& first_step, double delta) {
  // A negative `first_step` means the partial step is used up. An object made with 0.005 s left
  // advances 0.005 s in its first update and the whole `delta` in later ones; a value of 0 still
  // counts as a first step and holds it in place once.
  if (first_step < 0.0) return delta;
  const double step = std::min(first_step, delta);
  first_step = -1.0;
  return step;
}

bool listed(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Manifestations::Manifestations() {
  // Room for a busy field up front, so that play never grows these.
  bolts.reserve(MAX_BOLTS);
  splits_.reserve(MAX_BOLTS);
  bursts.reserve(16);
  fields.reserve(MAX_FIELDS);
  waves.reserve(MAX_WAVES);
  hit_pool_.reserve(MAX_BOLTS);
  scratch_.reserve(128);
  // One list more than fields may live, so a spare remains even while every field holds one; the
  // wave lists below follow the same rule.
  spare_groups_.resize(MAX_FIELDS + 1);
  for (HitGroups& groups : spare_groups_) groups.reserve(HitGroups::ROOM);
  spare_wave_hits_.resize(MAX_WAVES + 1);
  for (auto& hits : spare_wave_hits_) hits.reserve(kWaveHitRoom);
}

// Gives the wave a list with a whole crowd's room and carries over the ids it already holds. With
// no spare left it grows the wave's own list instead.
void Manifestations::take_hits(Wave& wave) {
  if (spare_wave_hits_.empty()) {
    wave.hits.reserve(kWaveHitRoom);
    return;
  }
  std::vector<int> room = std::move(spare_wave_hits_.back());
  spare_wave_hits_.pop_back();
  room.assign(wave.hits.begin(), wave.hits.end());
  wave.hits.swap(room);
}

// Must run before the entry is erased, or the list's room is freed with it and the next wave has
// to allocate.
void Manifestations::recycle(Wave& wave) {
  wave.hits.clear();
  spare_wave_hits_.push_back(std::move(wave.hits));
  wave.hits = {};
}

void Manifestations::recycle(SkillField& field) {
  field.hit_groups.clear();
  spare_groups_.push_back(std::move(field.hit_groups));
  field.hit_groups = {};
}

std::shared_ptr<std::vector<int>> Manifestations::free_hits() {
  // A count of 1 means only the pool still holds the list. An arrow, a split or a hit context that
  // shares it raises the count, so a list still in use is not emptied under them.
  for (const auto& list : hit_pool_) {
    if (list.use_count() == 1) {
      list->clear();
      return list;
    }
  }
  auto list = std::make_shared<std::vector<int>>();
  list->reserve(16);
  hit_pool_.push_back(list);
  return list;
}

void Manifestations::fire_burst(Vec2 origin, Vec2 direction, const AttackDefinition& spec, double first_step) {
  AttackDefinition shot = spec;
  // The group is made before the first shot so that the arrow and the definition kept in the burst
  // hold the same one. If it were made later, the first arrow would have no group.
  if (!shot.root_group) shot.root_group = std::make_shared<Group>(GroupKind::normal, shot.serial.value_or(0));
  fire(origin, direction, shot, false, first_step);
  if (!shot.followups.empty()) {
    Burst burst;
    burst.first_step = first_step;
    burst.last_position = origin;
    burst.direction = direction;
    burst.spec = std::move(shot);
    bursts.push_back(std::move(burst));
  }
}

void Manifestations::fire(Vec2 origin, Vec2 direction, const AttackDefinition& spec, bool skill, double first_step,
                          std::shared_ptr<std::vector<int>> family) {
  // A full list drops the arrow without a sign to the caller; `volley` finds out by comparing
  // sizes.
  if (bolts.size() >= MAX_BOLTS) return;
  PlayerBolt b;
  b.pos = origin;
  b.previous = origin;
  b.origin = origin;
  b.dir = direction.normalized();
  b.speed = spec.speed;
  b.left = spec.reach;
  b.radius = spec.radius;
  b.damage = spec.damage;
  b.targets = spec.targets;
  // Arrows given one `family` share a single hit list, so an enemy struck by one is skipped by the
  // others. An arrow without a family gets a list of its own.
  b.hits = family ? std::move(family) : free_hits();
  // A follow-up keeps its own phase even when `skill` is set; the definition's phase counts only
  // when neither applies.
  b.phase = spec.follow ? HitPhase::follow : (skill ? HitPhase::skill_main : spec.phase);
  b.skill = skill;
  b.follow = spec.follow;
  b.split = spec.split;
  b.detonate = spec.detonate;
  b.root_group = spec.root_group;
  // The first arrow takes the counter's first value, 100000.
  b.serial = serial++;
  // Without an attack serial the arrow's own serial stands in, so hits always carry one.
  b.attack_serial = spec.serial.value_or(b.serial);
  b.blood_bite = spec.blood_bite;
  b.blood_bonus = spec.blood_bonus;
  b.relic_bonus = spec.relic_bonus;
  b.weapon_total = spec.weapon_total;
  b.weapon_tier = spec.weapon_tier;
  b.body_scale = spec.body_scale;
  b.visual_size = spec.visual_size;
  b.accent_color = spec.accent_color;
  b.accent_strength = spec.accent_strength;
  b.first_step = first_step;
  bolts.push_back(std::move(b));
}

void Manifestations::volley(Vec2 origin, Vec2 direction, const SkillSnapshot& spec, double first_step) {
  const int limit = spec.wave_targets.value_or(12);
  // The group and the family do different work: the shared list stops a second arrow hit on the
  // same enemy, while the group caps the distinct enemies of the volley, those caught by the blast
  // included.
  auto group = volley_groups_.take(GroupKind::volley, spec.serial, limit);
  auto family = free_hits();
  AttackDefinition arrow;
  arrow.speed = spec.speed.value_or(0.0);
  arrow.reach = spec.reach;
  arrow.radius = spec.radius.value_or(4.0);
  arrow.damage = spec.damage;
  arrow.targets = spec.targets;
  arrow.serial = spec.serial;
  arrow.root_group = spec.root_group;
  arrow.body_scale = spec.body_scale;
  arrow.weapon_tier = spec.weapon_tier;
  arrow.weapon_total = spec.weapon_total;
  arrow.accent_color = spec.accent_color;
  arrow.accent_strength = spec.accent_strength;
  const auto headings = Weapons::volley_directions(direction, spec);
  // Five headings make index 2 central, and so do four. Only that arrow carries the detonation, so
  // a volley explodes at most once.
  const size_t central = headings.size() / 2;
  for (size_t i = 0; i < headings.size(); ++i) {
    arrow.detonate = i == central ? spec.detonate : 0;
    const size_t before = bolts.size();
    fire(origin, headings[i], arrow, true, first_step, family);
    // At the cap `fire` adds nothing, and `bolts.back()` would be some earlier arrow that would
    // wrongly receive this volley's group and limit.
    if (bolts.size() == before) continue;
    PlayerBolt& b = bolts.back();
    b.central = i == central;
    b.wave_group = group;
    b.group_limit = limit;
  }
}

void Manifestations::field(Vec2 position, const SkillSnapshot& spec, double first_step,
                           std::optional<Vec2> cast_origin) {
  if (fields.size() >= MAX_FIELDS) return;
  // Without a cast origin the field's own position stands in for it.
  SkillField f = Weapons::field_snapshot(position, spec, cast_origin.value_or(position));
  // The cut lists of fields that went, with their room, so a cast makes no new one.
  if (spare_groups_.empty()) {
    f.hit_groups.reserve(HitGroups::ROOM);
  } else {
    f.hit_groups = std::move(spare_groups_.back());
    spare_groups_.pop_back();
  }
  // Fields draw from the same counter as the arrows, so a new field and the next arrow get
  // different numbers.
  f.serial = serial++;
  f.first_step = first_step;
  fields.push_back(std::move(f));
}

void Manifestations::aftershock(Vec2 origin, Vec2 direction, const SkillSnapshot& spec, double value,
                                double first_step) {
  if (waves.size() >= MAX_WAVES) return;
  Wave w = Weapons::aftershock_wave(origin, direction, spec, value);
  take_hits(w);
  w.first_step = first_step;
  // The context is filled once here, and `update_waves` hands a copy of it to every hit of the
  // wave.
  HitContext& c = w.context;
  c.phase = HitPhase::skill_repeat;
  c.skill_phase = SkillPhase::repeat;
  c.origin = origin;
  c.skill = true;
  c.serial = spec.serial;
  c.attack_serial = spec.serial;
  c.root_group = spec.root_group;
  waves.push_back(std::move(w));
}

void Manifestations::fissure(Vec2 origin, Vec2 direction, const AttackDefinition& info,
                             const std::vector<int>& excluded, Run& game, double first_step) {
  Wave w = Weapons::fissure_wave(origin, direction, info);
  // The empty test has to come before `paths[0]` is read below.
  if (w.paths.empty() || waves.size() >= MAX_WAVES) return;
  // A rift whose start lies behind a wall is not made at all.
  const Vec2 start = w.paths[0].a;
  if (clipped_end(origin, start, 4.0 * info.body_scale, game).distance_to(start) > 1.0) return;
  // Each path is clipped by itself, so a wall shortens only the branches that run into it.
  for (Wave::Path& path : w.paths) path.b = clipped_end(path.a, path.b, w.radius, game);
  take_hits(w);
  // The excluded enemies are entered as if already hit, so the rift passes them by. `count` is
  // left alone, so they take no place from the wave's limit. The assignment follows `take_hits` to
  // use the room that it brought.
  w.hits.assign(excluded.begin(), excluded.end());
  w.first_step = first_step;
  HitContext& c = w.context;
  c.phase = HitPhase::rift;
  c.origin = origin;
  c.serial = info.serial.value_or(0);
  c.attack_serial = info.serial.value_or(0);
  c.blood_bite = info.blood_bite;
  c.blood_bonus = info.blood_bonus;
  c.relic_bonus = info.relic_bonus;
  c.root_group = info.root_group;
  waves.push_back(std::move(w));
  // The claw-and-corrosion bridge leaves a trail where the rift starts, on the cooldown its rift hits share.
  if (game.builds->ready(game, "mix_claw_corrosion", 3.0)) game.builds->patch(game, "mix_claw_corrosion", start);
}

// Returns `to` when the whole way is open, else the farthest clear point found by bisection. With
// a wall at 0.6 of the way, 0.5 passes, 0.75 and 0.625 fail and 0.5625 passes, so the result
// creeps up to the wall from the near side. If no tested point is clear, `reached` stays 0 and the
// answer is `from`. The search takes it that nothing beyond a blocked point counts as reachable.
Vec2 Manifestations::clipped_end(Vec2 from, Vec2 to, double radius, const Run& game) {
  const Arena& arena = *game.arena;
  if (arena.line_clear(from, to, radius) && arena.is_clear(to, radius)) return to;
  double low = 0.0;
  double high = 1.0;
  double reached = 0.0;
  for (int i = 0; i < kHalvings; ++i) {
    const double middle = (low + high) / 2.0;
    const Vec2 p = from.lerp(to, middle);
    if (arena.line_clear(from, p, radius) && arena.is_clear(p, radius)) {
      reached = middle;
      low = middle;
    } else {
      high = middle;
    }
  }
  return from.lerp(to, reached);
}

void Manifestations::update_bursts(double delta, Run& game) {
  for (size_t i = 0; i < bursts.size(); ++i) {
    Burst& burst = bursts[i];
    const double step = step_of(burst.first_step, delta);
    const double before = burst.age;
    burst.age += step;
    // A loop rather than a single test, since a long step can make several follow-ups due. The
    // cursor stops at the first one not yet due, so the delays must be in increasing order.
    while (burst.cursor < burst.spec.followups.size() &&
           burst.age + kFollowSlack >= burst.spec.followups[burst.cursor].delay) {
      const FollowupEvent event = burst.spec.followups[burst.cursor];
      // It leaves from where the traveler is when it falls due, not from where the shot was fired.
      const double due = step > 0.0 ? std::clamp((event.delay - before) / step, 0.0, 1.0) : 1.0;
      const Vec2 from = burst.last_position.lerp(game.player_pos, due);
      const Vec2 heading = game.builds->follow_direction(from, burst.direction, game);
      // The new arrow is owed the time since its delay, such as 0.005 s for an age of 0.12 and a
      // delay of 0.115. The slack can let one go slightly early; without the clamp that negative
      // rest would read as no first step at all, and the arrow would move a whole step.
      fire(from, heading, Weapons::followup_spec(burst.spec, event.ratio), false,
           std::max(0.0, burst.age - event.delay));
      burst.cursor += 1;
    }
    // Updated only after the loop, so all follow-ups of one step are placed along the same move.
    burst.last_position = game.player_pos;
  }
  std::erase_if(bursts, [](const Burst& b) { return b.cursor >= b.spec.followups.size(); });
}

void Manifestations::update_bolts(double delta, Run& game) {
  // By index, and the arrow fetched again after every hit: a hit's hooks may fire new arrows.
  for (size_t i = 0; i < bolts.size(); ++i) {
    const double step = step_of(bolts[i].first_step, delta);
    PlayerBolt& b0 = bolts[i];
    b0.age += step;
    const Vec2 start = b0.pos;
    // The last move is cut to the flight left: at 480 px/s a step of 1/60 s covers 8 px, but only
    // 5 when 5 remain.
    const double planned = std::min(b0.speed * step, b0.left);
    const Vec2 target = start + b0.dir * planned;
    Vec2 end = clipped_end(start, target, b0.radius, game);
    const bool blocked = end.distance_to(target) > kBlockSlack;
    b0.previous = start;

    // Once the shared list has reached the limit, the arrow flies on without looking for enemies.
    if (static_cast<int>(b0.hits->size()) < b0.group_limit) {
      // The enemies near the move, in the order the arrow meets them.
      const Vec2 middle = (start + end) * 0.5;
      // A circle round the middle of the move: half its length, the arrow's radius, and 32 px for
      // the enemies' own radii, which the touch test below adds.
      const double reach = start.distance_to(end) * 0.5 + b0.radius + 32.0;
      const Vec2 dir = b0.dir;
      scratch_.clear();
      game.enemies->visit_nearby(middle, reach, [&](const std::shared_ptr<EnemyUnit>& unit) {
        scratch_.emplace_back((unit->pos - start).dot(dir), unit);
      });
      // Sorted by distance along the flight, so a limited number of targets goes to the first ones
      // met. Equal distances fall back to the id, which keeps the order the same from run to run.
      std::sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->id < b.second->id);
      });
      for (size_t c = 0; c < scratch_.size(); ++c) {
        const std::shared_ptr<EnemyUnit> unit = scratch_[c].second;
        PlayerBolt& b = bolts[i];
        // Asked again for each enemy because the list grows within this loop.
        if (static_cast<int>(b.hits->size()) >= b.group_limit) break;
        if (!unit->alive || unit->arrival > 0.0 || listed(*b.hits, unit->id)) continue;
        const Vec2 contact = Geometry::closest_on_segment(unit->pos, start, end);
        const double touch = b.radius + unit->radius;
        if (contact.distance_squared_to(unit->pos) > touch * touch) continue;
        if (!game.arena->line_clear(start, unit->pos, 1.0)) continue;
        // `admit` comes last because it takes a place in the group. Asked before the touch or
        // sight test, it would spend the cap on enemies that are not hit.
        if (b.wave_group && !b.wave_group->admit(unit->id)) continue;
        // Written down before the damage is dealt, so anything the hit sets off already finds this
        // enemy in the list.
        b.hits->push_back(unit->id);
        b.count += 1;
        HitContext context;
        context.origin = b.origin;
        context.skill = b.skill;
        context.serial = b.serial;
        context.contact_point = contact;
        context.blood_bite = b.blood_bite;
        context.blood_bonus = b.blood_bonus;
        context.relic_bonus = b.relic_bonus;
        context.attack_serial = b.attack_serial;
        context.root_group = b.root_group;
        context.light_hit = b.follow;
        context.phase = b.phase;
        context.skill_phase = SkillPhase::main;
        context.central = b.central;
        context.projectile_hit = b.count;
        // The context shares the arrow's list, which keeps `free_hits` from reusing it for as long
        // as the context is held.
        context.projectile_hits = b.hits;
        const Color color = b.accent_strength > 0.0 ? b.accent_color : Color::hex("d8c5e8");
        const double life = b.follow ? 0.14 : 0.2;
        const double size = b.skill ? 9.0 : 5.0 * b.visual_size;
        // Read before the damage call, because `b` may no longer be a valid reference once a hit
        // has added arrows.
        const Vec2 heading = b.dir;
        const bool full = b.count >= b.targets;
        game.damage_enemy(unit, b.damage, "attack", heading, context);
        game.combat->effect(EffectKind::pierce, contact, heading, color, life, size);
        // At its last target the arrow stops where it touched.
        if (full) {
          end = contact;
          break;
        }
      }
    }

    PlayerBolt& b = bolts[i];
    b.pos = end;
    b.left -= planned;
    if (blocked || b.count >= b.targets || b.left <= kEndSlack) {
      b.left = 0.0;
      if (b.detonate > 0 && !b.exploded) {
        b.exploded = true;
        // The blast works on a copy because its own hits may add arrows to `bolts` while it runs.
        // `exploded` is set first, so the copy carries it too.
        const PlayerBolt ending = b;
        explode(ending, game);
      }
      // A wall stops the split as well as the arrow.
      if (bolts[i].split > 0 && !blocked) split(bolts[i]);
    }
  }
  // Spent arrows go before the splits come in, so the places they free count toward the cap. The
  // splits waited in `splits_` and take no part in the pass that made them.
  std::erase_if(bolts, [](const PlayerBolt& b) { return b.left <= kEndSlack; });
  for (PlayerBolt& b : splits_) {
    if (bolts.size() < MAX_BOLTS) bolts.push_back(std::move(b));
  }
  splits_.clear();
}

void Manifestations::split(const PlayerBolt& parent) {
  // The clamp keeps the rank a valid index into the factor table.
  const int rank = std::clamp(parent.split, 0, 4);
  for (const int side : Weapons::split_sides(rank)) {
    PlayerBolt b;
    b.pos = parent.pos;
    b.previous = parent.pos;
    b.origin = parent.pos;
    b.dir = parent.dir.rotated(side * SPLIT_TURN * kDegree);
    b.speed = 480.0;
    // 96 px at 480 px/s give a split arrow 0.2 s of flight.
    b.left = 96.0;
    b.radius = 3.0 * parent.body_scale;
    b.damage = parent.damage * Weapons::SPLIT_FACTORS[static_cast<size_t>(rank)];
    b.targets = 1;
    // Sharing the parent's list keeps the splits off enemies the parent, or its whole family, has
    // already struck.
    b.hits = parent.hits;
    b.phase = HitPhase::split;
    b.root_group = parent.root_group;
    b.attack_serial = parent.attack_serial;
    b.blood_bite = parent.blood_bite;
    b.blood_bonus = parent.blood_bonus;
    b.relic_bonus = parent.relic_bonus;
    b.weapon_total = parent.weapon_total;
    b.weapon_tier = parent.weapon_tier;
    b.body_scale = parent.body_scale;
    b.accent_color = parent.accent_color;
    b.accent_strength = parent.accent_strength;
    // A split arrow carries its parent's serial; the counter still moves on for each.
    b.serial = parent.serial;
    serial += 1;
    splits_.push_back(std::move(b));
  }
}

void Manifestations::explode(const PlayerBolt& bolt, Run& game) {
  const size_t rank = static_cast<size_t>(std::clamp(bolt.detonate, 0, 4));
  const double radius = Weapons::BLAST_RADIUS[rank] * bolt.body_scale;
  const double damage = bolt.damage * Weapons::BLAST_FACTORS[rank];
  const Vec2 at = bolt.pos;
  // `scratch_` can be refilled here because `update_bolts` has finished with its own candidates by
  // the time it calls this.
  scratch_.clear();
  game.enemies->visit_nearby(at, radius + 32.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    scratch_.emplace_back(unit->pos.distance_squared_to(at), unit);
  });
  // Nearest first, so when more than `BLAST_TARGETS` enemies are in range the closest ones are
  // taken.
  std::sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second->id < b.second->id);
  });
  int hit = 0;
  for (size_t c = 0; c < scratch_.size() && hit < BLAST_TARGETS; ++c) {
    const std::shared_ptr<EnemyUnit> unit = scratch_[c].second;
    if (!unit->alive || unit->arrival > 0.0) continue;
    if (unit->pos.distance_to(at) > radius + unit->radius) continue;
    if (!game.arena->line_clear(at, unit->pos, 1.0)) continue;
    // The blast asks the volley's group but not the arrow's hit list. An enemy the arrow has just
    // struck is already a member and can be hit again, while a new one needs a free place.
    if (bolt.wave_group && !bolt.wave_group->admit(unit->id)) continue;
    hit += 1;
    HitContext context;
    context.origin = at;
    context.skill = true;
    context.serial = bolt.serial;
    context.attack_serial = bolt.attack_serial;
    context.root_group = bolt.root_group;
    context.skill_phase = SkillPhase::explosion;
    context.phase = HitPhase::skill_blast;
    const Vec2 away = unit->pos - at;
    // An enemy standing exactly on the centre has no direction away from it, so the arrow's
    // heading is used.
    game.damage_enemy(unit, damage, "attack", away.length_squared() > 0.0 ? away.normalized() : bolt.dir, context);
  }
  game.combat->effect(EffectKind::shadow_burst, at, bolt.dir, Color::hex("c1a7d0"), 0.38, radius);
  if (game.sound) game.sound->play(CueName::skill_echo);
}

// Carries each field through flight, dwell and return. The return is fixed once, when the dwell
// ends; after that come the samples that fell due in this step, each posed, swept and tested
// against the same candidates.
void Manifestations::update_fields(double delta, Run& game) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const double step = step_of(fields[i].first_step, delta);
    SkillField& f0 = fields[i];
    f0.age += step;
    // The return leaves toward wherever the traveler stands when the dwell ends.
    if (!f0.return_locked && f0.age >= f0.flight + f0.dwell) {
      f0.return_to = clipped_end(f0.pos, game.player_pos, 8.0 * f0.body_scale, game);
      // The way back takes the field's flight speed: 100 px at 400 px/s last 0.25 s. The floor of
      // 0.08 s gives a return even when the traveler stands on the field, and keeps its time above
      // zero.
      f0.return_time = std::max(0.08, f0.pos.distance_to(f0.return_to) / f0.flight_speed);
      f0.duration = f0.flight + f0.dwell + f0.return_expand + f0.return_time;
      f0.return_locked = true;
      // The wheel-and-corrosion bridge lays its trail along the way back, once per cast: the group's flag keeps
      // the return cuts from laying a second.
      if (game.builds->ready(game, "mix_wheel_corrosion", 0.0) &&
          (!f0.root_group || f0.root_group->once(GroupFlag::wheel_trail))) {
        // The trail follows the return for at most 180 px. With the traveler at the field's centre
        // the length is 0 and the direction falls back to (1, 0).
        const Vec2 back = f0.return_to - f0.pos;
        const double length = std::min(180.0, back.length());
        game.builds->patch(game, "mix_wheel_corrosion", f0.pos, length,
                           length > 0.0 ? back.normalized() : Vec2{1.0, 0.0});
      }
    }
    const int first = f0.sampled + 1;
    // Samples stop at the field's duration although it stays in the list a little longer: a field
    // of 0.5 s ends with sample 60 at 120 a second.
    const int last = std::min(Sampling::last_due(f0.age), static_cast<int>(std::floor(f0.duration * Sampling::RATE)));
    if (first <= last) {
      // Wide enough from the field's position to take in both the place it was cast from and the
      // place it returns to, so one search serves every sample of the step.
      const double reach = f0.radius + f0.pos.distance_to(f0.origin) + f0.pos.distance_to(f0.return_to) + 40.0;
      scratch_.clear();
      game.enemies->visit_nearby(f0.pos, reach,
                                 [&](const std::shared_ptr<EnemyUnit>& unit) { scratch_.emplace_back(0.0, unit); });
    }
    for (int k = first; k <= last; ++k) {
      const Pose pose = Weapons::wheel_manifest_pose(fields[i], k / Sampling::RATE);
      InlineList<HitShape, 4> shapes;
      for (const HitShape& shape : pose.capsules) shapes.push_back(shape);
      const std::optional<Pose>& before = fields[i].previous_pose;
      if (before && before->path.size() == 2 && pose.path.size() == 2) {
        // Joins each blade's place in the previous sample to its place now, so a fast blade cannot
        // jump over an enemy between two samples. This is why `previous_pose` is replaced only
        // after all candidates are tested.
        for (size_t blade = 0; blade < 2; ++blade) {
          shapes.push_back(HitShape{before->path[blade], pose.path[blade], 8.0 * fields[i].body_scale});
        }
      }
      for (size_t c = 0; c < scratch_.size(); ++c) {
        SkillField& f = fields[i];
        f.hit_groups.touch(pose.group);
        // The cap and the list of cut enemies belong to one group, so an enemy cut in dwell tick 1
        // can be cut again in tick 2 and on the return, but once within each.
        if (f.hit_groups.count(pose.group) >= f.targets) break;
        const std::shared_ptr<EnemyUnit> unit = scratch_[c].second;
        if (!unit->alive || unit->arrival > 0.0 || f.hit_groups.contains(pose.group, unit->id)) continue;
        if (!Definition::touch({shapes.begin(), shapes.size()}, unit->pos, unit->radius).hit) continue;
        if (!game.arena->line_clear(pose.anchor, unit->pos, 1.0)) continue;
        f.hit_groups.add(pose.group, unit->id);
        // Group 0 is the arrival, 1 to 999 are dwell ticks, and 1000 upward is the return. Group 3
        // therefore counts as damage over time, while the arrival does not, though both carry the
        // `wheel_dwell` phase.
        const bool returning = pose.group >= 1000;
        HitContext context;
        context.origin = pose.anchor;
        context.skill = true;
        context.serial = f.serial;
        context.dot = pose.group >= 1 && !returning;
        context.root_group = f.root_group;
        context.skill_phase = SkillPhase::main;
        context.phase = returning ? HitPhase::wheel_return : HitPhase::wheel_dwell;
        context.field_point = f.pos;
        const Vec2 away = unit->pos - pose.anchor;
        const bool dwelling = pose.group >= 1 && !returning;
        // Only dwell ticks pass their damage through the build; the arrival and the return deal
        // the field's plain damage.
        const double damage = dwelling ? game.builds->wheel_dwell(f, *unit, f.damage, game) : f.damage;
        game.damage_enemy(unit, damage, "attack", away.length_squared() > 0.0 ? away.normalized() : Vec2(1.0, 0.0),
                          context);
      }
      fields[i].previous_pose = pose;
    }
    if (first <= last) fields[i].sampled = last;
  }
  const auto spent = [](const SkillField& f) { return f.age >= f.duration + kFieldEnd; };
  // The lists are taken back in a pass of their own, because `erase_if` moves surviving fields
  // over the spent ones.
  for (SkillField& f : fields) {
    if (spent(f)) recycle(f);
  }
  std::erase_if(fields, spent);
}

void Manifestations::update_waves(double delta, Run& game) {
  for (size_t i = 0; i < waves.size(); ++i) {
    const double step = step_of(waves[i].first_step, delta);
    waves[i].age += step;
    const Wave& w0 = waves[i];
    const int first = w0.sampled + 1;
    // A wave is dropped in the very update in which it reaches its duration, so that update must
    // also take the closing sample; stopping at the last one due could leave the outermost stretch
    // untested.
    const int last = w0.age >= w0.duration ? Sampling::first_at(w0.duration) : Sampling::last_due(w0.age);

    // The candidates once per step.
    Vec2 around = w0.origin;
    double reach = w0.reach + w0.radius + 32.0;
    if (w0.kind == WaveKind::rift && !w0.paths.empty()) {
      around = (w0.paths[0].a + w0.paths[0].b) * 0.5;
      reach = w0.paths[0].a.distance_to(w0.paths[0].b) * 0.5 + w0.radius + 48.0;
    }
    scratch_.clear();
    if (first <= last) {
      game.enemies->visit_nearby(around, reach,
                                 [&](const std::shared_ptr<EnemyUnit>& unit) { scratch_.emplace_back(0.0, unit); });
    }

    for (int k = first; k <= last; ++k) {
      // The closing sample may lie past the end: for a duration of 0.33 s, sample 40 at 0.3333 s
      // is pulled back to 0.33, which makes the fraction exactly 1.
      const double time = std::min(k / Sampling::RATE, waves[i].duration);
      const double fraction = waves[i].duration > 0.0 ? std::clamp(time / waves[i].duration, 0.0, 1.0) : 1.0;
      const double before = waves[i].fraction;
      for (size_t c = 0; c < scratch_.size(); ++c) {
        Wave& w = waves[i];
        // `count` holds only this wave's own hits, unlike `hits`, which may have begun with
        // excluded enemies.
        if (w.count >= w.limit) break;
        const std::shared_ptr<EnemyUnit> unit = scratch_[c].second;
        if (!unit->alive || unit->arrival > 0.0 || listed(w.hits, unit->id)) continue;
        // The sight line, the dearest test, is asked only of a unit the wave touches.
        bool hit = false;
        if (w.kind == WaveKind::rift) {
          for (const Wave::Path& path : w.paths) {
            // The stretch the rift's front covered since the last sample, tested as a capsule of
            // the wave's radius.
            const Vec2 from = path.a.lerp(path.b, before);
            const Vec2 to = path.a.lerp(path.b, fraction);
            const double touch = w.radius + unit->radius;
            if (Geometry::closest_on_segment(unit->pos, from, to).distance_squared_to(unit->pos) <= touch * touch) {
              hit = true;
              break;
            }
          }
        } else {
          const double distance = unit->pos.distance_to(w.origin);
          const double pad = w.radius + unit->radius;
          // Hits the band the front has just crossed, widened by both radii. With a reach of 200,
          // fractions 0.25 and 0.5 and a pad of 20, distances from 30 to 120 count, provided the
          // enemy also lies in the cone.
          hit = distance >= before * w.reach - pad && distance <= fraction * w.reach + pad &&
                Run::in_cone(unit->pos, w.origin, w.direction, w.reach, w.arc, unit->radius);
        }
        if (!hit || !game.arena->line_clear(w.origin, unit->pos, 1.0)) continue;
        w.hits.push_back(unit->id);
        w.count += 1;
        // Copied out first, so the hit does not read its context through an entry of `waves` that
        // its own effects could move.
        const HitContext context = w.context;
        game.damage_enemy(unit, w.damage, "attack", w.direction, context);
      }
      // Moved on only after all candidates, so each is measured against the same stretch.
      waves[i].fraction = fraction;
    }
    if (first <= last) waves[i].sampled = last;
  }
  const auto spent = [](const Wave& w) { return w.age >= w.duration; };
  for (Wave& w : waves) {
    if (spent(w)) recycle(w);
  }
  std::erase_if(waves, spent);
}

// Drops every object at once, without blasts, splits or final samples. Fields and waves give their
// lists back first; the serial counter runs on, so later objects do not repeat earlier numbers.
void Manifestations::clear() {
  bolts.clear();
  bursts.clear();
  for (SkillField& f : fields) recycle(f);
  fields.clear();
  for (Wave& w : waves) recycle(w);
  waves.clear();
}
