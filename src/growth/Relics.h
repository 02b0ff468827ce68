#pragma once
// The constant table of the eighteen relics as far as the profile and the pages need it: their ids in order (also
// the order of the relic page and of the relic icons) with their display names, the twelve older ones, the rank
// prices, and the unlock goals with the test of a goal against the profile's counters, the source labels and the
// goal progress the relic pages show. Stateless; never instantiated. The profile grants blueprints and first ranks
// from `condition`, prices rank purchases from COSTS and checks saved ids with `is_relic`.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Profile;

// One unlock goal: a counter of the profile reaching a target. Label and unit are what the relic page shows
// around the count.
struct RelicGoal {
  std::string_view key;
  int target = 0;
  std::string_view label;
  std::string_view unit;
};

class Relics {
 public:
  static constexpr std::array<std::string_view, 18> IDS = {
      "fang",       "stitch",       "embryo",      "cinder",         "knot",     "shard",
      "wick",       "bell",         "return_core", "boots",          "armor",    "pendant",
      "decoy_seal", "breach_spike", "drift_stone", "mirror_lantern", "vow_seal", "echo_hourglass"};
  // The display name of each relic, in the order of IDS.
  static constexpr std::array<std::string_view, 18> NAMES = {
      "饥牙",   "回生缝线", "噬影胚", "蚀心瓶", "缚影结", "碎影核", "骨灯芯", "共鸣骨铃", "归影芯",
      "余步靴", "碎甲片",   "引魂坠", "折影符", "破阵钉", "迁蚀石", "镜灯罩", "守约蜡印", "余响沙漏"};
  // The first twelve: the relics of older profiles and of the older relic engine.
  static constexpr std::array<std::string_view, 12> LEGACY_IDS = {"fang",        "stitch", "embryo", "cinder",
                                                                  "knot",        "shard",  "wick",   "bell",
                                                                  "return_core", "boots",  "armor",  "pendant"};
  // Cores to raise a relic from rank r to r + 1 (entry 0 is never charged: rank 1 comes with the blueprint).
  static constexpr std::array<int, 3> COSTS = {0, 180, 360};
  static constexpr int MAX_RANK = 3;

  // The display name of a relic; "未知遗物" for an unknown id.
  static std::string_view name_of(std::string_view id);
  // Where a relic comes from, as the pages label it: "入门", "趣味 · 铜牌", "侵蚀" and the difficulty to clear, or
  // "成长" (also for an unknown id).
  static std::string source(std::string_view id);
  // The goal progress the relic page shows for a relic not yet owned: the difficulty to clear and how far the
  // profile got, or one "label  count / target unit" line per goal, joined by "\n或 ".
  static std::string progress_text(std::string_view id, const Profile& profile);
  // Whether an id is one of IDS.
  static bool is_relic(std::string_view id);
  // Whether an id is one of the first twelve.
  static bool is_legacy(std::string_view id);
  // The current unlock goals of a relic (any one suffices); empty for an unknown id.
  static std::vector<RelicGoal> goals(std::string_view id);
  // The older goals of the twelve older relics (no label or unit); empty for the others.
  static std::vector<RelicGoal> legacy_goals(std::string_view id);
  // True when any current goal of the relic is met (its counter within 0.000001 of the target or above).
  static bool condition(std::string_view id, const Profile& profile);
  // The same test over the older goals.
  static bool legacy_condition(std::string_view id, const Profile& profile);
  // A goal counter read from the profile, never below 0: devour totals, the best stage, side-room clears
  // ("room_" + kind) and bronze medals ("bronze_" + kind), else the milestone counter of that key.
  static double progress_value(std::string_view key, const Profile& profile);
};
