/*
 * Pins the relic table and the goal lookups behind it to literal expectations. The first test
 * walks the ids by index and checks that the goals resolve to known counters, while the next two
 * compare the current and older goals with rows written out here. The remaining tests fill a
 * Profile, through record_stat or its public members, and read it back as text, numbers and yes/no
 * conditions. Every test builds its own profiles, so none depends on another having run.
 */
#include "growth/Relics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"

namespace {

// Counters a goal may name: the profile's own records and the milestone counters fed during runs.
bool known_counter(std::string_view key) {
  // Built once on the first call. Its views point at string literals, which live for the whole
  // program.
  static const std::set<std::string_view> names = {
      "live_total",        "remnant_total",     "best_stage",       "highest_clear",  "run_capture_heal_best",
      "whip_gather_best",  "lamp_natural_best", "three_lamp_salvo", "obtained_lamps", "run_move_dodges_best",
      "elite_captures",    "skill_hits",        "skill_triples",    "dodges",         "expired_lamps",
      "three_lamps_total", "borrow_rank"};
  // A prefixed key is decided here and never reaches the set: "room_parkour" is cut to "parkour",
  // which has to be a kind SideRoom can index. A key shorter than the prefix is harmless, because
  // substr clamps the length and the comparison simply fails.
  for (const std::string_view prefix : {"room_", "bronze_"}) {
    if (key.substr(0, prefix.size()) == prefix) return SideRoom::kind_index(key.substr(prefix.size())) >= 0;
  }
  return names.count(key) == 1;
}

}  // namespace

// Works by position as well as by id: the legacy relics must fill the front of IDS in the same
// order as LEGACY_IDS, so a new relic may not be inserted among them.
TEST(Relics, TableRowsAreUniqueAndTheirGoalsResolve) {
  std::set<std::string_view> seen;
  for (size_t i = 0; i < Relics::IDS.size(); ++i) {
    const std::string_view id = Relics::IDS[i];
    SCOPED_TRACE(std::string(id));
    EXPECT_TRUE(seen.insert(id).second) << "repeated id";
    EXPECT_EQ(Relics::is_legacy(id), i < Relics::LEGACY_IDS.size());
    // Keeps the LEGACY_IDS index in range once the loop moves on to the newer relics.
    if (i < Relics::LEGACY_IDS.size()) {
      EXPECT_EQ(Relics::LEGACY_IDS[i], id) << "the first twelve, in order";
    }
    const auto goals = Relics::goals(id);
    // ASSERT rather than EXPECT, since goals[0] below would read out of bounds on an empty result.
    // A failure ends the whole test, not just this id.
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_TRUE(known_counter(goals[0].key)) << goals[0].key;
    EXPECT_GE(goals[0].target, 1);
    EXPECT_FALSE(goals[0].label.empty());
    const auto legacy = Relics::legacy_goals(id);
    // Older goals exist exactly for the legacy ids; a newer relic must return none.
    EXPECT_EQ(legacy.empty(), !Relics::is_legacy(id));
    for (const auto& goal : legacy) EXPECT_TRUE(known_counter(goal.key)) << goal.key;
  }
  // An id outside the table yields an empty list.
  EXPECT_TRUE(Relics::goals("crown").empty());
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(Relics::COSTS, (std::array<int, 3>{0, 180, 360}));
}

// The whole table as the relic pages state it: order, name, source label and the one current goal of each relic.
TEST(Relics, EveryRelicHasItsStatedNameSourceAndGoal) {
  struct Row {
    std::string_view id, name, source, key;
    int target;
    std::string_view label, unit;
  };
  // Rows are matched to IDS by index, so their order counts. An empty unit means nothing is
  // printed after the target.
  const std::array<Row, 18> rows = {{
      {"fang", "饥牙", "入门", "live_total", 50, "累计活吞", "个活体"},
      {"stitch", "回生缝线", "成长", "run_capture_heal_best", 120, "单局有效活吞恢复", "生命"},
      {"embryo", "噬影胚", "侵蚀1", "highest_clear", 1, "通关侵蚀", ""},
      {"cinder", "蚀心瓶", "入门", "best_stage", 1, "通过阶段", ""},
      {"knot", "缚影结", "成长", "whip_gather_best", 6, "同次聚拢并命中", "只普通敌人"},
      {"shard", "碎影核", "侵蚀2", "highest_clear", 2, "通关侵蚀", ""},
      {"wick", "骨灯芯", "成长", "lamp_natural_best", 12, "同灯自然射击命中", "次"},
      {"bell", "共鸣骨铃", "成长", "three_lamp_salvo", 1, "三灯共猎全部命中", "次"},
      {"return_core", "归影芯", "成长", "obtained_lamps", 30, "累计正式影灯", "盏"},
      {"boots", "余步靴", "趣味 · 铜牌", "bronze_parkour", 1, "跑酷铜牌及以上", ""},
      {"armor", "碎甲片", "趣味 · 铜牌", "bronze_pinball", 1, "弹珠铜牌及以上", ""},
      {"pendant", "引魂坠", "趣味 · 铜牌", "bronze_catch", 1, "接宝铜牌及以上", ""},
      {"decoy_seal", "折影符", "成长", "run_move_dodges_best", 5, "单局成功避招", "次"},
      {"breach_spike", "破阵钉", "侵蚀1", "highest_clear", 1, "通关侵蚀", ""},
      {"drift_stone", "迁蚀石", "侵蚀2", "highest_clear", 2, "通关侵蚀", ""},
      {"mirror_lantern", "镜灯罩", "侵蚀3", "highest_clear", 3, "通关侵蚀", ""},
      {"vow_seal", "守约蜡印", "侵蚀4", "highest_clear", 4, "通关侵蚀", ""},
      {"echo_hourglass", "余响沙漏", "侵蚀5", "highest_clear", 5, "通关侵蚀", ""},
  }};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::string(row.id));
    EXPECT_EQ(Relics::IDS[i], row.id);
    EXPECT_EQ(Relics::name_of(row.id), row.name);
    EXPECT_EQ(Relics::source(row.id), row.source);
    const auto goals = Relics::goals(row.id);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].key, row.key);
    EXPECT_EQ(goals[0].target, row.target);
    EXPECT_EQ(goals[0].label, row.label);
    EXPECT_EQ(goals[0].unit, row.unit);
  }
  // Fallbacks for an unknown id: a placeholder name, a source label that real relics also use, and
  // empty progress text. The source alone therefore can't tell whether an id exists.
  EXPECT_EQ(Relics::name_of("crown"), "未知遗物");
  EXPECT_EQ(Relics::source("crown"), "成长");
  EXPECT_EQ(Relics::progress_text("crown", Profile{}), "");
}

// The older goals of the twelve older relics, each a counter and a target; either of two suffices.
TEST(Relics, TheOlderGoalsAreTheStatedPairs) {
  using Pairs = std::vector<std::pair<std::string_view, int>>;
  const std::array<std::pair<std::string_view, Pairs>, 12> rows = {{
      {"fang", {{"live_total", 10}}},
      {"stitch", {{"live_total", 100}}},
      {"embryo", {{"elite_captures", 10}}},
      {"cinder", {{"best_stage", 1}}},
      {"knot", {{"skill_hits", 100}}},
      {"shard", {{"skill_triples", 10}}},
      {"wick", {{"borrow_rank", 2}}},
      {"bell", {{"three_lamps_total", 10}}},
      {"return_core", {{"expired_lamps", 30}}},
      {"boots", {{"dodges", 50}, {"room_parkour", 3}}},
      {"armor", {{"best_stage", 2}, {"room_pinball", 3}}},
      {"pendant", {{"remnant_total", 1000}, {"room_catch", 3}}},
  }};
  for (const auto& [id, pairs] : rows) {
    SCOPED_TRACE(std::string(id));
    // Only key and target are collected, so labels and units aren't compared here. Vector equality
    // also fixes the order: for "boots", dodges must come before room_parkour.
    Pairs found;
    for (const RelicGoal& goal : Relics::legacy_goals(id)) found.emplace_back(goal.key, goal.target);
    EXPECT_EQ(found, pairs);
  }
}

TEST(Relics, ProgressTextsCountTowardTheGoal) {
  Profile p;
  p.devour_mastery.live_total = 37;
  EXPECT_EQ(Relics::progress_text("fang", p), "累计活吞  37 / 50个活体");
  p.devour_mastery.live_total = 60;
  EXPECT_EQ(Relics::progress_text("fang", p), "累计活吞  50 / 50个活体") << "capped at the target";
  p.record_stat("run_capture_heal_best", 42.9, true);
  EXPECT_EQ(Relics::progress_text("stitch", p), "单局有效活吞恢复  42 / 120生命") << "rounded down";
  EXPECT_EQ(Relics::progress_text("armor", p), "弹珠铜牌及以上  0 / 1") << "no unit";
  EXPECT_EQ(Relics::progress_text("cinder", p), "通过阶段  0 / 1");

  // The highest_clear goal uses a two-line text instead of "value / target". With a target of 4,
  // 3.9 is shown as 3 and still counts as not cleared, while 4 and 5 both give the completed line.
  const struct {
    double cleared;
    const char* text;
  } clears[] = {
      {0, "首次通关侵蚀4后获得\n尚未通关侵蚀难度"},    {2, "首次通关侵蚀4后获得\n当前已通关：侵蚀2"},
      {3.9, "首次通关侵蚀4后获得\n当前已通关：侵蚀3"}, {4, "首次通关侵蚀4后获得\n已完成首次通关"},
      {5, "首次通关侵蚀4后获得\n已完成首次通关"},
  };
  for (const auto& c : clears) {
    // A fresh profile per case keeps one recorded clear from carrying over into the next.
    Profile q;
    q.record_stat("highest_clear", c.cleared, true);
    EXPECT_EQ(Relics::progress_text("vow_seal", q), c.text) << c.cleared;
  }
  Profile q;
  // The same wording with another target: the first line names the relic's own level, here 1.
  q.record_stat("highest_clear", 1, true);
  EXPECT_EQ(Relics::progress_text("embryo", q), "首次通关侵蚀1后获得\n已完成首次通关");
}

TEST(Relics, GoalsReadTheProfilesCounters) {
  Profile p;
  EXPECT_FALSE(Relics::condition("stitch", p));
  // 119.9999995 misses the target of 120 by 0.0000005 and passes; 119.9999988 below misses it by
  // 0.0000012 and fails. The tolerance has to lie between those two gaps.
  p.record_stat("run_capture_heal_best", 119.9999995, true);
  EXPECT_TRUE(Relics::condition("stitch", p)) << "met within the tolerance";
  // Needs its own profile, because p already meets this goal.
  Profile short_of;
  short_of.record_stat("run_capture_heal_best", 119.9999988, true);
  EXPECT_FALSE(Relics::condition("stitch", short_of)) << "just past the tolerance";
  EXPECT_EQ(Relics::progress_value("room_parkour", short_of), 0.0) << "no record, no clears";
  EXPECT_EQ(Relics::progress_value("bronze_parkour", short_of), 0.0);

  // Grade 3 reads back as 1.0, not 3, which is enough for the pendant's target of 1. The boots
  // stay unmet because they look at the parkour room.
  p.room_records["catch"].best_grade = 3;
  EXPECT_EQ(Relics::progress_value("bronze_catch", p), 1.0);
  EXPECT_TRUE(Relics::condition("pendant", p));
  EXPECT_FALSE(Relics::condition("boots", p));

  // Recorded under "three_lamps" but read as "three_lamps_total"; 12 passes the bell's older
  // target of 10.
  p.record_stat("three_lamps", 12, true);
  EXPECT_EQ(Relics::progress_value("three_lamps_total", p), 12.0) << "the larger of the two counters";
  EXPECT_TRUE(Relics::legacy_condition("bell", p));

  // Three clears meet room_parkour while dodges, the other older goal, is still far from 50.
  p.room_records["parkour"].clears = 3;
  EXPECT_TRUE(Relics::legacy_condition("boots", p)) << "either older goal suffices";
  // 4 meets the vow_seal target exactly, and echo_hourglass needs 5.
  p.record_stat("highest_clear", 4, true);
  EXPECT_TRUE(Relics::condition("vow_seal", p));
  EXPECT_FALSE(Relics::condition("echo_hourglass", p));
  p.record_stat("dodges", -5);
  EXPECT_EQ(Relics::progress_value("dodges", p), 0.0) << "never below 0";
}
