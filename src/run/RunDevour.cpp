// The devour: which enemies are weak enough, what a devour would take now (the query, and the preview the HUD and
// the world view read every step), and what a confirmed devour does. The action machine begins the devour and
// confirms it at once (`Forms::begin_devour`); the entry from the player's press is `devour`.
//
// Distances to a unit are measured from its `pos`, the same point its hits and its body use, for the range and
// for the score alike.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "audio/logic/Sound.h"
#include "base/Numbers.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Routes.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kSearchMargin = 132.0;  // px beyond devour reach within which weak units get a marker
constexpr double kTouching = 26.0;       // px beyond its radius at which a unit counts as touching the traveler
constexpr int kRowStride = 1 << 16;      // a lookup cell's row and column in one sortable number

// One of 64 bits for a unit's address, by a multiplicative hash (units lie a few kilobytes apart).
uint64_t address_bit(const EnemyUnit* unit) {
  return uint64_t{1} << ((reinterpret_cast<uintptr_t>(unit) * 0x9E3779B97F4A7C15ULL) >> 58);
}

}  // namespace

bool Run::in_cone(Vec2 position, Vec2 origin, Vec2 direction, double reach, double arc, double radius) {
  const Vec2 offset = position - origin;
  const double length = offset.length();
  if (length > reach + radius) return false;
  if (length < 1.0 || arc >= 2.0 * std::numbers::pi) return true;
  return within_arc(offset.angle(), direction.angle(), arc, cone_widen(length, radius));
}

double Run::cone_widen(double length, double radius) {
  return std::asin(clampd(radius / std::max(0.01, length), 0.0, 1.0));
}

bool Run::within_arc(double bearing, double heading, double arc, double widen) {
  // The size of the turn from the heading to the bearing, as `wrap_angle` would give it. Up to a half turn the
  // remainder is the turn itself; below a whole turn it is the turn less a whole one, which the subtraction gives
  // exactly (the two lie within a factor of two). Two angles of [-pi, pi] never need the general path.
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double turn = bearing - heading;
  const double size = std::fabs(turn);
  const double between = size <= std::numbers::pi ? size : (size < kTurn ? kTurn - size : std::fabs(wrap_angle(turn)));
  return between <= arc / 2.0 + widen + 0.000001;
}

bool Run::is_weak(const EnemyUnit& unit) const {
  // The health test first: most units fail it, and the devour preview asks it of every unit of the list.
  const RunStats& st = progress->stats;
  const double share = unit.tier == EnemyTier::elite ? st.elite_threshold : st.normal_threshold;
  if (!(unit.hp <= unit.max_hp * share)) return false;
  return unit.alive && unit.tier != EnemyTier::boss && unit.tier != EnemyTier::object && !(unit.arrival > 0.0);
}

double Run::capture_score(const EnemyUnit& unit) const {
  return capture_score(unit, unit.pos.distance_to(player_pos));
}

double Run::capture_score(const EnemyUnit& unit, double distance) {
  double score = distance;
  if (distance < unit.radius + kTouching) {
    score -= 10000.0;
  } else if (unit.tier == EnemyTier::elite) {
    score -= 1000.0;
  }
  return score + unit.id * 0.000001;
}

CaptureQuery Run::capture_query(int form, Vec2 direction) {
  CaptureQuery query;
  fill_capture_query(query, form, direction);
  return query;
}

void Run::fill_capture_query(CaptureQuery& q, int form, Vec2 direction) {
  const RunStats& st = progress->stats;
  const CaptureDefinition info = Definition::capture(form, st.cooldown, st);
  q.valid = false;
  q.remnants.clear();
  q.markers.clear();
  q.primary_id = -1;
  q.primary_remnant = -1;
  q.primary_pos = player_pos;
  q.reason = CaptureReason::none;
  q.origin = player_pos;
  q.form = form;
  q.consumed = false;

  // 2. Weak units near the traveler, in the lookup grid's scan order: only they cost a sight line.
  bool blocked = false;
  bool distant = false;
  const double search = info.reach + kSearchMargin;
  const auto wanted_unit = [&](const EnemyUnit& unit) {
    return is_weak(unit) && Crowd::touches(unit, player_pos, search);
  };
  std::vector<ScoredUnit>& found = capture_found_;
  found.clear();
  // Each weak unit near the traveler is judged here. Written into both of its callers (the GNU attribute is the
  // form a lambda takes), it shares their registers instead of saving and restoring six of them for every unit.
  const auto take = [&](const std::shared_ptr<EnemyUnit>& unit) __attribute__((always_inline)) {
    const double distance = unit->pos.distance_to(player_pos);
    const bool in_range = distance <= info.reach + unit->radius;
    const bool clear = arena->line_clear(player_pos, unit->pos, 1.0);
    CaptureMark mark = CaptureMark::ready;
    if (!clear) {
      mark = CaptureMark::blocked;
    } else if (!in_range) {
      mark = CaptureMark::distant;
    } else if (devour_cooldown > 0.0) {
      mark = CaptureMark::cooldown;
    }
    q.markers.push_back(CaptureMarker{unit->id, mark});
    if (in_range && clear) {
      found.push_back(ScoredUnit{capture_score(*unit, distance), unit->id, &unit});
    } else if (in_range) {
      blocked = true;
    } else {
      distant = true;
    }
  };

  // The search box covers most of a typical field and few of its units are weak, so those are found in the unit
  // list first: every living unit of the lookup grid is in that list (units leave it retired, or with a rebuild),
  // so the grid can give no more than these. The cells their positions lie in now are visited in the grid's scan
  // order (rows, then columns), each looking only for the units standing in it, by address, and left once they
  // are all found. When every unit is found in its own cell, they are exactly what the walk over the whole box
  // finds, in the same order. Positions inside the arena, which the grid covers, have cells the grid does not
  // clamp, so no cell is visited twice. A unit outside the arena, moved to another cell since the grid's rebuild,
  // or not filed sends the search over the whole box. When the grid holds every sought unit at its own place of the
  // list, filed at the very point where it stands now, the cells need no visit at all: each cell gives its units in
  // place order, which is the list order the sought ones keep within a cell.
  const CrowdGrid& grid = enemies->grid;
  const auto [x0, y0, x1, y1] = enemies->nearby_cells(player_pos, search);
  const Vec2 size = rules->arena_size;
  struct Sought {
    int cell;                                  // row * kRowStride + column
    const std::shared_ptr<EnemyUnit>* handle;  // in the unit list
  };
  std::array<Sought, 32> sought;  // by cell, then in list order
  size_t sought_count = 0;
  bool whole = false;
  int wanted = 0;
  bool filed = true;  // every sought unit filed at its place of the list and where it stands
  // Walked by handle, the place worked out only for the few wanted units: the walk over every unit keeps one
  // counter instead of two.
  const std::shared_ptr<EnemyUnit>* const first = enemies->units.data();
  const std::shared_ptr<EnemyUnit>* const last = first + enemies->units.size();
  for (const std::shared_ptr<EnemyUnit>* handle = first; handle != last; ++handle) {
    const std::shared_ptr<EnemyUnit>& unit = *handle;
    if (!wanted_unit(*unit)) continue;
    wanted += 1;
    const Vec2 at = unit->pos;
    if (whole) continue;
    if (!(at.x >= 0.0 && at.x < size.x && at.y >= 0.0 && at.y < size.y)) {
      whole = true;
      continue;
    }
    const int column = grid.cell_of(at.x);
    const int row = grid.cell_of(at.y);
    if (column < x0 || column > x1 || row < y0 || row > y1) continue;  // the whole box does not reach it either
    if (sought_count == sought.size()) {
      whole = true;
      continue;
    }
    filed = filed && grid.filed_as(static_cast<size_t>(handle - first), unit.get(), at);
    const int cell = row * kRowStride + column;
    size_t place = sought_count;
    while (place > 0 && sought[place - 1].cell > cell) {
      sought[place] = sought[place - 1];
      --place;
    }
    sought[place] = Sought{cell, &unit};
    sought_count += 1;
  }
  int left = wanted;
  if (wanted > 0 && !whole && filed) {
    for (size_t i = 0; i < sought_count; ++i) take(*sought[i].handle);
    left -= static_cast<int>(sought_count);
  } else if (wanted > 0 && !whole) {
    for (size_t first = 0; first < sought_count;) {
      const int cell = sought[first].cell;
      size_t last = first + 1;
      while (last < sought_count && sought[last].cell == cell) ++last;
      const size_t in_cell = last - first;
      const int column = cell % kRowStride;
      const int row = cell / kRowStride;
      // The walk only notes the handles it meets, in its order, and they are taken after it: a walk that calls
      // nothing keeps the cell's bounds and lists in registers. A unit stands in the grid once, so a cell gives
      // each sought one at most once (the bound keeps the note inside its room all the same).
      std::array<const std::shared_ptr<EnemyUnit>*, 32> met;
      size_t met_count = 0;
      if (in_cell == 1) {
        const EnemyUnit* const one = sought[first].handle->get();
        grid.visit(column, row, column, row, [&](const std::shared_ptr<EnemyUnit>& unit) {
          if (unit.get() == one && met_count == 0) met[met_count++] = &unit;
        });
      } else {
        // A bit of each sought unit's address hash: a unit whose bit is clear is none of them (a crowded cell
        // holds many units, and several sought ones).
        uint64_t bits = 0;
        for (size_t i = first; i < last; ++i) bits |= address_bit(sought[i].handle->get());
        grid.visit(column, row, column, row, [&](const std::shared_ptr<EnemyUnit>& unit) {
          const EnemyUnit* const u = unit.get();
          if ((bits & address_bit(u)) == 0) return;
          for (size_t i = first; i < last; ++i) {
            if (sought[i].handle->get() != u) continue;
            if (met_count < in_cell) met[met_count++] = &unit;
            return;
          }
        });
      }
      for (size_t i = 0; i < met_count; ++i) take(*met[i]);
      left -= static_cast<int>(met_count);
      first = last;
    }
  }
  if (wanted > 0 && !whole && left > 0) {
    found.clear();
    q.markers.clear();
    blocked = false;
    distant = false;
    whole = true;
  }
  if (whole) {
    left = wanted;
    grid.visit(x0, y0, x1, y1, [&](const std::shared_ptr<EnemyUnit>& unit) {
      if (left == 0 || !wanted_unit(*unit)) return;
      left -= 1;
      take(unit);
    });
  }

  // 3-4. Each score is taken once, before the sort; the comparisons are those of the scores themselves.
  std::sort(found.begin(), found.end(), [](const ScoredUnit& a, const ScoredUnit& b) {
    return a.score < b.score || (a.score == b.score && a.id < b.id);
  });
  // The units are put in place over the last query's: a handle assigned over one to the same unit changes no
  // count of references (two atomic operations saved for each unit the preview keeps from one step to the next).
  const size_t taken = std::min(found.size(), static_cast<size_t>(std::max(0, info.targets)));
  q.units.resize(taken);
  for (size_t i = 0; i < taken; ++i) q.units[i] = *found[i].unit;
  found.clear();
  if (!q.units.empty()) {
    q.primary_id = q.units.front()->id;
    q.primary_pos = q.units.front()->pos;
  }

  // 5.
  double nearest = kInfinity;
  for (const Remnant& r : combat->remnants) {
    const double d2 = r.pos.distance_squared_to(player_pos);
    if (d2 > info.remnant_reach * info.remnant_reach) continue;
    if (!arena->line_clear(player_pos, r.pos, 1.0)) {
      blocked = true;
      continue;
    }
    q.remnants.push_back(r.id);
    if (q.units.empty() && d2 < nearest) {
      nearest = d2;
      q.primary_remnant = r.id;
      q.primary_pos = r.pos;
    }
  }

  // 6-7.
  q.valid = !q.units.empty() || !q.remnants.empty();
  if (!q.valid)
    q.reason = blocked ? CaptureReason::blocked : (distant ? CaptureReason::out_of_range : CaptureReason::no_target);
  const Vec2 asked = direction.length() >= 0.1 ? direction.normalized() : facing;
  const Vec2 toward = (q.primary_pos - player_pos).normalized();
  q.direction = q.valid && toward.length_squared() > 0.0 ? toward : asked;
}

CaptureResult Run::confirm_capture(CaptureQuery& q, const CaptureDefinition& info) {
  // 1.
  CaptureResult result;
  if (q.consumed) return result;
  q.consumed = true;
  const int essence_before = absorbed_essence;
  const double energy_before = energy;

  // 2. Each unit is judged again: it may have been healed, felled or hidden since the query. By index, each held
  // on its own: a defeat may grow the crowd and the remnants.
  int carried = 0;
  bool elite_unit = false;
  for (size_t i = 0; i < q.units.size(); ++i) {
    const std::shared_ptr<EnemyUnit> unit = q.units[i];
    if (!unit->alive || !is_weak(*unit)) continue;
    if (!arena->line_clear(player_pos, unit->pos, 1.0)) continue;
    if (unit->pos.distance_to(player_pos) > info.reach + unit->radius) continue;
    combat->capture_visual(*unit, q.form, *this);
    if (unit->tier == EnemyTier::elite) {
      result.elites += 1;
      elite_unit = true;
    }
    if (unit->stolen_value > 0) carried += unit->stolen_count;
    defeat_enemy(unit, "capture", q.direction);
    result.live += 1;
  }

  // 3.
  const AbsorbResult taken = combat->absorb_locked(q.remnants, *this);
  devoured += taken.count;
  result.remnants = taken.count + carried;

  // 4. Remnants alone heal nothing.
  const double hp_before = hp;
  if (result.live > 0 && !lethal_pending) {
    const double heal = std::min(info.heal_cap, info.heal_base + (result.live - 1));
    hp = std::min(progress->stats.max_hp, hp + heal);
    result.healed = hp - hp_before;
  }

  // 5.
  result.value = absorbed_essence - essence_before;
  result.energy = energy - energy_before;
  last_capture_result = result;

  // 6.
  if (result.live <= 0 && taken.value <= 0) return result;
  combat->effect(EffectKind::capture_pulse, player_pos, q.direction, Color::hex("91e7d9"), 0.42, 32.0);
  char token[32];
  std::snprintf(token, sizeof(token), "capture:%d", evolution->captures + 1);
  combat->impact(token, player_pos, q.direction, 2.4, *this);
  if (sound != nullptr) sound->play(CueName::harvest);
  shake = std::max(shake, 1.0);
  if (profile != nullptr) {
    const std::vector<std::string> unlocked =
        profile->record_devour(result.live, result.remnants, elite_unit || taken.elite);
    progress->sync_routes(profile->devour_mastery.unlocked_routes);
    if (!unlocked.empty()) announce("吞噬进化已解锁 · " + std::string(Routes::name(unlocked.back())), 3.0);
  }
  evolution->on_capture(result, q.primary_pos, *this);
  relics->on_capture(result, q.primary_pos, *this);

  std::string text = "吞噬 ×" + std::to_string(result.live + result.remnants);
  const double regained = hp - hp_before;
  if (regained > 0.0) text += " · 生命 +" + Progression::number(regained);
  const double gained = energy - energy_before;
  if (gained > 0.0) text += " · 影力 +" + Progression::number(gained);
  combat->floater(std::move(text), player_pos - Vec2{0.0, 46.0}, Color::hex("9be5cf"));
  return result;
}

bool Run::devour(Vec2 direction) {
  // A press buffered through the cooldown is tried every step: the cooldown, which the action machine would
  // refuse it for, is asked first.
  if (devour_cooldown > 0.0) return false;
  if (state != RunState::play || lethal_pending || direction.length() < 0.1) return false;
  if (!forms->begin_devour(direction, *this)) return false;
  ability->cancel();
  return true;
}

void Run::refresh_capture_preview() {
  fill_capture_query(preview_query_, forms->current, facing);
  CaptureQuery& q = preview_query_;
  CapturePreview& p = capture_preview;
  p.unit_ids.clear();
  for (const auto& unit : q.units) p.unit_ids.push_back(unit->id);
  p.live_count = static_cast<int>(p.unit_ids.size());
  // The query's remnants are taken from the remnant list in its order: while the list's ids rise (they are handed
  // out in turn), each remnant is one of them exactly when it is the next one not yet met.
  p.remnant_count = 0;
  const std::vector<Remnant>& all = combat->remnants;
  size_t next = 0;
  bool rising = true;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i > 0 && !(all[i - 1].id < all[i].id)) {
      rising = false;
      break;
    }
    if (next < q.remnants.size() && all[i].id == q.remnants[next]) {
      p.remnant_count += all[i].count;
      next += 1;
    }
  }
  if (!rising) {
    p.remnant_count = 0;
    for (const Remnant& r : all) {
      if (std::find(q.remnants.begin(), q.remnants.end(), r.id) != q.remnants.end()) p.remnant_count += r.count;
    }
  }
  // The query is the preview's own scratch, which the next query clears first: its lists trade places with the
  // preview's instead of being copied.
  std::swap(p.remnant_ids, q.remnants);
  std::swap(p.markers, q.markers);
  p.valid = q.valid;
  p.primary_id = q.primary_id;
  p.primary_remnant = q.primary_remnant;
  p.reason = q.reason;
}
