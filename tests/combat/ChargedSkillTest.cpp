// The charged skill of each weapon cast on a fixed field of dummies: what it costs, when it commits and repeats
// (in whole 60 Hz steps), what each phase lands; the gate's refusals with their texts; casts abandoned at commit;
// dodges before and after the commit; volleys falling due together in one long step.

#include "combat/ChargedSkill.h"

#include <gtest/gtest.h>

#include <map>

#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "growth/Progression.h"
#include "run/Arena.h"
#include "support/RunFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kTough = 10000.0;

// A run of one weapon with a full charge, the opening monsters gone, and dummies placed where asked.
struct SkillRun : RunFixture {
  explicit SkillRun(const std::string& weapon, const std::string& map = "courtyard") {
    RunOptions options;
    options.map_id = map;
    EXPECT_TRUE(run.start(5, weapon, options));
    run.enemies->retire_all();
    run.allow_foreign_preview = true;
    run.energy = 100.0;
    run.facing = {1, 0};
  }

  // A normal enemy of the map's pool (each id in turn: some ids have a quota), tough and idle.
  std::shared_ptr<EnemyUnit> dummy(Vec2 offset) {
    const std::vector<std::string> ids = Roster::pool("courtyard", "normal");
    auto unit = run.enemies->spawn_id(ids[placed++ % ids.size()], run.player_pos + offset, run);
    EXPECT_TRUE(unit);
    unit->hp = unit->max_hp = kTough;
    unit->arrival = 0.0;
    unit->cooldown = 100.0;
    run.enemies->rebuild_grid();
    return unit;
  }
  size_t placed = 0;

  // One step of the skill's part of the tick: the cast, then what it left in the world.
  void step(double delta = kStep) {
    run.ability->update(delta, run);
    run.manifestations->update(delta, run);
  }
};

double lost(const EnemyUnit& unit) {
  return kTough - unit.hp;
}

}  // namespace

// Per weapon: the price paid at the commit step, the repeats' steps, the cast's end, and the damage each dummy of a
// line of three ahead takes over the whole cast (the wheel's field runs on after the cast).
TEST(ChargedSkill, EachWeaponsCastOnAFieldOfDummies) {
  struct Case {
    std::string weapon;
    int repeat_rank;
    double repeat_power;
    int commit_step;                // first step whose age reaches the commit
    std::vector<int> repeat_steps;  // steps at which a repeat is performed
    int end_step;                   // the step that ends the cast
    double per_dummy;               // damage each dummy takes in all
  };
  const std::vector<Case> cases = {
      // 60 and two aftershocks of 60 x 0.45, at 0.39 s and 0.51 s.
      {"claw", 4, 0.9, 10, {24, 31}, 36, 60.0 + 2 * 27.0},
      // The strike at 0.44 s, then one sweep of 45 x 0.6 at 0.66 s.
      {"whip", 2, 0.6, 11, {40}, 48, 45.0 + 27.0},
      // Two volleys, 0.16 s apart: the central arrow pierces all three, once per volley.
      {"arrow", 0, 0.0, 12, {}, 36, 2 * 48.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    SkillRun f(c.weapon);
    f.run.progress->stats.repeat_rank = c.repeat_rank;
    f.run.progress->stats.skill_repeat = c.repeat_power;
    std::vector<std::shared_ptr<EnemyUnit>> line;
    for (const double x : {50.0, 70.0, 90.0}) line.push_back(f.dummy({x, 0}));
    ASSERT_TRUE(f.run.ability->begin(f.run));
    ChargedSkill& skill = *f.run.ability;
    EXPECT_DOUBLE_EQ(f.run.energy, 100.0) << "nothing paid before the commit";
    EXPECT_DOUBLE_EQ(f.run.forms->recovery, skill.spec.duration) << "attacks locked for the cast";
    std::vector<int> repeats;
    int committed_at = -1;
    int ended_at = -1;
    for (int s = 1; s <= 120; ++s) {
      const int before = skill.repeat_count;
      f.step();
      if (committed_at < 0 && skill.committed) committed_at = s;
      if (skill.repeat_count > before) repeats.push_back(s);
      if (ended_at < 0 && !skill.running()) ended_at = s;
    }
    EXPECT_EQ(committed_at, c.commit_step);
    EXPECT_EQ(repeats, c.repeat_steps);
    EXPECT_EQ(ended_at, c.end_step);
    EXPECT_DOUBLE_EQ(f.run.energy, 0.0);
    EXPECT_EQ(skill.casts, 1);
    for (size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(lost(*line[i]), c.per_dummy, 1e-9) << "dummy " << i;
  }
}

// The wheel flings its field at the dummies; each is cut once on arrival at most, once per dwell tick and once on
// the return: never more often than the field's interval allows.
TEST(ChargedSkill, TheWheelsFieldCutsOncePerTick) {
  SkillRun f("wheel");
  auto near = f.dummy({100, 0});
  ASSERT_TRUE(f.run.ability->begin(f.run));
  Manifestations& m = *f.run.manifestations;
  std::map<int, int> cuts;  // hit group to cuts landed on the dummy
  double last = lost(*near);
  for (int s = 1; s <= 300; ++s) {
    f.step();
    if (!m.fields.empty()) {
      m.fields[0].hit_groups.for_each_group(
          [&](int group, const std::vector<int>& ids) { cuts[group] = static_cast<int>(ids.size()); });
    }
    const double now = lost(*near);
    if (now > last) {
      EXPECT_NEAR(now - last, 12.0, 1e-9) << "one cut at a time, step " << s;
    }
    last = now;
  }
  EXPECT_TRUE(m.fields.empty()) << "gone after its duration";
  const int ticks = static_cast<int>(std::lround(2.0 / 0.5));
  for (const auto& [group, count] : cuts) {
    EXPECT_TRUE(group == 0 || (group >= 1 && group <= ticks) || group == 1000) << group;
    EXPECT_LE(count, 1) << "group " << group;
  }
  EXPECT_GE(lost(*near), 12.0 * ticks) << "every dwell tick cut it";
  EXPECT_LE(lost(*near), 12.0 * (ticks + 2));
  EXPECT_NEAR(std::fmod(lost(*near), 12.0), 0.0, 1e-9);
}

// The gate's refusals, first match first, each with its text.
TEST(ChargedSkill, TheGateRefusesWithItsReasons) {
  struct Case {
    std::string what;
    std::string weapon;
    void (*setup)(::Run&);
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"ready at exactly the price", "claw", [](::Run&) {}, ""},
      {"one point short", "claw", [](::Run& r) { r.energy = 99.0; }, "影力不足 · 吞噬残影蓄能"},
      {"a cast running", "claw", [](::Run& r) { r.ability->age = 0.1; }, "技能施放中"},
      {"a detached cast still playing", "claw",
       [](::Run& r) {
         r.ability->age = 0.3;
         r.ability->detached = true;
       },
       "技能施放中"},
      {"dodging", "claw", [](::Run& r) { r.dodge_time = 0.05; }, "当前动作进行中"},
      {"a lethal hit pending", "claw", [](::Run& r) { r.lethal_pending = true; }, "当前动作进行中"},
      {"a devour under way", "claw",
       [](::Run& r) {
         r.forms->action = FormAction::capture;
         r.forms->age = 0.05;
         r.forms->confirmed = false;
       },
       "正在吞噬目标"},
      {"four wheel fields out", "wheel",
       [](::Run& r) {
         for (int i = 0; i < 4; ++i) r.manifestations->fields.emplace_back();
       },
       "影轮正在回收"},
      {"other weapons ignore the fields", "claw",
       [](::Run& r) {
         for (int i = 0; i < 4; ++i) r.manifestations->fields.emplace_back();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillRun f(c.weapon);
    c.setup(f.run);
    const SkillSolution gate = f.run.ability->casting_gate(f.run);
    EXPECT_EQ(gate.ready, c.reason.empty());
    EXPECT_EQ(gate.reason, c.reason);
    if (!c.reason.empty()) {
      EXPECT_FALSE(f.run.ability->begin(f.run));
    }
  }
}

// A smart cast whose targets are gone at the commit is abandoned with the aim's reason and costs nothing; a manual
// whip cast whose point the traveler walked away from is abandoned at the commit, reach being measured from where
// the traveler stands then.
TEST(ChargedSkill, CastsAbandonedAtTheCommitCostNothing) {
  {
    SkillRun f("claw");
    auto target = f.dummy({60, 0});
    ASSERT_TRUE(f.run.ability->begin(f.run));
    target->alive = false;
    for (int s = 0; s < 12; ++s) f.step();
    EXPECT_FALSE(f.run.ability->running());
    EXPECT_FALSE(f.run.ability->committed);
    EXPECT_DOUBLE_EQ(f.run.energy, 100.0);
    EXPECT_EQ(f.run.feedback, "附近没有可命中的目标");
    EXPECT_DOUBLE_EQ(f.run.forms->recovery, 0.0) << "an abandon frees the attacks";
  }
  {
    SkillRun f("whip");
    const double reach = Weapons::row("whip").reach;
    CastRequest request{"manual", {1, 0}, f.run.player_pos + Vec2{reach, 0}};
    ASSERT_TRUE(f.run.ability->begin(f.run, request));
    EXPECT_EQ(f.run.ability->request.mode, "manual");
    f.run.player_pos = f.run.arena->move(f.run.player_pos, {-20, 0}, Run::BODY_RADIUS);
    for (int s = 0; s < 12; ++s) f.step();
    EXPECT_FALSE(f.run.ability->running());
    EXPECT_DOUBLE_EQ(f.run.energy, 100.0);
    EXPECT_EQ(f.run.feedback, "落点超出距离或被墙体阻挡");
  }
  {
    SkillRun f("arrow");
    f.dummy({60, 0});
    ASSERT_TRUE(f.run.ability->begin(f.run));
    f.run.energy = 50.0;  // spent elsewhere before the commit
    for (int s = 0; s < 13; ++s) f.step();
    EXPECT_FALSE(f.run.ability->running());
    EXPECT_DOUBLE_EQ(f.run.energy, 50.0);
    EXPECT_EQ(f.run.feedback, "影力不足");
  }
}

// A dodge before the commit drops the cast unpaid; after the commit the cast is detached and plays on: the whip's
// pull and its strike at 0.44 s still happen.
TEST(ChargedSkill, DodgesDropOrDetachTheCast) {
  {
    SkillRun f("whip");
    f.dummy({90, 0});
    ASSERT_TRUE(f.run.ability->begin(f.run));
    f.step();
    f.run.ability->cancel();
    EXPECT_FALSE(f.run.ability->running());
    EXPECT_DOUBLE_EQ(f.run.energy, 100.0);
    EXPECT_GT(f.run.forms->recovery, 0.0) << "the attack lock runs out on its own";
  }
  SkillRun f("whip");
  auto upper = f.dummy({110, -30});
  auto lower = f.dummy({110, 30});
  const Vec2 point = f.run.player_pos + Vec2{110, 0};
  ASSERT_TRUE(f.run.ability->begin(f.run, CastRequest{"manual", {1, 0}, point}));
  for (int s = 0; s < 12; ++s) f.step();
  ASSERT_TRUE(f.run.ability->committed);
  f.run.ability->cancel();
  EXPECT_TRUE(f.run.ability->running());
  EXPECT_FALSE(f.run.ability->active());
  EXPECT_FALSE(f.run.ability->casting_gate(f.run).ready);
  EXPECT_EQ(f.run.ability->casting_gate(f.run).reason, "技能施放中");
  for (int s = 0; s < 40; ++s) f.step();
  EXPECT_TRUE(f.run.ability->struck);
  for (const auto& unit : {upper, lower}) {
    EXPECT_NEAR(lost(*unit), 45.0, 1e-9);
    EXPECT_LT(unit->pos.distance_to(point), 30.0) << "pulled toward the point";
  }
  EXPECT_EQ(f.run.ability->gathered_ids, (std::vector<int>{upper->id, lower->id}));
}

// One long step past the commit and both volley times fires both volleys in it, each shortened by its own
// lateness: the later volley's arrows have flown less.
TEST(ChargedSkill, VolleysDueTogetherFireInOneStep) {
  SkillRun f("arrow");
  f.dummy({200, 40});
  ASSERT_TRUE(f.run.ability->begin(f.run));
  f.run.ability->update(0.4, f.run);
  EXPECT_EQ(f.run.ability->waves_sent, 2);
  const std::vector<PlayerBolt>& bolts = f.run.manifestations->bolts;
  ASSERT_EQ(bolts.size(), 10U);
  EXPECT_DOUBLE_EQ(bolts[0].first_step, 0.4 - 0.2);
  EXPECT_NEAR(bolts[5].first_step, 0.4 - 0.36, 1e-12);
  EXPECT_TRUE(bolts[2].central);
  EXPECT_FALSE(bolts[1].central);
  EXPECT_NE(bolts[0].hits, bolts[5].hits) << "each volley has its own hit list";
  EXPECT_EQ(bolts[0].hits, bolts[4].hits);
}

// The claw's impact is measured by 29 wall-clipped rays: 30 points, the origin first.
TEST(ChargedSkill, TheClawsImpactFootprint) {
  SkillRun f("claw");
  f.dummy({60, 0});
  ASSERT_TRUE(f.run.ability->begin(f.run));
  for (int s = 0; s < 10; ++s) f.step();
  ASSERT_TRUE(f.run.ability->committed);
  ASSERT_TRUE(f.run.ability->spec.root_group);
  EXPECT_EQ(f.run.ability->spec.serial, 1);
  const Effect* impact = nullptr;
  for (const auto* list : {&f.run.combat->effects, &f.run.combat->critical_effects}) {
    for (const Effect& e : *list) {
      if (e.kind == EffectKind::claw_impact) impact = &e;
    }
  }
  ASSERT_TRUE(impact);
  EXPECT_EQ(impact->footprint.size(), 30U);
  EXPECT_EQ(impact->footprint.front(), Vec2{});
}

// The smart answer of `availability` is kept for 0.1 s of run time, then asked again; a closed gate answers first.
TEST(ChargedSkill, AvailabilityKeepsItsAnswerATenthOfASecond) {
  SkillRun f("claw");
  auto target = f.dummy({60, 0});
  ChargedSkill& skill = *f.run.ability;
  const SkillSolution first = skill.availability(f.run);
  ASSERT_TRUE(first.ready);
  target->alive = false;
  f.run.elapsed += 0.09;
  EXPECT_TRUE(skill.availability(f.run).ready) << "the kept answer";
  f.run.elapsed += 0.01;
  const SkillSolution again = skill.availability(f.run);
  EXPECT_FALSE(again.ready);
  EXPECT_EQ(again.reason, "附近没有可命中的目标");
  f.run.energy = 10.0;
  EXPECT_EQ(skill.availability(f.run).reason, "影力不足 · 吞噬残影蓄能");
  f.run.energy = 100.0;
  target->alive = true;
  f.run.elapsed = 0.0;  // a new run's clock, earlier than the kept answer's
  EXPECT_TRUE(skill.availability(f.run).ready);
}

// The run's availability for drawing gives the whole answer, the smart aim's included, from a cache of its own:
// the skill button asking at other moments changes neither the step's kept answer nor the feedback it gives.
TEST(ChargedSkill, TheDrawnAvailabilityLeavesTheStepsAlone) {
  SkillRun f("claw");
  const ::Run& shown = f.run;
  EXPECT_EQ(shown.skill_availability().reason, "附近没有可命中的目标") << "nothing in reach";
  f.run.elapsed += 0.1;
  auto target = f.dummy({60, 0});
  EXPECT_TRUE(shown.skill_availability().ready);

  ChargedSkill& skill = *f.run.ability;
  ASSERT_TRUE(skill.availability(f.run).ready);
  const double kept_at = skill.checked_at;
  target->alive = false;
  f.run.elapsed += 0.1;
  EXPECT_EQ(shown.skill_availability().reason, "附近没有可命中的目标") << "the drawing's answer is due again";
  f.run.elapsed += 0.05;
  EXPECT_FALSE(shown.skill_availability().ready) << "and kept";
  EXPECT_EQ(skill.checked_at, kept_at);
  EXPECT_TRUE(skill.cached_status.ready);

  // The step's own answer falls due on its own time and reaches the feedback line.
  f.run.action_feedback("skill");
  EXPECT_EQ(f.run.feedback, "附近没有可命中的目标");
  EXPECT_EQ(skill.checked_at, f.run.elapsed);
  f.run.energy = 0.0;
  EXPECT_EQ(shown.skill_availability().reason, "影力不足 · 吞噬残影蓄能") << "a closed gate answers at once";
}
