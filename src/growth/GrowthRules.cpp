#include "growth/GrowthRules.h"

#include <algorithm>

#include "base/Numbers.h"
#include "run/HitContext.h"

int GrowthRules::cost(std::string_view kind, int rank, int revision) {
  const bool meta = kind == "meta";
  const bool old = revision < 2;
  const auto& prices = meta ? (old ? OLD_META_COSTS : META_COSTS) : (old ? OLD_TRAINING_COSTS : TRAINING_COSTS);
  const int entry = prices[static_cast<size_t>(std::clamp(rank, 0, 9))];
  if (old || rank < 5) return entry;
  // The tail of the current lists is scaled and kept on multiples of five. The unclamped rank decides, so a
  // rank past the list still pays the scaled last price.
  const int scaled = static_cast<int>(round_half_away(entry * TAIL_SCALE / 5.0)) * 5;
  return std::max(5, scaled);
}

double GrowthRules::local_damage(int rank, int revision) {
  if (revision < 2) return rank * 0.12;
  return LOCAL_DAMAGE[static_cast<size_t>(std::clamp(rank, 0, 4))];
}

double GrowthRules::weapon_damage(int rank, int revision) {
  if (revision < 2) return rank * 0.15;
  return WEAPON_DAMAGE[static_cast<size_t>(std::clamp(rank, 0, 4))];
}

int GrowthRules::node(int rank) {
  if (rank >= 10) return 3;
  if (rank >= 6) return 2;
  if (rank >= 3) return 1;
  return 0;
}

bool GrowthRules::native(const HitContext& context) {
  return !context.terminal && !context.relic_source && !context.combo_source && !context.evolution_source;
}

bool GrowthRules::native_skill(const HitContext& context) {
  return native(context) && context.skill.value_or(false);
}
