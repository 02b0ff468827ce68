// The run's words to the player: first-time hints in their order, once per profile and never over a notice or an
// event's prompt; the refusal texts of the skill and the devour and how long a reason holds; relic unlocks in one
// notice with one save.

#include <gtest/gtest.h>

#include <string>

#include "combat/ChargedSkill.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Roster.h"
#include "growth/Relics.h"
#include "run/Events.h"
#include "support/RunFixture.h"

namespace {

struct HintRun : RunFixture {
  explicit HintRun(bool with_profile = true) {
    if (with_profile) this->with_profile();
    begin();
  }
  void begin() {
    run.start(7, "claw");
    run.enemies->retire_all();
    run.notice_time = 0.0;
    run.feedback_time = 0.0;
  }
  // One idle monster of the map in the skill's reach, so that the smart aim finds a target.
  void target() {
    auto unit = run.enemies->spawn_id(Roster::basic(run.map_id), run.player_pos + Vec2{60, 0}, run);
    ASSERT_TRUE(unit);
    unit->arrival = 0.0;
    unit->cooldown = 100.0;
    run.enemies->rebuild_grid();
  }
  // Every hint's condition holds.
  void all_hold() {
    run.kills = 1;
    run.elapsed = 30.0;
    run.capture_preview.live_count = 1;
    run.capture_preview.remnant_count = 1;
  }
  // One check of the tutorial, then the notice is let run out; the text shown, or "".
  std::string check() {
    run.notice.clear();
    run.update_tutorial();
    const std::string shown = run.notice_time > 0.0 ? run.notice : "";
    run.notice_time = 0.0;
    return shown;
  }
};

}  // namespace

// With every condition holding the hints come one per check in their order, each for 3 s, then none; a hint whose
// condition does not hold is passed over for the next.
TEST(RunHints, EachHintInItsOrderOnce) {
  HintRun f;
  f.all_hold();
  f.run.update_tutorial();
  EXPECT_DOUBLE_EQ(f.run.notice_time, 3.0);
  f.run.notice_time = 0.0;
  EXPECT_EQ(f.run.notice, "击杀获得经验 · 回收残影积蓄影力");
  EXPECT_EQ(f.check(), "闪避穿过危险 · 留意暖色预警");
  EXPECT_EQ(f.check(), "青色印记亮起 · 点击吞噬恢复生命");
  EXPECT_EQ(f.check(), "吞噬残影积蓄影力 · 蓄满后释放专属技能");
  EXPECT_EQ(f.check(), "");

  HintRun g;
  g.run.capture_preview.remnant_count = 2;
  EXPECT_EQ(g.check(), "吞噬残影积蓄影力 · 蓄满后释放专属技能");
  g.run.elapsed = 24.9;
  EXPECT_EQ(g.check(), "");
  g.run.elapsed = 25.0;
  EXPECT_EQ(g.check(), "闪避穿过危险 · 留意暖色预警");
}

// A shown hint is set in the profile (dirty, not saved) and never comes again, also in the next run; without a
// profile each hint shows once per run.
TEST(RunHints, OncePerProfileAcrossRuns) {
  HintRun f;
  f.run.kills = 1;
  int saves = 0;
  f.profile->changed.connect([&saves] { saves += 1; });
  EXPECT_TRUE(f.run.hint("kill_xp_v0100", "击杀获得经验 · 回收残影积蓄影力"));
  EXPECT_TRUE(f.profile->tutorial("kill_xp_v0100"));
  EXPECT_TRUE(f.profile->dirty);
  EXPECT_EQ(saves, 0) << "written by the next save";
  EXPECT_FALSE(f.run.hint("kill_xp_v0100", "击杀获得经验 · 回收残影积蓄影力"));
  f.begin();
  f.run.kills = 1;
  EXPECT_EQ(f.check(), "") << "the profile remembers it";

  HintRun bare(false);
  bare.run.kills = 1;
  EXPECT_EQ(bare.check(), "击杀获得经验 · 回收残影积蓄影力");
  EXPECT_EQ(bare.check(), "");
  bare.begin();
  bare.run.kills = 1;
  EXPECT_EQ(bare.check(), "击杀获得经验 · 回收残影积蓄影力") << "a new run without a profile";
}

// A hint waits while a notice shows and while the traveler stands where an event can be started; it comes once
// the notice has run out (through the step's own countdown) or the traveler moves off.
TEST(RunHints, NeverOverANoticeOrAStartableEvent) {
  HintRun f;
  f.run.kills = 1;
  f.run.announce("精英现身", 0.5);
  f.step(29);
  EXPECT_EQ(f.run.notice, "精英现身");
  f.step(2);
  EXPECT_EQ(f.run.notice, "击杀获得经验 · 回收残影积蓄影力");

  HintRun g;
  g.run.elapsed = 30.0;
  g.run.events->current = StageEvent{0, {300.0, 300.0}, EventStatus::available, 45.0, 0.0, -1};
  g.run.player_pos = {300.0, 330.0};
  EXPECT_EQ(g.check(), "");
  g.run.player_pos = {300.0, 337.0};
  EXPECT_EQ(g.check(), "闪避穿过危险 · 留意暖色预警");
}

// Each refusal text: the skill's availability reason (nothing when it is ready, the smart aim's with nothing in
// reach); the devour's cooldown, the preview's reasons and the action in progress. Each stays 2 s.
TEST(RunHints, RefusalTexts) {
  struct Case {
    const char* kind;
    double energy;
    double cooldown;
    bool valid;
    CaptureReason reason;
    const char* text;
    bool target = false;  // a monster in the skill's reach
  };
  const Case cases[] = {
      {"skill", 0.0, 0.0, false, CaptureReason::none, "影力不足 · 吞噬残影蓄能", true},
      {"skill", 1000.0, 0.0, false, CaptureReason::none, "", true},
      {"skill", 1000.0, 0.0, false, CaptureReason::none, "附近没有可命中的目标"},
      {"devour", 0.0, 0.5, true, CaptureReason::none, "吞噬冷却中"},
      {"devour", 0.0, 0.5, false, CaptureReason::no_target, "吞噬冷却中"},
      {"devour", 0.0, 0.0, false, CaptureReason::blocked, "目标被墙体阻挡"},
      {"devour", 0.0, 0.0, false, CaptureReason::out_of_range, "可吞目标距离不足"},
      {"devour", 0.0, 0.0, false, CaptureReason::no_target, "附近没有可吞噬的残弱目标或残影"},
      {"devour", 0.0, 0.0, false, CaptureReason::none, "附近没有可吞噬的残弱目标或残影"},
      {"devour", 0.0, 0.0, true, CaptureReason::none, "当前动作进行中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HintRun f;
    f.run.energy = c.energy;
    f.run.devour_cooldown = c.cooldown;
    f.run.capture_preview.valid = c.valid;
    f.run.capture_preview.reason = c.reason;
    if (c.target) f.target();
    f.run.action_feedback(c.kind);
    EXPECT_EQ(f.run.feedback, c.text);
    EXPECT_DOUBLE_EQ(f.run.feedback_time, *c.text ? 2.0 : 0.0);
  }
}

// Two refused presses within a second keep the first reason; once it has aged a second the next replaces it.
// Through the step: a devour pressed in its cooldown with nothing near says so.
TEST(RunHints, AReasonHoldsForASecond) {
  HintRun f;
  f.run.devour_cooldown = 1.5;
  RunCommand press;
  press.devour = true;
  f.step(1, press);
  EXPECT_EQ(f.run.feedback, "吞噬冷却中");
  EXPECT_DOUBLE_EQ(f.run.feedback_time, 2.0);

  f.run.devour_cooldown = 0.0;
  f.run.capture_preview.valid = false;
  f.run.capture_preview.reason = CaptureReason::blocked;
  f.run.feedback_time = 1.0 + 1e-9;
  f.run.action_feedback("devour");
  EXPECT_EQ(f.run.feedback, "吞噬冷却中");
  f.run.feedback_time = 1.0;
  f.run.action_feedback("devour");
  EXPECT_EQ(f.run.feedback, "目标被墙体阻挡");
  EXPECT_DOUBLE_EQ(f.run.feedback_time, 2.0);
}

// Two relics unlocked in one step: one notice with their names joined, the unlock cue, one save; nothing on a
// step without unlocks.
TEST(RunHints, RelicUnlocksInOneNotice) {
  HintRun f;
  int saves = 0;
  f.profile->changed.connect([&saves] { saves += 1; });
  f.run.flush_relic_unlocks();
  EXPECT_EQ(saves, 0);
  const std::string a(Relics::IDS[0]), b(Relics::IDS[1]);
  f.profile->relic_unlock_events = {a, b};
  f.run.flush_relic_unlocks();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(f.profile->relic_unlock_events.empty());
  EXPECT_EQ(f.run.notice, "遗物已获得 · " + std::string(Relics::name_of(a)) + "、" + std::string(Relics::name_of(b)) +
                              " · 整备可携带");
  EXPECT_DOUBLE_EQ(f.run.notice_time, 4.0);
  EXPECT_EQ(f.sound.count(CueName::unlock), 1);
  f.run.flush_relic_unlocks();
  EXPECT_EQ(saves, 1);
}

// The skill's gates in their order, each with the reason the feedback line shows; with enough energy and none
// closed the skill is ready.
TEST(RunHints, TheSkillsGates) {
  enum class Setup { ready, running, dodging, lethal, devouring, wheel_full };
  const std::pair<Setup, const char*> cases[] = {
      {Setup::ready, ""},
      {Setup::running, "技能施放中"},
      {Setup::dodging, "当前动作进行中"},
      {Setup::lethal, "当前动作进行中"},
      {Setup::devouring, "正在吞噬目标"},
      {Setup::wheel_full, "影轮正在回收"},
  };
  for (const auto& [setup, reason] : cases) {
    SCOPED_TRACE(reason);
    HintRun f;
    f.run.energy = 1000.0;
    f.target();
    switch (setup) {
      case Setup::ready:
        break;
      case Setup::running:
        f.run.ability->age = 0.0;
        f.run.dodge_time = 0.1;  // the earlier gate wins
        break;
      case Setup::dodging:
        f.run.dodge_time = 0.1;
        break;
      case Setup::lethal:
        f.run.lethal_pending = true;
        break;
      case Setup::devouring:
        f.run.forms->action = FormAction::capture;
        f.run.forms->age = 0.0;
        f.run.forms->confirmed = false;
        break;
      case Setup::wheel_full:
        f.run.forms->current = 3;
        f.run.manifestations->fields.resize(4);
        break;
    }
    const SkillAvailability gate = f.run.skill_availability();
    EXPECT_EQ(gate.ready, *reason == '\0');
    EXPECT_EQ(gate.reason, reason);
  }
  HintRun three;
  three.run.energy = 1000.0;
  three.target();
  three.run.forms->current = 3;
  three.run.manifestations->fields.resize(3);
  EXPECT_TRUE(three.run.skill_availability().ready);
}
