#include "enemies/EnemyTraits.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<EnemyTier, std::string_view>, 4> TIERS = {{
    {EnemyTier::normal, "normal"},
    {EnemyTier::elite, "elite"},
    {EnemyTier::boss, "boss"},
    {EnemyTier::object, "object"},
}};

constexpr std::array<std::pair<Behavior, std::string_view>, 23> BEHAVIORS = {{
    {Behavior::chase, "chase"},     {Behavior::skitter, "skitter"},         {Behavior::object, "object"},
    {Behavior::boss, "boss"},       {Behavior::roster, "roster"},           {Behavior::pounce, "pounce"},
    {Behavior::spit, "spit"},       {Behavior::charge, "charge"},           {Behavior::hunt, "hunt"},
    {Behavior::fan, "fan"},         {Behavior::snare, "snare"},             {Behavior::keeper, "keeper"},
    {Behavior::keeper_echo, "keeper_echo"}, {Behavior::flank, "flank"},     {Behavior::guard, "guard"},
    {Behavior::root, "root"},       {Behavior::support, "support"},         {Behavior::ward, "ward"},
    {Behavior::binder, "binder"},   {Behavior::colossus, "colossus"},       {Behavior::burst, "burst"},
    {Behavior::thief, "thief"},     {Behavior::other, ""},
}};

constexpr std::array<std::pair<Movement, std::string_view>, 12> MOVEMENTS = {{
    {Movement::none, ""},
    {Movement::chase, "chase"},
    {Movement::zigzag, "zigzag"},
    {Movement::flank, "flank"},
    {Movement::kite, "kite"},
    {Movement::anchor, "anchor"},
    {Movement::hold, "hold"},
    {Movement::orbit, "orbit"},
    {Movement::arc_chase, "arc_chase"},
    {Movement::ambush, "ambush"},
    {Movement::stutter, "stutter"},
    {Movement::wall_flank, "wall_flank"},
}};

template <typename E, size_t N>
std::string_view text_in(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
  for (const auto& [v, text] : table) {
    if (v == value) return text;
  }
  return "";
}

template <typename E, size_t N>
E value_in(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view text, E fallback) {
  if (text.empty()) return fallback;
  for (const auto& [v, t] : table) {
    if (t == text) return v;
  }
  return fallback;
}

}  // namespace

std::string_view EnemyTraits::tier_text(EnemyTier tier) { return text_in(TIERS, tier); }
EnemyTier EnemyTraits::tier_of(std::string_view text) { return value_in(TIERS, text, EnemyTier::normal); }
std::string_view EnemyTraits::behavior_text(Behavior behavior) { return text_in(BEHAVIORS, behavior); }
Behavior EnemyTraits::behavior_of(std::string_view text) { return value_in(BEHAVIORS, text, Behavior::other); }
std::string_view EnemyTraits::movement_text(Movement movement) { return text_in(MOVEMENTS, movement); }
Movement EnemyTraits::movement_of(std::string_view text) { return value_in(MOVEMENTS, text, Movement::none); }

std::string_view EnemyTraits::recovery_text(RecoveryKind kind) { return kind == RecoveryKind::link ? "link" : "final"; }

bool EnemyTraits::attacks(Behavior behavior) {
  switch (behavior) {
    case Behavior::chase:
    case Behavior::skitter:
    case Behavior::object:
    case Behavior::support:
    case Behavior::ward:
    case Behavior::burst:
      return false;
    default:
      return true;
  }
}
