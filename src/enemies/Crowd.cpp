#include "enemies/Crowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "base/KeepScalar.h"
#include "base/Numbers.h"
#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "enemies/SeparationSum.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr std::array<double, 3> NORMAL_HP = {1.0, 1.4, 1.9};
constexpr std::array<double, 3> ELITE_HP = {1.0, 1.3, 1.6};
constexpr std::array<double, 3> BOSS_DAMAGE = {12.0, 18.0, 22.0};
constexpr std::array<double, 3> STAGE_DAMAGE = {1.0, 1.15, 1.3};
constexpr std::array<double, 3> STAGE_XP = {1.0, 1.25, 1.5};

constexpr double kAuraPeriod = 0.25;  // s between full aura refreshes
constexpr double kAuraRadius = 96.0;
constexpr double kSupportBonus = 0.15;
constexpr size_t kSupportTargets = 8;
constexpr double kWardShare = 0.25;
constexpr int kWardTargets = 4;

// base^wave with the exponent capped, so endless waves stop growing at about 1e260 instead of overflowing: a
// health factor stops at wave 2286, a damage factor at wave 4042.
double wave_growth(double base, int wave) {
  return std::exp(std::min(600.0, wave * std::log(base)));
}

size_t stage_slot(int stage_index) {
  return static_cast<size_t>(std::clamp(stage_index, 0, 2));
}

// Room, taken at spawn, for what one of a unit's attacks fills in while it is readied and fired: an area's
// clipped points, the route of a dash, hop or reflected bolt, and the later volleys with their bolts.
void reserve_for(EnemyUnit& u, const AttackProfile& action) {
  if (action.kind == ActionKind::area) {
    const size_t points = EnemyActions::area_centers(action, u.pos, u.pos).size();
    u.attack.clipped_centers.reserve(points);
    u.attack.point_indices.reserve(points);
  }
  if (action.kind == ActionKind::dash || action.kind == ActionKind::hop || !action.special.empty()) {
    u.attack.route.reserve(ExclusiveStore::ROUTE_POINTS);
    u.attack.full_route.reserve(ExclusiveStore::ROUTE_POINTS);
  }
  const auto later = static_cast<size_t>(EnemyActions::volley_count(action) - 1);
  if (later == 0) return;
  u.shot_queue.reserve(later);
  u.spare_volleys.reserve(later);
  while (u.spare_volleys.size() < later) u.spare_volleys.emplace_back();
  const size_t bolts = EnemyActions::angles(action, u.aim).size();
  for (QueuedVolley& volley : u.spare_volleys) {
    volley.paths.reserve(bolts);
    volley.data = action;  // a copy keeps the largest lists' room
  }
}

// The same for every attack a unit of a roster row can make: its templates and their combo follow-ups, so that
// its first attack of each kind allocates nothing.
void reserve_for_templates(EnemyUnit& u, const EnemySpec& spec) {
  const auto n = static_cast<int64_t>(std::max<size_t>(1, spec.roster_actions.size()));
  for (int64_t i = 0; i < n; ++i) {
    const EnemyAction& action = Roster::attack(spec, i);
    reserve_for(u, AttackProfile(action));
    if (action.combo.empty()) continue;
    if (const auto followup = Roster::combo_action(action.combo)) reserve_for(u, AttackProfile(*followup));
  }
}

}  // namespace

Crowd::Crowd() {
  // Room for a full crowd of the default limit, so that a dense crowd never grows these in play.
  heavy_places.reserve(256);
  bodies_.reserve(256);
  aura_scratch_.reserve(256);
  grid.reserve(256);
  crowd_grid.reserve(256);
}

Crowd::Crowd(const RunRules& rules) : Crowd() {
  exclusive_store = ExclusiveStore(rules);
}

// ---------------------------------------------------------------------------------------------------------------
// Spawning

std::shared_ptr<EnemyUnit> Crowd::spawn_id(std::string_view enemy_id, Vec2 position, Run& game) {
  const int kind = game.rules->spec_index(enemy_id);
  if (kind < 0 || static_cast<size_t>(kind) >= game.rules->enemy_specs.size()) return nullptr;
  if (game.rules->enemy_specs[static_cast<size_t>(kind)].id != enemy_id) return nullptr;
  return spawn(kind, position, game);
}

std::shared_ptr<EnemyUnit> Crowd::spawn(int kind, Vec2 position, Run& game) {
  if (kind < 0 || static_cast<size_t>(kind) >= game.rules->enemy_specs.size()) return nullptr;
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(kind)];
  // Refusals, in order; none of them draws. Units that died in this step still hold their place.
  if (static_cast<int>(units.size()) >= game.rules->enemy_limit) return nullptr;
  if (!game.allow_foreign_preview) {
    const std::string owner = spec.map.empty() ? Roster::map_for(spec.id) : spec.map;
    if (owner != game.map_id) return nullptr;
  }
  if (spec.quota > 0 && count_id(spec.id, spec.quota) >= spec.quota) return nullptr;
  const Vec2 at = game.arena->free_point(position, spec.radius);
  if (at.x < 0.0) return nullptr;

  const int wave = std::max(0, game.endless_wave);
  const size_t s = stage_slot(game.stage_index);
  const auto d = static_cast<size_t>(std::clamp(game.difficulty, 0, 5));
  const EnemyTier tier = EnemyTraits::tier_of(spec.tier);

  // Health and damage stay doubles: endless waves take them far past any whole-number type.
  double hp_factor = wave_growth(1.3, wave);
  if (tier == EnemyTier::normal) hp_factor *= NORMAL_HP[s];
  if (tier == EnemyTier::elite) hp_factor *= ELITE_HP[s];
  hp_factor *= Expedition::DIFFICULTY_HP[d];
  const double base_hp = tier == EnemyTier::boss ? Expedition::HP_BUDGET[s] : spec.hp;
  double damage = tier == EnemyTier::boss ? BOSS_DAMAGE[s] : spec.damage * STAGE_DAMAGE[s];
  damage *= Expedition::DIFFICULTY_DAMAGE[d];
  damage *= wave_growth(1.16, wave);

  auto unit = std::make_shared<EnemyUnit>();
  EnemyUnit& u = *unit;
  u.id = next_id;
  u.refresh_phase = static_cast<int8_t>(next_id % 6);
  u.enemy_id = spec.id;
  u.appearance_id = spec.appearance;
  u.kind = kind;
  u.family = spec.family;
  u.tier = tier;
  u.behavior = EnemyTraits::behavior_of(spec.behavior);
  u.movement = EnemyTraits::movement_of(spec.movement);
  u.source_facing = spec.source_facing;
  u.pos = at;
  u.previous_pos = at;
  u.attack_point = at;
  u.radius = spec.radius;
  u.hp = base_hp * hp_factor;
  u.max_hp = u.hp;
  u.base_speed = spec.speed;
  u.wave_bonus = std::min(0.35, 0.02 * wave);
  u.speed = spec.speed * (1.0 + u.wave_bonus);
  u.damage = damage;
  u.xp_reward = static_cast<int>(round_to_int(spec.xp_reward * STAGE_XP[s]));
  u.nav_dir = (game.player_pos - at).normalized();
  // Three draws in this order: a resumed run replays the generator from its saved state.
  u.age = game.rng.randf_range(0.0, 8.0);
  u.cooldown = game.rng.randf_range(1.2, 2.5);
  u.side = game.rng.randf() < 0.5 ? -1 : 1;
  u.attack = EnemyActions::profile(spec, 0, false, static_cast<int>(s));
  if (u.behavior == Behavior::roster) {
    // Room for a clipped line or sweep (seven points), taken now so that attacks never allocate in play.
    u.attack.clipped_centers.reserve(7);
    u.attack.point_indices.reserve(7);
    // And for the points and beats of a sequenced area.
    u.sequence_spent.reserve(PointList::CAPACITY);
    u.audio_beats.reserve(PointList::CAPACITY);
  }
  if (u.behavior == Behavior::roster || !spec.roster_actions.empty()) reserve_for_templates(u, spec);
  u.field_slows.reserve(FieldSlows::ROOM);
  next_id += 1;
  units.push_back(unit);
  return unit;
}

// ---------------------------------------------------------------------------------------------------------------
// Counting

namespace {

// Living units of the list that pass a test, counted up to `stop_at` at most.
template <typename Test>
int count_living(const std::vector<std::shared_ptr<EnemyUnit>>& units, int stop_at, Test test) {
  int count = 0;
  for (const auto& u : units) {
    if (count >= stop_at) break;
    if (u->alive && test(*u)) ++count;
  }
  return count;
}

}  // namespace

int Crowd::count_id(std::string_view enemy_id, int stop_at) const {
  return count_living(units, stop_at, [&](const EnemyUnit& u) { return u.enemy_id == enemy_id; });
}

int Crowd::elite_count(int stop_at) const {
  return count_living(units, stop_at, [](const EnemyUnit& u) { return u.tier == EnemyTier::elite; });
}

int Crowd::local_normal_count(Vec2 position, double radius, int stop_at) const {
  return count_living(units, stop_at, [&](const EnemyUnit& u) {
    return u.tier == EnemyTier::normal && u.pos.distance_squared_to(position) <= radius * radius;
  });
}

int Crowd::summoned_count() const {
  return static_cast<int>(std::count_if(units.begin(), units.end(), [](const auto& u) {
    return u->alive && u->tier != EnemyTier::object && u->summoned_by >= 0;
  }));
}

std::shared_ptr<EnemyUnit> Crowd::find(int id) const {
  for (const auto& u : units) {
    if (u->alive && u->id == id) return u;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Lookup

namespace {

// Whether the lookup grid files a unit: alive and arrived.
constexpr auto looked_up = [](const EnemyUnit& u) { return u.alive && u.arrival <= 0.0; };

// A unit's drawing velocity after a step of `delta` s from `previous_pos` to `pos`: a jump (teleport, dash) shows
// no motion blend.
void blend_motion(EnemyUnit& unit, double delta) {
#if defined(__SSE2__)
  // Both coordinates in one register: each lane's difference, quotient and square rounded as the plain
  // operation's, and the square's two halves added in the plain order (x * x + y * y).
  const __m128d step = _mm_sub_pd(_mm_loadu_pd(&unit.pos.x), _mm_loadu_pd(&unit.previous_pos.x));
  const __m128d lanes = _mm_div_pd(step, _mm_set1_pd(std::max(delta, 0.0001)));
  const __m128d squares = _mm_mul_pd(lanes, lanes);
  const double square = _mm_cvtsd_f64(_mm_add_sd(squares, _mm_unpackhi_pd(squares, squares)));
  Vec2 v;
  _mm_storeu_pd(&v.x, lanes);
#else
  const Vec2 v = (unit.pos - unit.previous_pos) / std::max(delta, 0.0001);
  const double square = v.length_squared();
#endif
  // Faster than 180 px/s without the root where the square settles it: the root is monotonic and exact at
  // 32400, so a square up to that is not faster, and one above 32401 (a root above 180.002) is.
  const bool fast = square > 32400.0 && (square > 32401.0 || std::sqrt(square) > 180.0);
  if (fast || unit.dash > 0.0) {
    unit.motion_velocity = {};
  } else {
    unit.motion_velocity = unit.motion_velocity.lerp(v, 0.65);
  }
}

}  // namespace

void Crowd::rebuild_grid() {
  grid.rebuild(units, looked_up);
}

bool Crowd::finish_step(double delta, const Rect& view) {
  // The dead leave the list, and every unit walked in the step, so the grid could not be kept: it is filed
  // afresh in the same pass, which also gives the drawing velocity (nothing after the crowd's step and before the
  // velocity moves a unit or reads it) and lights the auras (which neither the filing nor the velocity reads);
  // none of them changes whether a unit is alive.
  bool changed = false;
  grid.refile_erasing(
      units, [](const EnemyUnit& u) { return !u.alive; }, looked_up,
      [&](EnemyUnit& u) {
        blend_motion(u, delta);
        if (u.behavior == Behavior::support) changed |= light_aura(u, view);
      });
  return changed;
}

std::vector<std::shared_ptr<EnemyUnit>> Crowd::nearby(Vec2 position, double radius) const {
  std::vector<std::shared_ptr<EnemyUnit>> out;
  visit_nearby(position, radius, [&](const std::shared_ptr<EnemyUnit>& unit) { out.push_back(unit); });
  return out;
}

void Crowd::rebuild_crowd_grid() {
  file_crowd(nullptr);
}

bool Crowd::file_crowd(const Rect* view) {
  // One pass over the units files the light ones and lists the large ones. The same pass counts the busy units
  // for the step that follows (nothing between here and the step's count changes whether a unit is busy) and,
  // given a view, lights the support units' auras: each pass over the scattered units costs its memory reads. The
  // grid's last pass puts each filed unit's body in its filing order, the large bodies follow. The pass comes in
  // two forms, with and without the view, so that the loop does not ask for it at every unit.
  heavy_places.clear();
  // Counted in locals (and the list read through a local), which the stores of the filing cannot alias.
  int normal_busy = 0;
  int heavy_busy = 0;
  bool changed = false;
  const CrowdBodies::Writer out = bodies_.start(units.size());
  const std::shared_ptr<EnemyUnit>* const list = units.data();
  const auto pack = [&](size_t k, size_t place) { out.put(k, place, *list[place]); };
  const auto file = [&](auto lit) {
    // The filing asks for each place once, in order, so the unit is read through a handle that walks the list.
    const std::shared_ptr<EnemyUnit>* next = list;
    crowd_grid.rebuild_places(
        units.size(),
        [&](size_t i, Vec2& at) {
          EnemyUnit& u = **next++;
          if (major_active(u)) (u.tier == EnemyTier::normal ? normal_busy : heavy_busy) += 1;
          if constexpr (decltype(lit)::value) {
            if (u.behavior == Behavior::support) changed |= light_aura(u, *view);
          }
          if (!u.alive || u.arrival > 0.0) return false;
          if (u.radius > HEAVY_RADIUS) {
            heavy_places.push_back(static_cast<int>(i));
            return false;
          }
          at = u.pos;
          return true;
        },
        [&](size_t place, size_t k) { pack(k, place); });
  };
  if (view != nullptr) {
    file(std::true_type{});
  } else {
    file(std::false_type{});
  }
  light_bodies_ = crowd_grid.size();
  for (size_t j = 0; j < heavy_places.size(); ++j) pack(light_bodies_ + j, static_cast<size_t>(heavy_places[j]));
  normal_busy_ = normal_busy;
  heavy_busy_ = heavy_busy;
  return changed;
}

KEEP_SCALAR Vec2 Crowd::separation_for(const EnemyUnit& unit) const {
  static_assert(SeparationSum::CELL == CROWD_CELL);
  // The window reaches one cell round for every light body (radius + 13 <= 24 px), more for the large ones.
  static_assert(HEAVY_RADIUS + 13.0 <= CROWD_CELL);
  const int e =
      !(unit.radius > HEAVY_RADIUS) ? 1 : std::max(1, static_cast<int>(std::ceil((unit.radius + 13.0) / CROWD_CELL)));
  // The window's rows, then the large bodies.
  Vec2 push =
      SeparationSum::window_push(unit, crowd_grid, bodies_, {light_bodies_, light_bodies_ + heavy_places.size()}, e);
  // A push well inside the limit is kept as it is, as `limit_length` would keep it, without waiting for its root:
  // below 0.99 of the limit's square (both rounded once) the root rounds to at most the limit.
  const double limit = std::max(60.0, 1.1 * unit.speed);
  if (!(push.length_squared() < 0.99 * (limit * limit))) [[unlikely]]
    push = push.limit_length(limit);
  return push;
}

void Crowd::refresh_auras(double delta, const Rect& view) {
  bool forced = false;
  for (const auto& u : units) {
    if (u->behavior == Behavior::support) forced |= light_aura(*u, view);
  }
  settle_auras(delta, forced, view);
}

bool Crowd::light_aura(EnemyUnit& support, const Rect& view) {
  const bool active = support.alive && support.arrival <= 0.0 && view.contains(support.pos);
  const bool changed = active != support.aura_active;
  support.aura_active = active;
  return changed;
}

void Crowd::settle_auras(double delta, bool forced, const Rect& view) {
  aura_clock -= delta;
  if (!forced && aura_clock > 0.0) return;
  aura_clock = kAuraPeriod;
  for (const auto& u : units) {
    u->support_bonus = 0.0;
    if (u->tier != EnemyTier::boss) u->ward = 0.0;
    u->ward_owner = -1;
    u->support_owner = -1;
  }

  // Speed: the eight nearest normal units around each lit support unit; a later support unit takes them over.
  for (const auto& support : units) {
    if (support->behavior != Behavior::support || !support->aura_active) continue;
    aura_scratch_.clear();
    visit_nearby(support->pos, kAuraRadius, [&](const std::shared_ptr<EnemyUnit>& u) {
      if (u->id == support->id || u->tier != EnemyTier::normal || u->behavior == Behavior::support) return;
      const double d2 = u->pos.distance_squared_to(support->pos);
      if (d2 <= kAuraRadius * kAuraRadius) aura_scratch_.emplace_back(d2, u);
    });
    // Nearest first, equal distances in scan order: an insertion sort, stable and without a buffer.
    for (size_t i = 1; i < aura_scratch_.size(); ++i) {
      for (size_t j = i; j > 0 && aura_scratch_[j].first < aura_scratch_[j - 1].first; --j) {
        std::swap(aura_scratch_[j], aura_scratch_[j - 1]);
      }
    }
    for (size_t i = 0; i < aura_scratch_.size() && i < kSupportTargets; ++i) {
      aura_scratch_[i].second->support_bonus = kSupportBonus;
      aura_scratch_[i].second->support_owner = support->id;
    }
  }
  aura_scratch_.clear();

  // Ward: the first four normal units around each ward unit in the view, in scan order.
  for (const auto& ward : units) {
    if (ward->behavior != Behavior::ward || !ward->alive || ward->arrival > 0.0 || !view.contains(ward->pos)) continue;
    int given = 0;
    visit_nearby(ward->pos, kAuraRadius, [&](const std::shared_ptr<EnemyUnit>& u) {
      if (given >= kWardTargets) return;
      if (u->id == ward->id || u->tier != EnemyTier::normal || u->behavior == Behavior::ward) return;
      if (u->pos.distance_squared_to(ward->pos) > kAuraRadius * kAuraRadius) return;
      u->ward = kWardShare;
      u->ward_owner = ward->id;
      given += 1;
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void Crowd::retire(const std::shared_ptr<EnemyUnit>& unit) {
  if (!unit) return;
  EnemyUnit& u = *unit;
  u.alive = false;
  u.warn = 0.0;
  u.dash = 0.0;
  u.hop_left = 0.0;
  u.air_height = 0.0;
  u.hazard_left = 0.0;
  u.guard = 0.0;
  u.shot_queue.clear();
  u.queued_attack.reset();
  u.aura_active = false;

  if (u.summoned_by >= 0) {
    if (const auto owner = find(u.summoned_by)) {
      const bool linked_alive = std::any_of(owner->linked_wards.begin(), owner->linked_wards.end(),
                                            [&](int id) { return find(id) != nullptr; });
      if (!linked_alive) owner->ward = 0.0;
    }
  }
  if (u.behavior == Behavior::ward) {
    for (const auto& other : units) {
      if (other->ward_owner != u.id) continue;
      other->ward = 0.0;
      other->ward_owner = -1;
    }
  }
  if (u.behavior == Behavior::support) {
    for (const auto& other : units) {
      if (other->support_owner != u.id) continue;
      other->support_owner = -1;
      other->support_bonus = 0.0;
    }
    aura_clock = 0.0;
  }
}

void Crowd::retire_all() {
  // Each unit is retired in list order, then the list and the grids are emptied.
  for (const auto& unit : units) retire(unit);
  units.clear();
  grid.clear();
  crowd_grid.clear();
  heavy_places.clear();
  bodies_.clear();
}
