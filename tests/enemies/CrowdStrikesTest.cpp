// Strikes: every area layout of the attack tables hurts where its points lie, pulses and sequences keep their
// timing, and bolts, summons, mends, steals, guards and burrows do what a strike of their kind does.

#include <gtest/gtest.h>

#include <set>

#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "support/CrowdFixture.h"
#include "support/EventSound.h"

namespace {

// A unit of `id` at (500, 600) about to strike `profile` along +x at a target point (560, 600).
std::shared_ptr<EnemyUnit> striker(CrowdFixture& f, const std::string& id, const AttackProfile& profile) {
  const auto u = f.place(id, {500.0, 600.0});
  u->attack = profile;
  u->aim = {1.0, 0.0};
  u->attack.direction = Vec2{1.0, 0.0};
  u->attack_point = {560.0, 600.0};
  return u;
}

// The hurt of one strike at a traveler standing on a point.
double strike_at(const AttackProfile& profile, Vec2 traveler, std::string* source = nullptr) {
  CrowdFixture f;
  f.run.player_pos = traveler;
  const auto u = striker(f, "blob", profile);
  f.run.pending_damage = 0.0;
  f.crowd().perform_attack(*u, f.run);
  if (source != nullptr && f.run.pending_event) *source = f.run.pending_event->attack;
  return f.run.pending_damage;
}

// Counts the steps in which a unit's running area hurt a traveler standing on `traveler`.
int hurting_steps(CrowdFixture& f, EnemyUnit& u, int steps) {
  int hurt = f.run.pending_damage > 0.0 ? 1 : 0;
  for (int i = 0; i < steps; ++i) {
    f.run.pending_damage = 0.0;
    f.run.pending_event.reset();
    if (u.hazard_left > 0.0) f.crowd().tick_area(u, CrowdFixture::kStep, f.run);
    hurt += f.run.pending_damage > 0.0 ? 1 : 0;
  }
  return hurt;
}

}  // namespace

// Every area template of the roster and every area move of the bosses: a traveler on its first point is hurt by
// the damage rule under the attack's name; one far from all its points is not.
TEST(CrowdStrikes, EveryAreaLayoutHurtsWhereItsPointsLie) {
  std::vector<std::pair<std::string, AttackProfile>> profiles;
  for (const std::string& key : Roster::action_keys()) profiles.emplace_back(key, AttackProfile(*Roster::action(key)));
  for (const char* key :
       {"triple", "pools", "slam", "sweep", "thorn_bands", "tide_lanes", "chain", "line", "beam", "burrow", "pull"}) {
    profiles.emplace_back(key, AttackProfile(Expedition::move_data(key, 1)));
  }
  std::set<AreaPattern> patterns;
  for (auto& [key, profile] : profiles) {
    if (profile.kind != ActionKind::area || profile.damage_scale <= 0.0) continue;
    SCOPED_TRACE(key);
    patterns.insert(profile.pattern);
    profile.direction = Vec2{1.0, 0.0};
    const PointList points = EnemyActions::area_centers(profile, {500.0, 600.0}, {560.0, 600.0});
    ASSERT_FALSE(points.empty());
    std::string source;
    EXPECT_NEAR(strike_at(profile, points[0], &source), EnemyActions::damage(profile, 8.0, 8.0), 1e-9);
    EXPECT_EQ(source, profile.source);
    EXPECT_EQ(strike_at(profile, {500.0, 880.0}), 0.0);
    // Just beyond the radius of the nearest point, nothing.
    Vec2 beside = points[0] + Vec2{0.0, 1.0} * (profile.radius + 0.5);
    bool clear = true;
    for (const Vec2 c : points) clear = clear && c.distance_to(beside) >= profile.radius;
    if (clear) {
      EXPECT_EQ(strike_at(profile, beside), 0.0);
    }
  }
  EXPECT_GE(patterns.size(), 14U) << "the tables' layouts are all walked";
}

TEST(CrowdStrikes, PulsesFireOnTheirBeat) {
  for (const auto& [active, pulse, expected] : {std::tuple{1.0, 0.5, 2}, {1.5, 0.5, 3}, {2.4, 0.6, 4}}) {
    SCOPED_TRACE(active);
    CrowdFixture f;
    AttackProfile p(*Roster::action("brine_pool"));
    p.active = active;
    p.pulse = pulse;
    f.run.player_pos = {560.0, 600.0};
    const auto u = striker(f, "blob", p);
    f.crowd().perform_attack(*u, f.run);
    EXPECT_EQ(hurting_steps(f, *u, 200), expected);
    EXPECT_EQ(u->hazard_left, 0.0);
  }
}

TEST(CrowdStrikes, AnUnpulsedAreaHurtsEveryStepItLasts) {
  CrowdFixture f;
  f.run.player_pos = {500.0, 600.0};
  const auto u = striker(f, "blob", AttackProfile(*Roster::action("close_slam")));  // 0.3 s around the attacker
  f.crowd().perform_attack(*u, f.run);
  EXPECT_EQ(hurting_steps(f, *u, 60), 19);
}

TEST(CrowdStrikes, SequencedPointsFireInTurnAndAreVoicedOnce) {
  CrowdFixture f;
  EventSound sound;
  f.run.sound = &sound;
  AttackProfile p(*Roster::action("x_stakes"));  // three points 0.3 s apart
  const auto u = striker(f, "blob", p);
  f.run.player_pos = EnemyActions::area_centers(u->attack, u->pos, u->attack_point)[2];
  f.crowd().perform_attack(*u, f.run);
  EXPECT_EQ(f.run.pending_damage, 0.0) << "the third point is not live at the strike";
  int first_hurt = -1;
  for (int i = 1; i <= 60 && first_hurt < 0; ++i) {
    f.run.pending_damage = 0.0;
    f.crowd().tick_area(*u, CrowdFixture::kStep, f.run);
    if (f.run.pending_damage > 0.0) first_hurt = i;
  }
  EXPECT_EQ(first_hurt, 36) << "0.6 s after the strike";
  const std::vector<std::string> beats(sound.events.begin() + 1, sound.events.end());
  EXPECT_EQ(beats, (std::vector<std::string>{"beat:0", "beat:1", "beat:2"}));
  EXPECT_EQ(sound.events.front(), "cast:0");
}

TEST(CrowdStrikes, ADrainBitesOncePerAttackAndNeverADodger) {
  CrowdFixture f;
  f.run.energy = 50.0;
  f.run.player_pos = {520.0, 600.0};
  AttackProfile drain(*Roster::action("energy_drain"));
  drain.active = 1.0;  // long enough to touch the traveler again
  const auto u = striker(f, "lantern_mimic", drain);
  f.crowd().perform_attack(*u, f.run);
  EXPECT_EQ(f.run.energy, 42.0);
  hurting_steps(f, *u, 30);
  EXPECT_EQ(f.run.energy, 42.0);

  CrowdFixture g;
  g.run.energy = 50.0;
  g.run.player_pos = {520.0, 600.0};
  g.run.dodge_time = 0.1;
  const auto v = striker(g, "lantern_mimic", drain);
  g.crowd().perform_attack(*v, g.run);
  EXPECT_EQ(g.run.energy, 50.0);
}

TEST(CrowdStrikes, RosterSummonsRespectTheirLimit) {
  CrowdFixture f;
  const auto nest = striker(f, "seed_nest", AttackProfile(*Roster::action("seed_spawn")));
  f.run.player_pos = {200.0, 800.0};
  f.crowd().perform_attack(*nest, f.run);
  std::vector<std::shared_ptr<EnemyUnit>> children;
  for (const auto& u : f.crowd().units) {
    if (u->summoned_by == nest->id) children.push_back(u);
  }
  ASSERT_EQ(children.size(), 2U);
  for (const auto& c : children) {
    EXPECT_EQ(c->enemy_id, Roster::basic("courtyard"));
    EXPECT_EQ(c->arrival, 0.7);
    EXPECT_EQ(c->xp_reward, 0);
    EXPECT_FALSE(c->reward_eligible);
  }
  EXPECT_LT(children[0]->pos.x, nest->pos.x) << "the left side first";
  f.crowd().perform_attack(*nest, f.run);
  EXPECT_EQ(f.crowd().units.size(), 3U) << "two children alive: nothing more";
  EXPECT_EQ(nest->action, 2);
}

TEST(CrowdStrikes, BossSummonsAndLinks) {
  CrowdFixture f;
  f.run.player_pos = {200.0, 850.0};
  const auto brood = striker(f, "brood_lord", AttackProfile(Expedition::move_data("summon", 0)));
  for (int i = 0; i < 3; ++i) f.crowd().perform_attack(*brood, f.run);
  const auto owned = std::count_if(f.crowd().units.begin(), f.crowd().units.end(),
                                   [&](const auto& u) { return u->summoned_by == brood->id; });
  EXPECT_EQ(owned, 4) << "a boss stops at four";
  for (const auto& u : f.crowd().units) {
    if (u->summoned_by == brood->id) {
      EXPECT_EQ(u->arrival, 0.9);
    }
  }

  // "summon" stops at twelve summoned units in the crowd; "links" does not count them.
  CrowdFixture g;
  g.run.player_pos = {200.0, 850.0};
  for (int i = 0; i < 12; ++i) g.place("blob", {300.0 + 30 * i, 400.0})->summoned_by = 999;
  const auto second = striker(g, "brood_lord", AttackProfile(Expedition::move_data("summon", 0)));
  g.crowd().perform_attack(*second, g.run);
  EXPECT_EQ(g.crowd().units.size(), 13U);
  const auto priest = g.place("candle_priest", {800.0, 600.0});
  priest->attack = AttackProfile(Expedition::move_data("links", 0));
  g.crowd().perform_attack(*priest, g.run);
  ASSERT_EQ(priest->linked_wards.size(), 2U);
  const auto pillar = g.crowd().find(priest->linked_wards[0]);
  ASSERT_TRUE(pillar);
  EXPECT_TRUE(pillar->stationary_link);
  EXPECT_EQ(pillar->appearance_id, "candle_pillar");
  EXPECT_EQ(pillar->height_override, 52.0);
  EXPECT_EQ(pillar->enemy_id, RunRules::CANDLE_PILLAR);
}

TEST(CrowdStrikes, AMenderHealsTheTwoMostHurt) {
  CrowdFixture f;
  f.run.player_pos = {200.0, 850.0};
  const auto mender = striker(f, "branch_marshal", AttackProfile(*Roster::action("root_mend")));
  const auto a = f.place("shell", {540.0, 600.0});
  const auto b = f.place("shell", {500.0, 640.0});
  const auto c = f.place("shell", {460.0, 600.0});
  const auto far = f.place("shell", {500.0, 700.0});
  a->hp = 30.0;  // ratio 0.5
  b->hp = 15.0;  // 0.25
  c->hp = 50.0;  // 0.83
  far->hp = 1.0;
  f.crowd().perform_attack(*mender, f.run);
  EXPECT_EQ(a->hp, 30.0 + 7.2) << "at most 0.12 of its maximum";
  EXPECT_EQ(b->hp, 15.0 + 7.2);
  EXPECT_EQ(c->hp, 50.0);
  EXPECT_EQ(far->hp, 1.0) << "beyond 70 px";
  EXPECT_EQ(f.run.combat->effects.size(), 2U);
  EXPECT_EQ(f.run.combat->effects[0].kind, EffectKind::lantern_hit);

  // Nobody hurt, nobody mended; a hurt normal mender mends itself.
  CrowdFixture g;
  g.run.player_pos = {200.0, 850.0};
  AttackProfile mend(*Roster::action("root_mend"));
  const auto healthy = striker(g, "branch_marshal", mend);
  g.crowd().perform_attack(*healthy, g.run);
  EXPECT_TRUE(g.run.combat->effects.empty());
  const auto self = g.place("shell", {300.0, 500.0});
  self->behavior = Behavior::roster;
  self->attack = mend;
  self->hp = 20.0;
  g.crowd().perform_attack(*self, g.run);
  EXPECT_EQ(self->hp, 27.2);
}

TEST(CrowdStrikes, AThiefTakesTheRemnantOnlyIfItIsStillThere) {
  CrowdFixture f;
  EnemySpec dropped = f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("shell"))];
  f.run.combat->remnant({530.0, 600.0}, dropped, f.run);
  const auto thief = f.place("soul_thief", {500.0, 600.0});
  thief->cooldown = 0.0;
  thief->recover = 0.0;
  f.crowd_steps(1);
  ASSERT_GT(thief->warn, 0.0) << "a remnant within 58 px starts the theft";
  EXPECT_EQ(thief->steal_target, f.run.combat->remnants[0].id);
  while (thief->warn > 0.0) f.crowd_steps(1);
  EXPECT_TRUE(f.run.combat->remnants.empty());
  EXPECT_EQ(thief->stolen_value, 3);
  EXPECT_EQ(thief->stolen_count, 1);
  EXPECT_EQ(thief->stolen_reward_value, 3);
  EXPECT_EQ(thief->stolen_members.at("shell"), 1);

  // The remnant devoured during the windup: nothing is stolen.
  CrowdFixture g;
  g.run.combat->remnant({530.0, 600.0}, dropped, g.run);
  const auto late = g.place("soul_thief", {500.0, 600.0});
  late->cooldown = 0.0;
  late->recover = 0.0;
  g.crowd_steps(1);
  g.run.combat->remnants.clear();
  while (late->warn > 0.0) g.crowd_steps(1);
  EXPECT_EQ(late->stolen_value, 0);

  // Without a remnant near, it waits half a second.
  CrowdFixture h;
  const auto idle = h.place("soul_thief", {500.0, 600.0});
  idle->cooldown = 0.0;
  idle->recover = 0.0;
  h.crowd_steps(1);
  EXPECT_EQ(idle->warn, 0.0);
  EXPECT_EQ(idle->cooldown, 0.5);
}

TEST(CrowdStrikes, GuardsDashesBoltsAndRecovery) {
  CrowdFixture f;
  f.run.player_pos = {700.0, 600.0};
  const auto guard = striker(f, "shield_guard", EnemyActions::profile(f.spec_of(*f.place("shield_guard", {300, 800}))));
  guard->broken = 0.5;
  f.crowd().perform_attack(*guard, f.run);
  EXPECT_EQ(guard->guard, 0.0) << "a broken guard does not go up";
  guard->broken = 0.0;
  f.crowd().perform_attack(*guard, f.run);
  EXPECT_EQ(guard->guard, 1.2);
  EXPECT_EQ(guard->guard_dir, Vec2(1.0, 0.0));
  EXPECT_DOUBLE_EQ(guard->recover, 0.6 + 1.2);
  EXPECT_EQ(guard->cast, 0.24);
  EXPECT_EQ(guard->cooldown, 3.0);

  // A fan of five bolts along the aim, at the damage rule.
  AttackProfile fan(*Roster::action("cinder_fan"));
  const auto caster = striker(f, "ember_wisp", fan);
  f.crowd().perform_attack(*caster, f.run);
  ASSERT_EQ(f.run.combat->enemy_bolts.size(), 5U);
  EXPECT_NEAR(f.run.combat->enemy_bolts[2].dir.angle(), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(f.run.combat->enemy_bolts[0].damage, caster->damage * 0.85);
  EXPECT_EQ(f.run.combat->enemy_bolts[0].source.attack, fan.source);
  EXPECT_EQ(caster->action, 1);

  // Two parallel bolts: one whose start lies inside a wall is not fired.
  CrowdFixture g;
  const auto crow = g.place("ash_crow", {640.0, 420.0});  // just below the centre piece
  crow->attack = AttackProfile(*Roster::action("x_parallel"));
  crow->aim = {0.0, -1.0};
  crow->pos = {624.0, 395.0};  // the first start, 16 px to the right, lies in the pillar
  g.crowd().perform_attack(*crow, g.run);
  EXPECT_EQ(g.run.combat->enemy_bolts.size(), 1U);

  // A root's strikes come one profile cooldown apart; a follow-up links the recovery to the next attack.
  const auto root = striker(f, "root_pod", EnemyActions::profile(f.spec_of(*f.place("root_pod", {300, 820}))));
  f.crowd().perform_attack(*root, f.run);
  EXPECT_DOUBLE_EQ(root->cooldown, 4.5 - 0.9);
  AttackProfile linked(*Roster::action("wide_mark"));
  linked.queued_attack = std::make_shared<const AttackProfile>(AttackProfile(*Roster::action("mud_lob")));
  const auto combo = striker(f, "blob", linked);
  f.crowd().perform_attack(*combo, f.run);
  ASSERT_TRUE(combo->queued_attack);
  EXPECT_EQ(combo->recovery_kind, RecoveryKind::link);
  EXPECT_DOUBLE_EQ(combo->cooldown, linked.active + linked.recovery_time());
}

TEST(CrowdStrikes, BurrowsAndStrongStrikesWarn) {
  CrowdFixture f;
  f.run.player_pos = {700.0, 600.0};
  const auto drill = striker(f, "dust_drill", AttackProfile(*Roster::action("small_burrow")));
  drill->attack_point = f.run.player_pos;
  f.crowd().perform_attack(*drill, f.run);
  EXPECT_GE(drill->pos.distance_to(f.run.player_pos), drill->radius + 12.0);
  EXPECT_LT(drill->pos.distance_to(f.run.player_pos), 60.0) << "it came up beside its target";

  // Without enemy events of its own, the sound service hears "warning" at a boss's or an elite's strike.
  const long before = f.sound.count(CueName::warning);
  f.crowd().perform_attack(*striker(f, "charger", AttackProfile(*Roster::action("close_slam"))), f.run);
  f.crowd().perform_attack(*striker(f, "blob", AttackProfile(*Roster::action("close_slam"))), f.run);
  EXPECT_EQ(f.sound.count(CueName::warning), before + 1);
}
