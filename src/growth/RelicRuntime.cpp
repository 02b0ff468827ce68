#include "growth/RelicRuntime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/Color.h"
#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicRanks.h"
#include "growth/Routes.h"
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/CaptureResult.h"
#include "run/HitContext.h"
#include "run/Run.h"
#include "world/logic/HeroPose.h"

namespace {

// A number for each rank 1..3 of a relic.
using Ranked = std::array<double, 3>;

double at(int rank, const Ranked& values) {
  return values[static_cast<size_t>(std::clamp(rank, 1, 3) - 1)];
}

// The largest of the three, whatever their order.
double longest(const Ranked& values) {
  return *std::max_element(values.begin(), values.end());
}

constexpr double kEpsilon = 0.000001;
constexpr int kTargetLimit = 240;  // the enemy limit: every query may see the whole crowd
// Memory entries a step may add beyond the limit before the next pruning (a whole crowd hit once), and the casts
// whose kills a memory holds at most (those kept and those made before the next pruning).
constexpr size_t kMemorySlack = 256;
constexpr size_t kCastsRemembered = 128;
constexpr size_t kLampsRemembered = 16;  // lamps out and shooting at once, with room to spare

// fang
constexpr double kFangWindow = 6.0;
constexpr Ranked kFangBoostTime = {2.0, 2.5, 3.0};
constexpr double kFangRestart = 4.0;
constexpr Ranked kFangBonus = {0.10, 0.15, 0.20};
// stitch
constexpr double kStitchWait = 4.0;
constexpr Ranked kStitchHeal = {3.0, 5.0, 7.0};
// embryo
constexpr Ranked kEmbryoTime = {8.0, 10.0, 12.0};
constexpr double kEmbryoWait = 6.0;
constexpr Ranked kEmbryoEnergy = {4.0, 6.0, 8.0};
constexpr Ranked kEmbryoDiscount = {8.0, 12.0, 16.0};
constexpr Ranked kEmbryoEliteDiscount = {12.0, 16.0, 20.0};
// cinder
constexpr double kCinderWait = 6.0;
constexpr Ranked kCinderRadius = {32.0, 36.0, 40.0};
constexpr double kCinderLife = 2.0;
constexpr double kCinderPeriod = 0.5;
constexpr Ranked kCinderDamage = {4.0, 6.0, 8.0};
constexpr int kCinderTargets = 4;
// knot
constexpr Ranked kKnotStrength = {0.15, 0.22, 0.30};
constexpr Ranked kKnotTime = {1.2, 1.5, 1.8};
// shard
constexpr Ranked kShardShare = {0.16, 0.22, 0.28};
constexpr Ranked kShardRadius = {40.0, 48.0, 56.0};
constexpr Ranked kShardTargets = {4.0, 5.0, 6.0};
// wick
constexpr Ranked kWickShorter = {0.04, 0.07, 0.10};
constexpr double kLampPeriod = 0.9;
// bell
constexpr Ranked kBellTime = {3.0, 4.0, 5.0};
constexpr Ranked kBellBonus = {0.15, 0.25, 0.35};
// return core
constexpr Ranked kReturnExpired = {2.0, 3.0, 4.0};
constexpr double kReturnHits = 6.0;
constexpr double kReturnWait = 3.0;
constexpr Ranked kReturnEnergy = {1.0, 2.0, 3.0};
// boots
constexpr Ranked kBootsTime = {1.2, 1.6, 2.0};
constexpr Ranked kBootsSpeed = {1.06, 1.09, 1.12};
// armor
constexpr double kArmorWait = 6.0;
constexpr Ranked kArmorFlat = {2.0, 3.0, 4.0};
constexpr Ranked kArmorShare = {0.20, 0.25, 0.30};
// pendant
constexpr double kSkillFloor = 60.0;  // the pendant's refund never takes a skill below this net cost
// decoy seal
constexpr Ranked kDecoyLife = {0.6, 0.8, 1.0};
constexpr double kDecoyWait = 8.0;
constexpr double kDecoyRadius = 140.0;
constexpr size_t kDecoyLured = 3;
// breach spike
constexpr double kBreachMark = 2.0;
constexpr double kBreachWait = 6.0;
constexpr Ranked kBreachFactor = {1.20, 1.25, 1.30};
// drift stone
constexpr double kDriftWait = 8.0;
constexpr double kDriftTime = 0.25;
constexpr double kDriftMinLeft = 0.25;  // s a field must still have to be moved
constexpr Ranked kDriftReach = {120.0, 150.0, 180.0};
constexpr Ranked kDriftPulse = {1.0, 1.3, 1.6};
// mirror lantern
constexpr double kMirrorWait = 8.0;
constexpr Ranked kMirrorLife = {2.0, 2.5, 3.0};
constexpr double kMirrorFirst = 0.25;
constexpr double kMirrorPeriod = 0.5;
constexpr Ranked kMirrorShots = {3.0, 4.0, 5.0};
constexpr Ranked kMirrorDamage = {1.2, 1.45, 1.7};
constexpr double kMirrorRange = 200.0;
// vow seal
constexpr double kVowCharge = 6.0;  // s without a hit that charge the seal
constexpr double kVowTail = 0.8;
constexpr Ranked kVowCharged = {0.25, 0.30, 0.35};
constexpr Ranked kVowAfter = {0.10, 0.12, 0.15};
// echo hourglass
constexpr double kEchoWait = 10.0;
constexpr double kEchoDelay = 0.35;
constexpr Ranked kEchoShare = {0.4, 0.5, 0.6};
constexpr double kEchoArc = 140.0 * 3.14159265358979323846 / 180.0;

bool elite_or_boss(const EnemyUnit& unit) {
  return unit.tier == EnemyTier::elite || unit.tier == EnemyTier::boss;
}

// Not winding up, dashing, casting, striking an area or recovering: free to follow a lure.
bool idle(const EnemyUnit& unit) {
  return unit.warn <= 0.0 && unit.dash <= 0.0 && unit.cast <= 0.0 && unit.hazard_left <= 0.0 && unit.recover <= 0.0;
}

// The serial of the skill cast a hit belongs to: its root group's, else the context's, else 0.
int cast_serial(const HitContext& c) {
  if (c.root_group) return c.root_group->serial;
  return c.serial.value_or(0);
}

bool listed(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

RelicRuntime::RelicRuntime(const Profile* profile) {
  ranks = carried_relic_ranks(profile);
  scratch_.reserve(64);
  hit_nodes_.make(MEMORY_LIMIT + kMemorySlack);
  death_nodes_.make(MEMORY_LIMIT + kMemorySlack);
  kill_nodes_.make(kCastsRemembered);
  shot_nodes_.make(kLampsRemembered);
}

// --- Checkpoint ---------------------------------------------------------------------------------------------------

void RelicRuntime::hold_saved(double now) {
  // A damaged checkpoint may hold any finite number. Every timer is an instant some relic set to the clock plus
  // one of its waits or lengths (the longest rank's), so none can lie past that from the resumed clock: a later
  // one would keep an effect on, or its relic asleep, for as long as the number says. None lies before the run's
  // start either (the fresh engine's 0): an older "last hurt" would charge the vow seal early. A valid saved
  // value is never moved: each was set at or before the saved clock by the same sum.
  const double clock = std::max(0.0, now);
  const auto hold = [clock](double& instant, double reach) { instant = std::clamp(instant, 0.0, clock + reach); };
  hold(fang_until, kFangWindow);
  hold(fang_active, longest(kFangBoostTime));
  hold(fang_next, kFangRestart);
  hold(embryo_until, longest(kEmbryoTime));
  hold(embryo_next, kEmbryoWait);
  hold(boots_until, longest(kBootsTime));
  hold(heal_next, kStitchWait);
  hold(cinder_next, kCinderWait);
  hold(armor_next, kArmorWait);
  hold(breach_next, kBreachWait);
  hold(drift_next, kDriftWait);
  hold(mirror_next, kMirrorWait);
  hold(hourglass_next, kEchoWait);
  hold(wax_last_hurt, 0.0);
  hold(wax_tail, kVowTail);
  hold(decoy_next, kDecoyWait);
  hold(return_next, kReturnWait);
  // Unit ids restart with the resumed crowd: a saved mark would name some other enemy.
  breach_target = -1;
  breach_until = 0.0;

  // Counts whole and amounts never negative, within their limits (the relic damage is a report figure); the
  // pendant's store within its cap.
  natural_hits = std::floor(std::clamp(natural_hits, 0.0, COUNT_LIMIT));
  capture_heal = std::clamp(capture_heal, 0.0, COUNT_LIMIT);
  damage_total = std::clamp(damage_total, 0.0, Checkpoint::LARGEST_DAMAGE);
  overflow = std::clamp(overflow, 0.0, overflow_cap());
}

// --- Statistics ------------------------------------------------------------------------------------------------

bool RelicRuntime::recording(const Run& game) {
  return game.profile != nullptr && !game.allow_foreign_preview && game.area_mode == AreaMode::main;
}

void RelicRuntime::record(Run& game, std::string_view key, double amount, bool maximum) {
  if (!recording(game)) return;
  // A record that cannot change the counter is left out: the lamp counters are offered every step.
  if (!maximum && amount == 0.0) return;
  const std::string name(key);
  if (maximum && amount <= game.profile->counter(name)) return;
  game.profile->record_stat(name, amount, maximum);
  game.profile->refresh_relic_blueprints();
}

// --- Simple answers --------------------------------------------------------------------------------------------

double RelicRuntime::skill_cost(const Run& game) const {
  const int r = rank("embryo");
  if (r <= 0 || game.elapsed >= embryo_until) return 100.0;
  return 100.0 - at(r, embryo_elite ? kEmbryoEliteDiscount : kEmbryoDiscount);
}

double RelicRuntime::speed(const Run& game) const {
  // Out of the dodge's window (nearly always) the relic is not looked up.
  if (!(game.elapsed < boots_until)) return 1.0;
  const int r = rank("boots");
  return r > 0 ? at(r, kBootsSpeed) : 1.0;
}

double RelicRuntime::lamp_lifetime() const {
  return std::clamp(rank("wick"), 0, 3);
}

double RelicRuntime::lamp_interval() const {
  const int r = rank("wick");
  return r > 0 ? kLampPeriod * (1.0 - at(r, kWickShorter)) : kLampPeriod;
}

double RelicRuntime::overflow_cap() const {
  const int r = rank("pendant");
  return r > 0 ? 5.0 + 5.0 * std::clamp(r, 1, 3) : 0.0;
}

void RelicRuntime::gain_energy(double amount, Run& game) {
  if (rank("pendant") > 0) overflow = std::min(overflow_cap(), overflow + std::max(0.0, game.energy + amount - 100.0));
  game.energy = std::clamp(game.energy + amount, 0.0, 100.0);
}

// --- Hurts and dodges ------------------------------------------------------------------------------------------

double RelicRuntime::mitigate(double damage, Run& game) {
  const double now = game.elapsed;
  double reduced = damage;
  if (const int r = rank("armor"); r > 0 && now >= armor_next) {
    armor_next = now + kArmorWait;
    reduced -= std::min(at(r, kArmorFlat), at(r, kArmorShare) * damage);
  }
  if (const int r = rank("vow_seal"); r > 0) {
    if (now - wax_last_hurt >= kVowCharge) {
      reduced *= 1.0 - at(r, kVowCharged);
      wax_tail = now + kVowTail;
    } else if (now < wax_tail) {
      reduced *= 1.0 - at(r, kVowAfter);
    }
  }
  wax_last_hurt = now;
  // Relics together never take off more than half of one hit.
  return std::max(reduced, damage * 0.5);
}

void RelicRuntime::on_dodge(Run& game) {
  const double now = game.elapsed;
  dodge_counted = false;
  if (const int r = rank("boots"); r > 0) boots_until = now + at(r, kBootsTime);
  if (const int r = rank("decoy_seal"); r > 0 && now >= decoy_next) {
    const double life = at(r, kDecoyLife);
    game.combat->effect(EffectKind::afterimage, game.player_pos, game.dodge_dir, Color{0.35, 0.9, 0.85, 0.35}, life,
                        8.0, HeroPose::for_game(game));
    decoy_next = now + kDecoyWait;
    RelicDecoy lure;
    lure.pos = game.player_pos;
    lure.ends = now + life;
    game.evolution->nearby_targets(game.player_pos, kDecoyRadius, kTargetLimit, game, scratch_);
    for (const auto& unit : scratch_) {
      if (lure.ids.size() >= kDecoyLured) break;
      if (unit->tier == EnemyTier::normal && idle(*unit)) lure.ids.push_back(unit->id);
    }
    scratch_.clear();
    decoy = std::move(lure);
  }
  record(game, "dodges");
}

void RelicRuntime::avoided_move(const DamageSource& source, Run& game) {
  if (dodge_counted) return;
  const std::string_view attack = source.attack.view();
  if (attack.empty() || attack == "接触") return;
  const std::string_view tier = source.tier.view();
  if (tier != "elite" && tier != "boss") return;
  dodge_counted = true;
  move_dodges += 1;
  record(game, "run_move_dodges_best", move_dodges, true);
}

Vec2 RelicRuntime::decoy_target(const EnemyUnit& unit, const Run& game) const {
  if (decoy && game.elapsed < decoy->ends && unit.tier == EnemyTier::normal && idle(unit) &&
      listed(decoy->ids, unit.id)) {
    return decoy->pos;
  }
  return RelicEngine::decoy_target(unit, game);
}

// --- Devours ---------------------------------------------------------------------------------------------------

void RelicRuntime::on_capture(const CaptureResult& result, Vec2 point, Run& game) {
  const double now = game.elapsed;
  const bool live = result.live >= 1;
  const bool elite = result.elites > 0;
  capture_heal += std::max(0.0, result.healed);
  record(game, "run_capture_heal_best", capture_heal, true);

  if (live && rank("fang") > 0) fang_until = now + kFangWindow;

  if (const int r = rank("embryo"); r > 0 && live) {
    embryo_until = now + at(r, kEmbryoTime);
    embryo_elite = elite;
    if (elite && now >= embryo_next) {
      embryo_next = now + kEmbryoWait;
      gain_energy(at(r, kEmbryoEnergy), game);
    }
  }

  if (const int r = rank("stitch"); r > 0 && result.live >= 2 && now >= heal_next) {
    heal_next = now + kStitchWait;
    game.hp = std::min(game.progress->stats.max_hp, game.hp + at(r, kStitchHeal));
  }

  if (const int r = rank("cinder"); r > 0 && now >= cinder_next) {
    cinder_next = now + kCinderWait;
    fields.clear();
    CinderField field;
    field.pos = point;
    field.radius = at(r, kCinderRadius);
    field.ends = now + kCinderLife;
    field.next = now + kCinderPeriod;
    field.damage = at(r, kCinderDamage) * game.power();
    fields.push_back(field);
  }

  record(game, "elite_captures", result.elites);
}

// --- Attacks and hits ------------------------------------------------------------------------------------------

void RelicRuntime::apply_attack(AttackDefinition& info, Run& game) {
  const int r = rank("fang");
  if (r <= 0) return;
  const double now = game.elapsed;
  if (now < fang_until && now >= fang_next && fang_active <= now) {
    fang_until = 0.0;
    fang_active = now + at(r, kFangBoostTime);
    fang_next = now + kFangRestart;
  }
  if (now >= fang_active) return;
  // The fang's share adds to the blood charge's rather than multiplying it.
  const double blood = info.blood_bonus;
  const double share = at(r, kFangBonus);
  const double factor = (1.0 + blood + share) / (1.0 + blood);
  info.damage *= factor;
  info.outer_damage *= factor;
  info.relic_bonus = share;
}

double RelicRuntime::offense(EnemyUnit& unit, const HitContext& context, Run& game) {
  const int r = rank("breach_spike");
  if (r <= 0 || !GrowthRules::native(context)) return 1.0;
  const double now = game.elapsed;
  const bool finished_move = unit.recover > 0.0 && unit.recovery_kind == RecoveryKind::final && unit.dash <= 0.0 &&
                             unit.hazard_left <= 0.0 && unit.guard <= 0.0;
  const bool opening =
      (unit.guard > 0.0 && context.heavy) || unit.broken > 0.0 || unit.mechanic_vulnerable > 0.0 || finished_move;
  if (opening && elite_or_boss(unit) && now >= breach_next) {
    breach_target = unit.id;
    breach_until = now + kBreachMark;
    breach_next = now + kBreachWait;
  }
  return unit.id == breach_target && now < breach_until ? at(r, kBreachFactor) : 1.0;
}

void RelicRuntime::on_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  if (!GrowthRules::native_skill(context)) return;
  const int cast = cast_serial(context);
  const std::pair<int, int> pair{cast, unit.id};
  if (hit_nodes_.insert(hits_by_skill, pair)) record(game, "skill_hits");

  if (const int r = rank("knot"); r > 0) game.apply_slow(unit, at(r, kKnotStrength), at(r, kKnotTime), "relic_knot");

  if (rank("echo_hourglass") > 0 && context.skill_phase.value_or(SkillPhase::main) == SkillPhase::main) {
    echo(unit, context, cast, game);
  }

  if (unit.hp > 0.0 || !death_nodes_.insert(dead_by_skill, pair)) return;
  const int kills = ++kill_nodes_.at(kills_by_skill, cast);
  if (kills == 3) record(game, "skill_triples");
  const double budget = context.native_budget.value_or(0.0);
  if (const int r = rank("shard"); r > 0 && (kills == 1 || kills == 3) && budget > 0.0) {
    ProcEntry burst;
    burst.source = "relic:shard";
    burst.pos = unit.pos;
    burst.shape = ProcShape::circle;
    burst.radius = at(r, kShardRadius);
    burst.targets = static_cast<int>(at(r, kShardTargets));
    burst.damage = budget * at(r, kShardShare);
    burst.skill = true;
    game.procs->enqueue(burst, game);
  }
}

void RelicRuntime::echo(EnemyUnit& unit, const HitContext& context, int cast, Run& game) {
  const double now = game.elapsed;
  const std::string tag = std::to_string(cast);
  const bool prized = elite_or_boss(unit);
  // A pending echo of this cast turns onto the first elite or boss the cast strikes.
  if (prized) {
    for (ProcEntry& e : game.procs->pending) {
      if (e.echo_tag != tag || e.priority_enemy) continue;
      e.track = unit.id;
      e.track_point = unit.pos;
      e.priority_enemy = true;
      if (e.shape == ProcShape::circle) e.pos = unit.pos;
      e.direction = context.direction;
    }
  }
  const int r = rank("echo_hourglass");
  const double budget = context.native_budget.value_or(0.0);
  if (budget <= 0.0 || echoes_by_skill.count(cast) > 0 || now < hourglass_next) return;
  echoes_by_skill.insert(cast);
  hourglass_next = now + kEchoWait;

  const int form = context.form.value_or(game.forms->current);
  const Vec2 origin = context.origin.value_or(game.player_pos);
  ProcEntry e;
  e.shape = form == 0 ? ProcShape::fan : (form == 2 ? ProcShape::line : ProcShape::circle);
  const bool circle = e.shape == ProcShape::circle;
  e.source = "relic:echo_hourglass";
  e.pos = circle ? unit.pos : origin;
  e.track = unit.id;
  e.track_point = unit.pos;
  e.echo_tag = tag;
  e.priority_enemy = prized;
  Vec2 direction = context.direction.normalized();
  if (direction.length_squared() <= 0.0) direction = (unit.pos - origin).normalized();
  if (direction.length_squared() > 0.0) e.direction = direction;
  e.delay = kEchoDelay;
  e.damage = budget * at(r, kEchoShare);
  e.radius = circle ? 64.0 : 8.0;
  e.reach = e.shape == ProcShape::line ? 160.0 : 110.0;
  e.arc = kEchoArc;
  e.targets = 4;
  e.skill = true;
  game.procs->enqueue(e, game);
}

// --- Skill commits ---------------------------------------------------------------------------------------------

void RelicRuntime::on_skill_commit(Run& game) {
  embryo_until = 0.0;
  embryo_elite = false;

  if (overflow > 0.0) {
    if (rank("pendant") > 0) {
      // The cost the skill recorded when it began.
      const double cost = game.ability->spec.cost > 0.0 ? game.ability->spec.cost : 100.0;
      const double refund = std::min(overflow, std::max(0.0, cost - kSkillFloor));
      game.energy = std::min(100.0, game.energy + refund);
    }
    overflow = 0.0;
  }

  if (const int r = rank("bell"); r > 0) {
    const Evolution& evo = *game.evolution;
    for (Lamp& lamp : game.evolution->servants) {
      lamp.bell_until = evo.clock + at(r, kBellTime);
      lamp.bell_bonus = at(r, kBellBonus);
    }
  }

  drift(game);
  light_mirror(game);
}

void RelicRuntime::drift(Run& game) {
  const int r = rank("drift_stone");
  const double now = game.elapsed;
  if (r <= 0 || now < drift_next) return;
  const Evolution& evo = *game.evolution;
  const Vec2 aim = game.ability->point;
  const DevourField* nearest = nullptr;
  for (const DevourField& f : evo.fields) {
    if (f.ends - evo.clock <= kDriftMinLeft) continue;
    if (nearest == nullptr || f.pos.distance_squared_to(aim) < nearest->pos.distance_squared_to(aim)) nearest = &f;
  }
  if (nearest == nullptr) return;
  const Vec2 wanted = nearest->pos + (aim - nearest->pos).limit_length(at(r, kDriftReach));
  FieldMove move;
  move.id = nearest->id;
  move.from = nearest->pos;
  move.to = Manifestations::clipped_end(nearest->pos, wanted, 2.0, game);
  move.start = now;
  move.ends = now + kDriftTime;
  migrations.push_back(move);
  drift_next = now + kDriftWait;
}

void RelicRuntime::light_mirror(Run& game) {
  const int r = rank("mirror_lantern");
  const double now = game.elapsed;
  const int servants = game.progress->effective_rank("servitude");
  if (r <= 0 || servants <= 0 || now < mirror_next) return;
  mirror_next = now + kMirrorWait;
  MirrorLamp lamp;
  lamp.pos = game.ability->point;
  lamp.ends = now + at(r, kMirrorLife);
  lamp.next = now + kMirrorFirst;
  lamp.shots = static_cast<int>(at(r, kMirrorShots));
  const auto& table = Routes::SERVANT_DAMAGE;
  const double base = table[static_cast<size_t>(std::clamp(servants, 0, static_cast<int>(table.size()) - 1))];
  lamp.damage = base * game.power() * at(r, kMirrorDamage);
  for (const auto& unit : game.ability->targets) {
    if (unit->alive && elite_or_boss(*unit)) {
      lamp.priority = unit->id;
      break;
    }
  }
  mirror = lamp;
}

// --- Lamps -----------------------------------------------------------------------------------------------------

void RelicRuntime::expire_lamp(Run& game) {
  record(game, "expired_lamps");
  if (const int r = rank("return_core"); r > 0) gain_energy(at(r, kReturnExpired), game);
}

void RelicRuntime::obtained_lamp(Run& game) {
  record(game, "obtained_lamps");
}

void RelicRuntime::lamp_hit(const LampBolt& bolt, Run& game) {
  if (bolt.natural) {
    const int shots = ++shot_nodes_.at(lamp_shots, bolt.lamp_id);
    record(game, "lamp_natural_best", shots, true);
    natural_hits += 1.0;
    const int r = rank("return_core");
    if (natural_hits >= kReturnHits && r > 0 && game.elapsed >= return_next) {
      natural_hits -= kReturnHits;
      return_next = game.elapsed + kReturnWait;
      gain_energy(at(r, kReturnEnergy), game);
    }
  }
  if (bolt.salvo >= 0) {
    std::vector<int>& lamps = salvo_hits[bolt.salvo];
    if (!listed(lamps, bolt.lamp_id)) {
      lamps.push_back(bolt.lamp_id);
      if (lamps.size() == 3) record(game, "three_lamp_salvo", 1.0, true);
    }
  }
}

// --- The step --------------------------------------------------------------------------------------------------

void RelicRuntime::pulse(Vec2 point, double radius, double damage, Run& game) {
  ProcEntry e;
  e.source = "relic:cinder";
  e.pos = point;
  e.shape = ProcShape::circle;
  e.radius = radius;
  e.targets = kCinderTargets;
  e.damage = damage;
  e.dot = true;
  game.procs->enqueue(e, game);
}

void RelicRuntime::update(double delta, Run& game) {
  // Most steps have no cinder field, no field on the move and no lamp memory to prune: those walks are skipped.
  if (!fields.empty()) cinder_pulses(game);
  if (!migrations.empty()) move_fields(game);
  if (mirror) mirror_shot(game);
  if (decoy && game.elapsed >= decoy->ends) decoy.reset();

  const bool three = game.evolution->servants.size() >= 3;
  three_lamps = three ? three_lamps + delta : 0.0;
  // The counters are offered only for a run that records (`record` would refuse them), and the rank is looked up
  // only then: the look-up would otherwise cost every step.
  if (recording(game)) {
    if (three) record(game, "three_lamps_total", delta);
    record(game, "three_lamps", three_lamps, true);
    record(game, "borrow_rank", game.progress->effective_rank("servitude"), true);
  }

  if (!lamp_shots.empty() || !salvo_hits.empty() || hits_by_skill.size() > MEMORY_LIMIT) prune(game);
}

void RelicRuntime::cinder_pulses(Run& game) {
  const double now = game.elapsed;
  for (size_t i = 0; i < fields.size();) {
    CinderField& f = fields[i];
    while (now + kEpsilon >= f.next && f.next <= f.ends + 0.00001) {
      f.next += kCinderPeriod;
      pulse(f.pos, f.radius, f.damage, game);
    }
    if (now >= f.ends) {
      fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void RelicRuntime::move_fields(Run& game) {
  const double now = game.elapsed;
  for (FieldMove& m : migrations) {
    DevourField* field = nullptr;
    for (DevourField& f : game.evolution->fields) {
      if (f.id == m.id) field = &f;
    }
    if (field == nullptr) {
      m.done = true;  // the field is gone: nothing left to move or to pulse from
      continue;
    }
    const double t = std::clamp((now - m.start) / std::max(m.ends - m.start, kEpsilon), 0.0, 1.0);
    field->pos = m.from.lerp(m.to, t);
    if (now >= m.ends && !m.done) {
      m.done = true;
      ProcEntry e;
      e.source = "relic:drift_stone";
      e.pos = field->pos;
      e.shape = ProcShape::circle;
      e.radius = field->radius;
      e.targets = field->targets;
      e.damage = field->damage * at(rank("drift_stone"), kDriftPulse);
      e.dot = true;
      game.procs->enqueue(e, game);
    }
  }
  std::erase_if(migrations, [now](const FieldMove& m) { return now >= m.ends || m.done; });
}

void RelicRuntime::mirror_shot(Run& game) {
  if (!mirror) return;
  const double now = game.elapsed;
  MirrorLamp& lamp = *mirror;
  // One shot a step at most: shot times missed while lamps could not fire are made up one per step.
  if (now >= lamp.next && lamp.shots > 0 && game.lantern_attack_allowed()) {
    lamp.next += kMirrorPeriod;
    lamp.shots -= 1;
    game.evolution->nearby_targets(lamp.pos, kMirrorRange, kTargetLimit, game, scratch_);
    std::shared_ptr<EnemyUnit> nearest;
    std::shared_ptr<EnemyUnit> preferred;
    for (const auto& unit : scratch_) {
      // The grace test is asked of every candidate in distance order: it starts the unit's grace when it answers.
      if (game.auto_grace(*unit)) continue;
      if (!nearest) nearest = unit;
      if (unit->id == lamp.priority) preferred = unit;
    }
    scratch_.clear();
    const std::shared_ptr<EnemyUnit> target = preferred ? preferred : nearest;
    if (target) {
      ProcEntry e;
      e.source = "relic:mirror_lantern";
      e.pos = lamp.pos;
      e.shape = ProcShape::line;
      Vec2 dir = (target->pos - lamp.pos).normalized();
      if (dir.length_squared() > 0.0) e.direction = dir;
      e.reach = kMirrorRange;
      e.radius = 3.0;
      e.targets = 1;
      e.priority = lamp.priority;
      e.damage = lamp.damage;
      e.skill = true;
      game.procs->enqueue(e, game);
    }
  }
  if (now >= lamp.ends) mirror.reset();
}

void RelicRuntime::prune(Run& game) {
  const Evolution& evo = *game.evolution;
  // A lamp's count matters while the lamp is out or one of its shots still flies; a salvo's list while one of its
  // shots flies.
  const auto lamp_alive = [&](int id) {
    for (const Lamp& l : evo.servants) {
      if (l.id == id) return true;
    }
    for (const LampBolt& b : evo.bolts) {
      if (b.lamp_id == id) return true;
    }
    return false;
  };
  shot_nodes_.erase_if(lamp_shots, [&](const auto& entry) { return !lamp_alive(entry.first); });
  std::erase_if(salvo_hits, [&](const auto& entry) {
    for (const LampBolt& b : evo.bolts) {
      if (b.salvo == entry.first) return false;
    }
    return true;
  });

  if (hits_by_skill.size() <= MEMORY_LIMIT) return;
  const int keep = std::max(0, game.ability->casts - CASTS_KEPT);
  const std::pair<int, int> first_kept{keep, std::numeric_limits<int>::min()};
  hit_nodes_.erase_before(hits_by_skill, first_kept);
  death_nodes_.erase_before(dead_by_skill, first_kept);
  kill_nodes_.erase_before(kills_by_skill, keep);
  echoes_by_skill.erase(echoes_by_skill.begin(), echoes_by_skill.lower_bound(keep));
  salvo_hits.erase(salvo_hits.begin(), salvo_hits.lower_bound(keep));
}

void RelicRuntime::clear_active(Run& game) {
  (void)game;
  fields.clear();
  mirror.reset();
  decoy.reset();
  migrations.clear();
}
