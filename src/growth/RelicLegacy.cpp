#include "growth/RelicLegacy.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Color.h"
#include "base/JsonReader.h"
#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Group.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicRanks.h"
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/CaptureResult.h"
#include "run/Run.h"

namespace {

// The per-cast memories may hold this many hits before the old casts are forgotten, keeping the last 32 casts.
constexpr size_t kMemoryLimit = 1024;
constexpr int kCastsKept = 32;
// Memory entries a step may add beyond the limit before the next pruning (a whole crowd hit once), and the casts
// whose kills a memory holds at most.
constexpr size_t kMemorySlack = 256;
constexpr size_t kCastsRemembered = 128;
// A cast's first two kills burst, the later ones not.
constexpr int kBurstsPerCast = 2;
constexpr int kPulseTargets = 4;
// The relics' waits and lengths, s: the timers are the run clock plus one of them.
constexpr double kFangWindow = 6.0;
constexpr double kEmbryoTime = 10.0;
constexpr double kBootsTime = 1.2;
constexpr double kStitchWait = 4.0;
constexpr double kCinderWait = 6.0;
constexpr double kArmorWait = 6.0;
// The cinder field: its life, the time between its pulses, and its radius at rank 3 (28 + 4 a rank).
constexpr double kCinderLife = 1.5;
constexpr double kCinderPeriod = 0.5;
constexpr double kCinderRadiusMost = 40.0;

// The cast a skill hit belongs to: its attack group's serial, else the hit's own serial.
int cast_of(const HitContext& context) {
  if (context.root_group != nullptr) return context.root_group->serial;
  return context.serial.value_or(0);
}

}  // namespace

RelicLegacy::RelicLegacy(const Profile* profile) {
  ranks = carried_relic_ranks(profile);
  // Nodes for a full memory and a step's hits beyond it, so that skill hits learned and forgotten in play
  // allocate nothing.
  hit_nodes_.make(kMemoryLimit + kMemorySlack);
  death_nodes_.make(kMemoryLimit + kMemorySlack);
  kill_nodes_.make(kCastsRemembered);
  burst_nodes_.make(kCastsRemembered);
}

void RelicLegacy::count(Run& game, const std::string& key, double amount, bool maximum) {
  // A preview's private run plays with the real profile attached; its counters must never reach it.
  if (game.profile == nullptr || game.allow_foreign_preview) return;
  game.profile->record_stat(key, amount, maximum);
}

// --- Energy, cost, speed, hurts -----------------------------------------------------------------------------------

double RelicLegacy::skill_cost(const Run& game) const {
  const int embryo = rank("embryo");
  if (embryo > 0 && game.elapsed < embryo_until) return 100.0 - 5.0 * embryo;
  return 100.0;
}

double RelicLegacy::speed(const Run& game) const {
  const int boots = rank("boots");
  if (boots > 0 && game.elapsed < boots_until) return 1.0 + 0.03 * boots + 0.03;
  return 1.0;
}

void RelicLegacy::gain_energy(double amount, Run& game) {
  if (const int pendant = rank("pendant"); pendant > 0) {
    // Measured before the energy changes: only what would pass 100 is kept.
    overflow = std::min(5.0 * pendant, overflow + std::max(0.0, game.energy + amount - 100.0));
  }
  game.energy = std::clamp(game.energy + amount, 0.0, 100.0);
}

double RelicLegacy::mitigate(double damage, Run& game) {
  const int armor = rank("armor");
  if (armor <= 0 || game.elapsed < armor_next) return damage;
  armor_next = game.elapsed + kArmorWait;
  // No floor of its own: the run takes at least 1 of what is left.
  return damage - std::min(armor + 1.0, 0.2 * damage);
}

void RelicLegacy::on_dodge(Run& game) {
  if (rank("boots") > 0) boots_until = game.elapsed + kBootsTime;
  count(game, "dodges");
}

// --- Devours and attacks ------------------------------------------------------------------------------------------

void RelicLegacy::on_capture(const CaptureResult& result, Vec2 point, Run& game) {
  const double now = game.elapsed;
  if (rank("fang") > 0 && result.live >= 1) fang_until = now + kFangWindow;
  if (rank("embryo") > 0 && result.elites > 0) embryo_until = now + kEmbryoTime;
  if (const int stitch = rank("stitch"); stitch > 0 && result.live >= 2 && now >= heal_next) {
    heal_next = now + kStitchWait;
    game.hp = std::min(game.progress->stats.max_hp, game.hp + stitch + 1.0);
  }
  if (const int cinder = rank("cinder"); cinder > 0 && now >= cinder_next) {
    cinder_next = now + kCinderWait;
    CinderField field;
    field.pos = point;
    field.radius = 28.0 + 4.0 * cinder;
    field.ends = now + kCinderLife;
    field.next = now + kCinderPeriod;
    field.damage = (2.0 + cinder) * game.power();
    fields.assign(1, field);
  }
  if (game.profile != nullptr && !game.allow_foreign_preview) {
    count(game, "elite_captures", result.elites);
    game.profile->refresh_relic_blueprints();
  }
}

void RelicLegacy::apply_attack(AttackDefinition& info, Run& game) {
  const int fang = rank("fang");
  if (fang <= 0 || game.elapsed >= fang_until) return;
  fang_until = 0.0;  // one attack group per window
  // The blood charge's share is already in the damage: the fang's share adds to it instead of multiplying.
  const double blood = info.blood_bonus;
  const double bonus = 0.05 + 0.05 * fang;
  const double factor = (1.0 + blood + bonus) / (1.0 + blood);
  info.damage *= factor;
  info.outer_damage *= factor;
  info.relic_bonus = bonus;
}

void RelicLegacy::on_skill_commit(Run& game) {
  embryo_until = 0.0;
  if (overflow > 0.0) {
    // No floor on the net cost: the whole overflow comes back.
    game.energy = std::min(100.0, game.energy + overflow);
    overflow = 0.0;
  }
  if (const int bell = rank("bell"); bell > 0) {
    for (Lamp& lamp : game.evolution->servants) lamp.relic_shot = 0.05 + 0.1 * bell;
  }
}

void RelicLegacy::expire_lamp(Run& game) {
  count(game, "expired_lamps");
  if (const int core = rank("return_core"); core > 0) gain_energy(core + 1.0, game);
}

// --- Hits ---------------------------------------------------------------------------------------------------------

void RelicLegacy::on_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  if (context.relic_source || context.evolution_source || context.skill != true) return;
  const int cast = cast_of(context);
  const std::pair<int, int> pair{cast, unit.id};
  if (hit_nodes_.insert(hits_by_skill, pair)) count(game, "skill_hits");

  if (const int knot = rank("knot"); knot > 0 && unit.tier != EnemyTier::boss) {
    // Halved before the larger-of: the knot's own snare is weaker on elites, but it never weakens a stronger
    // snare the enemy already carries (halving after would shrink it a little at every hit).
    const double snare = (0.05 + 0.05 * knot) * (unit.tier == EnemyTier::elite ? 0.5 : 1.0);
    unit.snare_strength = std::max(unit.snare_strength, snare);
    unit.snare_left = std::max(unit.snare_left, 0.8);
  }

  if (unit.hp > 0.0 || !death_nodes_.insert(dead_by_skill, pair)) return;
  const int kills = ++kill_nodes_.at(kills_by_skill, cast);
  if (kills == 3) count(game, "skill_triples");
  if (const int shard = rank("shard"); shard > 0) {
    int& bursts = burst_nodes_.at(explosions_by_skill, cast);
    if (bursts < kBurstsPerCast) {
      bursts += 1;
      pending.push_back({unit.pos, context.parent_damage * (0.06 + 0.06 * shard), 36.0});
    }
  }
}

void RelicLegacy::pulse(Vec2 point, double radius, double damage, Run& game) {
  // Gathered first: a hit may end a unit or bring new ones while the pulse goes on.
  const std::vector<std::shared_ptr<EnemyUnit>> near = game.enemies->nearby(point, radius);
  int struck = 0;
  for (const std::shared_ptr<EnemyUnit>& unit : near) {
    if (struck >= kPulseTargets) break;
    if (!unit->alive) continue;
    const double reach = radius + unit->radius;
    if (unit->pos.distance_squared_to(point) > reach * reach) continue;
    if (!game.arena->line_clear(point, unit->pos, 1.0)) continue;
    struck += 1;
    HitContext c;
    c.origin = point;
    c.relic_source = "relic";
    c.skill = true;
    c.dot = true;
    game.damage_enemy(unit, damage, "attack", (unit->pos - point).normalized(), c);
  }
  game.combat->effect(EffectKind::evolution_burst, point, {}, Color::hex("b7a1d5"), 0.25, radius);
}

// --- The step -----------------------------------------------------------------------------------------------------

void RelicLegacy::update(double delta, Run& game) {
  const double now = game.elapsed;

  // 1. Taken whole and emptied first, so nothing a pulse sets off can touch the list being walked.
  const std::vector<Burst> bursts = std::exchange(pending, {});
  for (const Burst& burst : bursts) pulse(burst.pos, burst.radius, burst.damage, game);

  // 2. At most one pulse per step, at 0.5, 1 and 1.5 s; the small margin keeps the last one from a clock that
  // summed to a hair past the end.
  if (!fields.empty()) {
    CinderField& field = fields.front();
    if (now >= field.next && field.next <= field.ends + 0.00001) {
      field.next += kCinderPeriod;
      const CinderField shot = field;  // the pulse may run hooks that touch `fields`
      pulse(shot.pos, shot.radius, shot.damage, game);
    }
    if (!fields.empty() && now >= fields.front().ends) fields.clear();
  }

  // 3.
  const bool three = game.evolution->servants.size() >= 3;
  three_lamps = three ? three_lamps + delta : 0.0;
  if (game.profile != nullptr && !game.allow_foreign_preview) {
    if (three) count(game, "three_lamps_total", delta);
    count(game, "three_lamps", three_lamps, true);
    count(game, "borrow_rank", game.progress->effective_rank("servitude"), true);
    game.profile->refresh_relic_blueprints();
  }

  // 4.
  if (hits_by_skill.size() > kMemoryLimit) prune(game.ability->casts);
}

void RelicLegacy::prune(int casts) {
  const int keep_from = std::max(0, casts - kCastsKept);
  const std::pair<int, int> first_kept{keep_from, INT_MIN};
  hit_nodes_.erase_before(hits_by_skill, first_kept);
  death_nodes_.erase_before(dead_by_skill, first_kept);
  kill_nodes_.erase_before(kills_by_skill, keep_from);
  burst_nodes_.erase_before(explosions_by_skill, keep_from);
}

// --- Checkpoint ---------------------------------------------------------------------------------------------------

namespace {

// The saved keys beside the fields they hold, spelled once for writing and reading.
template <typename Self, typename Row>
void snapshot_rows(Self& r, Row&& row) {
  row("fang", r.fang_until);
  row("embryo", r.embryo_until);
  row("boots", r.boots_until);
  row("heal", r.heal_next);
  row("cinder", r.cinder_next);
  row("armor", r.armor_next);
  row("overflow", r.overflow);
  row("damage", r.damage_total);
  row("three_lamps", r.three_lamps);
}

// A saved cinder field, whole or not at all.
std::optional<CinderField> field_of(const JsonReader& row) {
  if (!row.is_object()) return std::nullopt;
  const JsonReader pos = row["pos"];
  const auto x = pos[size_t{0}].number();
  const auto y = pos[size_t{1}].number();
  const auto radius = row["radius"].number();
  const auto ends = row["ends"].number();
  const auto next = row["next"].number();
  const auto damage = row["damage"].number();
  if (!pos.is_array() || pos.size() != 2 || !x || !y || !radius || !ends || !next || !damage) return std::nullopt;
  CinderField field;
  field.pos = {*x, *y};
  field.radius = *radius;
  field.ends = *ends;
  field.next = *next;
  field.damage = *damage;
  return field;
}

}  // namespace

nlohmann::json RelicLegacy::snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  snapshot_rows(*this, [&](const char* key, double value) { out[key] = value; });
  nlohmann::json saved_fields = nlohmann::json::array();
  for (const CinderField& field : fields) {
    saved_fields.push_back({{"pos", {field.pos.x, field.pos.y}},
                            {"radius", field.radius},
                            {"ends", field.ends},
                            {"next", field.next},
                            {"damage", field.damage}});
  }
  out["fields"] = std::move(saved_fields);
  return out;
}

void RelicLegacy::restore(const nlohmann::json& data, double now) {
  // Every value is tested for its type before it is read: a damaged save may hold anything under any key.
  const JsonReader saved(data);
  snapshot_rows(*this, [&](const char* key, double& field) { field = saved[key].number_or(0.0); });
  overflow = std::clamp(overflow, 0.0, 5.0 * std::clamp(rank("pendant"), 0, 3));
  // Each timer between the run's start and the furthest its relic sets it past the resumed clock (a later one
  // would keep an effect on, or the relic asleep, as long as the number says); the lamp stretch no longer than
  // the run itself, since it feeds a goal counter; the relic damage, a report figure, within its limit.
  const double clock = std::max(0.0, now);
  const auto hold = [clock](double& instant, double reach) { instant = std::clamp(instant, 0.0, clock + reach); };
  hold(fang_until, kFangWindow);
  hold(embryo_until, kEmbryoTime);
  hold(boots_until, kBootsTime);
  hold(heal_next, kStitchWait);
  hold(cinder_next, kCinderWait);
  hold(armor_next, kArmorWait);
  three_lamps = std::clamp(three_lamps, 0.0, clock);
  damage_total = std::clamp(damage_total, 0.0, Checkpoint::LARGEST_DAMAGE);
  fields.clear();
  const JsonReader rows = saved["fields"];
  for (size_t i = 0; rows.is_array() && i < rows.size(); ++i) {
    if (auto field = field_of(rows[i])) {
      // A field lives its one life from the devour at most, its next pulse within the three it gives (a
      // millisecond's margin for the sums it was stepped by), at the rank-3 radius at most, hitting for 0 or more.
      hold(field->ends, kCinderLife);
      constexpr double kMargin = 0.001;
      field->next = std::clamp(field->next, field->ends - (kCinderLife - kCinderPeriod) - kMargin,
                               field->ends + kCinderPeriod + kMargin);
      field->radius = std::clamp(field->radius, 0.0, kCinderRadiusMost);
      field->damage = std::clamp(field->damage, 0.0, Checkpoint::LARGEST_DAMAGE);
      fields.push_back(*field);
      break;  // at most one field
    }
  }
}
