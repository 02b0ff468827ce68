// The strikes of the crowd: a wound-up attack takes effect by its kind (guard, dash, volley, area), the unit
// enters its recovery, and roster and boss specials add their side effects (burrowing, mending, summoning,
// linking pillars, stealing remnants). An area stays on the ground as a running hazard of its unit, advanced by
// `tick_area`, which fires pulses and sequenced points and tests the traveler with `area_damage`. Part of `Crowd`.

#include <algorithm>
#include <cmath>

#include "audio/logic/Cues.h"
#include "audio/logic/Sound.h"
#include "base/Numbers.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/Exclusive.h"
#include "enemies/Roster.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kCast = 0.24;           // s of casting pose at every strike
constexpr double kTimeSlack = 0.000001;  // a pulse or point due within this much fires
constexpr double kPull = 48.0;           // px/s a pulling area draws the traveler in
constexpr int kSummonCap = 12;           // most summoned units in the crowd
constexpr double kMendReach = 70.0;
constexpr double kStealReach = 65.0;

bool dodging(const Run& game) {
  return game.dodge_protection > 0.0 || game.dodge_time > 0.0;
}

}  // namespace

void Crowd::perform_attack(EnemyUnit& u, Run& game) {
  AttackProfile& p = u.attack;
  const bool bolts = p.kind == ActionKind::projectile || p.kind == ActionKind::ring;

  // 1-2.
  u.cooldown = p.cooldown;
  u.audio_beats.clear();
  Cues::emit(game, u, p, "cast");
  if (bolts) Cues::emit(game, u, p, "beat", 0);
  u.cast = kCast;
  u.recover = p.recovery_time() + p.active;
  u.recovery_kind = RecoveryKind::final;
  u.roster_effect_done = false;

  // 3-4. A follow-up is due right after the recovery.
  if (p.exclusive) Exclusive::perform(u, p);
  if (p.queued_attack) u.queued_attack = p.queued_attack;
  if (u.queued_attack) {
    u.recovery_kind = RecoveryKind::link;
    u.cooldown = p.active + p.recovery_time();
  }

  // 5.
  if (u.behavior == Behavior::roster) roster_effects(u, game);

  // 6. The remnant goes into the thief, if it is still within reach and sight.
  if (p.kind == ActionKind::steal) {
    auto& remnants = game.combat->remnants;
    const auto it =
        std::find_if(remnants.begin(), remnants.end(), [&](const Remnant& r) { return r.id == u.steal_target; });
    if (it != remnants.end() && it->pos.distance_squared_to(u.pos) < kStealReach * kStealReach &&
        game.arena->line_clear(u.pos, it->pos, 1.0)) {
      u.stolen_value += it->value;
      u.stolen_count += it->count;
      u.stolen_reward_value += it->reward_value.value_or(it->value);
      // The remnant's member entries move into the thief (no entry is made anew).
      while (!it->members.empty()) {
        auto entry = it->members.extract(it->members.begin());
        const auto held = u.stolen_members.find(entry.key());
        if (held != u.stolen_members.end()) {
          held->second += entry.mapped();
        } else {
          u.stolen_members.insert(std::move(entry));
        }
      }
      remnants.erase(it);
    }
  }

  // 7. With the traveler in range, a root strikes once per profile cooldown.
  if (u.behavior == Behavior::root) u.cooldown = std::max(0.0, u.cooldown - p.windup);

  // 8.
  switch (p.kind) {
    case ActionKind::guard:
      if (u.broken <= 0.0) {
        u.guard = p.active;
        u.guard_dir = u.aim;
      }
      break;
    case ActionKind::dash:
      u.dash = p.active;
      break;
    case ActionKind::projectile:
    case ActionKind::ring:
      Exclusive::launch_projectiles(u, game);
      break;
    case ActionKind::area:
      u.hazard_left = p.active;
      u.hazard_age = 0.0;
      u.hazard_pulses = 0;
      u.sequence_spent.clear();
      if (p.pulse > 0.0 || p.sequence > 0.0) {
        tick_area(u, 0.0, game);
      } else {
        area_damage(u, game);
      }
      break;
    default:
      break;
  }

  // 9-10.
  if (u.behavior == Behavior::roster && !p.continuation) u.action += 1;
  if (u.tier == EnemyTier::boss || u.behavior == Behavior::keeper_echo) boss_effects(u, game);
  const bool strong = u.tier == EnemyTier::boss || u.tier == EnemyTier::elite || u.behavior == Behavior::keeper_echo;
  if (strong && game.sound != nullptr && !game.sound->has_enemy_event()) game.sound->play(CueName::warning);
}

void Crowd::roster_effects(EnemyUnit& u, Run& game) {
  AttackProfile& p = u.attack;
  if (p.lock_origin) p.frozen_origin = u.pos;
  if (p.special == "roster_burrow") {
    const Vec2 at = game.arena->free_point(u.attack_point, u.radius, game.player_pos, u.radius + 12.0);
    if (at.x >= 0.0) u.pos = at;
  } else if (p.special == "roster_mend") {
    // The two most hurt normal units within reach and sight (the mender too, when it is one), each mended by at
    // most 10.
    std::shared_ptr<EnemyUnit> first;
    std::shared_ptr<EnemyUnit> second;
    const auto ratio = [](const EnemyUnit& e) { return e.hp / std::max(0.000001, e.max_hp); };
    for (const auto& other : units) {
      if (!other->alive || other->tier != EnemyTier::normal || other->hp >= other->max_hp) continue;
      if (other->pos.distance_squared_to(u.pos) > kMendReach * kMendReach) continue;
      if (!game.arena->line_clear(u.pos, other->pos, 1.0)) continue;
      if (!first || ratio(*other) < ratio(*first)) {
        second = first;
        first = other;
      } else if (!second || ratio(*other) < ratio(*second)) {
        second = other;
      }
    }
    for (const auto& mended : {first, second}) {
      if (!mended) continue;
      mended->hp = std::min(mended->max_hp, mended->hp + std::min(10.0, 0.12 * mended->max_hp));
      game.combat->effect(EffectKind::lantern_hit, mended->pos, {0.0, -1.0}, Color::hex("8dd0ad"), 0.2, 8.0);
    }
  } else if (p.special == "roster_spawn") {
    summon(u, game, Roster::basic(game.map_id), 42.0, 20.0, 7.0, 45.0, p.spawn_limit, true, 0.7, false);
  }
}

void Crowd::boss_effects(EnemyUnit& u, Run& game) {
  const AttackProfile& p = u.attack;
  if (!p.continuation) u.action += 1;
  if (p.special == "return_dash") {
    u.return_pending = true;
    u.recovery_kind = RecoveryKind::link;
  } else if (p.special == "burrow" && p.signature != "three_burrows") {
    const Vec2 at = game.arena->free_point(u.attack_point, u.radius, game.player_pos, u.radius + 16.0);
    if (at.x >= 0.0) u.pos = at;
  } else if (p.special == "summon") {
    summon(u, game, Roster::basic(game.map_id), 85.0, 35.0, 12.0, 85.0, 4, true, 0.9, false);
  } else if (p.special == "links") {
    summon(u, game, RunRules::CANDLE_PILLAR, 85.0, 35.0, 12.0, 85.0, 4, false, 0.9, true);
  }
  if ((u.behavior == Behavior::keeper || u.behavior == Behavior::keeper_echo) && u.hp < u.max_hp * 0.5) {
    u.cooldown *= 0.67;
  }
}

void Crowd::summon(EnemyUnit& u, Run& game, std::string_view enemy_id, double side_x, double side_y, double radius,
                   double keep_away, int owned_limit, bool cap_summons, double arrival, bool links) {
  int owned = static_cast<int>(std::count_if(
      units.begin(), units.end(), [&](const auto& other) { return other->alive && other->summoned_by == u.id; }));
  for (const double side : {-1.0, 1.0}) {
    if (owned >= owned_limit) break;
    if (cap_summons && summoned_count() >= kSummonCap) break;
    const Vec2 at = game.arena->free_point(u.pos + Vec2{side_x * side, side_y}, radius, game.player_pos, keep_away);
    if (at.x < 0.0) continue;
    const auto child = spawn_id(enemy_id, at, game);
    if (!child) continue;
    child->arrival = arrival;
    child->summoned_by = u.id;
    child->reward_eligible = false;
    child->xp_reward = 0;
    owned += 1;
    if (links) {
      child->stationary_link = true;
      child->appearance_id = "candle_pillar";
      child->height_override = 52.0;
      u.linked_wards.push_back(child->id);
    }
  }
}

void Crowd::area_damage(EnemyUnit& u, Run& game, const PointList* points) {
  const AttackProfile& p = u.attack;
  PointList own;
  if (points == nullptr) {
    own = EnemyActions::area_centers(p, u.pos, u.attack_point);
    points = &own;
  }
  const Vec2 player = game.player_pos;
  const bool reached = std::any_of(points->begin(), points->end(),
                                   [&](Vec2 c) { return c.distance_squared_to(player) < p.radius * p.radius; });
  if (!reached) return;
  // An energy drain takes its bite once per attack, and not from a traveler who is invincible or dodging.
  if (p.special == "roster_drain" && !u.roster_effect_done && game.invincible <= 0.0 && !dodging(game)) {
    game.energy = std::max(0.0, game.energy - 8.0);
    u.roster_effect_done = true;
  }
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(u.kind)];
  game.hurt_player(EnemyActions::damage(p, u.damage, spec.damage), u.aim, u, p.source);
}

void Crowd::tick_area(EnemyUnit& u, double delta, Run& game) {
  AttackProfile& p = u.attack;

  // 1. A beam sweeps across its active time.
  if (p.special == "beam") p.sweep_phase = u.hazard_age / std::max(0.01, p.active);

  // 2. A pulling area draws in a traveler who stands in it and is not dodging.
  if (p.special == "pull" && !dodging(game)) {
    bool inside = game.player_pos.distance_squared_to(u.pos) < p.radius * p.radius;
    if (p.signature == "maw_cone") {
      const PointList points = EnemyActions::area_centers(p, u.pos, u.attack_point);
      inside = std::any_of(points.begin(), points.end(),
                           [&](Vec2 c) { return c.distance_squared_to(game.player_pos) < p.radius * p.radius; });
    }
    if (inside) {
      const Vec2 pull = (u.pos - game.player_pos).normalized() * (kPull * delta);
      game.player_pos = game.arena->move(game.player_pos, pull, 6.0);
    }
  }

  // 3.
  u.hazard_age = std::min(p.active, u.hazard_age + delta);
  if (p.pattern == AreaPattern::drift_pair) p.drift_age = u.hazard_age;

  // 4. Sequenced points fire in turn; each is voiced once and hurts for a moment after it fires.
  if (p.sequence > 0.0) {
    const PointList points = EnemyActions::area_centers(p, u.pos, u.attack_point);
    for (size_t i = 0; i < points.size(); ++i) {
      const int index = static_cast<int>(i);
      if (std::find(u.sequence_spent.begin(), u.sequence_spent.end(), index) != u.sequence_spent.end()) continue;
      const double delay = EnemyActions::point_delay(p, i);
      if (delay > u.hazard_age + kTimeSlack) continue;
      if (p.signature == "three_burrows") {
        u.pos = points[i];
        u.cast = 0.2;
      }
      const int stamp = static_cast<int>(round_to_int(delay * 10000.0));
      if (std::find(u.audio_beats.begin(), u.audio_beats.end(), stamp) == u.audio_beats.end()) {
        u.audio_beats.push_back(stamp);
        Cues::emit(game, u, p, "beat", static_cast<int>(round_to_int(delay / std::max(0.001, p.sequence))));
      }
      u.sequence_spent.push_back(index);
    }
    const PointList live = EnemyActions::active_centers(p, u.pos, u.attack_point, u.hazard_age);
    area_damage(u, game, &live);
  }

  // 5. Pulses at 0, pulse, 2 pulse ... while the area lasts.
  if (p.pulse > 0.0) {
    const int pulses = static_cast<int>(std::ceil(p.active / p.pulse));
    while (u.hazard_pulses < pulses && u.hazard_pulses * p.pulse <= u.hazard_age + kTimeSlack) {
      area_damage(u, game);
      u.hazard_pulses += 1;
    }
  }

  // 6.
  if (p.pulse <= 0.0 && p.sequence <= 0.0) area_damage(u, game);

  // 7.
  u.hazard_left = std::max(0.0, p.active - u.hazard_age);
}
