#include "enemies/EnemyTraits.h"

#include <gtest/gtest.h>

#include "run/RunRules.h"

// Every text of the vocabularies reads back as its value, and every entry of the enemy table parses to a known
// behaviour and walking kind.
TEST(EnemyTraits, TextsReadBack) {
  for (int i = 0; i <= static_cast<int>(Behavior::thief); ++i) {
    const auto b = static_cast<Behavior>(i);
    EXPECT_EQ(EnemyTraits::behavior_of(EnemyTraits::behavior_text(b)), b) << i;
  }
  for (int i = 0; i <= static_cast<int>(Movement::wall_flank); ++i) {
    const auto m = static_cast<Movement>(i);
    EXPECT_EQ(EnemyTraits::movement_of(EnemyTraits::movement_text(m)), m) << i;
  }
  for (const auto t : {EnemyTier::normal, EnemyTier::elite, EnemyTier::boss, EnemyTier::object}) {
    EXPECT_EQ(EnemyTraits::tier_of(EnemyTraits::tier_text(t)), t);
  }
  EXPECT_EQ(EnemyTraits::behavior_of("dancing"), Behavior::other);
  EXPECT_EQ(EnemyTraits::recovery_text(RecoveryKind::link), "link");

  const RunRules rules;
  for (const EnemySpec& s : rules.enemy_specs) {
    SCOPED_TRACE(s.id);
    EXPECT_NE(EnemyTraits::behavior_of(s.behavior), Behavior::other) << s.behavior;
    EXPECT_EQ(EnemyTraits::movement_text(EnemyTraits::movement_of(s.movement)), s.movement);
    EXPECT_EQ(EnemyTraits::tier_text(EnemyTraits::tier_of(s.tier)), s.tier);
  }
}

// Only chase, skitter, object, support, ward and burst never start an attack; every other behaviour does, the
// unknown one included.
TEST(EnemyTraits, AttackersAreAllButTheSixPassiveBehaviours) {
  for (int i = 0; i <= static_cast<int>(Behavior::other); ++i) {
    const auto b = static_cast<Behavior>(i);
    const bool passive = b == Behavior::chase || b == Behavior::skitter || b == Behavior::object ||
                         b == Behavior::support || b == Behavior::ward || b == Behavior::burst;
    EXPECT_EQ(EnemyTraits::attacks(b), !passive) << EnemyTraits::behavior_text(b);
  }
}
