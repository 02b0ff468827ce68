// The relic engine's saved run state: the exact keys it writes, a round trip, the older engine's short keys, and
// restores from damaged data that must never throw, only skip or clamp.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "growth/RelicRuntime.h"

namespace {

// The run clock the snapshots below are restored at: past every saved instant of `filled`.
constexpr double kNow = 100.0;

const std::vector<std::string> kKeys = {
    "fang_until",  "fang_active",  "fang_next",      "embryo_until",  "embryo_elite", "embryo_next",  "boots_until",
    "heal_next",   "cinder_next",  "armor_next",     "overflow",      "breach_next",  "breach_until", "breach_target",
    "drift_next",  "mirror_next",  "hourglass_next", "wax_last_hurt", "wax_tail",     "decoy_next",   "natural_hits",
    "return_next", "damage_total", "capture_heal",   "move_dodges",   "lamp_shots"};

// An engine carrying the pendant at rank 3, every saved field set to a distinct value.
RelicRuntime filled() {
  RelicRuntime r;
  r.ranks["pendant"] = 3;
  double v = 1.0;
  for (double* field :
       {&r.fang_until,  &r.fang_active,    &r.fang_next,     &r.embryo_until, &r.embryo_next,  &r.boots_until,
        &r.heal_next,   &r.cinder_next,    &r.armor_next,    &r.breach_next,  &r.breach_until, &r.drift_next,
        &r.mirror_next, &r.hourglass_next, &r.wax_last_hurt, &r.wax_tail,     &r.decoy_next,   &r.natural_hits,
        &r.return_next, &r.damage_total,   &r.capture_heal}) {
    *field = v;
    v += 1.5;
  }
  r.natural_hits = 26.0;  // a count
  r.overflow = 12.0;
  r.embryo_elite = true;
  r.breach_target = 9;
  r.move_dodges = 4;
  r.lamp_shots = {{2000001, 3}, {2000004, 11}};
  return r;
}

}  // namespace

TEST(RelicRuntimeRestore, TheSnapshotHoldsExactlyTheSavedKeysAndReadsBack) {
  const RelicRuntime source = filled();
  const nlohmann::json saved = source.snapshot();
  std::vector<std::string> keys;
  for (const auto& item : saved.items()) keys.push_back(item.key());
  std::vector<std::string> expected = kKeys;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(saved["lamp_shots"], nlohmann::json({{"2000001", 3}, {"2000004", 11}}));

  RelicRuntime back;
  back.ranks = source.ranks;
  back.restore(saved, kNow);
  EXPECT_EQ(back.snapshot().dump(),
            [&] {
              nlohmann::json j = saved;
              j["breach_target"] = -1;  // unit ids restart on resume
              j["breach_until"] = 0.0;
              return j;
            }()
                .dump());
}

TEST(RelicRuntimeRestore, TheOlderEnginesShortKeysWin) {
  RelicRuntime r;
  r.restore({{"fang_until", 3.0},
             {"fang", 12.5},
             {"embryo", 4.0},
             {"boots", 5.0},
             {"heal", 6.0},
             {"cinder", 7.0},
             {"armor", 8.0},
             {"damage", 90.0},
             {"damage_total", 1.0}},
            kNow);
  EXPECT_DOUBLE_EQ(r.fang_until, 12.5);
  EXPECT_DOUBLE_EQ(r.embryo_until, 4.0);
  EXPECT_DOUBLE_EQ(r.boots_until, 5.0);
  EXPECT_DOUBLE_EQ(r.heal_next, 6.0);
  EXPECT_DOUBLE_EQ(r.cinder_next, 7.0);
  EXPECT_DOUBLE_EQ(r.armor_next, 8.0);
  EXPECT_DOUBLE_EQ(r.damage_total, 90.0);
}

// Every key given every wrong kind of value: the stored value stays, nothing throws.
TEST(RelicRuntimeRestore, DamagedValuesAreSkippedForEveryKey) {
  const std::vector<nlohmann::json> bad = {
      "12", nullptr, nlohmann::json::array({1, 2}), nlohmann::json::object({{"a", 1}}), true, false, ""};
  for (const std::string& key : kKeys) {
    for (const nlohmann::json& value : bad) {
      if (key == "embryo_elite" && value.is_boolean()) continue;
      if (value.is_number()) continue;
      SCOPED_TRACE(key + " = " + value.dump());
      const RelicRuntime before = filled();
      RelicRuntime r = filled();
      nlohmann::json data = before.snapshot();
      data[key] = value;
      r.restore(data, kNow);
      nlohmann::json expected = before.snapshot();
      expected["breach_target"] = -1;
      expected["breach_until"] = 0.0;
      if (key == "lamp_shots" && value.is_object()) expected["lamp_shots"] = nlohmann::json::object();
      EXPECT_EQ(r.snapshot(), expected);
    }
  }
  // Not an object at all.
  for (const nlohmann::json& value : bad) {
    RelicRuntime r = filled();
    r.restore(value, kNow);
    EXPECT_DOUBLE_EQ(r.fang_until, 1.0);
  }
}

// Numbers out of range are taken where harmless and clamped where a count or a store must stay in bounds.
TEST(RelicRuntimeRestore, OutOfRangeNumbersAreClamped) {
  struct Case {
    std::string key;
    double stored;
    double expected;
  };
  const std::vector<Case> cases = {
      {"damage_total", -40.0, 0.0},  {"damage_total", 1e300, 1e15}, {"capture_heal", -1.0, 0.0},
      {"capture_heal", 1e300, 1e9},  {"natural_hits", -3.0, 0.0},   {"natural_hits", 1e300, 1e9},
      {"natural_hits", 4.5, 4.0},    {"overflow", 400.0, 20.0},     {"overflow", -2.0, 0.0},
      {"move_dodges", -7.0, 0.0},    {"move_dodges", 1e300, 1e9},   {"move_dodges", 2.7, 2.0},
      {"breach_target", 44.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
    RelicRuntime r;
    r.ranks["pendant"] = 3;
    r.restore({{c.key, c.stored}}, kNow);
    EXPECT_DOUBLE_EQ(r.snapshot()[c.key].get<double>(), c.expected);
  }
  RelicRuntime unowned;
  unowned.restore({{"overflow", 15.0}}, kNow);
  EXPECT_DOUBLE_EQ(unowned.overflow, 0.0) << "no pendant, no store";
}

TEST(RelicRuntimeRestore, LampShotsKeepOnlyWholeIdsWithCounts) {
  RelicRuntime r;
  r.restore({{"lamp_shots", {{"5", 3}, {"x", 2}, {"6", "4"}, {"7", -1}, {"8", nullptr}, {"9z", 1}, {"10", 2.9}}}},
            kNow);
  EXPECT_EQ(r.lamp_shots, (std::map<int, int>{{5, 3}, {7, 0}, {10, 2}}));
  r.restore({{"lamp_shots", {1, 2, 3}}}, kNow);
  EXPECT_EQ(r.lamp_shots.size(), 3u) << "a list is not a map: kept as it was";
}

// Each saved instant lies between the run's start and the furthest its relic sets it past the clock (the longest
// rank's wait or length); a damaged one is held there, whatever the clock, and a reachable one stands.
TEST(RelicRuntimeRestore, EveryTimerIsHeldWithinItsReachOfTheClock) {
  const std::vector<std::pair<std::string, double>> reach = {
      {"fang_until", 6.0},      {"fang_active", 3.0},   {"fang_next", 4.0},  {"embryo_until", 12.0},
      {"embryo_next", 6.0},     {"boots_until", 2.0},   {"heal_next", 4.0},  {"cinder_next", 6.0},
      {"armor_next", 6.0},      {"breach_next", 6.0},   {"drift_next", 8.0}, {"mirror_next", 8.0},
      {"hourglass_next", 10.0}, {"wax_last_hurt", 0.0}, {"wax_tail", 0.8},   {"decoy_next", 8.0},
      {"return_next", 3.0}};
  for (const auto& [key, ahead] : reach) {
    for (const double now : {0.0, 37.25, 3600000.0}) {
      SCOPED_TRACE(key + " at " + std::to_string(now));
      const auto restored = [&, key = key](double stored) {
        RelicRuntime r;
        r.restore({{key, stored}}, now);
        return r.snapshot()[key].get<double>();
      };
      EXPECT_EQ(restored(1e300), now + ahead);
      EXPECT_EQ(restored(now + ahead + 0.01), now + ahead);
      EXPECT_EQ(restored(now + ahead), now + ahead) << "the furthest a relic sets it stands";
      EXPECT_EQ(restored(now * 0.5), now * 0.5);
      EXPECT_EQ(restored(-1e300), 0.0);
      EXPECT_EQ(restored(-0.5), 0.0);
    }
  }
  // A clock before the run's start (never valid) still leaves every timer at the start, without a reversed range.
  RelicRuntime r;
  r.restore({{"boots_until", 5.0}, {"wax_last_hurt", -3.0}}, -20.0);
  EXPECT_EQ(r.boots_until, 2.0);
  EXPECT_EQ(r.wax_last_hurt, 0.0);
}
