/*
 * Pins the weapon data to values written out by hand and checks the lookups built on it.
 * stated_rows builds one expected row per weapon, in form order (0 claw, 1 whip, 2 arrow, 3
 * wheel), and the first test compares these field by field with Weapons::DATA. The other tests
 * write their expected numbers and texts inline, covering rank tables, id and form lookup,
 * per-step attack values, unlock texts and training. The tests share no changing state, so they
 * can run in any order, but a deliberate balance or text change must be made here as well as in
 * the table.
 */
#include "combat/Weapons.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The weapon table as the text gives it, row by row.
std::array<WeaponRow, 4> stated_rows() {
  // Fields a row does not assign, such as area_radius here, keep the defaults of WeaponRow.
  WeaponRow claw;
  claw.name = "影爪";
  claw.role = "近身突破 · 三连开路";
  claw.description = "连续出爪，第三击震退敌群并击破护盾。靠近、打出缺口，再吞噬残弱目标。";
  claw.skill = "裂地重击";
  claw.skill_text = "向前重击，震退普通敌人并可破盾。";
  claw.edge_name = "裂爪研习";
  claw.skill_name = "震击刻印";
  claw.aim_kind = AimKind::direction;
  claw.damage = 60;
  claw.reach = 110;
  claw.arc = 140;
  claw.duration = 0.6;
  claw.commit = 0.16;
  claw.targets = 16;
  // The braces fill WeaponAttack by position, so each {} holds the place of a member this weapon
  // does not use; dropping one would shift the later values into the wrong members.
  claw.attack = {{12, 12, 18}, {}, {60, 64, 72}, {0.26, 0.28, 0.36}, {100, 115, 135}, {6, 6, 8}, {}, {}, {}, {}};

  WeaponRow whip;
  whip.name = "影鞭";
  whip.role = "中距扫群 · 外刃收割";
  whip.description = "左右甩动影鞭，外侧骨刃更加锋利。保持距离，让敌群进入横扫轨迹。";
  whip.skill = "缚影收割";
  whip.skill_text = "瞄准落点，拉拢普通敌人后挥刃收割。";
  whip.edge_name = "外刃研习";
  whip.skill_name = "缚影刻印";
  whip.aim_kind = AimKind::point;
  whip.damage = 45;
  whip.reach = 150;
  whip.arc = 165;
  whip.duration = 0.8;
  whip.commit = 0.18;
  whip.targets = 16;
  whip.area_radius = 64;
  whip.strike_at = 0.44;
  // One-entry lists are enough for a weapon whose steps are all alike, because WeaponAttack::at
  // repeats the last entry for later steps.
  whip.attack = {{14}, 17.0, {110}, {0.64}, {160}, {10}, {}, {}, {}, {}};

  WeaponRow arrow;
  arrow.name = "影矢";
  arrow.role = "远程穿透 · 扇面齐射";
  arrow.description = "凝影为矢，预判敌人移动并直线穿透。主动齐射展开五条弹道，清扫前方敌群。";
  arrow.skill = "贯夜齐射";
  arrow.skill_text = "向前扇射两轮，每轮同一敌人只受一次箭伤。";
  arrow.edge_name = "锋矢研习";
  arrow.skill_name = "贯夜刻印";
  arrow.aim_kind = AimKind::direction;
  arrow.damage = 48;
  arrow.reach = 360;
  arrow.arc = 48;
  arrow.duration = 0.6;
  arrow.commit = 0.2;
  arrow.targets = 3;
  arrow.wave_targets = 12;
  arrow.waves = 2;
  arrow.wave_interval = 0.16;
  // Five directions 12 apart and symmetric about 0; from -24 to 24 they span 48, the same number
  // as arc above.
  arrow.angles = {-24, -12, 0, 12, 24};
  arrow.speed = 720;
  arrow.radius = 6;
  arrow.attack = {{24}, {}, {240}, {0.72}, {8}, {3}, 640.0, 4.0, {}, {}};

  WeaponRow wheel;
  wheel.name = "影轮";
  wheel.role = "持续绕身 · 走位切割";
  wheel.description = "双轮持续外展与内收，边走边切割追兵。贴身交错轨迹与轮刃共用命中路径。";
  wheel.skill = "留影回环";
  wheel.skill_text = "双轮飞向落点，反复切割后沿途回收。";
  wheel.edge_name = "轮刃研习";
  wheel.skill_name = "回环刻印";
  wheel.aim_kind = AimKind::point;
  wheel.damage = 12;
  wheel.reach = 140;
  wheel.arc = 360;
  wheel.duration = 0.5;
  wheel.commit = 0.2;
  wheel.targets = 12;
  wheel.field_radius = 80;
  wheel.field_duration = 2.0;
  wheel.flight_speed = 560;
  wheel.tick = 0.5;
  wheel.attack = {{22}, {}, {}, {0.9}, {360}, {8}, {}, {}, 10.0, 64.0};
  // The order is the form index: the comparison pairs stated[form] with Weapons::DATA[form], so
  // swapping two rows here fails nearly every field.
  return {claw, whip, arrow, wheel};
}

}  // namespace

// Every number and text of the four rows is the one the text states, and keys that only some weapons have are
// absent from the others.
TEST(WeaponTable, EveryRowHoldsTheStatedValues) {
  const auto stated = stated_rows();
  // The bound comes from IDS while stated has a fixed four entries, so a weapon added to IDS needs
  // its row in stated_rows too.
  for (size_t form = 0; form < Weapons::IDS.size(); ++form) {
    const WeaponRow& row = Weapons::DATA[form];
    const WeaponRow& want = stated[form];
    SCOPED_TRACE(std::string(Weapons::IDS[form]));
    EXPECT_EQ(row.name, want.name);
    EXPECT_EQ(row.role, want.role);
    EXPECT_EQ(row.description, want.description);
    EXPECT_EQ(row.skill, want.skill);
    EXPECT_EQ(row.skill_text, want.skill_text);
    EXPECT_EQ(row.edge_name, want.edge_name);
    EXPECT_EQ(row.skill_name, want.skill_name);
    EXPECT_EQ(row.aim_kind, want.aim_kind);
    // Doubles are compared exactly, without a tolerance, so a table value computed by arithmetic
    // could fail on its last bit where the plain literal passes.
    EXPECT_EQ(row.damage, want.damage);
    EXPECT_EQ(row.reach, want.reach);
    EXPECT_EQ(row.arc, want.arc);
    EXPECT_EQ(row.duration, want.duration);
    EXPECT_EQ(row.commit, want.commit);
    EXPECT_EQ(row.targets, want.targets);
    // From here to tick, a row that left the field unset supplies its default as the expected
    // value; this is how a key given to the wrong weapon is noticed.
    EXPECT_EQ(row.area_radius, want.area_radius);
    EXPECT_EQ(row.strike_at, want.strike_at);
    EXPECT_EQ(row.wave_targets, want.wave_targets);
    EXPECT_EQ(row.waves, want.waves);
    EXPECT_EQ(row.wave_interval, want.wave_interval);
    EXPECT_EQ(row.angles, want.angles);
    EXPECT_EQ(row.speed, want.speed);
    EXPECT_EQ(row.radius, want.radius);
    EXPECT_EQ(row.field_radius, want.field_radius);
    EXPECT_EQ(row.field_duration, want.field_duration);
    EXPECT_EQ(row.flight_speed, want.flight_speed);
    EXPECT_EQ(row.tick, want.tick);
    const WeaponAttack& a = row.attack;
    const WeaponAttack& w = want.attack;
    EXPECT_EQ(a.damages, w.damages);
    EXPECT_EQ(a.outer_damage, w.outer_damage);
    EXPECT_EQ(a.reaches, w.reaches);
    EXPECT_EQ(a.periods, w.periods);
    EXPECT_EQ(a.arcs, w.arcs);
    EXPECT_EQ(a.targets, w.targets);
    EXPECT_EQ(a.speed, w.speed);
    EXPECT_EQ(a.radius, w.radius);
    EXPECT_EQ(a.inner, w.inner);
    EXPECT_EQ(a.outer, w.outer);
  }
  EXPECT_EQ(aim_kind_text(AimKind::point), "point");
  EXPECT_EQ(aim_kind_text(AimKind::direction), "direction");
}

// Each rank table has five entries, with 0 or an empty list at index 0. The values need not rise
// with the index: SPLIT_FACTORS drops from 0.6 to 0.5 and FOLLOW_RATIOS from 0.15 to 0.125.
TEST(WeaponTable, RankTablesHoldTheStatedValues) {
  using Five = std::array<double, 5>;
  // The parentheses round Five{...} are needed: the preprocessor would otherwise split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ(Weapons::REPEAT_FACTORS, (Five{0, 0.4, 0.6, 0.75, 0.9}));
  EXPECT_EQ(Weapons::FISSURE_REACH, (Five{0, 36, 52, 64, 80}));
  EXPECT_EQ(Weapons::FISSURE_FACTORS, (Five{0, 0.35, 0.5, 0.65, 0.8}));
  EXPECT_EQ(Weapons::SNARE_FACTORS, (Five{0, 0.15, 0.25, 0.3, 0.35}));
  EXPECT_EQ(Weapons::SPLIT_FACTORS, (Five{0, 0.35, 0.5, 0.6, 0.5}));
  EXPECT_EQ(Weapons::BLAST_FACTORS, (Five{0, 0.35, 0.5, 0.65, 0.8}));
  EXPECT_EQ(Weapons::BLAST_RADIUS, (Five{0, 36, 44, 52, 60}));
  EXPECT_EQ(Weapons::FOLLOW_RATIOS, (Five{0, 0.1, 0.15, 0.125, 0.15}));
  using Delays = std::array<std::vector<double>, 5>;
  // The first element spells out its type because a bare {} there would be taken as the
  // initializer of the whole inner array, leaving the other lists as excess.
  EXPECT_EQ(Weapons::FOLLOW_DELAYS, (Delays{std::vector<double>{}, {0.12}, {0.1}, {0.1, 0.2}, {0.08, 0.16}}));
  EXPECT_EQ(Weapons::TRAINING_MAX, 10);
  using Stages = std::array<std::pair<std::string_view, int>, 3>;
  EXPECT_EQ(Weapons::UNLOCK_STAGES, (Stages{{{"whip", 1}, {"arrow", 2}, {"wheel", 3}}}));
}

// Two different fallbacks: an unknown name becomes form 0, while a number is clamped to the
// nearest end, so 7 gives wheel and -1 gives claw. Since form answers 0 for unknown names as well
// as for claw, is_weapon is what tells them apart, and it is case-sensitive.
TEST(WeaponTable, IdsAndFormsClampAndFallBack) {
  EXPECT_EQ(Weapons::form("whip"), 1);
  EXPECT_EQ(Weapons::form("wheel"), 3);
  EXPECT_EQ(Weapons::form("sword"), 0);
  EXPECT_EQ(Weapons::form(""), 0);
  EXPECT_EQ(Weapons::form_index("arrow"), 2);
  EXPECT_EQ(Weapons::id(7), "wheel");
  EXPECT_EQ(Weapons::id(-1), "claw");
  EXPECT_EQ(Weapons::id(2), "arrow");
  EXPECT_TRUE(Weapons::is_weapon("claw"));
  EXPECT_FALSE(Weapons::is_weapon("Claw"));
  EXPECT_EQ(Weapons::row("arrow").name, "影矢");
  EXPECT_EQ(Weapons::row("nothing").name, "影爪");
  EXPECT_EQ(Weapons::row(9).name, "影轮");
}

TEST(WeaponTable, RowsAreCopies) {
  WeaponRow row = Weapons::row("claw");
  // Changes an entry of a nested list as well as a plain field, then reads back both through DATA
  // and through a new lookup.
  row.attack.damages[0] = 999.0;
  row.name = "x";
  EXPECT_EQ(Weapons::DATA[0].attack.damages[0], 12.0);
  EXPECT_EQ(Weapons::row("claw").name, "影爪");
}

TEST(WeaponTable, StepBeyondTheListReadsTheLastEntry) {
  const WeaponAttack whip = Weapons::row("whip").attack;
  // The whip's damages hold one entry, so steps 1 and 2 are both past the end and both read index
  // 0, which is 14.
  EXPECT_EQ(WeaponAttack::at(whip.damages, 2), WeaponAttack::at(whip.damages, 1));
  EXPECT_EQ(WeaponAttack::at(whip.targets, 2), 10);
  const WeaponAttack claw = Weapons::row("claw").attack;
  EXPECT_EQ(WeaponAttack::at(claw.damages, 3), 18.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 2), 64.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 0), 60.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 5), 72.0);
  // An empty list has no last entry to repeat and reads as 0.
  EXPECT_EQ(WeaponAttack::at(Weapons::row("wheel").attack.reaches, 1), 0.0);
}

TEST(WeaponTable, UnlockTextsAndProgress) {
  EXPECT_EQ(Weapons::unlock_stage("whip"), 1);
  EXPECT_EQ(Weapons::unlock_stage("wheel"), 3);
  EXPECT_EQ(Weapons::unlock_stage("claw"), 0);
  EXPECT_EQ(Weapons::unlock_text("whip"), "首次通过第一阶段后获得");
  EXPECT_EQ(Weapons::unlock_text("elsewhere"), "旅人最初掌握的影武");
  // The progress shown is clamped between 0 and the stage needed: 5 shows as 2 / 2, and -3 below
  // shows as 0 / 3.
  EXPECT_EQ(Weapons::unlock_progress("arrow", 5), "首次通过第二阶段后获得\n阶段进度 2 / 2");
  EXPECT_EQ(Weapons::unlock_progress("arrow", 0), "首次通过第二阶段后获得\n阶段进度 0 / 2");
  EXPECT_EQ(Weapons::unlock_progress("whip", 0), "首次通过第一阶段后获得\n阶段进度 0 / 1");
  EXPECT_EQ(Weapons::unlock_progress("wheel", -3), "首次通过第三阶段后获得\n阶段进度 0 / 3");
  // The claw has unlock stage 0, so its text comes back without a progress line, whatever stage is
  // passed.
  EXPECT_EQ(Weapons::unlock_progress("claw", 3), "旅人最初掌握的影武");
}

TEST(WeaponTable, TrainingRecordAndPrices) {
  const auto training = Weapons::default_training();
  ASSERT_EQ(training.size(), 4U);
  for (const auto& id : Weapons::IDS) {
    // at() throws for a missing id instead of adding one; together with the size check above, this
    // shows that the record's keys are exactly the four weapon ids.
    const auto& lines = training.at(std::string(id));
    EXPECT_EQ(lines, (std::map<std::string, int>{{"edge", 0}, {"skill", 0}})) << id;
  }
  EXPECT_EQ(Weapons::training_cost(0), 25);
  EXPECT_EQ(Weapons::training_cost(5), 520);
  // With TRAINING_MAX at 10, 9 is the last level below the cap, so the samples take the first
  // price, one in the middle and the last.
  EXPECT_EQ(Weapons::training_cost(9), 1460);
}
