#include "growth/Progression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/WeaponGrowth.h"
#include "combat/Weapons.h"
#include "growth/Routes.h"

namespace {

int entry_or_zero(const std::map<std::string, int>& map, std::string_view key) {
  // The maps asked are a handful of entries (the permanent ranks, the training lines) and the permanent ranks are
  // looked up at every step: a walk in key order, stopped at the first key past the one asked, compares the text
  // as it stands, where a search of the map would first need the key as a string of its own.
  for (const auto& [id, value] : map) {
    const int order = std::string_view(id).compare(key);
    if (order == 0) return value;
    if (order > 0) break;
  }
  return 0;
}

bool contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

template <typename T, size_t N>
T at_rank(const std::array<T, N>& table, int rank) {
  return table[static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(N) - 1))];
}

}  // namespace

Progression::Progression(const std::map<std::string, int>& meta_in, int form,
                         const std::map<std::string, int>& training_in, std::vector<std::string> routes,
                         int revision_in)
    : revision(std::clamp(revision_in, 1, 2)), weapon(std::clamp(form, 0, 3)), unlocked_routes(std::move(routes)) {
  // Only the known keys are kept, each clamped to its range, so a damaged profile cannot carry a rank past it.
  for (const auto& [id, limit] : META_LIMITS) meta[std::string(id)] = std::clamp(entry_or_zero(meta_in, id), 0, limit);
  for (const char* line : {"edge", "skill"}) {
    training[line] = std::clamp(entry_or_zero(training_in, line), 0, Weapons::TRAINING_MAX);
  }
  rebuild();
}

double Progression::experience_needed(int level_in, int balance_revision) {
  const double n = std::max(0, level_in - 1);
  if (balance_revision >= 3) return round_half_away(200.0 + 50.0 * n + 3.0 * n * n + 80.0 * std::exp(-n / 4.0));
  if (balance_revision == 2) return 200.0 + 50.0 * n + 3.0 * n * n;
  return 100.0 + 40.0 * n + 2.0 * n * n;
}

double Progression::carried_experience(double xp_in, int level_in, int balance_revision) {
  if (balance_revision >= BALANCE_REVISION) return xp_in;
  // Every curve asks at least 100 for a level; the guard keeps a damaged level from ever dividing by 0.
  const double old_need = experience_needed(level_in, balance_revision);
  if (!(old_need > 0.0) || !std::isfinite(old_need)) return 0.0;
  const double fraction = xp_in / old_need;
  if (std::isnan(fraction)) return 0.0;
  return std::clamp(fraction, 0.0, 0.999999) * experience_needed(level_in);
}

double Progression::xp_needed() const {
  return experience_needed(level);
}

int Progression::gain(int amount) {
  if (amount <= 0) return 0;
  xp += amount;
  // Saturates rather than wrapping, however long an endless run goes.
  total_value = static_cast<int>(std::min<int64_t>(std::numeric_limits<int>::max(), int64_t{total_value} + amount));
  int gained = 0;
  for (double need = xp_needed(); xp >= need; need = xp_needed()) {
    xp -= need;
    level += 1;
    gained += 1;
  }
  pending_choices += gained;
  if (gained > 0) rebuild();
  return gained;
}

int Progression::meta_rank(std::string_view id) const {
  return entry_or_zero(meta, id);
}

void Progression::rebuild() {
  const int L = level;
  const bool current = revision >= 2;
  const int e = entry_or_zero(training, "edge");
  const int k = entry_or_zero(training, "skill");
  const bool claw = weapon == 0;
  const bool whip = weapon == 1;
  const bool arrow = weapon == 2;
  const bool wheel = weapon == 3;
  const auto r = [this](std::string_view id) { return effective_rank(id); };

  RunStats s;
  // Power comes first: the training terms below are divided by it so that, multiplied back by power, training
  // adds to the bonuses inside power instead of multiplying them.
  const double P =
      1.0 + (L - 1) * LEVEL_POWER + meta_rank("power") * META_POWER + GrowthRules::local_damage(r("power"), revision);
  s.power = P;
  s.max_hp = BASE_HP + (L - 1) * LEVEL_HP + meta_rank("vitality") * (current ? META_HP_CURRENT : META_HP) +
             r("mend") * MEND_HP;
  s.cooldown = std::max(MIN_COOLDOWN,
                        BASE_COOLDOWN * (1.0 - meta_rank("appetite") * META_APPETITE - at_rank(HUNGER, r("hunger"))));
  s.claw_power = 1.0 + GrowthRules::weapon_damage(r("rend"), revision);
  s.claw_reach = r("long_claw") * 8.0;
  s.claw_targets = r("long_claw");
  s.whip_reach = r("wide_whip") * 8.0;
  s.whip_arc = r("wide_whip") * 10.0;
  s.whip_period = 1.0 - at_rank(WHIP_SPEED, r("swift_whip"));
  s.heal_bonus = r("renew") * RENEW_HEAL;
  s.finisher_power = claw ? 1.0 + e * (current ? 0.03 : 0.015) / P : 1.0;
  s.claw_first_power = claw && current ? 1.0 + e * 0.01 / P : 1.0;
  s.whip_inner_power = whip && current ? 1.0 + e * 0.01 / P : 1.0;
  if (whip) s.outer_power = current ? (P + e * 0.02) / (P + e * 0.01) : 1.0 + e * 0.015 / P;
  const double ranged_training = 1.0 + e * (current ? 0.02 : 0.015) / P;
  s.arrow_power = (1.0 + GrowthRules::weapon_damage(r("arrow_power"), revision)) * (arrow ? ranged_training : 1.0);
  s.wheel_power = (1.0 + GrowthRules::weapon_damage(r("wheel_power"), revision)) * (wheel ? ranged_training : 1.0);
  s.skill_power = 1.0 + k * 0.02 / P;
  s.bind_bonus = whip ? k * 0.02 : 0.0;
  s.energy_gain = BASE_ENERGY * (1.0 + r("energy") * LOCAL_ENERGY + (current ? meta_rank("reserve") * 0.02 : 0.0));
  if (claw) s.skill_repeat = at_rank(Weapons::REPEAT_FACTORS, r("aftershock"));
  if (whip) s.skill_repeat = at_rank(Weapons::REPEAT_FACTORS, r("return_blade"));
  s.fissure_reach = at_rank(Weapons::FISSURE_REACH, r("fissure"));
  s.fissure_power = at_rank(Weapons::FISSURE_FACTORS, r("fissure"));
  s.entangle = at_rank(Weapons::SNARE_FACTORS, r("entangle"));
  s.arrow_targets = r("pierce");
  s.split = r("split");
  s.detonate = r("detonate");
  s.wheel_reach = r("orbit") * 8.0;
  s.wheel_return = at_rank(Weapons::REPEAT_FACTORS, r("reaping"));
  s.field_duration = r("linger");
  s.fissure_rank = r("fissure");
  // Another weapon's upgrade reads 0, so the arrow and the wheel come out at 0 here.
  s.repeat_rank = claw ? r("aftershock") : r("return_blade");
  s.wheel_return_rank = r("reaping");
  s.snare_bind = r("entangle") >= 4;
  s.field_final_burst = r("linger") >= 4;
  s.capture_reach = 128.0 + meta_rank("reach") * (current ? 3.0 : 2.0) + r("soul_reach") * 12.0;
  s.remnant_reach = 180.0 + meta_rank("reach") * (current ? 5.0 : 4.0) + r("soul_reach") * 20.0;
  s.normal_threshold = 0.5 + r("devour_mark") * 0.03;
  s.elite_threshold = 0.2 + r("devour_mark") * 0.02;
  s.capture_targets = 6 + r("devour_mark") / 2;

  const GrowthLook look = WeaponGrowth::snapshot(weapon, weapon_total());
  s.weapon_total = look.weapon_total;
  s.weapon_tier = look.weapon_tier;
  s.body_scale = look.body_scale;
  s.accent_color = look.accent_color;
  s.accent_strength = look.accent_strength;

  s.claw_rank = r("rend");
  s.arrow_power_rank = r("arrow_power");
  s.hero_stage = hero_stage(L);
  s.growth_revision = revision;
  s.edge_node = current ? GrowthRules::node(e) : 0;
  s.skill_node = current ? GrowthRules::node(k) : 0;
  for (const auto& id : Builds::EXTRA_IDS) s.build_ranks[id] = r(id);
  stats = std::move(s);
}

double Progression::permanent_speed_bonus() const {
  // The walking speed is asked every step: its row is found once.
  static const UpgradeDefinition* const fleet = Builds::find("fleet");
  // "agility" sorts first of the permanent ids: its rank is the map's first entry whenever the map holds it.
  const auto first = meta.begin();
  const int agility =
      first != meta.end() && first->first == std::string_view("agility") ? first->second : meta_rank("agility");
  return effective_rank(fleet) * 0.04 + (revision >= 2 ? agility * 0.006 : 0.0);
}

MovementSnapshot Progression::movement_snapshot(double route_factor, double relic_factor) const {
  MovementSnapshot m;
  m.base = BASE_SPEED;
  m.permanent_bonus = permanent_speed_bonus();
  m.permanent = BASE_SPEED * (1.0 + m.permanent_bonus);
  m.predator = route_factor;
  m.boots = relic_factor;
  m.temporary = route_factor * relic_factor;
  m.uncapped = m.permanent * route_factor * relic_factor;
  m.cap = BASE_SPEED * WALK_CAP;
  m.final = std::min(m.uncapped, m.cap);
  return m;
}

DamageSources Progression::damage_sources() const {
  return {(level - 1) * LEVEL_POWER, meta_rank("power") * META_POWER,
          GrowthRules::local_damage(effective_rank("power"), revision)};
}

int Progression::weapon_total() const {
  // Reads the weapon's own base rows by position rather than asking `effective_rank` per id: the growth feedback
  // asks every step. A base row of the run's own weapon is always owned, so its effective rank is the taken rank
  // clamped.
  static const std::array<std::vector<size_t>, 4> rows_of_weapon = [] {
    std::array<std::vector<size_t>, 4> out;
    for (size_t i = 0; i < UPGRADES.size(); ++i) {
      const UpgradeDefinition& row = UPGRADES[i];
      if (row.category == UpgradeCategory::none && row.weapon >= 0 && row.weapon < 4) {
        out[static_cast<size_t>(row.weapon)].push_back(i);
      }
    }
    return out;
  }();
  if (weapon < 0 || weapon > 3) return 0;  // no row belongs to another form
  int total = 0;
  for (const size_t i : rows_of_weapon[static_cast<size_t>(weapon)]) {
    total += std::clamp(ranks.row_rank(i), 0, UPGRADES[i].max_rank);
  }
  return total;
}

int Progression::weapon_tier() const {
  return WeaponGrowth::tier(weapon_total());
}

int Progression::hero_stage(int level_in) {
  if (level_in >= 26) return 3;
  if (level_in >= 16) return 2;
  if (level_in >= 6) return 1;
  return 0;
}

bool Progression::owns_upgrade(std::string_view id) const {
  return owns(Builds::find(id));
}

int Progression::effective_rank(std::string_view id) const {
  // One look-up of the row serves both the ownership and the maximum: ranks are asked many times a step.
  return effective_rank(Builds::find(id));
}

int Progression::max_rank(std::string_view id) {
  const UpgradeDefinition* row = Builds::find(id);
  return row == nullptr ? MAX_RANK : row->max_rank;
}

bool Progression::unlocked(std::string_view id) const {
  if (!owns_upgrade(id)) return false;
  const UpgradeDefinition& row = *Builds::find(id);
  if (level < row.min_level) return false;
  for (const auto& [needed, rank] : row.requires_all) {
    if (effective_rank(needed) < rank) return false;
  }
  for (const auto& route : row.routes) {
    if (!contains(unlocked_routes, route)) return false;
  }
  if (row.route && !contains(unlocked_routes, *row.route)) return false;
  return !row.requires_ || effective_rank(*row.requires_) >= 2;
}

bool Progression::can_choose(std::string_view id) const {
  if (!unlocked(id) || effective_rank(id) >= max_rank(id)) return false;
  return !(choices_taken == 0 && Builds::find(id)->kind == UpgradeKind::skill);
}

void Progression::sync_routes(const std::vector<std::string>& routes) {
  for (const auto& route : routes) {
    if (!Routes::is_route(route) || contains(unlocked_routes, route)) continue;
    unlocked_routes.push_back(route);
    new_routes.push_back(route);
  }
}

int Progression::meta_cost(int rank) {
  return GrowthRules::cost("meta", rank);
}

namespace {

// Drops trailing zeros after the point, then a trailing point: "12.50" -> "12.5", "3.00" -> "3".
std::string trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// `trimmed(format("%.1f", shown))` for a figure below 10000 that is a whole number of tenths, as `number` makes
// them, without the printer: a floater of every hurt shows one. Such a figure is the double nearest k / 10, so its
// product by ten lies a few units of the last place from k and rounds to it, and printing it to one decimal gives
// k / 10's own digits (the figure is far closer to k / 10 than to its neighbours). The sign is the figure's own, as
// the printer writes it.
std::string tenths_text(double shown) {
  const long tenths = std::lround(std::fabs(shown) * 10.0);
  std::string text = std::signbit(shown) ? "-" : "";
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  return text;
}

// One fixed decimal of value / scale, rounded half away from zero before printing so that printf's rounding of
// the binary value never decides the digit.
double tenths(double value, double scale) {
  return round_half_away(value / scale * 10.0) / 10.0;
}

std::string scientific(double value) {
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  double mantissa = round_half_away(value / std::pow(10.0, exponent) * 100.0) / 100.0;
  // The logarithm can fall just short of a whole number, and 9.996 rounds to 10.
  if (std::fabs(mantissa) >= 10.0) {
    mantissa /= 10.0;
    exponent += 1;
  }
  return trimmed(format("%.2f", mantissa)) + "e" + format("%d", exponent);
}

}  // namespace

std::string Progression::damage_number(double value) {
  if (!std::isfinite(value)) return number(value);
  return trimmed(format("%.2f", round_half_away(value * 100.0) / 100.0));
}

std::string Progression::number(double value) {
  // Nothing the game counts is meant to be infinite or undefined; show a sign instead of "inf亿" or "nan".
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value < 0.0 ? "-∞" : "∞";
  const double magnitude = std::fabs(value);
  // The unit follows the figure as shown: a value that rounds up to the next unit's threshold is written in
  // that unit (99999999.9 is "1.0亿", never "10000.0万").
  if (magnitude < 10000.0) {
    const double nearest = round_half_away(value);
    const double shown = std::fabs(value - nearest) <= std::max(0.00001, 0.00001 * magnitude)
                             ? nearest
                             : round_half_away(value * 10.0) / 10.0;
    if (std::fabs(shown) < 10000.0) return tenths_text(shown);
  }
  if (magnitude < 100000000.0) {
    const double shown = tenths(value, 10000.0);
    if (std::fabs(shown) < 10000.0) return format("%.1f万", shown);
  }
  if (magnitude < 1000000000000.0) {
    const double shown = tenths(value, 100000000.0);
    if (std::fabs(shown) < 10000.0) return format("%.1f亿", shown);
  }
  return scientific(value);
}
