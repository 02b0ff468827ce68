// The crowd's pool of follow-up profiles: a slot is handed out only while nothing else holds it, a dry pool still
// gives a follow-up, and a follow-up written over a slot that held another one comes out exactly as a fresh one.

#include "enemies/ExclusiveStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "enemies/EnemyActions.h"
#include "enemies/Exclusive.h"
#include "support/CrowdFixture.h"

namespace {

TEST(ExclusiveStore, HandsOutOnlyFreeSlots) {
  CrowdFixture f;
  ExclusiveStore& store = f.crowd().exclusive_store;
  const size_t size = store.size();
  ASSERT_GT(size, 0U) << "the courtyard has kinds that lead into follow-ups";
  ASSERT_LE(size, static_cast<size_t>(f.run.rules->enemy_limit));

  std::vector<std::shared_ptr<AttackProfile>> held;
  std::set<const AttackProfile*> seen;
  for (size_t i = 0; i < size; ++i) {
    held.push_back(store.take());
    seen.insert(held.back().get());
  }
  EXPECT_EQ(seen.size(), size) << "no slot twice while held";
  const auto extra = store.take();
  EXPECT_EQ(seen.count(extra.get()), 0U) << "a dry pool makes a new profile";

  const AttackProfile* released = held[size / 2].get();
  held[size / 2].reset();
  EXPECT_EQ(store.take().get(), released) << "the one let go is the one free";

  RunRules few = *f.run.rules;
  few.enemy_limit = 2;
  EXPECT_EQ(ExclusiveStore(few).size(), 2U) << "never more than the crowd can hold";
}

// A follow-up of each kind, readied once through a pool whose every slot held a stranger's profile, equals the
// one readied without a pool.
TEST(ExclusiveStore, AReusedSlotLeavesNothingBehind) {
  for (const char* id : {"rail_ram", "briar_duelist", "broken_sentry"}) {
    SCOPED_TRACE(id);
    CrowdFixture f;
    ExclusiveStore& store = f.crowd().exclusive_store;
    {
      std::vector<std::shared_ptr<AttackProfile>> dirty;
      for (size_t i = 0; i < store.size(); ++i) {
        dirty.push_back(store.take());
        AttackProfile& d = *dirty.back();
        d.variant = true;
        d.locked_point = Vec2{1.0, 2.0};
        d.route = {{1.0, 1.0}, {2.0, 2.0}};
        d.clipped = true;
        d.clipped_centers = {{3.0, 3.0}};
        d.drift_speed = 99.0;
        d.gap_angle = 1.0;
        d.queued_attack = std::make_shared<const AttackProfile>();
      }
    }
    const auto make = [&](bool pooled) {
      auto u = f.place(id, {500.0, 600.0});
      u->side = 1;
      u->aim = {1.0, 0.0};
      u->attack = EnemyActions::profile(f.spec_of(*u), 0);
      u->attack.direction = u->aim;
      if (pooled) {
        Exclusive::prepare(*u, u->attack, f.run);
      } else {
        Exclusive::prepare(*u, u->attack, *f.run.arena);
      }
      return u;
    };
    const auto pooled = make(true);
    ASSERT_TRUE(pooled);
    ASSERT_TRUE(pooled->attack.queued_attack);
    const AttackProfile a = *pooled->attack.queued_attack;
    f.crowd().retire(pooled);  // within its quota, for the second one
    const auto fresh = make(false);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->attack.queued_attack);
    const AttackProfile& b = *fresh->attack.queued_attack;
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.windup, b.windup);
    EXPECT_EQ(a.reach, b.reach);
    EXPECT_EQ(a.continuation, b.continuation);
    EXPECT_EQ(a.locked_direction, b.locked_direction);
    EXPECT_EQ(a.locked_point, b.locked_point);
    EXPECT_EQ(a.variant, b.variant);
    EXPECT_EQ(a.route.size(), b.route.size());
    EXPECT_EQ(a.clipped, b.clipped);
    EXPECT_EQ(a.clipped_centers.size(), b.clipped_centers.size());
    EXPECT_EQ(a.drift_speed, b.drift_speed);
    EXPECT_EQ(a.gap_angle, b.gap_angle);
    EXPECT_EQ(a.queued_attack != nullptr, b.queued_attack != nullptr);
  }
}

}  // namespace
