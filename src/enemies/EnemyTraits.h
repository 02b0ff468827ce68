#pragma once
// The closed vocabularies of a live enemy: its tier, its built-in behaviour, its walking kind and the kind of the
// recovery it is in. An enemy entry names them as text (the tuning file may too); a unit keeps the parsed value, so the
// crowd's step compares small enums instead of strings. Texts are those of the content tables; a behaviour or
// walking kind the tables do not know parses as `other` / `none`, which follow the fallback rules.

#include <string_view>

enum class EnemyTier { normal, elite, boss, object };

enum class Behavior {
  chase,
  skitter,
  object,
  boss,
  roster,
  pounce,
  spit,
  charge,
  hunt,
  fan,
  snare,
  keeper,
  keeper_echo,
  flank,
  guard,
  root,
  support,
  ward,
  binder,
  colossus,
  burst,
  thief,
  other,  // any text the tables do not know: attacks by touch
};

enum class Movement { none, chase, zigzag, flank, kite, anchor, hold, orbit, arc_chase, ambush, stutter, wall_flank };

// "final" after an ordinary attack, "link" while a linked follow-up is owed.
enum class RecoveryKind { final, link };

class EnemyTraits {
 public:
  static std::string_view tier_text(EnemyTier tier);
  // "normal", "elite", "boss" or "object"; anything else reads as "normal".
  static EnemyTier tier_of(std::string_view text);
  static std::string_view behavior_text(Behavior behavior);  // "" for `other`
  static Behavior behavior_of(std::string_view text);
  static std::string_view movement_text(Movement movement);  // "" for `none`
  static Movement movement_of(std::string_view text);
  static std::string_view recovery_text(RecoveryKind kind);

  // Whether a behaviour starts attacks at all (and lets its cooldown run): all but chase, skitter, object,
  // support, ward and burst. Inline, as one bit of a word: the crowd's step asks it for every unit, and a field's
  // behaviours are mixed, so a branch on the kind would often be guessed wrong.
  static constexpr bool attacks(Behavior behavior) { return ((PASSIVE >> static_cast<unsigned>(behavior)) & 1U) == 0U; }

 private:
  static constexpr unsigned PASSIVE =
      1U << static_cast<unsigned>(Behavior::chase) | 1U << static_cast<unsigned>(Behavior::skitter) |
      1U << static_cast<unsigned>(Behavior::object) | 1U << static_cast<unsigned>(Behavior::support) |
      1U << static_cast<unsigned>(Behavior::ward) | 1U << static_cast<unsigned>(Behavior::burst);
  static_assert(static_cast<unsigned>(Behavior::other) < 32, "every behaviour has its bit");
};
