/*
 * Looks up relic names and unlock goals in constant tables and measures those goals against a
 * profile. Both condition tests collect a relic's goals with rows_of() and pass them to any_met(),
 * which reads each counter through progress_value(). The page texts draw on the same current
 * goals, and progress_text() on the same counter reading, so a new kind of counter needs handling
 * in progress_value() alone. Nothing is cached and the profile is only read.
 */
#include "growth/Relics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Format.h"
#include "profile/Profile.h"

namespace {

struct GoalRow {
  std::string_view id;
  RelicGoal goal;
};

// One current goal per relic, in table order.
constexpr std::array<GoalRow, 18> GOALS = {{
    {"fang", {"live_total", 50, "累计活吞", "个活体"}},
    {"stitch", {"run_capture_heal_best", 120, "单局有效活吞恢复", "生命"}},
    {"embryo", {"highest_clear", 1, "通关侵蚀", ""}},
    {"cinder", {"best_stage", 1, "通过阶段", ""}},
    {"knot", {"whip_gather_best", 6, "同次聚拢并命中", "只普通敌人"}},
    {"shard", {"highest_clear", 2, "通关侵蚀", ""}},
    {"wick", {"lamp_natural_best", 12, "同灯自然射击命中", "次"}},
    {"bell", {"three_lamp_salvo", 1, "三灯共猎全部命中", "次"}},
    {"return_core", {"obtained_lamps", 30, "累计正式影灯", "盏"}},
    {"boots", {"bronze_parkour", 1, "跑酷铜牌及以上", ""}},
    {"armor", {"bronze_pinball", 1, "弹珠铜牌及以上", ""}},
    {"pendant", {"bronze_catch", 1, "接宝铜牌及以上", ""}},
    {"decoy_seal", {"run_move_dodges_best", 5, "单局成功避招", "次"}},
    {"breach_spike", {"highest_clear", 1, "通关侵蚀", ""}},
    {"drift_stone", {"highest_clear", 2, "通关侵蚀", ""}},
    {"mirror_lantern", {"highest_clear", 3, "通关侵蚀", ""}},
    {"vow_seal", {"highest_clear", 4, "通关侵蚀", ""}},
    {"echo_hourglass", {"highest_clear", 5, "通关侵蚀", ""}},
}};

// The older goals: a relic may have two, either one sufficing.
constexpr std::array<GoalRow, 15> LEGACY_GOALS = {{
    {"fang", {"live_total", 10, "", ""}},
    {"stitch", {"live_total", 100, "", ""}},
    {"embryo", {"elite_captures", 10, "", ""}},
    {"cinder", {"best_stage", 1, "", ""}},
    {"knot", {"skill_hits", 100, "", ""}},
    {"shard", {"skill_triples", 10, "", ""}},
    {"wick", {"borrow_rank", 2, "", ""}},
    {"bell", {"three_lamps_total", 10, "", ""}},
    {"return_core", {"expired_lamps", 30, "", ""}},
    {"boots", {"dodges", 50, "", ""}},
    {"boots", {"room_parkour", 3, "", ""}},
    {"armor", {"best_stage", 2, "", ""}},
    {"armor", {"room_pinball", 3, "", ""}},
    {"pendant", {"remnant_total", 1000, "", ""}},
    {"pendant", {"room_catch", 3, "", ""}},
}};

// Copies the matching goals in table order, since an id may fill several rows: "boots" in the
// older table yields dodges 50 and room_parkour 3. An id without a row yields an empty list.
template <size_t N>
std::vector<RelicGoal> rows_of(const std::array<GoalRow, N>& table, std::string_view id) {
  std::vector<RelicGoal> out;
  for (const auto& row : table) {
    if (row.id == id) out.push_back(row.goal);
  }
  return out;
}

// The tolerance lets a counter summed from fractions (seconds, heals) meet a whole target it reached in fact.
bool any_met(const std::vector<RelicGoal>& goals, const Profile& profile) {
  // any_of over an empty list is false, so an unknown id, or a relic without older goals, never
  // counts as met.
  return std::any_of(goals.begin(), goals.end(), [&](const RelicGoal& goal) {
    // For a target of 50, a counter of 49.9999995 passes while 49.9 does not.
    return Relics::progress_value(goal.key, profile) + 0.000001 >= goal.target;
  });
}

// The result points into the profile's own map, so it must not outlive that entry. Null means no
// record exists for the kind, and callers test for it.
const RoomRecord* room_record(const Profile& profile, std::string_view kind) {
  const auto it = profile.room_records.find(std::string(kind));
  return it == profile.room_records.end() ? nullptr : &it->second;
}

}  // namespace

std::string_view Relics::name_of(std::string_view id) {
  // IDS and NAMES are matched by index alone, so a relic inserted or moved in one must be inserted
  // or moved in the other.
  for (size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == id) return NAMES[i];
  }
  return "未知遗物";
}

std::string Relics::source(std::string_view id) {
  // These ids are settled before the goals are looked at; by their goal keys alone they would all
  // fall through to the last label.
  if (id == "fang" || id == "cinder") return "入门";
  if (id == "boots" || id == "armor" || id == "pendant") return "趣味 · 铜牌";
  const std::vector<RelicGoal> own = goals(id);
  // The empty test must come first, as front() on an empty vector is undefined. "shard", with a
  // target of 2, gives "侵蚀2".
  if (!own.empty() && own.front().key == "highest_clear") return format("侵蚀%d", own.front().target);
  return "成长";
}

std::string Relics::progress_text(std::string_view id, const Profile& profile) {
  const std::vector<RelicGoal> own = goals(id);
  if (own.empty()) return "";
  if (own.front().key == "highest_clear") {
    const int target = own.front().target;
    // The cap at 1e9 keeps the cast within an int.
    const int cleared = static_cast<int>(std::min(std::floor(progress_value("highest_clear", profile)), 1e9));
    // For "vow_seal" (target 4), 4 or more cleared reads as done, 0 as not started, and 2 as
    // "当前已通关：侵蚀2".
    const std::string state = cleared >= target ? std::string("已完成首次通关")
                              : cleared == 0    ? std::string("尚未通关侵蚀难度")
                                                : format("当前已通关：侵蚀%d", cleared);
    return format("首次通关侵蚀%d后获得\n%s", target, state.c_str());
  }
  std::string text;
  for (const RelicGoal& goal : own) {
    if (!text.empty()) text += "\n或 ";
    // The count shown stops at the target: a goal met reads "50 / 50", however far past it the counter went.
    const double count = std::min(std::floor(progress_value(goal.key, profile)), static_cast<double>(goal.target));
    // With a counter of 37.8, "fang" reads "累计活吞  37 / 50个活体".
    text +=
        std::string(goal.label) + format("  %d / %d", static_cast<int>(count), goal.target) + std::string(goal.unit);
  }
  return text;
}

bool Relics::is_relic(std::string_view id) {
  return std::find(IDS.begin(), IDS.end(), id) != IDS.end();
}

bool Relics::is_legacy(std::string_view id) {
  return std::find(LEGACY_IDS.begin(), LEGACY_IDS.end(), id) != LEGACY_IDS.end();
}

std::vector<RelicGoal> Relics::goals(std::string_view id) {
  return rows_of(GOALS, id);
}

std::vector<RelicGoal> Relics::legacy_goals(std::string_view id) {
  return rows_of(LEGACY_GOALS, id);
}

bool Relics::condition(std::string_view id, const Profile& profile) {
  return any_met(goals(id), profile);
}

bool Relics::legacy_condition(std::string_view id, const Profile& profile) {
  return any_met(legacy_goals(id), profile);
}

double Relics::progress_value(std::string_view key, const Profile& profile) {
  double value = 0.0;
  if (key == "live_total") {
    value = profile.devour_mastery.live_total;
  } else if (key == "remnant_total") {
    value = profile.devour_mastery.remnant_total;
  } else if (key == "best_stage") {
    value = profile.records.best_stage;
  } else if (key.substr(0, 5) == "room_") {
    // The rest of the key is the record's kind: "room_parkour" looks up "parkour". The prefix has
    // already matched, so substr(5) cannot start past the end.
    const RoomRecord* record = room_record(profile, key.substr(5));
    value = record != nullptr ? record->clears : 0;
  } else if (key.substr(0, 7) == "bronze_") {
    const RoomRecord* record = room_record(profile, key.substr(7));
    // Turns a grade into 1 or 0 to suit a target of 1; any grade from 1 up counts, so a better
    // medal also meets the goal.
    value = record != nullptr && record->best_grade >= 1 ? 1 : 0;
  } else if (key == "three_lamps_total") {
    // The larger of the two counters is taken, not their sum, so progress held under both keys is
    // not counted twice.
    value = std::max(profile.counter("three_lamps_total"), profile.counter("three_lamps"));
  } else {
    // Keys such as "highest_clear" and "dodges" land here, so a new milestone counter needs no
    // branch of its own.
    value = profile.counter(std::string(key));
  }
  return std::max(0.0, value);
}
