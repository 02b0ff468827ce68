// Hits on enemies: the one damage choke point, the resolution of a normal attack's hit capsules against the
// crowd, the two control services other parts use on enemies, and the small services that decide whether and
// where the traveler attacks.
//
// A hit may set off hooks that hit again (a relic's burst, a build's strike) and a hit may end in a defeat that
// retires units, drops remnants and lays blasts; every unit is therefore held by `shared_ptr` while its hit is
// resolved, and lists that a hook could grow are walked by index.

#include <algorithm>
#include <cstdio>

#include "audio/logic/Sound.h"
#include "base/Numbers.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "combat/Group.h"
#include "combat/Targeting.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Exclusive.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kGraceTime = 1.0;   // s a freshly weakened unit is spared by automatic attacks
constexpr double kEliteSlow = 0.25;  // the strongest slow an elite takes
constexpr double kEliteControl = 0.2;
constexpr double kControlImmunity = 1.5;

// Fills the hit's missing shared keys from its group's data; keys the hit has win.
void merge_group_data(HitContext& c) {
  const GroupData& g = c.root_group->data;
  if (!c.native_budget) c.native_budget = g.native_budget;
  if (!c.skill) c.skill = g.skill;
  if (!c.weapon_id) c.weapon_id = g.weapon_id;
  if (!c.outgoing_multiplier) c.outgoing_multiplier = g.outgoing_multiplier;
  if (!c.normal_base) c.normal_base = g.normal_base;
  if (!c.step) c.step = g.step;
  if (!c.blood_last) c.blood_last = g.blood_last;
  if (!c.blood_bite) c.blood_bite = g.blood_bite;
  if (!c.blood_bonus) c.blood_bonus = g.blood_bonus;
  if (!c.relic_bonus) c.relic_bonus = g.relic_bonus;
  if (!c.sever_used) c.sever_used = g.sever_used;
}

}  // namespace

HitResult Run::damage_enemy(std::shared_ptr<EnemyUnit> unit_ptr, double damage, std::string_view source, Vec2 direction,
                            const HitContext& context) {
  // 1-2.
  HitResult result;
  result.raw = damage;
  if (!unit_ptr || (source != "attack" && source != "debug")) return result;
  EnemyUnit& unit = *unit_ptr;
  if (!unit.alive || unit.arrival > 0.0) return result;
  const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(unit.kind)];

  // 3. The candle pillar takes hits plainly.
  if (unit.tier == EnemyTier::object) {
    result.applied = std::min(unit.hp, damage);
    unit.hp -= damage;
    unit.flash = 0.08;
    if (unit.hp <= 0.0) defeat_enemy(unit_ptr, "attack", direction);
    return result;
  }

  // 4.
  HitContext c = context;
  if (c.root_group) merge_group_data(c);
  c.direction = direction;
  c.parent_damage = damage;
  c.offense_damage = damage;

  // 5-6.
  if (relics->has_offense()) damage *= relics->offense(unit, c, *this);
  damage *= Exclusive::hit(unit, spec);

  // 7. The guard. Its numbers are those of the unit's current attack; a hit from the unit's own position has no
  // direction and is never frontal.
  if (source == "attack" && unit.guard > 0.0 && unit.broken <= 0.0) {
    const AttackProfile& attack = unit.attack;
    if (c.heavy) {
      unit.guard = 0.0;
      unit.queued_attack.reset();
      unit.recovery_kind = RecoveryKind::final;
      unit.cooldown = std::max(unit.cooldown, 1.0);
      unit.broken = attack.broken_time;
      unit.guard_flash = 0.22;
      result.broke_guard = true;
      if (sound != nullptr) sound->play(CueName::shield_break);
      combat->floater("破盾", unit.pos - Vec2{0.0, 22.0}, Color::hex("e5cc94"));
    } else {
      const Vec2 from = (c.origin.value_or(player_pos) - unit.pos).normalized();
      if (from.length_squared() > 0.0 && from.dot(unit.guard_dir) >= std::cos(attack.arc / 2.0)) {
        damage *= 1.0 - attack.reduction;
        unit.guard_flash = 0.12;
        result.blocked = true;
        if (sound != nullptr) sound->play(CueName::shield);
      }
    }
  }

  // 8.
  if (unit.ward > 0.0 && unit.behavior != Behavior::ward) damage *= 1.0 - clampd(unit.ward, 0.0, 0.5);

  // 9.
  result.applied = std::min(unit.hp, damage);
  const bool was_weak = is_weak(unit);
  unit.hp -= damage;
  if (!was_weak && is_weak(unit)) unit.weak_since = elapsed;

  // 10-12. How the hit shows on the unit.
  const bool dot = c.dot;
  const bool servant = c.evolution_source && *c.evolution_source == "servant";
  const bool light = c.light_hit;
  const bool skill = c.skill.value_or(false);
  const bool heavy = c.heavy || (skill && !c.evolution_source);
  const double blood = c.blood_bonus.value_or(0.0);
  const double strength = dot ? 0.18 : (servant || light ? 0.42 : (heavy ? 1.0 : 0.72));
  if (unit.flash <= 0.0 || strength >= unit.flash_strength) {
    unit.flash = 0.1;
    unit.flash_strength = strength;
    unit.visual_hit_left = dot ? 0.0 : 0.1;
    unit.visual_hit_dir = direction.normalized();
    unit.visual_hit_scale = (heavy ? 2.4 : (servant || light ? 0.8 : 1.8)) * (unit.tier == EnemyTier::boss ? 0.3 : 1.0);
  }
  unit.react = GrowthRules::native(c) && !dot ? 0.08 : 0.0;

  // 13.
  const EffectKind kind = dot ? EffectKind::erosion_hit : (servant ? EffectKind::lantern_hit : EffectKind::hit);
  const double size = heavy ? 9.0 : (light ? 3.0 : (blood > 0.0 ? 7.0 : 5.0));
  combat->effect(kind, unit.pos, direction, Color::hex("f0e2c5"), 0.14, size);

  // 14-15. One camera kick and one impact sound for the whole action. Damage over time is silent: a tick every
  // few frames would sound all the time and use up the impact limit of the real blows.
  const int action_serial = c.attack_serial.value_or(c.serial.value_or(forms->action_serial));
  if (!dot && !light && !c.evolution_source && (!c.root_group || c.root_group->once(GroupFlag::camera))) {
    const int kick_serial = c.attack_serial.value_or(c.serial.value_or(skill ? ability->casts : forms->action_serial));
    char token[32];
    std::snprintf(token, sizeof(token), "%s:%d", skill ? "skill" : "attack", kick_serial);
    combat->impact(token, unit.pos, direction, heavy ? 1.8 : (blood > 0.0 ? 1.2 : 0.8), *this);
  }
  if (!light && !skill && !dot && (!c.root_group || c.root_group->once(GroupFlag::impact_sound))) {
    if (sound != nullptr) sound->impact(action_serial, heavy, result.blocked);
  }

  // 16. The damage goes to one source's total.
  const double applied = result.applied;
  if (c.relic_source) {
    relics->damage_total += applied;
  } else if (c.combo_source) {
    builds->damage_total += applied;
  } else {
    const std::string_view name = c.evolution_source ? std::string_view(*c.evolution_source)
                                                     : (skill ? std::string_view("skill") : std::string_view("attack"));
    if (double* bucket = evolution->damage_totals.bucket(name)) {
      const double blood_share = name == "attack" ? blood : 0.0;
      const double relic_share = c.relic_bonus.value_or(0.0);
      const double base = applied / (1.0 + blood_share + relic_share);
      *bucket += base;
      evolution->damage_totals.predator += base * blood_share;
      relics->damage_total += base * relic_share;
    }
  }

  // 17. The hooks judge for themselves whether the hit is one they answer.
  c.applied_damage = applied;
  builds->on_native_hit(unit, c, *this);
  evolution->on_attack_hit(c, unit.pos, *this);
  relics->on_hit(unit, c, *this);

  // 18. A hook may already have felled it; the defeat then does nothing.
  if (unit.hp <= 0.0) defeat_enemy(unit_ptr, "attack", direction);
  return result;
}

void Run::attack_candidates(const AttackDefinition& info, std::vector<std::shared_ptr<EnemyUnit>>& out) const {
  out.clear();
  const Vec2 at = player_pos;
  // Nearest first, so a limited budget goes to the nearest; equal distances by id. Each distance is taken once
  // and the sort moves small keys: it compares exactly as a sort of the units themselves would, so it leaves
  // them in the same order. A key holds the lookup grid's own handle, which stays put while the query runs.
  struct Key {
    double distance;
    int id;
    const std::shared_ptr<EnemyUnit>* unit;
  };
  static thread_local std::vector<Key> keys;
  keys.clear();
  enemies->visit_nearby(at, info.reach + 40.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    if (unit->arrival > 0.0) return;
    keys.push_back(Key{unit->pos.distance_squared_to(at), unit->id, &unit});
  });
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.id < b.id);
  });
  for (const Key& k : keys) out.push_back(*k.unit);
}

void Run::resolve_attack_shapes(AttackDefinition& info, std::span<const HitShape> shapes, Vec2 origin, Vec2 direction,
                                std::vector<int>& hit_ids, const std::vector<std::shared_ptr<EnemyUnit>>* candidates) {
  // 1-2.
  if (static_cast<int>(hit_ids.size()) >= info.targets) return;
  std::vector<std::shared_ptr<EnemyUnit>> own;
  if (candidates == nullptr) {
    attack_candidates(info, own);
    candidates = &own;
  }
  const std::shared_ptr<std::vector<int>> shared_budget = info.budget_ids;
  std::vector<int>& budget = shared_budget ? *shared_budget : hit_ids;
  const auto listed = [](const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };

  // 3. By index: the list belongs to the caller and stays as it is, but a hit's hooks may grow the crowd.
  for (size_t i = 0; i < candidates->size(); ++i) {
    const std::shared_ptr<EnemyUnit> unit = (*candidates)[i];
    if (!unit->alive || listed(hit_ids, unit->id)) continue;
    if (!listed(budget, unit->id) && static_cast<int>(budget.size()) >= info.targets) continue;
    const TouchResult touch = Definition::touch(shapes, unit->pos, unit->radius, info.form == 1);
    if (!touch.hit) continue;
    if (!arena->line_clear(origin, unit->pos, 1.0)) continue;

    // 4. The wheel commits at its first hit.
    if (info.defer_commit && !info.group_committed) {
      evolution->on_attack_commit(info, *this);
      info.group_committed = true;
      if (sound != nullptr) sound->play(CueName::wheel);
    }

    // 5-6.
    hit_ids.push_back(unit->id);
    if (&budget != &hit_ids && !listed(budget, unit->id)) budget.push_back(unit->id);
    HitContext c;
    c.origin = origin;
    c.contact_point = touch.point;
    c.form = info.form;
    c.step = info.step;
    c.heavy = info.heavy;
    c.serial = info.serial.value_or(forms->action_serial);
    c.attack_serial = c.serial;
    c.blood_bite = info.blood_bite;
    c.blood_bonus = info.blood_bonus;
    c.relic_bonus = info.relic_bonus;
    c.root_group = info.root_group;
    c.phase = info.phase;
    c.outer_hit = touch.outer;
    c.direction = direction;
    damage_enemy(unit, touch.outer ? info.outer_damage : info.damage, "attack", direction, c);

    // 7. What the blow does to a unit that still stands: the whip's outer blade slows and binds; normal units
    // are stunned and pushed away from the traveler.
    EnemyUnit& u = *unit;
    if (u.alive) {
      if (touch.outer && info.entangle > 0.0 && u.tier != EnemyTier::boss) {
        apply_slow(u, info.entangle, Weapons::ENTANGLE_TIME, "weapon_entangle");
      }
      const bool normal = u.tier == EnemyTier::normal;
      if (touch.outer && info.snare_bind && normal && u.snare_bind_next <= elapsed) {
        u.stun = std::max(u.stun, Weapons::SNARE_BIND_TIME);
        u.snare_bind_next = elapsed + Weapons::SNARE_BIND_INTERVAL;
      }
      Vec2 push = u.pos - player_pos;
      push = push.length() >= 0.1 ? push.normalized() : direction;
      if (normal && (info.heavy || u.dash <= 0.0)) {
        u.stun = std::max(u.stun, info.stun);
        if (info.push > 0.0) u.pos = arena->move(u.pos, push * info.push, u.radius);
      }
    }
    // 8.
    if (info.heavy) u.react = std::max(u.react, 0.1);
  }
}

void Run::apply_slow(EnemyUnit& unit, double strength, double duration, const std::string& source) {
  if (unit.tier == EnemyTier::boss || duration <= 0.0) return;
  const double s = unit.tier == EnemyTier::elite ? std::min(kEliteSlow, strength * 0.5) : clampd(strength, 0.0, 0.9);
  unit.field_slows[source] = FieldSlow{s, duration};
}

bool Run::apply_player_control(EnemyUnit& unit, double duration, bool native_skill) {
  if (unit.tier == EnemyTier::boss || duration <= 0.0) return false;
  if (unit.tier == EnemyTier::elite) {
    if (!native_skill || elapsed < unit.control_immune_until) return false;
    duration = std::min(duration, kEliteControl);
    unit.control_immune_until = elapsed + duration + kControlImmunity;
  }
  unit.stun = std::max(unit.stun, duration);
  return true;
}

void Run::set_attack_mode() {
  ceasefire = false;
  attack_buffer = 0.0;
  attack_held = false;
  input_reset.emit();
}

bool Run::lantern_attack_allowed() const {
  if (attack_requested()) return true;
  return !automatic_attack() && forms->age >= 0.0 && forms->action == FormAction::attack;
}

bool Run::auto_grace(EnemyUnit& unit) {
  if (devour_cooldown > 0.0 || !is_weak(unit) || unit.arrival > 0.0) return false;
  if (unit.pos.distance_to(player_pos) > progress->stats.capture_reach + unit.radius) return false;
  if (!arena->line_clear(player_pos, unit.pos, 1.0)) return false;
  if (!unit.capture_grace_started) unit.capture_grace_started = elapsed;
  return elapsed - *unit.capture_grace_started < kGraceTime;
}

Vec2 Run::auto_attack_direction(int form, int step, bool manual) {
  const AttackAim aim = Targeting::attack(*this, form, step, manual);
  if (aim.id != auto_target_id) auto_target_changed_at = elapsed;
  auto_target_id = aim.id;
  return aim.direction;
}
