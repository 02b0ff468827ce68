// The traveler's hurts and dodges: the largest hurt of a step is kept and applied once, after relic mitigation;
// a dodge avoids every hurt while it lasts.

#include <algorithm>

#include "audio/logic/Sound.h"
#include "base/MapValue.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyTraits.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "run/Run.h"
#include "run/RunRules.h"

DamageSource Run::damage_source(const EnemyUnit& unit, std::string_view attack) const {
  DamageSource source;
  source.unit_id = unit.id;
  source.enemy_id = unit.enemy_id;
  source.tier = EnemyTraits::tier_text(unit.tier);
  source.attack = attack;
  source.origin = unit.pos;
  source.has_origin = true;
  if (unit.kind >= 0 && static_cast<size_t>(unit.kind) < rules->enemy_specs.size()) {
    const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(unit.kind)];
    source.name = spec.name;
    source.appearance_id = spec.appearance;
  }
  return source;
}

namespace {

// Whether a hurt offered now changes nothing and sets nothing off: outside play, after a lethal hurt, during
// invincibility, or no larger than the step's largest so far. A hurt during a dodge is never quiet (a relic may
// answer the avoided move). A crowd offers several hurts a step, nearly all of them quiet: they are told apart
// here before the source is made or anything else is set up.
bool quiet_hurt(const Run& game, double damage) {
  if (game.state != RunState::play || game.lethal_pending) return true;
  if (game.dodge_protection > 0.0 || game.dodge_time > 0.0) return false;
  return game.invincible > 0.0 || !(damage > game.pending_damage);
}

}  // namespace

template <typename MakeSource>
void Run::offer_hurt(double damage, Vec2 direction, const MakeSource& make_source) {
  if (state != RunState::play || lethal_pending) return;
  if (dodge_protection > 0.0 || dodge_time > 0.0) {
    if (relics->has_avoided_move()) relics->avoided_move(make_source(), *this);
    return;
  }
  if (invincible > 0.0) return;
  // Only a strictly larger hurt replaces the pending one, so of equal hurts the first stays.
  if (damage > pending_damage) {
    pending_damage = damage;
    pending_direction = direction;
    pending_event = make_source();
  }
}

void Run::hurt_player(double damage, Vec2 direction, const DamageSource& source) {
  if (quiet_hurt(*this, damage)) return;
  offer_hurt(damage, direction, [&]() -> const DamageSource& { return source; });
}

void Run::hurt_player(double damage, Vec2 direction, const EnemyUnit& unit, std::string_view attack) {
  if (quiet_hurt(*this, damage)) return;
  offer_hurt(damage, direction, [&] { return damage_source(unit, attack); });
}

void Run::commit_player_hurt() {
  if (pending_damage <= 0.0 || invincible > 0.0 || lethal_pending) return;
  const double lost = std::min(hp, std::max(1.0, relics->mitigate(pending_damage, *this)));
  hp = std::max(0.0, hp - lost);

  DamageEvent event;
  event.source = pending_event.value_or(DamageSource{});
  if (event.source.name.empty()) event.source.name = "敌影";
  if (event.source.attack.empty()) event.source.attack = "接触";
  if (!event.source.has_origin) {
    event.source.origin = player_pos - pending_direction.normalized() * 24.0;
    event.source.has_origin = true;
  }
  event.damage = lost;
  event.time = elapsed;
  event.direction = pending_direction;
  damage_history.push_back(event);
  if (damage_history.size() > 4) damage_history.erase(damage_history.begin());

  for (const auto& unit : enemies->units) {
    if (unit->id == event.source.unit_id) unit->source_flash = 0.35;
  }
  invincible = 0.55;
  shake = 2.0;
  hit_flash = 0.35;
  combat->floater("−" + Progression::number(lost), player_pos - Vec2{0.0, 49.0}, Color::hex("ed906c"));
  if (sound != nullptr) sound->play(CueName::hurt);
  pending_damage = 0.0;
  if (hp <= 0.0) lethal_pending = true;
}

bool Run::dodge(Vec2 direction) {
  if (state != RunState::play || lethal_pending || dodge_cooldown > 0.0 || dodge_time > 0.0) return false;
  forms->cancel();
  ability->cancel();
  dodge_dir = direction.length() < 0.1 ? facing : direction.normalized();
  dodge_time = DODGE_LENGTH;
  dodge_cooldown = dodge_period();
  relics->on_dodge(*this);
  afterimage_clock = 0.0;
  invincible = std::max(invincible, DODGE_LENGTH);
  if (sound != nullptr) sound->play(CueName::dash);
  return true;
}

double Run::dodge_period() const {
  const int agility = map_value_or(progress->meta, std::string("agility"), 0);
  return 2.5 - agility * (progress->revision >= 2 ? 0.04 : 0.025);
}
