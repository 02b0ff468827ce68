// The traveler's hurt and dodge: one hurt per step, the largest, after relic protection, with invincibility after
// it; dodges that avoid hurts and tell the relics.

#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "support/CrowdFixture.h"

namespace {

// Relics that take a share off every hurt and count what they are told.
class CountingRelics : public RelicRuntime {
 public:
  // The share multiplies the damage, so the default of 1.0 lets a hurt through unchanged and 0.5
  // halves it.
  double mitigate(double damage, Run&) override { return damage * share; }
  void avoided_move(const DamageSource& source, Run&) override { avoided.push_back(source.attack); }
  void on_dodge(Run&) override { dodges += 1; }
  double share = 1.0;
  std::vector<std::string> avoided;
  int dodges = 0;
};

struct HurtRun : CrowdFixture {
  HurtRun() {
    auto engine = std::make_unique<CountingRelics>();
    // The raw pointer is taken before the move because the run owns the engine from then on. It
    // stays valid only while run.relics keeps this object.
    relics = engine.get();
    run.relics = std::move(engine);
    run.hp = 100.0;
  }
  DamageSource source(const std::string& attack, int unit_id = -1) {
    DamageSource s;
    s.attack = attack;
    s.name = "影团";
    s.unit_id = unit_id;
    s.origin = {1.0, 2.0};
    s.has_origin = true;
    return s;
  }
  CountingRelics* relics = nullptr;
};

}  // namespace

// Calls to hurt_player only compete for the pending hurt, and commit_player_hurt takes the winner.
// Of 5, 12 and 12 the first twelve wins, because an equal hurt does not replace it, so its attack
// name and its direction {0, 1} reach the history.
TEST(RunHurt, OnlyTheStrictlyLargestHurtOfAStepIsTakenOnce) {
  HurtRun f;
  f.relics->share = 0.5;
  f.run.hurt_player(5.0, {1, 0}, f.source("a"));
  f.run.hurt_player(12.0, {0, 1}, f.source("first twelve"));
  f.run.hurt_player(12.0, {1, 0}, f.source("second twelve"));
  f.run.commit_player_hurt();
  EXPECT_DOUBLE_EQ(f.run.hp, 94.0) << "one hurt of 12, halved";
  ASSERT_EQ(f.run.damage_history.size(), 1U);
  const DamageEvent& e = f.run.damage_history[0];
  EXPECT_EQ(e.source.attack, "first twelve");
  // The history holds the damage after mitigation: 12 * 0.5 = 6.
  EXPECT_EQ(e.damage, 6.0);
  EXPECT_EQ(e.direction, Vec2(0.0, 1.0));
  EXPECT_EQ(f.run.pending_damage, 0.0);

  // Then 0.55 s of invincibility, the shake, the flash, the text and the cue.
  EXPECT_EQ(f.run.invincible, 0.55);
  EXPECT_EQ(f.run.shake, 2.0);
  EXPECT_EQ(f.run.hit_flash, 0.35);
  ASSERT_EQ(f.run.combat->floaters.size(), 1U);
  EXPECT_EQ(f.run.combat->floaters[0].text, "−6");
  EXPECT_EQ(f.run.combat->floaters[0].pos, f.run.player_pos - Vec2(0.0, 49.0));
  EXPECT_EQ(f.run.combat->floaters[0].color, Color::hex("ed906c"));
  EXPECT_EQ(f.sound.count(CueName::hurt), 1);
  // No tick has run since the commit, so the 0.55 s of invincibility is still whole and even a
  // larger hurt costs nothing.
  f.run.hurt_player(30.0, {1, 0}, f.source("b"));
  f.run.commit_player_hurt();
  EXPECT_DOUBLE_EQ(f.run.hp, 94.0) << "invincible";
  EXPECT_TRUE(f.relics->avoided.empty()) << "plain invincibility is not a dodge";
}

TEST(RunHurt, AtLeastOnePointAndNeverBelowZero) {
  HurtRun f;
  f.relics->share = 0.03;
  f.run.hurt_player(10.0, {1, 0});
  f.run.commit_player_hurt();
  EXPECT_DOUBLE_EQ(f.run.hp, 99.0) << "0.3 after mitigation still costs 1";
  // A bare hurt is named by default and comes from behind the push.
  const DamageEvent& e = f.run.damage_history[0];
  EXPECT_EQ(e.source.name, "敌影");
  EXPECT_EQ(e.source.attack, "接触");
  // The push is {1, 0}, so the made-up origin lies 24 units the other way, to the left of the
  // traveler.
  EXPECT_EQ(e.source.origin, f.run.player_pos - Vec2(24.0, 0.0));

  HurtRun g;
  g.run.hp = 4.0;
  g.run.hurt_player(30.0, {1, 0});
  g.run.commit_player_hurt();
  EXPECT_EQ(g.run.hp, 0.0);
  EXPECT_EQ(g.run.damage_history[0].damage, 4.0) << "what was actually lost";
  EXPECT_TRUE(g.run.lethal_pending);
  // Invincibility from the first commit would also refuse this hurt. Clearing it leaves
  // lethal_pending as the reason the check depends on.
  g.run.invincible = 0.0;
  g.run.hurt_player(3.0, {1, 0});
  EXPECT_EQ(g.run.pending_damage, 0.0) << "nothing more once a lethal hurt is pending";
}

TEST(RunHurt, TheLatestFourAreKeptAndTheirSourceGlows) {
  HurtRun f;
  const auto unit = f.place("blob", {300.0, 300.0});
  for (int i = 1; i <= 5; ++i) {
    // Each commit grants invincibility, which would block the next hurt of the loop.
    f.run.invincible = 0.0;
    f.run.hurt_player(i, {1, 0}, f.source(std::to_string(i), unit->id));
    f.run.commit_player_hurt();
  }
  ASSERT_EQ(f.run.damage_history.size(), 4U);
  // Five hurts named 1 to 5 go in and the oldest is dropped from the front, leaving 2, 3, 4, 5.
  EXPECT_EQ(f.run.damage_history.front().source.attack, "2");
  EXPECT_EQ(f.run.damage_history.back().source.attack, "5");
  // The flash reaches the blob through the unit id carried in the damage source.
  EXPECT_EQ(unit->source_flash, 0.35);
}

TEST(RunHurt, DodgesAvoidHurtsAndTellTheRelics) {
  HurtRun f;
  f.run.facing = {0.0, 1.0};
  ASSERT_TRUE(f.run.dodge());
  EXPECT_EQ(f.run.dodge_dir, Vec2(0.0, 1.0)) << "without a stick input, along the facing";
  EXPECT_EQ(f.run.dodge_time, 0.16);
  EXPECT_EQ(f.run.dodge_cooldown, f.run.dodge_period());
  EXPECT_GE(f.run.invincible, 0.16);
  EXPECT_EQ(f.relics->dodges, 1);
  EXPECT_EQ(f.sound.count(CueName::dash), 1);
  EXPECT_FALSE(f.run.dodge({1, 0})) << "already dodging";
  // The relics hear of an avoided hurt from hurt_player itself, with no commit needed.
  f.run.hurt_player(9.0, {1, 0}, f.source("dodged"));
  EXPECT_EQ(f.run.pending_damage, 0.0);
  EXPECT_EQ(f.relics->avoided, std::vector<std::string>{"dodged"});

  // The whole step in which the dodge ends still avoids hurts; the next one does not.
  const auto blob = f.place("blob", f.run.player_pos);
  // The condition is read before the tick, so the last pass is the step that brings dodge_time to
  // zero, and its hp is still checked. The blob is put back on the traveler each time to keep them
  // in contact while the dodge moves him.
  while (f.run.dodge_time > 0.0) {
    blob->pos = f.run.player_pos;
    const double hp = f.run.hp;
    f.run.tick(CrowdFixture::kStep);
    EXPECT_EQ(f.run.hp, hp);
  }
  // One entry is the hurt made by hand above, so at least one more must come from the blob's
  // contact.
  EXPECT_GE(f.relics->avoided.size(), 2U);
  blob->pos = f.run.player_pos;
  f.run.tick(CrowdFixture::kStep);
  EXPECT_LT(f.run.hp, 100.0);
  EXPECT_FALSE(f.run.dodge({1, 0})) << "a second dodge during the cooldown is refused";

  HurtRun g;
  ASSERT_TRUE(g.run.dodge({3.0, 4.0}));
  // The direction is normalized: {3, 4} has length 5, giving {0.6, 0.8}.
  EXPECT_EQ(g.run.dodge_dir, Vec2(0.6, 0.8));
  HurtRun h;
  h.run.lethal_pending = true;
  EXPECT_FALSE(h.run.dodge({1, 0}));
}

TEST(RunHurt, DodgePeriodFollowsAgilityAndRevision) {
  HurtRun f;
  EXPECT_DOUBLE_EQ(f.run.dodge_period(), 2.5);
  f.run.progress->meta["agility"] = 5;
  EXPECT_DOUBLE_EQ(f.run.dodge_period(), 2.3);
  f.run.progress->revision = 1;
  // Agility is still 5 here, so only the revision changes the result: the period is cut by 0.125 s
  // instead of 0.2 s.
  EXPECT_DOUBLE_EQ(f.run.dodge_period(), 2.375);
}

TEST(RunHurt, OutsidePlayNothingIsTaken) {
  HurtRun f;
  f.run.toggle_pause();
  f.run.hurt_player(9.0, {1, 0});
  EXPECT_EQ(f.run.pending_damage, 0.0);
  EXPECT_FALSE(f.run.dodge({1, 0}));
}

TEST(RunHurt, DamageSourceNamesTheUnitAndItsEntry) {
  HurtRun f;
  const auto unit = f.place("charger", {300.0, 300.0});
  // The caller supplies only the attack's name; the id, name, tier and position come from the
  // unit.
  const DamageSource s = f.run.damage_source(*unit, "冲锋");
  EXPECT_EQ(s.unit_id, unit->id);
  EXPECT_EQ(s.enemy_id, "charger");
  EXPECT_EQ(s.appearance_id, "charger");
  EXPECT_EQ(s.name, "裂角冲锋者");
  EXPECT_EQ(s.attack, "冲锋");
  EXPECT_EQ(s.origin, unit->pos);
  EXPECT_EQ(s.tier, "elite");
}
