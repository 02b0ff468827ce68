#include "growth/Relics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"

namespace {

// Counters a goal may name: the profile's own records and the milestone counters fed during runs.
bool known_counter(std::string_view key) {
  static const std::set<std::string_view> names = {
      "live_total",        "remnant_total",     "best_stage",       "highest_clear",  "run_capture_heal_best",
      "whip_gather_best",  "lamp_natural_best", "three_lamp_salvo", "obtained_lamps", "run_move_dodges_best",
      "elite_captures",    "skill_hits",        "skill_triples",    "dodges",         "expired_lamps",
      "three_lamps_total", "borrow_rank"};
  for (const std::string_view prefix : {"room_", "bronze_"}) {
    if (key.substr(0, prefix.size()) == prefix) return SideRoom::kind_index(key.substr(prefix.size())) >= 0;
  }
  return names.count(key) == 1;
}

}  // namespace

TEST(Relics, TableRowsAreUniqueAndTheirGoalsResolve) {
  std::set<std::string_view> seen;
  for (size_t i = 0; i < Relics::IDS.size(); ++i) {
    const std::string_view id = Relics::IDS[i];
    SCOPED_TRACE(std::string(id));
    EXPECT_TRUE(seen.insert(id).second) << "repeated id";
    EXPECT_EQ(Relics::is_legacy(id), i < Relics::LEGACY_IDS.size());
    if (i < Relics::LEGACY_IDS.size()) {
      EXPECT_EQ(Relics::LEGACY_IDS[i], id) << "the first twelve, in order";
    }
    const auto goals = Relics::goals(id);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_TRUE(known_counter(goals[0].key)) << goals[0].key;
    EXPECT_GE(goals[0].target, 1);
    EXPECT_FALSE(goals[0].label.empty());
    const auto legacy = Relics::legacy_goals(id);
    EXPECT_EQ(legacy.empty(), !Relics::is_legacy(id));
    for (const auto& goal : legacy) EXPECT_TRUE(known_counter(goal.key)) << goal.key;
  }
  EXPECT_TRUE(Relics::goals("crown").empty());
  EXPECT_EQ(Relics::COSTS, (std::array<int, 3>{0, 180, 360}));
}

TEST(Relics, EveryRelicHasItsStatedName) {
  const std::array<std::pair<std::string_view, std::string_view>, 18> names = {{
      {"fang", "饥牙"},
      {"stitch", "回生缝线"},
      {"embryo", "噬影胚"},
      {"cinder", "蚀心瓶"},
      {"knot", "缚影结"},
      {"shard", "碎影核"},
      {"wick", "骨灯芯"},
      {"bell", "共鸣骨铃"},
      {"return_core", "归影芯"},
      {"boots", "余步靴"},
      {"armor", "碎甲片"},
      {"pendant", "引魂坠"},
      {"decoy_seal", "折影符"},
      {"breach_spike", "破阵钉"},
      {"drift_stone", "迁蚀石"},
      {"mirror_lantern", "镜灯罩"},
      {"vow_seal", "守约蜡印"},
      {"echo_hourglass", "余响沙漏"},
  }};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Relics::IDS[i], names[i].first);
    EXPECT_EQ(Relics::name_of(names[i].first), names[i].second);
  }
  EXPECT_EQ(Relics::name_of("crown"), "crown");
}

TEST(Relics, GoalsReadTheProfilesCounters) {
  Profile p;
  EXPECT_FALSE(Relics::condition("stitch", p));
  p.record_stat("run_capture_heal_best", 119.9999995, true);
  EXPECT_TRUE(Relics::condition("stitch", p)) << "met within the tolerance";

  p.room_records["catch"].best_grade = 3;
  EXPECT_EQ(Relics::progress_value("bronze_catch", p), 1.0);
  EXPECT_TRUE(Relics::condition("pendant", p));
  EXPECT_FALSE(Relics::condition("boots", p));

  p.record_stat("three_lamps", 12, true);
  EXPECT_EQ(Relics::progress_value("three_lamps_total", p), 12.0) << "the larger of the two counters";
  EXPECT_TRUE(Relics::legacy_condition("bell", p));

  p.room_records["parkour"].clears = 3;
  EXPECT_TRUE(Relics::legacy_condition("boots", p)) << "either older goal suffices";
  p.record_stat("highest_clear", 4, true);
  EXPECT_TRUE(Relics::condition("vow_seal", p));
  EXPECT_FALSE(Relics::condition("echo_hourglass", p));
  p.record_stat("dodges", -5);
  EXPECT_EQ(Relics::progress_value("dodges", p), 0.0) << "never below 0";
}
