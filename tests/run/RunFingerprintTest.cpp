// The determinism fingerprint sees the crowd and the effect lists, so a replay that drifts there is caught.

#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "support/RunFixture.h"
#include "support/RunHash.h"

TEST(Determinism, TheFingerprintCoversTheCrowdAndTheLists) {
  RunFixture f;
  ASSERT_TRUE(f.run.start(11, "claw"));
  f.step(120);
  ASSERT_FALSE(f.run.enemies->units.empty());
  const uint64_t base = run_state_hash(f.run);
  const auto changed = [&](auto&& change, auto&& undo) {
    change();
    const uint64_t h = run_state_hash(f.run);
    undo();
    return h != base;
  };
  EnemyUnit& u = *f.run.enemies->units.front();
  const double cooldown = u.cooldown;
  EXPECT_TRUE(changed([&] { u.cooldown += 0.5; }, [&] { u.cooldown = cooldown; }));
  EXPECT_TRUE(changed([&] { u.aim = -u.aim; }, [&] { u.aim = -u.aim; }));
  EXPECT_TRUE(changed(
      [&] {
        f.run.combat->enemy_bolt({1, 1}, {1, 0}, 1, 1, f.run);
      },
      [&] { f.run.combat->enemy_bolts.pop_back(); }));
  EXPECT_TRUE(changed([&] { f.run.combat->floater("x", {}); }, [&] { f.run.combat->floaters.pop_back(); }));
  const double hp = f.run.hp;
  EXPECT_TRUE(changed([&] { f.run.hp -= 1.0; }, [&] { f.run.hp = hp; }));
  EXPECT_EQ(run_state_hash(f.run), base);
}
