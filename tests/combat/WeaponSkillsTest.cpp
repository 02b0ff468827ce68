// The skill records of the weapon table: the snapshot and its budget, the schedules, the headings, the wheel
// field and its pose, the claw's rift and aftershock, and the skill's texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/Definition.h"
#include "combat/Weapons.h"
#include "growth/RunStats.h"

TEST(SkillSnapshot, NumbersAndGrowth) {
  const SkillSnapshot claw = Weapons::skill_snapshot("claw", 1.0, RunStats{});
  EXPECT_DOUBLE_EQ(claw.damage, 60.0);
  EXPECT_DOUBLE_EQ(claw.reach, 110.0);
  EXPECT_TRUE(claw.repeats.empty());
  // Without repeats the budget is the single strike, so it equals the damage.
  EXPECT_DOUBLE_EQ(claw.native_budget, 60.0);
  EXPECT_DOUBLE_EQ(claw.bind_time, 0.8);

  // The skill node counts from growth revision 2; the body scale after it.
  RunStats trained;
  trained.skill_node = 2;
  trained.growth_revision = 1;
  EXPECT_DOUBLE_EQ(Weapons::skill_snapshot("claw", 1.0, trained).reach, 110.0);
  // From here both the node and the body scale apply. Two node ranks bring the claw's reach from
  // 110 to 118, then tier 3 multiplies it to 147.5. Only lengths take the body scale: the arrow's
  // wave interval and the wheel's flight speed below follow the node alone.
  trained.growth_revision = 2;
  trained.weapon_tier = 3;  // body scale 1.25
  EXPECT_DOUBLE_EQ(Weapons::skill_snapshot("claw", 1.0, trained).reach, 118.0 * 1.25);
  EXPECT_DOUBLE_EQ(*Weapons::skill_snapshot("whip", 1.0, trained).area_radius, 68.0 * 1.25);
  EXPECT_NEAR(*Weapons::skill_snapshot("arrow", 1.0, trained).wave_interval, 0.12, 1e-12);
  EXPECT_DOUBLE_EQ(*Weapons::skill_snapshot("wheel", 1.0, trained).flight_speed, 640.0);

  RunStats repeats;
  repeats.skill_repeat = 0.9;
  repeats.repeat_rank = 4;
  repeats.skill_power = 1.5;
  const SkillSnapshot strong = Weapons::skill_snapshot("claw", 2.0, repeats);
  // Base damage, the caller's multiplier and skill power multiply: 60 * 2 * 1.5 = 180. The repeats
  // then add their 0.9 share on top in the budget, 180 * 1.9 = 342.
  EXPECT_DOUBLE_EQ(strong.damage, 60.0 * 2.0 * 1.5);
  ASSERT_EQ(strong.repeats.size(), 2U);
  EXPECT_DOUBLE_EQ(strong.native_budget, 180.0 * 1.9);

  RunStats blast;
  blast.detonate = 2;
  // The budget counts one arrow per wave, not all five headings of a volley: 48 * 2 waves = 96,
  // raised by half for blast rank 2 to 144.
  EXPECT_DOUBLE_EQ(Weapons::skill_snapshot("arrow", 1.0, blast).native_budget, 48.0 * 2 * 1.5);

  // A longer dwell with the shorter-field upgrade: the same eight cuts in 3.5 s, flying faster; the budget was
  // counted before.
  RunStats wheel;
  wheel.field_duration = 2.0;
  wheel.build_ranks = {{"wheel_return", 1}};
  const SkillSnapshot field = Weapons::skill_snapshot("wheel", 1.0, wheel);
  EXPECT_DOUBLE_EQ(*field.field_duration, 3.5);
  // The dwell grows from 2 to 4 s, which holds eight cuts of 0.5 s, and the upgrade then shortens
  // it to 3.5 s. The tick is fitted to the kept count, 3.5 / 8 = 0.4375, so the upgrade costs no
  // cuts. The budget adds one cut for the flight in and one for the return.
  EXPECT_DOUBLE_EQ(*field.tick, 0.4375);
  EXPECT_DOUBLE_EQ(*field.flight_speed, 700.0);
  EXPECT_DOUBLE_EQ(field.native_budget, 12.0 * (8 + 2));
  RunStats short_field;
  short_field.build_ranks = {{"wheel_return", 1}};
  const SkillSnapshot least = Weapons::skill_snapshot("wheel", 1.0, short_field);
  EXPECT_DOUBLE_EQ(*least.field_duration, 1.5) << "never below 1.5 s";
  // The plain dwell's four cuts are kept too: 1.5 / 4 = 0.375.
  EXPECT_DOUBLE_EQ(*least.tick, 0.375);
}

TEST(SkillSchedules, RepeatsFollowUpsAndHeadings) {
  // Weapons 2 and 3 have no repeats whatever the rank, and rank 0 gives none even with a share of
  // 0.9.
  EXPECT_TRUE(Weapons::repeat_schedule(2, 4, 0.9).empty());
  EXPECT_TRUE(Weapons::repeat_schedule(3, 4, 0.9).empty());
  EXPECT_TRUE(Weapons::repeat_schedule(0, 0, 0.9).empty());
  const RepeatSchedule claw = Weapons::repeat_schedule(0, 4, 0.9);
  ASSERT_EQ(claw.size(), 2U);
  // The total share is divided among the repeats: rank 4 gives two of 0.45, 0.12 s apart. The
  // whip's single repeat at rank 2 takes its whole 0.6.
  EXPECT_EQ(claw[0], (RepeatEvent{0.39, 0.45}));
  EXPECT_NEAR(claw[1].at, 0.51, 1e-12);
  const RepeatSchedule whip = Weapons::repeat_schedule(1, 2, 0.6);
  ASSERT_EQ(whip.size(), 1U);
  EXPECT_EQ(whip[0], (RepeatEvent{0.66, 0.6}));

  struct Row {
    int rank;
    std::vector<FollowupEvent> events;
  };
  // Each event is a time and a share of the shot's damage. Rank 3 splits 0.25 over two arrows,
  // rank 4 raises the sum to 0.3, and higher ranks stay at rank 4's schedule.
  const Row rows[] = {{0, {}},
                      {1, {{0.12, 0.1}}},
                      {2, {{0.1, 0.15}}},
                      {3, {{0.1, 0.125}, {0.2, 0.125}}},
                      {4, {{0.08, 0.15}, {0.16, 0.15}}},
                      {9, {{0.08, 0.15}, {0.16, 0.15}}}};
  for (const Row& r : rows) {
    const FollowupSchedule got = Weapons::followup_schedule(r.rank);
    EXPECT_EQ(std::vector<FollowupEvent>(got.begin(), got.end()), r.events) << "rank " << r.rank;
  }

  AttackDefinition shot = Definition::attack(2, 1, 1.0, RunStats{});
  // Set by hand so that the zero expected below proves the follow-up drops the split, instead of
  // merely inheriting a shot that had none.
  shot.split = 2;
  const AttackDefinition follow = Weapons::followup_spec(shot, 0.15);
  EXPECT_DOUBLE_EQ(follow.damage, 24.0 * 0.15);
  EXPECT_DOUBLE_EQ(follow.outer_damage, follow.damage);
  EXPECT_EQ(follow.targets, 1);
  EXPECT_EQ(follow.split, 0);
  EXPECT_DOUBLE_EQ(follow.radius, 4.0 * 0.65);
  EXPECT_TRUE(follow.follow);
  RunStats seek;
  seek.build_ranks = {{"arrow_seek", 1}};
  EXPECT_DOUBLE_EQ(Weapons::followup_spec(Definition::attack(2, 1, 1.0, seek), 0.1).damage, 24.0 * 0.1 * 1.5);

  const SkillSnapshot volley = Weapons::skill_snapshot("arrow", 1.0, RunStats{});
  const auto headings = Weapons::volley_directions({1, 0}, volley);
  ASSERT_EQ(headings.size(), 5U);
  EXPECT_NEAR(headings[2].x, 1.0, 1e-12) << "the middle one is the aim";
  // The fan starts 24 degrees to the negative side and reaches the aim at index 2. A skill without
  // a volley, such as the claw, yields just its own heading.
  EXPECT_NEAR(headings[0].angle(), -24.0 * 3.141592653589793 / 180.0, 1e-12);
  EXPECT_EQ(Weapons::volley_directions({0, 1}, Weapons::skill_snapshot("claw", 1.0, RunStats{})).size(), 1U);
  EXPECT_EQ(Weapons::split_sides(4).size(), 3U);
  EXPECT_EQ(Weapons::split_sides(3).size(), 2U);
}

// The field flies, dwells cutting once per tick (its last tick never reads as one more), spreads and returns.
TEST(WheelField, FlightDwellAndReturn) {
  const SkillSnapshot s = Weapons::skill_snapshot("wheel", 1.0, RunStats{});
  // Start and target coincide, so the distance is zero. Flight and return still get minimum times,
  // which keeps either phase from having no length.
  const SkillField own = Weapons::field_snapshot({300, 300}, s, {300, 300});
  EXPECT_DOUBLE_EQ(own.flight, 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(own.return_time, 0.08);

  const SkillField f = Weapons::field_snapshot({580, 300}, s, {300, 300});
  EXPECT_DOUBLE_EQ(f.flight, 0.5);
  // Flight, dwell, spread, return: 280 px at 560 px/s takes 0.5 s, so the dwell runs from 0.5 to
  // 2.5 s, the spread ends at 2.62 s and the field is gone at 3.12 s.
  EXPECT_DOUBLE_EQ(f.duration, 0.5 + 2.0 + 0.12 + 0.5);
  EXPECT_EQ(Weapons::wheel_manifest_pose(f, 0.25).group, 0);
  EXPECT_NEAR(Weapons::wheel_manifest_pose(f, 0.25).anchor.x, 440.0, 1e-9);
  EXPECT_EQ(Weapons::wheel_manifest_pose(f, 0.5).group, 1);
  // Group numbers tell the cuts apart: 0 for the flight in, 1 upward for the dwell ticks, 1000 for
  // the return. Here 0.6 s of dwell is 1.2 ticks of 0.5 s, so the second cut is running.
  EXPECT_EQ(Weapons::wheel_manifest_pose(f, 0.5 + 0.6).group, 2);
  EXPECT_EQ(Weapons::wheel_manifest_pose(f, 2.5 - 1e-9).group, 4) << "four ticks in 2 s";
  SkillField uneven = f;
  uneven.tick = 0.45;  // 2 s hold round(4.44) = 4 cuts; the rest of the dwell belongs to the fourth
  // 1.9 / 0.45 = 4.22 ticks have passed, which would read as a fifth cut if the group were not
  // capped at the rounded count.
  EXPECT_EQ(Weapons::wheel_manifest_pose(uneven, 0.5 + 1.9).group, 4);
  const Pose back = Weapons::wheel_manifest_pose(f, 2.5);
  EXPECT_EQ(back.group, 1000);
  EXPECT_TRUE(back.returning);
  ASSERT_EQ(back.capsules.size(), 2U);
  // The blades fly in 10 px from the centre, spread within the field at the middle of each tick (where a blade
  // capsule of half length 12 and radius 8 just stays inside 80 px), and spread wider on a final burst's return.
  EXPECT_NEAR(Weapons::wheel_manifest_pose(f, 0.0).orbit_radius, 10.0, 1e-12);
  // 0.75 s is the middle of the first tick. The orbit is about 70.99 px: with the half length of
  // 12 at a right angle, the blade's tip lies 72 px out, and the radius of 8 brings it to 80. At
  // the tick's edge the orbit is back to 8 px.
  EXPECT_NEAR(Weapons::wheel_manifest_pose(f, 0.75).orbit_radius, std::sqrt(72.0 * 72.0 - 144.0), 1e-9);
  EXPECT_NEAR(Weapons::wheel_manifest_pose(f, 0.5).orbit_radius, 8.0, 1e-9);
  EXPECT_NEAR(Weapons::wheel_manifest_pose(f, 2.5 + 0.12).orbit_radius, 0.55 * 80.0, 1e-9);
  SkillField burst = f;
  burst.final_burst = true;
  // The same geometry with an outer edge of 100 px, 1.25 times the field's radius, instead of the
  // plain return's 44 px orbit.
  EXPECT_NEAR(Weapons::wheel_manifest_pose(burst, 2.5 + 0.12).orbit_radius, std::sqrt(92.0 * 92.0 - 144.0), 1e-9);
  EXPECT_NEAR(back.capsules[0].a.distance_to(back.capsules[0].b), 24.0, 1e-9);
}

TEST(Waves, RiftAndAftershock) {
  RunStats st;
  st.fissure_reach = 40.0;
  st.fissure_power = 0.5;
  st.fissure_rank = 3;
  const AttackDefinition third = Definition::attack(0, 3, 1.0, st);
  const Wave rift = Weapons::fissure_wave({100, 100}, {1, 0}, third);
  ASSERT_EQ(rift.paths.size(), 1U);
  EXPECT_EQ(rift.limit, 5);
  EXPECT_DOUBLE_EQ(rift.damage, 9.0);
  // Half of the third step's 135 degree arc, in radians: the sweep ends 67.5 degrees off the
  // heading, so the rift begins 72 px out at that angle, at x of about 127.55, and not straight
  // ahead.
  const Vec2 terminal = Vec2{1, 0}.rotated(135.0 * 3.141592653589793 / 360.0);
  EXPECT_NEAR(rift.paths[0].a.x, 100.0 + terminal.x * 72.0, 1e-9) << "from the end of the sweep";
  EXPECT_NEAR(rift.paths[0].a.distance_to(rift.paths[0].b), 40.0, 1e-9);

  st.fissure_rank = 4;
  EXPECT_EQ(Weapons::fissure_wave({100, 100}, {1, 0}, Definition::attack(0, 3, 1.0, st)).paths.size(), 2U);
  st.fissure_rank = 1;
  // Rank 1 alone would not show whether the fan depends on rank 4's extra path. Its damage gains a
  // tenth: 18 * 0.5 * 1.1 = 9.9.
  st.build_ranks = {{"claw_fan", 1}};
  const Wave fan = Weapons::fissure_wave({100, 100}, {1, 0}, Definition::attack(0, 3, 1.0, st));
  EXPECT_EQ(fan.paths.size(), 3U) << "three paths at any rank";
  EXPECT_EQ(fan.limit, 4) << "the limit still follows the rank";
  EXPECT_NEAR(fan.damage, 18.0 * 0.5 * 1.1, 1e-9);

  const Wave shock = Weapons::aftershock_wave({0, 0}, {0, 1}, Weapons::skill_snapshot("claw", 1.0, RunStats{}), 27);
  EXPECT_EQ(shock.kind, WaveKind::aftershock);
  EXPECT_DOUBLE_EQ(shock.duration, 0.18);
  EXPECT_DOUBLE_EQ(shock.reach, 110.0);
  // The snapshot keeps its arc in degrees while the wave holds radians, so the 140 must be
  // converted exactly once.
  EXPECT_NEAR(shock.arc, 140.0 * 3.141592653589793 / 180.0, 1e-12);
  EXPECT_EQ(shock.limit, 16);
}

TEST(SkillTexts, LabelAndNotes) {
  // The arrow's label gives damage per arrow and the number of waves, 48 * 1.2 = 57.6. Whole
  // numbers are written without decimals.
  EXPECT_EQ(Weapons::skill_damage_text(Weapons::skill_snapshot("arrow", 1.2, RunStats{})), "57.6 / 箭 × 2轮");
  EXPECT_EQ(Weapons::skill_damage_text(Weapons::skill_snapshot("wheel", 1.0, RunStats{})), "12 / 切割");
  EXPECT_EQ(Weapons::skill_damage_text(Weapons::skill_snapshot("claw", 1.0, RunStats{})), "60");

  const std::string claw = Weapons::skill_notes(Weapons::skill_snapshot("claw", 1.0, RunStats{}), 100, false);
  EXPECT_EQ(claw,
            "向前重击，震退普通敌人并可破盾。\n主击 60 · 前方 140° · 距离 110 · 最多 16 个目标\n"
            "施放需 100 影力。L 智能施放，鼠标右键瞄准。");
  RunStats whip;
  whip.skill_repeat = 0.6;
  whip.repeat_rank = 2;
  whip.bind_bonus = 0.125;
  // The last argument picks the control hint: true describes tapping and dragging, false the key
  // and mouse button.
  const std::string notes = Weapons::skill_notes(Weapons::skill_snapshot("whip", 1.0, whip), 80, true);
  EXPECT_NE(notes.find("普通敌人束缚 0.93 秒，精英短暂减速。"), std::string::npos);
  EXPECT_NE(notes.find("回扫 1 次 · 每次 27"), std::string::npos);
  EXPECT_NE(notes.find("施放需 80 影力。点按智能施放，按住拖动瞄准。"), std::string::npos);
  const std::string arrow = Weapons::skill_notes(Weapons::skill_snapshot("arrow", 1.0, RunStats{}), 100, false);
  EXPECT_EQ(arrow.find("聚灭"), std::string::npos) << "no blast line at blast rank 0";
  RunStats blast;
  blast.detonate = 1;
  // The blast deals 0.35 of an arrow's 48 at rank 1, which is 16.8.
  EXPECT_NE(Weapons::skill_notes(Weapons::skill_snapshot("arrow", 1.0, blast), 100, false)
                .find("聚灭使每轮中央箭在弹道结束处影爆，伤害 16.8，半径 36，每次最多 6 个目标。"),
            std::string::npos);
  const std::string wheel = Weapons::skill_notes(Weapons::skill_snapshot("wheel", 1.0, RunStats{}), 100, false);
  EXPECT_NE(wheel.find("切入 1 次、驻留 4 次、回收 1 次。每次切割 12，驻留 2 秒，半径 80。"), std::string::npos);
  // One cut in, four in the dwell and one on the return make six, and 6 * 12 = 72. A change to the
  // tick or dwell must move both this total and the count in the line above.
  EXPECT_NE(wheel.find("落点距离 140。同一敌人吃满全段的理论伤害 72。"), std::string::npos);
}
