/*
 * Turns devours, attacks and skill casts into blood charges, ground fields, lamps and delayed
 * pulses, and plays these out step by step on one clock. The hooks mostly make or queue things;
 * the step then fires due pulses, ticks fields, ends fields, and moves and fires lamps and their
 * bolts, in that order. Whatever needs targets goes through one query, which sorts living enemies
 * in reach and in clear line by distance. Hits call out to the rest of the game, which may come
 * back here, so loops work on copies, recheck indices and borrow separate target lists.
 */
#include "growth/Evolution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/BuildRuntime.h"
#include "growth/GrowthRules.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Routes.h"
#include "run/Arena.h"
#include "run/CaptureResult.h"
#include "run/HitContext.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kChargeLife = 8.0;  // s blood charges last after a devour
constexpr double kHasteLife = 3.0;
constexpr double kLookupMargin = 36.0;       // the crowd lookup reaches this far past the query
// Squared, because it is compared with a squared distance.
constexpr double kFieldMerge = 32.0 * 32.0;  // a new field this near an old one replaces it
constexpr double kTickTolerance = 0.00001;
constexpr double kTickMemory = 0.4999;  // an enemy takes one field tick per half second, whatever the fields
// Longer than the 0.5 s between ticks, so a field's next tick renews the slow before it lapses.
constexpr double kFieldSlowLife = 0.6;
constexpr double kPull = 12.0;  // px a pulling pulse moves a normal enemy
constexpr double kBiteRadius = 48.0;
constexpr double kBiteDamage = 8.0;
constexpr int kBiteTargets = 6;
constexpr double kFeastEcho = 0.15;  // s after the feast shock, its second pulse
constexpr double kLampRange = 200.0;
constexpr int kLampTargets = 240;
constexpr double kBossPreference = 1000.0;  // a lamp treats a boss as this much nearer
constexpr double kLampFirstShot = 0.25;
constexpr double kLampPeriod = 0.9;
constexpr double kLampHold = 0.15;  // a lamp held from firing shoots no sooner than this after it may
constexpr double kBoltRadius = 3.0;

int rank_of(const Run& game, std::string_view id) {
  return game.progress->effective_rank(id);
}

// Reads a table by rank, with the rank held inside the table: rank 0 or less gives the first entry
// and a rank past the end gives the last, so a 7-entry table answers rank 9 with entry 6. The
// table must not be empty, since the upper bound would then lie below the lower one.
template <typename Table>
auto at_rank(const Table& table, int rank) {
  return table[static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

// The pointer leads into this object, so a caller can add to the total in place, but must not keep
// it longer than the totals live.
double* DamageTotals::bucket(std::string_view name) {
  if (name == "attack") return &attack;
  if (name == "skill") return &skill;
  if (name == "predator") return &predator;
  if (name == "corrosion") return &corrosion;
  if (name == "servant") return &servant;
  return nullptr;
}

Evolution::Evolution() {
  // Sized up front so a steady step allocates nothing for the live parts.
  fields.reserve(2);
  servants.reserve(3);
  // `fire_servant` refuses to go past this number, so adding a bolt does not move the ones already
  // in the list.
  bolts.reserve(BOLT_LIMIT);
  bursts.reserve(16);
  ticks_.reserve(16);
  candidates_.reserve(kLampTargets);
  spare_.reserve(4);
}

// --- Queries --------------------------------------------------------------------------------------------------

void Evolution::nearby_targets(Vec2 point, double radius, int limit, const Run& game,
                               std::vector<std::shared_ptr<EnemyUnit>>& out) {
  out.clear();
  // One buffer serves all queries. That works because a query deals no damage and so finishes
  // before another begins; the results go to the caller's own list.
  candidates_.clear();
  const Arena& arena = *game.arena;
  // The grid is asked for more than the radius because the exact test adds the enemy's own radius.
  // With a query of 48 and an enemy of radius 20, centres up to 68 away count, well inside the 84
  // looked up.
  game.enemies->visit_nearby(point, radius + kLookupMargin, [&](const std::shared_ptr<EnemyUnit>& unit) {
    if (!unit->alive || unit->arrival > 0.0) return;
    const double reach = radius + unit->radius;
    const double d = unit->pos.distance_squared_to(point);
    // The line test comes second, so it runs only for enemies already known to be in reach.
    if (d > reach * reach || !arena.line_clear(point, unit->pos, 1.0)) return;
    candidates_.push_back({d, candidates_.size(), unit});
  });
  // The scan order breaks ties, so the sort is stable without a buffer of its own.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
  });
  // A negative limit counts as 0; cast directly to an unsigned size it would become huge and let
  // everything through.
  const size_t n = std::min(candidates_.size(), static_cast<size_t>(std::max(0, limit)));
  for (size_t i = 0; i < n; ++i) out.push_back(std::move(candidates_[i].unit));
  // Drops the references to enemies beyond the limit, so the buffer keeps none of them alive,
  // while its storage stays for the next query.
  candidates_.clear();
}

// Several callers want every target there is; the crowd never holds more than the enemy limit.
void Evolution::nearby_targets(Vec2 point, double radius, const Run& game,
                               std::vector<std::shared_ptr<EnemyUnit>>& out) {
  nearby_targets(point, radius, game.rules->enemy_limit, game, out);
}

EvolutionSummary Evolution::snapshot() const {
  EvolutionSummary s;
  s.live = live_total;
  s.remnants = remnant_total;
  s.captures = captures;
  s.attempts = attempts;
  s.damage = damage_totals;
  s.charges = charges;
  s.fields = static_cast<int>(fields.size());
  s.servants = static_cast<int>(servants.size());
  return s;
}

// Lends out a list with its storage already grown, or makes one when all are in use. A query set
// off by a hit inside a loop thus gets a different list and cannot overwrite the one being walked.
// Each list taken should go back through `give_back`, on early returns too, or its storage is lost
// for reuse.
Evolution::Targets Evolution::take_targets() {
  if (spare_.empty()) {
    Targets fresh;
    fresh.reserve(64);
    return fresh;
  }
  Targets t = std::move(spare_.back());
  spare_.pop_back();
  return t;
}

void Evolution::give_back(Targets&& targets) {
  // Cleared before it is stored, so an idle list holds no enemy alive.
  targets.clear();
  spare_.push_back(std::move(targets));
}

// --- Hooks ----------------------------------------------------------------------------------------------------

void Evolution::on_capture(const CaptureResult& result, Vec2 point, Run& game) {
  // A devour that took nothing changes no count and wakes no route.
  if (result.live <= 0 && result.remnants <= 0) return;
  captures += 1;
  live_total += result.live;
  remnant_total += result.remnants;

  const double power = game.power();
  const int blood = rank_of(game, "bloodthirst");
  if (blood > 0) {
    // The new charges replace what was left: a devour never stacks them.
    charges = at_rank(Routes::BLOOD_CHARGES, blood);
    charge_left = kChargeLife;
    // The haste needs an enemy taken alive; a devour of remnants alone gives the charges without
    // it.
    if (blood >= 4 && result.live >= 1) haste_left = kHasteLife;
  }
  const int feast = rank_of(game, "feast");
  if (feast > 0) {
    // The shock is centred on the traveler, whereas the corrosion field further down is placed at
    // the devour's point.
    pulse(game.player_pos, at_rank(Routes::FEAST_RADIUS, feast), at_rank(Routes::FEAST_DAMAGE, feast) * power,
          at_rank(Routes::FEAST_TARGETS, feast), false, game);
    if (feast >= 4 && result.live >= 3) {
      // Place and damage are fixed now: the echo strikes where the traveler stood at the devour,
      // even if they have moved on by then.
      bursts.push_back({clock + kFeastEcho, game.player_pos, 96.0, 10.0 * power, 12, false});
    }
  }
  const int corrosion = rank_of(game, "corrosion");
  if (corrosion > 0) make_field(point, corrosion, game);
  const int servitude = rank_of(game, "servitude");
  if (servitude > 0) {
    make_servant(servitude, game);
    // The second call sees the result of the first. With a full set ending at 5, 7 and 9, and new
    // lamps ending at 14, the first call renews the 5 and the second the 7, so two different lamps
    // gain.
    if (servitude >= 6 && result.elites >= 1) make_servant(servitude, game);
  }
}

void Evolution::on_attack_commit(AttackDefinition& info, Run& game) {
  Group* group = info.root_group.get();
  // 1. A later definition of an action already through this (the wheel's return cut) takes the action's raise.
  if (group != nullptr && !group->once(GroupFlag::routes)) {
    // A definition that already carries the raise must not be multiplied again.
    if (info.routes_snapshot_applied) return;
    const GroupData& g = group->data;
    const double raise = g.outgoing_multiplier.value_or(1.0);
    info.damage *= raise;
    info.outer_damage *= raise;
    info.blood_last = g.blood_last.value_or(false);
    info.blood_bite = g.blood_bite.value_or(false);
    info.blood_bonus = g.blood_bonus.value_or(0.0);
    info.relic_bonus = g.relic_bonus.value_or(0.0);
    info.routes_snapshot_applied = true;
    return;
  }

  // 2.
  if (info.normal_base <= 0.0) info.normal_base = info.damage;
  // Taken ahead of both the blood and the relic raise, so the ratio stored in the group covers the
  // two together.
  const double before = info.damage;

  // 3. One charge per action, however many enemies it hits.
  const int blood = rank_of(game, "bloodthirst");
  if (blood > 0 && charges > 0 && charge_left > 0.0) {
    charges -= 1;
    const double bonus = at_rank(Routes::BLOOD_BONUS, blood);
    info.damage *= 1.0 + bonus;
    info.outer_damage *= 1.0 + bonus;
    info.blood_bonus = bonus;
    // Judged after the charge is spent, so it marks the attack that used up the last one; the bite
    // needs rank 6 as well.
    info.blood_last = charges == 0;
    info.blood_bite = info.blood_last && blood >= 6;
  }

  // 4-5.
  game.relics->apply_attack(info, game);
  info.routes_snapshot_applied = true;
  if (group != nullptr) {
    GroupData& g = group->data;
    // Stored as a ratio so that later definitions with another base can use it. Damage 20 raised
    // to 25 by blood and to 30 by relics gives 1.5, and a return cut of 12 then becomes 18. The
    // floor of 0.001 avoids a division by zero for an attack without damage.
    g.outgoing_multiplier = info.damage / std::max(before, 0.001);
    g.normal_base = info.normal_base;
    g.step = info.step;
    g.blood_last = info.blood_last;
    g.blood_bite = info.blood_bite;
    g.blood_bonus = info.blood_bonus;
    g.relic_bonus = info.relic_bonus;
  }

  // 6. The hunt's co-shot from the first lamp.
  const int hunt = rank_of(game, "hunt");
  if (hunt > 0 && !servants.empty() && clock >= hunt_next) {
    // Set before the shot and whatever its outcome: a co-shot that finds no target still uses up
    // the interval. Later definitions of the same action have returned above, so an action asks
    // for one co-shot at most.
    hunt_next = clock + at_rank(Routes::HUNT_INTERVAL, hunt);
    fire_servant(0, at_rank(Routes::HUNT_DAMAGE, hunt) * game.power(), game);
  }
}

void Evolution::on_attack_hit(const HitContext& context, Vec2 point, Run& game) {
  if (!context.blood_bite.value_or(false) || !GrowthRules::native(context)) return;
  const int key = context.attack_serial.value_or(context.serial.value_or(0));
  // An attack that hits five enemies bites once, at the first hit that gets this far.
  if (bite_hits.contains(key)) return;
  bite_hits.set(key, clock);
  // Queued as due at once rather than dealt here, so `fire_pending` deals it on a later pass and
  // not in the middle of another hit.
  bursts.push_back({clock, point, kBiteRadius, kBiteDamage * game.power(), kBiteTargets, false});
}

void Evolution::on_skill_commit(Run& game) {
  const int hunt = rank_of(game, "hunt");
  if (hunt < 3) return;
  // Adds a second, but never leaves more than a full life from now. With a duration of 8 at clock
  // 10, a lamp ending at 17.5 goes to 18, not 18.5.
  for (Lamp& lamp : servants) lamp.ends = std::min(lamp.ends + 1.0, clock + lamp.duration);
  if (hunt < 4) return;
  const int cast = game.ability->casts;
  // Salvo shots leave the lamps' own timers alone, and all carry the cast's number so they can be
  // told from timed shots.
  for (size_t i = 0; i < servants.size(); ++i) fire_servant(i, servants[i].damage, game, false, cast);
}

// --- Makers ---------------------------------------------------------------------------------------------------

void Evolution::pulse(Vec2 point, double radius, double damage, int limit, bool corrosion, Run& game, bool pull) {
  // All hits of one pulse share this serial.
  const int id = serial++;
  Targets targets = take_targets();
  nearby_targets(point, radius, limit, game, targets);
  for (const std::shared_ptr<EnemyUnit>& unit : targets) {
    if (pull && unit->tier == EnemyTier::normal && unit->alive) {
      const Vec2 to = point - unit->pos;
      const double d = to.length();
      // The step is cut to the remaining distance so that nobody is dragged past the centre: from
      // 30 px away an enemy moves 12, from 5 px it moves 5. An enemy exactly on the centre is
      // skipped, as it has no direction to divide out.
      if (d > 0.0) unit->pos = game.arena->move(unit->pos, to * (std::min(kPull, d) / d), unit->radius);
    }
    HitContext c;
    c.origin = point;
    c.skill = true;
    c.evolution_source = corrosion ? "corrosion" : "predator";
    c.serial = id;
    game.damage_enemy(unit, damage, "attack", (unit->pos - point).normalized(), c);
  }
  give_back(std::move(targets));
  if (corrosion) {
    game.combat->effect(EffectKind::evolution_burst, point, {}, Color::hex("bda6d3"), 0.3, radius);
  } else {
    game.combat->effect(EffectKind::predator_burst, point, {}, Color::hex("91e7d9"), 0.3, radius);
  }
}

void Evolution::make_field(Vec2 point, int rank, Run& game) {
  const double power = game.power();
  const int surge = rank_of(game, "surge");
  // The values are fixed here from the current ranks and power; later upgrades do not change a
  // field already on the ground.
  DevourField f;
  f.id = serial++;
  f.pos = point;
  f.rank = rank;
  f.start = clock;
  f.ends = clock + at_rank(Routes::FIELD_DURATION, rank);
  f.next = clock + TICK;
  f.radius = at_rank(Routes::FIELD_RADIUS, rank);
  f.damage = at_rank(Routes::FIELD_DAMAGE, rank) * power;
  f.targets = at_rank(Routes::FIELD_TARGETS, rank);
  f.slow = at_rank(Routes::SURGE_SLOW, surge);
  f.burst = at_rank(Routes::SURGE_DAMAGE, surge) * power;
  f.pull = surge >= 4;

  // A devour on a live field restarts its life and keeps its tick rhythm.
  for (DevourField& old : fields) {
    if (old.pos.distance_squared_to(point) < kFieldMerge) {
      // Keeping the id keeps the name of the field's slow. Keeping the next tick stops a repeated
      // devour from delaying damage: with a tick due at 10.2, a devour at 10.1 still ticks at 10.2
      // and not at 10.6. All else, including the start time, comes from the new field.
      f.id = old.id;
      f.next = old.next;
      old = f;
      return;
    }
  }
  // Room is made from the front, where the oldest field stands. A field pushed out this way gives
  // no end burst, since only `end_fields` sets that off.
  const size_t limit = static_cast<size_t>(Routes::field_limit(rank));
  while (!fields.empty() && fields.size() >= limit) fields.erase(fields.begin());
  fields.push_back(f);
}

void Evolution::make_servant(int rank, Run& game) {
  RelicEngine& relics = *game.relics;
  double bonus = 0.0;
  // A lifetime supplied by the relics takes the place of the wick formula, which gives 1 s at rank
  // 1 and 1.5 s at rank 2.
  if (relics.has_lamp_lifetime()) {
    bonus = relics.lamp_lifetime();
  } else if (const int wick = relics.rank("wick"); wick > 0) {
    bonus = 0.5 * wick + 0.5;
  }
  const double life = at_rank(Routes::SERVANT_DURATION, rank) + bonus;
  Lamp lamp;
  lamp.id = serial++;
  lamp.rank = rank;
  lamp.ends = clock + life;
  lamp.duration = life;
  lamp.damage = at_rank(Routes::SERVANT_DAMAGE, rank) * game.power();
  lamp.next = clock + kLampFirstShot;
  lamp.pos = game.player_pos;
  lamp.born = clock;

  if (servants.size() >= static_cast<size_t>(at_rank(Routes::SERVANT_LIMIT, rank))) {
    // Soonest out first; an insertion sort keeps equal ends in their order without a buffer.
    for (size_t i = 1; i < servants.size(); ++i) {
      for (size_t j = i; j > 0 && servants[j].ends < servants[j - 1].ends; --j) std::swap(servants[j], servants[j - 1]);
    }
    // A renewed lamp keeps its id, position, shot timer and relic bonuses; only its life, damage
    // and rank are refreshed. The sort above may have changed the order, and with it the lamps'
    // places around the traveler.
    Lamp& renewed = servants.front();
    renewed.ends = lamp.ends;
    renewed.duration = lamp.duration;
    renewed.damage = lamp.damage;
    renewed.rank = lamp.rank;
  } else {
    servants.push_back(lamp);
  }
  relics.obtained_lamp(game);
}

bool Evolution::fire_servant(size_t index, double damage, Run& game, bool natural, int salvo) {
  if (index >= servants.size()) return false;
  // Checked ahead of the target query, so a shot that cannot be made costs no search.
  if (bolts.size() >= static_cast<size_t>(BOLT_LIMIT) || !game.lantern_attack_allowed()) return false;
  const Vec2 from = servants[index].pos;
  Targets targets = take_targets();
  nearby_targets(from, kLampRange, kLampTargets, game, targets);
  std::shared_ptr<EnemyUnit> target;
  double best = 0.0;
  for (const std::shared_ptr<EnemyUnit>& unit : targets) {
    // An enemy the traveler is about to devour is spared.
    if (game.auto_grace(*unit)) continue;
    // The bonus is far larger than the range, so a boss in reach wins over other enemies: a boss
    // at 180 scores -820 against 20 for a normal enemy at 20.
    const double d = unit->pos.distance_to(from) - (unit->tier == EnemyTier::boss ? kBossPreference : 0.0);
    if (!target || d < best) {
      target = unit;
      best = d;
    }
  }
  give_back(std::move(targets));
  if (!target) return false;

  Lamp& lamp = servants[index];
  const int id = serial++;
  Vec2 dir = (target->pos - from).normalized();
  // A target standing exactly on the lamp gives no direction, and the bolt still needs one to
  // travel.
  if (dir.length_squared() <= 0.0) dir = {1.0, 0.0};
  // A running bell replaces the one-shot bonus, while the orbit adds to either: 0.2 and 0.1 turn
  // 10 damage into 13. Any raised shot clears the one-shot bonus.
  const double relic = lamp.bell_until > clock ? lamp.bell_bonus : lamp.relic_shot;
  const double orbit = lamp.orbit_until > clock ? lamp.orbit_bonus : 0.0;
  if (relic > 0.0 || orbit > 0.0) {
    damage *= 1.0 + relic + orbit;
    lamp.relic_shot = 0.0;
  }
  lamp.last_shot = clock;
  lamp.shot_dir = dir;
  LampBolt bolt;
  bolt.pos = from;
  bolt.previous = from;
  bolt.dir = dir;
  bolt.left = BOLT_RANGE;
  // Carries the relic part alone; the orbit's share is already in the damage.
  bolt.relic_bonus = relic;
  bolt.natural = natural;
  bolt.salvo = salvo;
  bolt.lamp_id = lamp.id;
  bolt.damage = damage;
  bolt.serial = id;
  bolts.push_back(bolt);
  return true;
}

// --- The step -------------------------------------------------------------------------------------------------

void Evolution::update_active(double delta, Run& game) {
  // The order matters. Fields tick before they end, so a tick due at the very end is dealt before
  // the field is removed. Lamps move before they fire, so shots leave from the new position, and
  // new bolts already fly in this step.
  fire_pending(game);
  tick_fields(game);
  end_fields(game);
  for (size_t i = servants.size(); i-- > 0;) {
    if (servants[i].ends <= clock) {
      // The relics are told while the lamp is still in the list. Walking from the back keeps the
      // remaining indices right after an erase.
      game.relics->expire_lamp(game);
      servants.erase(servants.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  move_servants(delta, game);
  servants_fire(game);
  update_bolts(delta, game);
  forget_hits();
}

void Evolution::clear_active() {
  charges = 0;
  charge_left = 0.0;
  haste_left = 0.0;
  fields.clear();
  servants.clear();
  bolts.clear();
  bursts.clear();
  field_hits.clear();
  bite_hits.clear();
}

void Evolution::fire_pending(Run& game) {
  // From the last to the first: of two pulses due together, the later queued goes first.
  for (size_t i = bursts.size(); i-- > 0;) {
    // The size is tested again because a pulse's hits may run code that empties the list.
    if (i >= bursts.size() || bursts[i].at > clock) continue;
    // Copied and removed first, since the hits may queue more pulses and move the list's storage.
    // Those join at the end, behind the walk, and wait for the next step.
    const EvolutionPulse p = bursts[i];
    bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i));
    pulse(p.pos, p.radius, p.damage, p.targets, p.corrosion, game);
  }
}

void Evolution::tick_fields(Run& game) {
  // Due ticks are collected from all fields before any is dealt, so that they can be played in
  // time order across fields.
  ticks_.clear();
  for (size_t f = 0; f < fields.size(); ++f) {
    DevourField& field = fields[f];
    // No tick falls after the field's end. The tolerance covers rounding in the summed clock: a
    // field made at 10 with a life of 2 should tick at 10.5, 11, 11.5 and 12, and the last would
    // be lost if the sum came out a hair short.
    const double until = std::min(clock, field.ends) + kTickTolerance;
    // A loop rather than a single test, so a step longer than half a second still yields each tick
    // it passed.
    while (field.next <= until) {
      ticks_.push_back({field.next, field.damage, f});
      field.next += TICK;
    }
  }
  // In time order; at one time the strongest field first, equal fields in list order.
  std::sort(ticks_.begin(), ticks_.end(), [](const Tick& a, const Tick& b) {
    // Order decides who deals the damage, because the first tick to reach an enemy claims it for
    // the next half second.
    if (a.time != b.time) return a.time < b.time;
    if (a.damage != b.damage) return a.damage > b.damage;
    return a.field < b.field;
  });
  for (size_t i = 0; i < ticks_.size(); ++i) {
    const Tick tick = ticks_[i];
    // Indices were taken before any damage was dealt; a hit may have cleared the fields since.
    if (tick.field < fields.size()) tick_field(tick, game);
  }
  ticks_.clear();
}

void Evolution::tick_field(const Tick& tick, Run& game) {
  // A copy, because the hits below may change the list it comes from.
  const DevourField field = fields[tick.field];
  const Arena& arena = *game.arena;
  Targets targets = take_targets();
  nearby_targets(field.pos, field.radius, field.targets, game, targets);
  char slow_name[32];
  std::snprintf(slow_name, sizeof(slow_name), "formal:%d", field.id);
  for (const std::shared_ptr<EnemyUnit>& unit : targets) {
    // A hit earlier in this loop may have killed a later target.
    if (!unit->alive) continue;
    EnemyUnit& u = *unit;
    // 1. The slow holds whether or not the tick hurts.
    if (u.tier != EnemyTier::boss && field.slow > 0.0) game.apply_slow(u, field.slow, kFieldSlowLife, slow_name);
    // 2. Overlapping fields share one memory per enemy.
    const double* seen = field_hits.find(u.id);
    // An enemy ticked at 10.0 refuses another field's tick at 10.3 and accepts one at 10.5. The
    // memory is slightly under half a second so that rounding does not refuse the regular next
    // tick.
    if (seen != nullptr && *seen > tick.time - kTickMemory) continue;
    field_hits.set(u.id, tick.time);
    // 3. The strongest field that has stood half a second and reaches the enemy deals the tick.
    double damage = field.damage;
    Vec2 from = field.pos;
    // Without this search a weak field could shield enemies from a strong one. If a field of 4
    // ticks at 10.2 and one of 7 at 10.4, the first would claim the enemy each time; here its tick
    // deals the 7 instead.
    for (size_t k = 0; k < fields.size(); ++k) {
      if (k == tick.field) continue;
      const DevourField& other = fields[k];
      if (other.damage <= damage || tick.time - other.start < TICK - kTickTolerance || other.ends <= tick.time)
        continue;
      const double reach = other.radius + u.radius;
      if (other.pos.distance_squared_to(u.pos) > reach * reach || !arena.line_clear(other.pos, u.pos, 1.0)) continue;
      // Raises the bar for the rest of the scan, so the strongest qualifying field wins, and the
      // hit then comes from its centre.
      damage = other.damage;
      from = other.pos;
    }
    // 4. A build's corrosion trail over the enemy that hits harder takes the tick as a linked hit.
    HitContext c;
    c.dot = true;
    const auto scar = game.builds->scar_candidates.find(u.id);
    if (scar != game.builds->scar_candidates.end() && scar->second.damage > damage) {
      c.origin = scar->second.pos;
      c.terminal = true;
      c.combo_source = scar->second.id;
      game.damage_enemy(unit, scar->second.damage, "attack", (u.pos - scar->second.pos).normalized(), c);
    } else {
      c.origin = from;
      c.skill = true;
      c.evolution_source = "corrosion";
      game.damage_enemy(unit, damage, "attack", (u.pos - from).normalized(), c);
    }
  }
  give_back(std::move(targets));
}

void Evolution::end_fields(Run& game) {
  for (size_t i = fields.size(); i-- > 0;) {
    if (i >= fields.size() || fields[i].ends > clock) continue;
    const DevourField f = fields[i];
    // Removed before the burst, so code set off by its hits no longer finds the field.
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
    if (f.burst > 0.0) pulse(f.pos, f.radius, f.burst, f.targets, true, game, f.pull);
  }
}

void Evolution::move_servants(double delta, Run& game) {
  if (servants.empty()) return;
  const Arena& arena = *game.arena;
  Vec2 heading = game.move_facing;
  heading = heading.length_squared() > 0.0 ? heading.normalized() : Vec2{0.0, 1.0};
  // At right angles to the heading. Facing (0, 1) from the origin, the three places are (-46,
  // -20), (46, -20) and (0, -56): two behind at the sides and one further back.
  const Vec2 side{heading.y, -heading.x};
  const Vec2 me = game.player_pos;
  const Vec2 places[3] = {me - heading * 20.0 - side * 46.0, me - heading * 20.0 + side * 46.0, me - heading * 56.0};
  // The share of the gap closed in this step, about 15% at 1/60 s. The exponential makes the glide
  // come out the same however time is cut into steps.
  const double follow = 1.0 - std::exp(-10.0 * delta);
  for (size_t i = 0; i < servants.size(); ++i) {
    Lamp& lamp = servants[i];
    // Lamps beyond the third share the last place.
    Vec2 aim = places[std::min<size_t>(i, 2)];
    if (lamp.orbit_until > clock) {
      aim = lamp.orbit_point + Vec2{std::cos(lamp.orbit_angle), std::sin(lamp.orbit_angle)} * 32.0;
    }
    aim = arena.resolve(aim, 2.0);
    // Resolved again after the glide, because a point between two valid positions need not be
    // valid itself.
    lamp.pos = arena.resolve(lamp.pos.lerp(aim, follow), 2.0);
  }
}

void Evolution::servants_fire(Run& game) {
  if (servants.empty()) return;
  const bool allowed = game.lantern_attack_allowed();
  RelicEngine& relics = *game.relics;
  // From growth revision 2 with the wick carried, a late shot keeps the lamp's rhythm instead of restarting it.
  const bool keep_rhythm = game.progress->revision >= 2 && relics.rank("wick") > 0;
  for (size_t i = 0; i < servants.size(); ++i) {
    Lamp& lamp = servants[i];
    if (!allowed) {
      // Renewed on each step that forbids firing, so the wait counts from the last such step; a
      // lamp due later than that keeps its time.
      lamp.next = std::max(lamp.next, clock + kLampHold);
      continue;
    }
    if (clock < lamp.next) continue;
    const double period = relics.has_lamp_interval() ? relics.lamp_interval() : kLampPeriod;
    // Due at 10.00 but fired at 10.02 with a period of 0.9, a lamp is next due at 10.90 with the
    // rhythm kept and at 10.92 without. The lower bound of the clock drops missed shots instead of
    // firing a backlog.
    lamp.next = keep_rhythm ? std::max(clock, lamp.next + period) : clock + period;
    // The timer has already moved on, so a lamp that finds no target waits a full period before it
    // tries again.
    fire_servant(i, lamp.damage, game, true);
  }
}

void Evolution::update_bolts(double delta, Run& game) {
  const Arena& arena = *game.arena;
  // By index: a hit's hooks may add shots.
  for (size_t i = 0; i < bolts.size(); ++i) {
    LampBolt& b = bolts[i];
    b.age += delta;
    b.previous = b.pos;
    const Vec2 start = b.pos;
    // The last stretch is cut to the range left, and enemies along it are still tested before the
    // bolt is removed.
    const double travel = std::min(BOLT_SPEED * delta, b.left);
    const Vec2 wanted = start + b.dir * travel;
    const Vec2 end = Manifestations::clipped_end(start, wanted, kBoltRadius, game);
    // Any real gap between the wanted and the allowed end means the way was blocked.
    const bool walled = end.distance_squared_to(wanted) > 1e-12;
    b.left -= travel;
    b.pos = end;

    const Vec2 middle = start.lerp(end, 0.5);
    Targets targets = take_targets();
    // A circle around the middle of the stretch covers all of it, so a fast bolt does not skip an
    // enemy between two positions. Candidates come nearest to that middle first, and the first one
    // touched takes the hit.
    nearby_targets(middle, start.distance_to(end) / 2.0 + kLookupMargin, kLampTargets, game, targets);
    std::shared_ptr<EnemyUnit> hit;
    for (const std::shared_ptr<EnemyUnit>& unit : targets) {
      const double reach = unit->radius + kBoltRadius;
      const Vec2 near = Geometry::closest_on_segment(unit->pos, start, end);
      if (near.distance_squared_to(unit->pos) > reach * reach) continue;
      if (!arena.line_clear(start, unit->pos, 1.0)) continue;
      hit = unit;
      break;
    }
    give_back(std::move(targets));

    if (hit) {
      // The bolt is copied and spent before the hit, because the hooks may add bolts or clear the
      // list and leave the reference pointing at nothing. It is not used after this.
      const LampBolt shot = b;
      b.left = 0.0;
      HitContext c;
      c.origin = start;
      c.skill = true;
      c.evolution_source = "servant";
      c.relic_bonus = shot.relic_bonus;
      c.serial = shot.serial;
      game.damage_enemy(hit, shot.damage, "attack", shot.dir, c);
      game.relics->lamp_hit(shot, game);
      game.builds->natural_shot_hit(*hit, shot, game);
    } else if (walled) {
      b.left = 0.0;
    }
  }
  // Spent bolts go after the loop, so the indices hold while it runs.
  std::erase_if(bolts, [](const LampBolt& b) { return b.left <= 0.0001; });
}
