// The battle overlay's numbers against run states: health, level and experience, the stage title with the boss's
// bar or the clock, the portal hint's line and place, the skill's charge, and every button's state and caption.

#include "hud/logic/BattleReadout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "combat/ChargedSkill.h"
#include "combat/SkillAim.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "hud/logic/ButtonState.h"
#include "rooms/logic/SideRoom.h"
#include "run/RunRules.h"
#include "support/RunFixture.h"

namespace {

// Starts a real run on the chosen map, so each test changes a few fields of a working state
// instead of building one by hand.
struct Battle : RunFixture {
  explicit Battle(const std::string& map = "courtyard") {
    RunOptions options;
    options.map_id = map;
    // EXPECT_TRUE is used because the fatal ASSERT macros return from the function, which a
    // constructor does not allow. A failed start is reported and the test body still runs.
    EXPECT_TRUE(run.start(3, "claw", options));
  }
  // A live boss of the run's first boss kind.
  void boss(double hp, double max_hp) {
    // The unit gets its kind as an index into the rules' enemy table, the same index the stage
    // test later uses to look up the name. This needs a started run, since boss_order is read at
    // 0.
    auto unit = std::make_shared<EnemyUnit>();
    unit->kind = run.rules->spec_index(run.boss_order[0]);
    unit->hp = hp;
    unit->max_hp = max_hp;
    run.boss_unit = unit;
  }
};

}  // namespace

// Each row changes a fresh run and names the full expected readout. The boss name stays empty in
// the rows because it comes from the rules and is checked apart from them.
TEST(BattleReadout, VitalsAndStageByRunState) {
  struct Case {
    const char* what;
    const char* map;
    std::function<void(Battle&)> setup;
    VitalsReadout vitals;
    StageReadout stage;
  };
  // The readouts are filled by position: health text, health share, level text and experience
  // share, then title, boss flag, boss name, boss share and clock. Reordering the fields of either
  // struct would shift these values.
  const Case cases[] = {
      {"a fresh run",
       "courtyard",
       [](Battle&) {},
       {"100 / 100", 1.0, "Lv.1", 0.0},
       {"残灯庭院 · 1/3", false, "", 0.0, "首领到来  04:00"}},
      {"hurt, a quarter of the level's experience, the boss 9.5 s away",
       "courtyard",
       [](Battle& t) {
         // 57.25 is exact in binary, so this is a true tie: the text rounds it up to 57.3 while
         // the bar keeps the unrounded 0.5725. Whole values print without a decimal, as in 100 /
         // 100.
         t.run.hp = 57.25;
         t.run.progress->xp = 70.0;  // of 280 at level 1
         // A fresh run shows 04:00, so 240 s are counted down: 240 - 230.5 leaves 9.5, and the
         // clock cuts this to 00:09 rather than rounding to 10.
         t.run.stage_elapsed = 230.5;
       },
       {"57.3 / 100", 0.5725, "Lv.1", 0.25},
       {"残灯庭院 · 1/3", false, "", 0.0, "首领到来  00:09"}},
      {"past the boss time the clock stays at zero",
       "courtyard",
       [](Battle& t) { t.run.stage_elapsed = 250.0; },
       {"100 / 100", 1.0, "Lv.1", 0.0},
       {"残灯庭院 · 1/3", false, "", 0.0, "首领到来  00:00"}},
      {"the second stage of the corridor, level 4",
       "corridor",
       [](Battle& t) {
         // The index counts from 0 and the title from 1, so index 1 reads 2/3.
         t.run.stage_index = 1;
         t.run.progress->level = 4;
       },
       {"100 / 100", 1.0, "Lv.4", 0.0},
       {"裂石回廊 · 2/3", false, "", 0.0, "首领到来  04:00"}},
      {"endless counts up from its start",
       "well",
       [](Battle& t) {
         // The endless clock is the run's total time less this start: 725.4 - 600 = 125.4 s, shown
         // as 02:05. The wave number takes the place of map name and stage count in the title.
         t.run.endless_start = 600.0;
         t.run.endless_wave = 3;
         t.run.elapsed = 725.4;
       },
       {"100 / 100", 1.0, "Lv.1", 0.0},
       {"无尽 · 第3波", false, "", 0.0, "02:05"}},
      {"a living boss takes the clock's place",
       "courtyard",
       [](Battle& t) { t.boss(300.0, 1200.0); },
       {"100 / 100", 1.0, "Lv.1", 0.0},
       {"残灯庭院 · 1/3", true, "", 0.25, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each row keeps one row's changes out of the next.
    Battle t(c.map);
    c.setup(t);
    const VitalsReadout v = BattleReadout::vitals(t.run);
    EXPECT_EQ(v.health, c.vitals.health);
    EXPECT_DOUBLE_EQ(v.health_fraction, c.vitals.health_fraction);
    EXPECT_EQ(v.level, c.vitals.level);
    EXPECT_DOUBLE_EQ(v.xp_fraction, c.vitals.xp_fraction);
    const StageReadout s = BattleReadout::stage(t.run);
    EXPECT_EQ(s.title, c.stage.title);
    EXPECT_EQ(s.boss, c.stage.boss);
    EXPECT_DOUBLE_EQ(s.boss_fraction, c.stage.boss_fraction);
    EXPECT_EQ(s.clock, c.stage.clock);
    if (s.boss) {
      // The expected name is looked up through the unit's kind, so renaming a boss in the rules
      // does not break the test. The check for an empty name is still needed, because two empty
      // strings would compare equal.
      EXPECT_EQ(s.boss_name, t.run.rules->enemy_specs[t.run.boss_unit->kind].name);
      EXPECT_FALSE(s.boss_name.empty());
    }
  }
}

// The steps build on one run, so their order matters: each changes one thing and reads the hint
// again. No hint tests as false; otherwise the result compares as the text itself.
TEST(BattleReadout, ThePortalHintUnderTheStageBox) {
  Battle t;
  EXPECT_FALSE(BattleReadout::portal_hint(t.run)) << "no portal";
  t.run.portal = Portal{{700.0, 480.0}, 12.2};
  t.run.room_kind = "catch";
  EXPECT_EQ(BattleReadout::portal_hint(t.run), "影力接宝房  ·  13秒") << "seconds rounded up";
  // A portal with no time left still gives a line with 0 seconds; running out does not by itself
  // hide the hint.
  t.run.portal->left = 0.0;
  EXPECT_EQ(BattleReadout::portal_hint(t.run), "影力接宝房  ·  0秒");
  // The portal is still set here, so the used flag alone takes the hint away.
  t.run.portal_used = true;
  EXPECT_FALSE(BattleReadout::portal_hint(t.run)) << "a used portal";

  // The stage box spans 8 to 84 below the safe top: the hint starts below it, not at 71.
  const Rect stage{540, 8, 200, 76};
  // The box follows the stage box: 4 units in from either side (540 + 4 = 544, 200 - 8 = 192) and
  // 6 below its bottom edge (84 + 6 = 90).
  const Rect hint = BattleReadout::portal_hint_box(stage);
  EXPECT_EQ(hint, Rect(544, 90, 192, 27));
  EXPECT_FALSE(hint.overlaps(stage));

  // The portal 60 world units right of the camera: 60 view units, 120 UI units right of the centre.
  t.run.camera = t.run.previous_camera = {640.0, 480.0};
  // Current and previous camera are equal, so a blend of the two gives the same point. The portal
  // shares the camera's y, which leaves the point at the centre's 360.
  const Vec2 at = BattleReadout::portal_screen_point(t.run, {640, 360});
  EXPECT_EQ(at, Vec2(640 + 120, 360));
  const Rect safe{0, 0, 1280, 720};
  // The margin shrinks the safe area to 12..1268 across: 760 lies inside, 1270 is past the right
  // limit although still on the screen, and -40 is above the top.
  EXPECT_FALSE(BattleReadout::off_screen(at, safe, 12)) << "on screen: a diamond";
  EXPECT_TRUE(BattleReadout::off_screen({1270, 360}, safe, 12)) << "within 12 of the edge: an arrowhead";
  EXPECT_TRUE(BattleReadout::off_screen({640, -40}, safe, 12));
}

// The arguments are the energy held and the skill's price, and the result is their ratio with no
// upper cap.
TEST(BattleReadout, TheSkillChargeIsGuardedForAFreeSkill) {
  EXPECT_DOUBLE_EQ(BattleReadout::charge(40, 100), 0.4);
  EXPECT_DOUBLE_EQ(BattleReadout::charge(100, 88), 100.0 / 88.0) << "above 1 when more than enough";
  EXPECT_DOUBLE_EQ(BattleReadout::charge(0, 0), 1.0) << "a price of 0 is always paid";
  // NaN fails every ordered comparison, so a test for a price of 0 or less would not catch it. A
  // NaN price counts as paid and NaN energy as none, which keeps NaN out of the result.
  EXPECT_DOUBLE_EQ(BattleReadout::charge(50, std::numeric_limits<double>::quiet_NaN()), 1.0);
  EXPECT_DOUBLE_EQ(BattleReadout::charge(std::numeric_limits<double>::quiet_NaN(), 100), 0.0);
}

// Ready and available are separate answers: a devour with a valid target but a running cooldown is
// available and not ready, while one without a target is neither.
TEST(ButtonState, CaptionsAndStatesByRunState) {
  struct Case {
    const char* what;
    ControlAction button;
    std::function<void(Battle&)> setup;
    const char* caption;
    bool ready;
    bool available;
  };
  const Case cases[] = {
      {"attack, automatic", ControlAction::attack, [](Battle&) {}, "普攻", true, true},
      {"attack in ceasefire", ControlAction::attack, [](Battle& t) { t.run.ceasefire = true; }, "继续", false, true},
      {"attack, manual", ControlAction::attack, [](Battle& t) { t.with_profile().settings.auto_attack = false; },
       "按住连击", true, true},
      {"devour with nothing to take", ControlAction::devour, [](Battle&) {}, "吞噬", false, false},
      {"devour of remnants only", ControlAction::devour,
       [](Battle& t) {
         // Two remnants and no live target give the caption for remnants; the next row has two
         // live targets and gets the plain one.
         t.run.capture_preview.valid = true;
         t.run.capture_preview.remnant_count = 2;
       },
       "回收残影", true, true},
      {"devour with two live targets", ControlAction::devour,
       [](Battle& t) {
         t.run.capture_preview.valid = true;
         t.run.capture_preview.live_count = 2;
       },
       "吞噬", true, true},
      {"devour out of range", ControlAction::devour,
       [](Battle& t) { t.run.capture_preview.reason = CaptureReason::out_of_range; }, "距离不足", false, false},
      {"devour behind a wall", ControlAction::devour,
       [](Battle& t) { t.run.capture_preview.reason = CaptureReason::blocked; }, "墙体阻挡", false, false},
      {"devour cooling down", ControlAction::devour,
       [](Battle& t) {
         // The target is valid here, so the cooldown is what takes ready away.
         t.run.capture_preview.valid = true;
         t.run.devour_cooldown = 1.5;
       },
       "吞噬", false, true},
      {"dodge cooling down", ControlAction::dodge, [](Battle& t) { t.run.dodge_cooldown = 0.3; }, "闪避", false, true},
      {"skill at 40 of 100", ControlAction::skill, [](Battle& t) { t.run.energy = 40.0; }, "40 / 100", false, false},
      {"skill with full energy", ControlAction::skill, [](Battle& t) { t.run.energy = 100.0; }, "可释放", true, true},
      {"skill cast running", ControlAction::skill,
       [](Battle& t) {
         // Energy is full in this row and those below, so the running cast, dodge or aim explains
         // the result rather than a missing price.
         t.run.energy = 100.0;
         // An age of 0 already counts as a running cast.
         t.run.ability->age = 0.0;
       },
       "施放中", false, false},
      {"skill, full, dodging", ControlAction::skill,
       [](Battle& t) {
         t.run.energy = 100.0;
         t.run.dodge_time = 0.1;
       },
       "动作中", false, false},
      {"skill, full, dodging, not in play", ControlAction::skill,
       [](Battle& t) {
         t.run.energy = 100.0;
         t.run.dodge_time = 0.1;
         // Leaving play does not replace the dodge's caption; the row expects the same answer as
         // the one above.
         t.run.state = RunState::pause;
       },
       "动作中", false, false},
      {"skill aimed", ControlAction::skill,
       [](Battle& t) {
         t.run.energy = 100.0;
         t.run.aim->active = true;
       },
       "松手释放", true, true},
      {"skill aimed over the cancel zone", ControlAction::skill,
       [](Battle& t) {
         t.run.energy = 100.0;
         t.run.aim->active = true;
         // Active stays true, so this shows that cancel wins the caption while the button remains
         // ready.
         t.run.aim->canceled = true;
       },
       "取消", true, true},
      {"pause", ControlAction::pause, [](Battle&) {}, "暂停", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle t;
    c.setup(t);
    ButtonState s;
    s.read(c.button, t.run, false);
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_EQ(s.ready, c.ready);
    EXPECT_EQ(s.available, c.available);
  }

  Battle t;
  t.run.devour_cooldown = 1.5;
  t.run.dodge_cooldown = 0.3;
  t.run.energy = 40.0;
  // One state object is read for three buttons in turn, so each read has to replace what the
  // previous button left behind.
  ButtonState s;
  s.read(ControlAction::devour, t.run, true);
  EXPECT_TRUE(s.pressed);
  EXPECT_EQ(s.cooldown, 1.5);
  // The full length is compared with the run's own stats, as upgrades may change it, and not with
  // a fixed number.
  EXPECT_EQ(s.total, t.run.progress->stats.cooldown);
  s.read(ControlAction::dodge, t.run, false);
  EXPECT_EQ(s.cooldown, 0.3);
  EXPECT_EQ(s.total, t.run.dodge_period());
  s.read(ControlAction::skill, t.run, false);
  EXPECT_DOUBLE_EQ(s.charge, 0.4);
}

// With the side area on display, captions and cooldowns come from the room's fields instead of the
// run's.
TEST(ButtonState, InASideRoomTheButtonsWorkTheRoom) {
  Battle t;
  t.run.display_area = Area::side;
  t.run.room = std::make_unique<SideRoom>("pinball", 4);
  // This reference ends with the first room: once a new room is assigned below, the old one is
  // destroyed, and the code goes through t.run.room from there on.
  SideRoom& room = *t.run.room;
  ButtonState s;
  s.read(ControlAction::skill, t.run, false);
  EXPECT_EQ(s.caption, "待吸球");
  EXPECT_FALSE(s.available) << "not in play yet";
  room.phase = RoomPhase::play;
  room.ball_held = true;
  room.absorb_cd = 0.2;
  s.read(ControlAction::skill, t.run, false);
  EXPECT_EQ(s.caption, "吐球");
  EXPECT_TRUE(s.ready);
  EXPECT_EQ(s.charge, 1.0) << "full while it can spit";
  room.aiming = true;
  s.read(ControlAction::skill, t.run, false);
  EXPECT_EQ(s.caption, "松手吐出");
  s.read(ControlAction::devour, t.run, false);
  EXPECT_EQ(s.caption, "吸球");
  // The full length depends on the room's kind: 0.4 for this button here and 1.5 in the catch room
  // below.
  EXPECT_EQ(s.total, 0.4);
  EXPECT_EQ(s.cooldown, 0.2);
  EXPECT_FALSE(s.ready);
  t.run.room = std::make_unique<SideRoom>("catch", 4);
  t.run.room->phase = RoomPhase::play;
  t.run.room->dodge_cd = 0.5;
  s.read(ControlAction::devour, t.run, false);
  EXPECT_EQ(s.caption, "吸取");
  EXPECT_EQ(s.total, 1.5);
  s.read(ControlAction::dodge, t.run, false);
  // The 0.5 comes from the room's dodge_cd; the run's own dodge cooldown was never set in this
  // test.
  EXPECT_EQ(s.cooldown, 0.5);
  EXPECT_EQ(s.caption, "闪避");
}
