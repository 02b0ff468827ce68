/*
 * Reads an enemy's timers and distances and turns them into a look and a frame, changing nothing
 * on the unit. `run_appearance` decides whether the walk cycle shows at all, using `attacking` and
 * `moving`; `frame` then only counts through that cycle and does not repeat those checks.
 * `legacy_frame` is a separate path with its own tables.
 */
#include "world/logic/Motion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/EnemyUnit.h"
#include "run/EnemySpec.h"
#include "world/logic/ExperienceArt.h"

namespace {

// Repeated entries make a cycle from fewer pictures: 0, 1, 3, 1 passes through frame 1 twice.
constexpr std::array<LegacyLook, 13> LEGACY = {{
    {"blob", {0, 1, 2, 3}},    {"pouncer", {0, 1, 3, 1}}, {"shell", {0, 1, 2, 3}},
    {"spitter", {0, 1, 0, 1}}, {"flanker", {0, 1, 2, 3}}, {"shield_guard", {0, 1, 2, 3}},
    {"root_pod", {0, 1, 2, 3}}, {"lantern", {0, 1, 2, 3}}, {"matron", {0, 1, 0, 1}},
    {"hunter", {0, 1, 3, 1}},  {"weaver", {0, 1, 0, 1}},  {"binder", {0, 1, 0, 1}},
    {"keeper", {0, 1, 2, 3}},
}};

constexpr std::array<std::string_view, 5> AMBIENT = {"pouncer", "lantern", "hunter", "weaver", "binder"};

constexpr std::array<std::string_view, 18> FLOATS = {
    "paper_moth",   "ember_wisp",       "ward_attendant", "tide_skater", "brine_sac",  "pulse_lantern",
    "tether_eel",   "drift_tangle",     "leaking_cup",    "counterfin_skiff", "mirror_stalker", "ore_scholar",
    "tide_cantor",  "stone_heart",      "bell_priest",    "tide_weaver", "abyss_beast", "well_eye",
};

constexpr std::array<std::string_view, 5> LOOPS = {"bell_priest", "tide_weaver", "soul_thief", "shard_flea",
                                                   "keeper_echo"};

bool contains(std::span<const std::string_view> list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// A slight knock, below length 1, still counts as walking.
bool Motion::moving(const EnemyUnit& unit) {
  return unit.moving_distance > 0.005 && unit.stun <= 0.0 && unit.react <= 0.0 && unit.knock.length() < 1.0;
}

bool Motion::attacking(const EnemyUnit& unit) {
  return unit.warn > 0.0 || unit.dash > 0.0 || unit.hop_left > 0.0 || unit.cast > 0.0 || unit.hazard_left > 0.0 ||
         unit.recover > 0.0 || unit.guard > 0.0;
}

// An attack takes precedence even over floating. A floating enemy keeps its walk look while
// knocked back, since only stun and hit reaction stop it.
std::string_view Motion::run_appearance(const EnemySpec& spec, const EnemyUnit& unit) {
  const auto row = ExperienceArt::motion(spec.id);
  if (!row || attacking(unit)) return {};
  const bool floating = contains(FLOATS, spec.id) && unit.stun <= 0.0 && unit.react <= 0.0;
  return moving(unit) || floating ? row->appearance : std::string_view{};
}

// An id without a row uses 4 frames and a stride of 34: after 26 units the clock is about 0.76,
// times 4 is 3.06, so frame 3. A count below 1 is raised to 1 so that the remainder never divides
// by zero.
int Motion::frame(const EnemySpec& spec, const EnemyUnit& unit) {
  const auto row = ExperienceArt::motion(spec.id);
  const int count = row ? std::max(1, row->count) : 4;
  const double stride = row ? row->stride : 34.0;
  const double clock = contains(FLOATS, spec.id) ? unit.age * 1.4 : unit.walk_distance / stride;
  auto index = static_cast<long long>(std::floor(clock * count)) % count;
  if (index < 0) index += count;
  if (contains(LOOPS, spec.id)) {
    constexpr int LOOP_ORDER[4] = {0, 1, 3, 1};
    return LOOP_ORDER[index % 4];
  }
  return static_cast<int>(index);
}

// Ids without an older look show frame 0, as do standing walkers. A "hunter" cycles on age
// instead: at age 0.5 the clock is 0.75, quarter 3, which its list maps to frame 1.
int Motion::legacy_frame(const EnemySpec& spec, const EnemyUnit& unit) {
  const bool ambient_id = contains(AMBIENT, spec.id);
  if (!moving(unit) && !ambient_id) return 0;
  const auto look = std::find_if(LEGACY.begin(), LEGACY.end(), [&](const LegacyLook& l) { return l.id == spec.id; });
  if (look == LEGACY.end()) return 0;
  const double clock = ambient_id ? unit.age * 1.5 : unit.walk_distance / 32.0;
  auto quarter = static_cast<long long>(std::floor(clock * 4.0)) % 4;
  if (quarter < 0) quarter += 4;
  return look->frames[quarter];
}

std::span<const LegacyLook> Motion::legacy() { return LEGACY; }
std::span<const std::string_view> Motion::ambient() { return AMBIENT; }
std::span<const std::string_view> Motion::floats() { return FLOATS; }
std::span<const std::string_view> Motion::loops() { return LOOPS; }
