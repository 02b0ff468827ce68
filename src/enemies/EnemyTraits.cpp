/*
 * Converts an enemy's tier, behaviour and walking kind between enum and text through one constant
 * table per enum. Both directions of a pair read the same table, so a row added there serves
 * parsing and printing alike. Parsing passes a fallback for text without a row, while the recovery
 * kind is only ever turned into text.
 */
#include "enemies/EnemyTraits.h"

#include "base/TextTable.h"

namespace {

constexpr TextTable<EnemyTier, 4> TIERS = {{
    {EnemyTier::normal, "normal"},
    {EnemyTier::elite, "elite"},
    {EnemyTier::boss, "boss"},
    {EnemyTier::object, "object"},
}};

// The last row gives `other` an empty text, so an unknown word such as "foo" parses to `other` and
// prints back as "", losing the word.
constexpr TextTable<Behavior, 23> BEHAVIORS = {{
    {Behavior::chase, "chase"},
    {Behavior::skitter, "skitter"},
    {Behavior::object, "object"},
    {Behavior::boss, "boss"},
    {Behavior::roster, "roster"},
    {Behavior::pounce, "pounce"},
    {Behavior::spit, "spit"},
    {Behavior::charge, "charge"},
    {Behavior::hunt, "hunt"},
    {Behavior::fan, "fan"},
    {Behavior::snare, "snare"},
    {Behavior::keeper, "keeper"},
    {Behavior::keeper_echo, "keeper_echo"},
    {Behavior::flank, "flank"},
    {Behavior::guard, "guard"},
    {Behavior::root, "root"},
    {Behavior::support, "support"},
    {Behavior::ward, "ward"},
    {Behavior::binder, "binder"},
    {Behavior::colossus, "colossus"},
    {Behavior::burst, "burst"},
    {Behavior::thief, "thief"},
    {Behavior::other, ""},
}};

constexpr TextTable<Movement, 12> MOVEMENTS = {{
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

}  // namespace

std::string_view EnemyTraits::tier_text(EnemyTier tier) {
  return text_of(TIERS, tier);
}
// Unlike the other two tables, TIERS has no empty row: "" takes the fallback and prints back as
// "normal".
EnemyTier EnemyTraits::tier_of(std::string_view text) {
  return value_of(TIERS, text, EnemyTier::normal);
}
std::string_view EnemyTraits::behavior_text(Behavior behavior) {
  return text_of(BEHAVIORS, behavior);
}
// "" is the text of `other`, never a behaviour of its own.
Behavior EnemyTraits::behavior_of(std::string_view text) {
  // The empty row and the fallback both give `other`, so the early return only spares the lookup.
  return text.empty() ? Behavior::other : value_of(BEHAVIORS, text, Behavior::other);
}
std::string_view EnemyTraits::movement_text(Movement movement) {
  return text_of(MOVEMENTS, movement);
}
Movement EnemyTraits::movement_of(std::string_view text) {
  // Empty text matches the `none` row and unknown text falls back to it, so callers cannot tell
  // them apart.
  return value_of(MOVEMENTS, text, Movement::none);
}

std::string_view EnemyTraits::recovery_text(RecoveryKind kind) {
  // A kind added later would read as "final" until it gets its own case here.
  return kind == RecoveryKind::link ? "link" : "final";
}
