// The spawning director: once per step it decides which enemies join the field and where. A stream of normals
// ramping over each stage and following the map's family mix, new kinds introduced one at a time, elites on a
// timer in the run's shuffled order, the stage boss when the stage time runs out, weakened supply enemies during a
// boss fight, and the waves of endless mode. The crowd does the spawning itself and may refuse. Every draw comes
// from the run's generator in the order written here: a replay depends on it.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/logic/Sound.h"
#include "base/Format.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kIntroductionAt = 80.0;   // s of journey time: an extra normal, which has no first time
constexpr double kLocalRadius = 400.0;     // px round the traveler within which the local cap counts normals
constexpr double kBossKeepRadius = 230.0;  // px: normals nearer than this may stay when the boss comes
constexpr size_t kBossKeepCount = 12;

bool listed(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool new_normal(std::string_view id) {
  return std::find(Expedition::NEW_NORMALS.begin(), Expedition::NEW_NORMALS.end(), id) != Expedition::NEW_NORMALS.end();
}

// A new kind of a map's pool: its id as `RunRules::new_ids` holds it and its first place in the pool.
struct Introduction {
  const std::string* id;
  size_t at;
};

// The new kinds each map's pool holds, in the order they are introduced (that of `RunRules::new_ids`): the
// introduction rule asks every arrival, and most new kinds belong to other maps' pools.
const std::vector<Introduction>& introductions_of(std::string_view map_id) {
  static const std::array<std::vector<Introduction>, Expedition::MAP_IDS.size()> lists = [] {
    std::array<std::vector<Introduction>, Expedition::MAP_IDS.size()> out;
    for (size_t m = 0; m < out.size(); ++m) {
      const std::vector<std::string>& pool = Roster::normal_pool(Expedition::MAP_IDS[m]);
      for (const std::string& id : RunRules::new_ids()) {
        const auto in_pool = std::find(pool.begin(), pool.end(), id);
        if (in_pool != pool.end()) out[m].push_back({&id, static_cast<size_t>(in_pool - pool.begin())});
      }
    }
    return out;
  }();
  static const std::vector<Introduction> none;
  const int m = Expedition::map_index(map_id);
  return m < 0 ? none : lists[static_cast<size_t>(m)];
}

// The journey time from which a normal may come.
double first_time(const EnemySpec& spec) {
  return spec.first_at > 0.0 || !new_normal(spec.id) ? spec.first_at : kIntroductionAt;
}

}  // namespace

void Run::update_director(double delta) {
  // 1. Endless waves, else the stage boss on time.
  if (endless_start >= 0.0) {
    const int wave = 1 + static_cast<int>(std::floor((elapsed - endless_start) / rules->wave_duration));
    if (wave != endless_wave) {
      endless_wave = wave;
      keeper_echo_due = wave % 3 == 0;
      announce(format("无尽 · 第 %d 波", wave), 2.5);
      if (sound != nullptr) sound->play(CueName::warning);
    }
  } else if (!boss_spawned && stage_elapsed >= rules->boss_time) {
    rules_boss_spawn();
  }
  const bool boss_up = boss_spawned && !boss_defeated;

  // 2. A batch of two weakened supply enemies every 20 s of a boss fight.
  if (boss_up && elapsed >= boss_supply_at) {
    boss_supply_at += 20.0;
    boss_supply_left = 2;
  }

  // 3. The rate of normals per second.
  const int stage = std::clamp(stage_index, 0, 2);
  const auto& rates = RunRules::STAGE_RATES[static_cast<size_t>(stage)];
  const double ramp = std::min(1.0, stage_elapsed / RunRules::SPAWN_RAMP_SECONDS);
  double rate = rates[0] + (rates[1] - rates[0]) * ramp;
  if (stage_elapsed >= RunRules::SPAWN_RAMP_SECONDS) rate *= 0.85;
  if (boss_up) {
    rate = RunRules::BOSS_SUPPORT_RATE;
  } else if (endless_start >= 0.0) {
    rate = std::min(12.0, 7.5 + 0.5 * endless_wave);
    if (std::fmod(elapsed - endless_start, rules->wave_duration) > 150.0) rate *= 0.45;
  }
  if (events->active()) rate *= 0.7;
  if (elapsed >= 60.0 && elapsed < 75.0) rate *= 0.5;

  // 4. A normal (or a supply enemy) when the clock runs out; a lost attempt still resets the clock.
  spawn_clock -= delta;
  if (spawn_clock <= 0.0) {
    spawn_clock = 1.0 / std::max(0.1, rate);
    int cap = 240;
    if (elapsed < 60.0) {
      cap = 18;
    } else if (elapsed < 75.0) {
      cap = 12;
    }
    if (boss_up) cap = 24;
    // Counted only up to the cap: a full field asks this every step.
    if (enemies->local_normal_count(player_pos, kLocalRadius, cap) < cap) {
      const bool supply = boss_up && boss_supply_left > 0;
      Vec2 origin;
      if (supply) {
        const double angle = rng.randf() * 2.0 * std::numbers::pi;
        origin = arena->free_point(player_pos + Vec2{std::cos(angle), std::sin(angle)} * 180.0, 8.0, player_pos, 140.0);
      } else {
        origin = spawn_position();
      }
      if (origin.x >= 0.0) {
        if (supply) {
          if (const auto unit = enemies->spawn_id(Roster::basic(map_id), origin, *this)) {
            // Below the devour threshold as soon as it has arrived; it feeds the traveler, nothing more.
            unit->hp = 0.4 * unit->max_hp;
            unit->arrival = 0.7;
            unit->weak_since = elapsed;
            unit->reward_eligible = false;
            unit->xp_reward = 0;
            boss_supply_left -= 1;
          }
        } else if (const auto unit = spawn_normal(choose_family(Expedition::normal_mix(map_id, stage)), origin, true);
                   unit && boss_up) {
          unit->reward_eligible = false;
          unit->xp_reward = 0;
        }
      }
    }
  }

  // 5. An elite on its timer, while the boss is not up and the field holds fewer than the limit.
  const int elite_limit = difficulty >= 2 ? 3 : 2;
  if (!boss_up && elapsed >= elite_next && enemies->elite_count(elite_limit) < elite_limit) {
    const EliteSelection selection = next_elite_selection();
    const std::string id = keeper_echo_due && map_id == "well" ? std::string("keeper_echo") : selection.id;
    const Vec2 origin = spawn_position();
    if (origin.x < 0.0) return;
    if (const auto unit = enemies->spawn_id(id, origin, *this)) {
      keeper_echo_due = false;
      unit->arrival = 0.7;
      elite_index = selection.next_index;
      elite_next = elapsed + (endless_start >= 0.0 ? 48.0 : 70.0);
      const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(unit->kind)];
      announce("精英现身 · " + spec.name, 2.5);
    }
  }
}

void Run::rules_boss_spawn() {
  // 1.
  const std::string& boss_id = boss_order[static_cast<size_t>(std::clamp(stage_index, 0, 2))];
  const int kind = rules->spec_index(boss_id);
  const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(kind)];

  // 2. Only the nearest normals stay (nearest first, list order among equals); everything else leaves.
  std::vector<std::pair<double, std::shared_ptr<EnemyUnit>>> near;
  for (const auto& unit : enemies->units) {
    if (!unit->alive || unit->tier != EnemyTier::normal) continue;
    const double distance = unit->pos.distance_to(player_pos);
    if (distance < kBossKeepRadius) near.emplace_back(distance, unit);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (near.size() > kBossKeepCount) near.resize(kBossKeepCount);
  std::vector<std::shared_ptr<EnemyUnit>> kept;
  kept.reserve(near.size());
  for (const auto& entry : near) kept.push_back(entry.second);
  for (const auto& unit : enemies->units) {
    if (unit->alive && std::find(kept.begin(), kept.end(), unit) == kept.end()) enemies->retire(unit);
  }
  enemies->units = std::move(kept);
  combat->enemy_bolts.clear();
  enemies->rebuild_grid();

  // 3.
  const Vec2 at = arena->free_point(player_pos + Vec2{120.0, -100.0}, spec.radius + 2.0, player_pos, 120.0);
  if (at.x < 0.0) return;

  // 4.
  reserve_enemy_slot();
  boss_unit = enemies->spawn_id(boss_id, at, *this);
  if (!boss_unit) return;

  // 5.
  boss_spawned = true;
  boss_supply_at = elapsed + 8.0;
  boss_supply_left = 0;
  events->cancel();
  boss_unit->arrival = 2.0;
  announce(spec.name + "苏醒", 3.0);
  if (sound != nullptr) sound->play(CueName::boss);
}

int Run::choose_family(const std::array<double, 4>& mix) {
  if (elapsed < 20.0) return 0;
  if (elapsed < 40.0) return rng.randf() < 0.22 ? 1 : 0;
  if (rng.randf() < 0.3) return rules->region(player_pos);
  const double roll = rng.randf();
  double sum = 0.0;
  for (int family = 0; family < 4; ++family) {
    sum += mix[static_cast<size_t>(family)];
    if (sum >= roll) return family;
  }
  return 0;
}

EliteSelection Run::next_elite_selection() const {
  const int n = static_cast<int>(elite_order.size());
  for (int offset = 0; offset < n; ++offset) {
    const int index = (elite_index + offset) % n;
    const std::string& id = elite_order[static_cast<size_t>(index)];
    const int kind = rules->spec_index(id);
    const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(kind)];
    const int first_stage = spec.id == id ? spec.first_stage : 0;
    if (first_stage <= stage_index) return {id, index + 1};
  }
  const std::vector<std::string> pool = Roster::pool(map_id, "elite");
  return {pool.empty() ? std::string() : pool.front(), elite_index + 1};
}

const std::string& Run::normal_id(int family, bool introductions) {
  // Every answer is one of the kept lists' own texts, so an arrival copies no list and no name.
  static const std::string none;
  const double journey = journey_time();
  const std::vector<std::string>& pool = Roster::normal_pool(map_id);
  // The table keeps an absent first time as 0; only the expedition's extra normals come without one, and they
  // count from 80 s. Every new kind's row gives its quota, so the introduction's default of 2 never applies here:
  // a quota of 0 (the leaf weasel's) is read literally, "fewer than 0 alive", and that kind is never introduced
  // by the first rule, while the stream below puts no cap on it. Both rules are kept as written: the order of the
  // draws depends on them.
  const auto spec_of = [this](const std::string& id) -> const EnemySpec* {
    const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(rules->spec_index(id))];
    return spec.id == id ? &spec : nullptr;
  };

  const auto below_quota = [this](const std::string& id, int quota) { return enemies->count_id(id, quota) < quota; };

  // Each kind of the pool is looked up in the table once, for all three rules below.
  std::array<const EnemySpec*, Roster::NORMAL_POOL_SIZE> specs{};
  const size_t looked_up = std::min(pool.size(), specs.size());
  for (size_t i = 0; i < looked_up; ++i) specs[i] = spec_of(pool[i]);
  const auto spec_at = [&](size_t i) { return i < looked_up ? specs[i] : spec_of(pool[i]); };

  // 1. A new kind's introduction.
  const bool boss_up = boss_spawned && !boss_defeated;
  if (introductions && !events->active() && !boss_up) {
    for (const Introduction& introduction : introductions_of(map_id)) {
      const std::string& id = *introduction.id;
      if (introduced.count(id) > 0) continue;
      const EnemySpec* spec = spec_at(introduction.at);
      if (spec == nullptr) continue;
      if (journey >= first_time(*spec) && below_quota(id, spec->quota)) return id;
    }
  }

  // 2-3. A kind of the family, else the first kind of the pool, that has come of age and is below its quota.
  const auto may_come = [&](const EnemySpec& spec) {
    return journey >= first_time(spec) && (spec.quota <= 0 || below_quota(spec.id, spec.quota));
  };
  // A pool holds NORMAL_POOL_SIZE kinds, so the candidates fit a list on the stack.
  std::array<const std::string*, Roster::NORMAL_POOL_SIZE> candidates{};
  size_t count = 0;
  for (size_t i = 0; i < pool.size(); ++i) {
    const EnemySpec* spec = spec_at(i);
    if (spec != nullptr && spec->family == family && may_come(*spec) && count < candidates.size()) {
      candidates[count++] = &pool[i];
    }
  }
  if (count > 0) {
    const auto pick = rng.randi_range(0, static_cast<int64_t>(count) - 1);
    return *candidates[static_cast<size_t>(pick)];
  }
  for (size_t i = 0; i < pool.size(); ++i) {
    const EnemySpec* spec = spec_at(i);
    if (spec != nullptr && may_come(*spec)) return pool[i];
  }
  return none;
}

std::shared_ptr<EnemyUnit> Run::spawn_normal(int family, Vec2 position, bool introductions) {
  const std::string& id = normal_id(family, introductions);
  if (id.empty()) return nullptr;
  auto unit = enemies->spawn_id(id, position, *this);
  if (unit && introduced.count(id) == 0 && listed(RunRules::new_ids(), id)) introduced[id] = elapsed;
  return unit;
}

void Run::reserve_enemy_slot() {
  auto& units = enemies->units;
  if (static_cast<int>(units.size()) < rules->enemy_limit) return;
  auto farthest = units.end();
  double best = -1.0;
  for (auto it = units.begin(); it != units.end(); ++it) {
    const EnemyUnit& u = **it;
    if (u.tier != EnemyTier::normal || events->is_target(u.id)) continue;
    const double distance = u.pos.distance_squared_to(player_pos);
    if (distance > best) {
      best = distance;
      farthest = it;
    }
  }
  if (farthest == units.end()) return;
  // The grid holds the unit by reference and skips it once retired, so it stays sound until the next rebuild.
  enemies->retire(*farthest);
  units.erase(farthest);
}

Vec2 Run::spawn_position() {
  const Vec2 h = Depth::half_world_view(view_size);
  for (int attempt = 0; attempt < 24; ++attempt) {
    const int64_t side = rng.randi_range(0, 3);
    Vec2 offset;
    switch (side) {
      case 0:
        offset = {rng.randf_range(-h.x - 20.0, h.x + 20.0), -h.y - 36.0};
        break;
      case 1:
        offset = {rng.randf_range(-h.x - 20.0, h.x + 20.0), h.y + 36.0};
        break;
      case 2:
        offset = {-h.x - 36.0, rng.randf_range(-h.y - 10.0, h.y + 10.0)};
        break;
      default:
        offset = {h.x + 36.0, rng.randf_range(-h.y - 10.0, h.y + 10.0)};
        break;
    }
    const Vec2 point = camera + offset;
    if (arena->is_clear(point, 28.0) && point.distance_to(player_pos) > 180.0) return point;
  }
  return {-1.0, -1.0};
}
