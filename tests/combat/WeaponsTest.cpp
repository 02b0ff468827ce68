#include "combat/Weapons.h"

#include <gtest/gtest.h>

#include <set>

// Walks every row: each weapon has exactly the keys of its own parts, with numbers in range, and its combo lists
// have one entry per step (three for the claw, one for the others).
TEST(WeaponTable, EveryRowIsWholeAndInRange) {
  std::set<std::string> names;
  for (size_t form = 0; form < Weapons::IDS.size(); ++form) {
    const WeaponRow& row = Weapons::DATA[form];
    const std::string id(Weapons::IDS[form]);
    SCOPED_TRACE(id);
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate name";
    for (const std::string* text :
         {&row.role, &row.description, &row.skill, &row.skill_text, &row.edge_name, &row.skill_name}) {
      EXPECT_FALSE(text->empty());
    }
    EXPECT_GT(row.damage, 0.0);
    EXPECT_GT(row.reach, 0.0);
    EXPECT_GT(row.arc, 0.0);
    EXPECT_LE(row.arc, 360.0);
    EXPECT_GT(row.commit, 0.0);
    EXPECT_LT(row.commit, row.duration);
    EXPECT_GT(row.targets, 0);

    const size_t steps = form == 0 ? 3 : 1;
    const WeaponAttack& a = row.attack;
    EXPECT_EQ(a.damages.size(), steps);
    EXPECT_EQ(a.periods.size(), steps);
    EXPECT_EQ(a.arcs.size(), steps);
    EXPECT_EQ(a.targets.size(), steps);
    EXPECT_EQ(a.reaches.size(), form == 3 ? 0U : steps);
    for (size_t i = 0; i < steps; ++i) {
      EXPECT_GT(a.damages[i], 0.0);
      EXPECT_GT(a.periods[i], 0.0);
      EXPECT_GT(a.arcs[i], 0.0);
      EXPECT_LE(a.arcs[i], 360.0);
      EXPECT_GT(a.targets[i], 0);
    }

    // Weapon-specific keys belong to their weapon only.
    EXPECT_EQ(row.area_radius.has_value(), form == 1);
    EXPECT_EQ(row.strike_at.has_value(), form == 1);
    EXPECT_EQ(a.outer_damage.has_value(), form == 1);
    for (bool present :
         {row.wave_targets.has_value(), row.waves.has_value(), row.wave_interval.has_value(), !row.angles.empty(),
          row.speed.has_value(), row.radius.has_value(), a.speed.has_value(), a.radius.has_value()}) {
      EXPECT_EQ(present, form == 2);
    }
    for (bool present : {row.field_radius.has_value(), row.field_duration.has_value(), row.flight_speed.has_value(),
                         row.tick.has_value(), a.inner.has_value(), a.outer.has_value()}) {
      EXPECT_EQ(present, form == 3);
    }
    EXPECT_EQ(row.aim_kind, form == 1 || form == 3 ? AimKind::point : AimKind::direction);
  }
  EXPECT_EQ(aim_kind_text(AimKind::point), "point");
  EXPECT_EQ(aim_kind_text(AimKind::direction), "direction");
  EXPECT_EQ(Weapons::DATA[2].angles, (std::vector<double>{-24.0, -12.0, 0.0, 12.0, 24.0}));
  EXPECT_LT(*Weapons::DATA[3].attack.inner, *Weapons::DATA[3].attack.outer);
}

// Rank tables: five entries from 0 at rank 0, every share within 0..1, the follow-up schedule sorted in time.
TEST(WeaponTable, RankTablesStartAtZeroAndStayInRange) {
  const std::array<double, 5>* shares[] = {&Weapons::REPEAT_FACTORS, &Weapons::FISSURE_FACTORS,
                                           &Weapons::SNARE_FACTORS,  &Weapons::SPLIT_FACTORS,
                                           &Weapons::BLAST_FACTORS,  &Weapons::FOLLOW_RATIOS};
  for (const auto* table : shares) {
    EXPECT_EQ((*table)[0], 0.0);
    for (size_t rank = 1; rank < 5; ++rank) {
      EXPECT_GT((*table)[rank], 0.0) << rank;
      EXPECT_LE((*table)[rank], 1.0) << rank;
    }
  }
  for (const auto* table : {&Weapons::FISSURE_REACH, &Weapons::BLAST_RADIUS}) {
    EXPECT_EQ((*table)[0], 0.0);
    for (size_t rank = 1; rank < 5; ++rank) EXPECT_GT((*table)[rank], (*table)[rank - 1]) << rank;
  }
  EXPECT_TRUE(Weapons::FOLLOW_DELAYS[0].empty());
  for (size_t rank = 1; rank < 5; ++rank) {
    const auto& delays = Weapons::FOLLOW_DELAYS[rank];
    ASSERT_FALSE(delays.empty()) << rank;
    EXPECT_TRUE(std::is_sorted(delays.begin(), delays.end())) << rank;
    EXPECT_GT(delays.front(), 0.0) << rank;
  }
  // Rank 4 of split is deliberately lower than rank 3: it splits into three arrows instead of two.
  EXPECT_LT(Weapons::SPLIT_FACTORS[4], Weapons::SPLIT_FACTORS[3]);
}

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
  row.attack.damages[0] = 999.0;
  row.name = "x";
  EXPECT_EQ(Weapons::DATA[0].attack.damages[0], 12.0);
  EXPECT_EQ(Weapons::row("claw").name, "影爪");
}

TEST(WeaponTable, StepBeyondTheListReadsTheLastEntry) {
  const WeaponAttack whip = Weapons::row("whip").attack;
  EXPECT_EQ(WeaponAttack::at(whip.damages, 2), WeaponAttack::at(whip.damages, 1));
  EXPECT_EQ(WeaponAttack::at(whip.targets, 2), 10);
  const WeaponAttack claw = Weapons::row("claw").attack;
  EXPECT_EQ(WeaponAttack::at(claw.damages, 3), 18.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 2), 64.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 0), 60.0);
  EXPECT_EQ(WeaponAttack::at(claw.reaches, 5), 72.0);
  EXPECT_EQ(WeaponAttack::at(Weapons::row("wheel").attack.reaches, 1), 0.0);
}

TEST(WeaponTable, UnlockTextsAndProgress) {
  EXPECT_EQ(Weapons::unlock_stage("whip"), 1);
  EXPECT_EQ(Weapons::unlock_stage("wheel"), 3);
  EXPECT_EQ(Weapons::unlock_stage("claw"), 0);
  EXPECT_EQ(Weapons::unlock_text("whip"), "首次通过第一阶段后获得");
  EXPECT_EQ(Weapons::unlock_text("elsewhere"), "旅人最初掌握的影武");
  EXPECT_EQ(Weapons::unlock_progress("arrow", 5), "首次通过第二阶段后获得\n阶段进度 2 / 2");
  EXPECT_EQ(Weapons::unlock_progress("arrow", 0), "首次通过第二阶段后获得\n阶段进度 0 / 2");
  EXPECT_EQ(Weapons::unlock_progress("wheel", -3), "首次通过第三阶段后获得\n阶段进度 0 / 3");
  EXPECT_EQ(Weapons::unlock_progress("claw", 3), "旅人最初掌握的影武");
}

TEST(WeaponTable, TrainingRecordAndPrices) {
  const auto training = Weapons::default_training();
  ASSERT_EQ(training.size(), 4U);
  for (const auto& id : Weapons::IDS) {
    const auto& lines = training.at(std::string(id));
    EXPECT_EQ(lines, (std::map<std::string, int>{{"edge", 0}, {"skill", 0}})) << id;
  }
  EXPECT_EQ(Weapons::training_cost(0), 25);
  EXPECT_EQ(Weapons::training_cost(5), 520);
  EXPECT_EQ(Weapons::training_cost(9), 1460);
}
