#pragma once
// The run's live enemies: spawning from the run's enemy table with the stage, difficulty and endless-wave
// scaling; the counting queries; the two lookup grids (64 px cells for hits and targeting, 24 px cells for
// separation, with the large bodies in a short list of their own); the support and ward auras; retirement; the
// crowd's fixed step (movement, separation, attack start, dashes, contact); and the strikes, where a wound-up
// attack takes effect (guards, dashes, volleys, areas, burrows, mends, summons, steals).
//
// The run builds a new crowd at every start and at the return to the title and keeps it as `enemies`; the tick
// calls `rebuild_grid` after the spawning director and `update` once per step. Units are `shared_ptr`s: a unit
// retired in the middle of a step stays readable to whoever holds it, and units appended during a step (summons)
// never disturb the loop, which walks the list by index. The step lives in CrowdStep.cpp, the strikes in
// CrowdStrikes.cpp.

#include <climits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Rect.h"
#include "base/Vec2.h"
#include "enemies/CrowdBodies.h"
#include "enemies/CrowdGrid.h"
#include "enemies/EnemyUnit.h"
#include "enemies/ExclusiveStore.h"
#include "enemies/PointList.h"

class Run;
struct EnemySpec;
class RunRules;

class Crowd {
 public:
  static constexpr double CELL = 64.0;          // px, lookup grid
  static constexpr double CROWD_CELL = 24.0;    // px, separation grid
  static constexpr double HEAVY_RADIUS = 11.0;  // bodies above this are tested against every unit
  // The largest body radius in the tables is 25: a lookup scans this much beyond its own radius.
  static constexpr double LOOKUP_MARGIN = 28.0;

  Crowd();
  // The same, with the pool of follow-ups sized for the run's table.
  explicit Crowd(const RunRules& rules);

  // --- Spawning -------------------------------------------------------------------------------------------------
  // A new unit of that id near a position, or null when refused (unknown id, enemy limit, another map's enemy,
  // its quota reached, no free point). A refusal changes nothing and draws nothing.
  std::shared_ptr<EnemyUnit> spawn_id(std::string_view enemy_id, Vec2 position, Run& game);
  // The same from an index of the run's enemy table.
  std::shared_ptr<EnemyUnit> spawn(int kind, Vec2 position, Run& game);

  // --- Counting -------------------------------------------------------------------------------------------------
  // Each count walks the list and stops once it reaches `stop_at`: a caller that only asks "fewer than n?" passes
  // n, so a full field costs part of a walk.
  int count_id(std::string_view enemy_id, int stop_at = INT_MAX) const;  // living units of an id
  int elite_count(int stop_at = INT_MAX) const;                          // living elites
  // Living normal units whose centre lies within `radius` of a point (the whole list, not the grid).
  int local_normal_count(Vec2 position, double radius, int stop_at = INT_MAX) const;
  // Living units other than objects that some unit summoned.
  int summoned_count() const;
  // The living unit of an id, or null.
  std::shared_ptr<EnemyUnit> find(int id) const;

  // --- Lookup ---------------------------------------------------------------------------------------------------
  // Where a unit is hit and measured from: its position on the ground.
  static Vec2 hurt_center(const EnemyUnit& unit) { return unit.pos; }
  // Refills the lookup grid with the living units that have arrived.
  void rebuild_grid();
  // Living units of the lookup grid whose body circle touches the query circle, in scan order.
  std::vector<std::shared_ptr<EnemyUnit>> nearby(Vec2 position, double radius) const;
  // The same, handed one by one to a visitor instead of gathered (no allocation).
  template <typename Visit>
  void visit_nearby(Vec2 position, double radius, Visit&& visit) const {
    const CellRange c = nearby_cells(position, radius);
    grid.visit(c.x0, c.y0, c.x1, c.y1, [&](const std::shared_ptr<EnemyUnit>& unit) {
      if (touches(*unit, position, radius)) visit(unit);
    });
  }
  // The lookup grid's cells (unclamped, inclusive) that `visit_nearby` walks for a query circle.
  struct CellRange {
    int x0, y0, x1, y1;
  };
  CellRange nearby_cells(Vec2 position, double radius) const {
    const double reach = radius + LOOKUP_MARGIN;
    return {grid.cell_of(position.x - reach), grid.cell_of(position.y - reach), grid.cell_of(position.x + reach),
            grid.cell_of(position.y + reach)};
  }
  // Whether a unit is alive and its body circle touches the query circle: the test `visit_nearby` applies.
  static bool touches(const EnemyUnit& unit, Vec2 position, double radius) {
    const double touch = radius + unit.radius;
    return unit.alive && unit.pos.distance_squared_to(position) <= touch * touch;
  }
  // Refills the separation grid, the packed bodies it files and the list of large bodies.
  void rebuild_crowd_grid();
  // The push away from a unit's neighbours, px/s.
  Vec2 separation_for(const EnemyUnit& unit) const;
  // Support and ward auras; `view` is the visible world rectangle. A full refresh runs every 0.25 s, or at once
  // when a support unit's aura comes on or goes off.
  void refresh_auras(double delta, const Rect& view);

  // --- Life -------------------------------------------------------------------------------------------------------
  // Removes a unit from play and undoes what it gave others; it stays in `units` until the step ends.
  void retire(const std::shared_ptr<EnemyUnit>& unit);
  // Retires every unit and empties the list.
  void retire_all();

  // --- The step ----------------------------------------------------------------------------------------------------
  // One fixed step of the whole crowd, ending with each remaining unit's drawing velocity (`motion_velocity`).
  void update(double delta, Run& game);

  // --- Strikes -----------------------------------------------------------------------------------------------------
  // Makes a unit's wound-up attack take effect.
  void perform_attack(EnemyUnit& unit, Run& game);
  // Whether a unit is busy with an attack (windup, dash, hop, area, guard, cast or queued volleys).
  static bool major_active(const EnemyUnit& u) {
#if defined(__SSE2__)
    // The six timers in three pairs of neighbours, each pair tested at once (a not-a-number is not running, as in
    // the plain test): the crowd asks this of every unit every step, and nearly every answer is no.
    const __m128d zero = _mm_setzero_pd();
    const __m128d windup = _mm_cmpgt_pd(_mm_set_pd(u.dash, u.warn), zero);
    const __m128d leap = _mm_cmpgt_pd(_mm_set_pd(u.hazard_left, u.hop_left), zero);
    const __m128d stance = _mm_cmpgt_pd(_mm_set_pd(u.guard, u.cast), zero);
    const bool running = _mm_movemask_pd(_mm_or_pd(_mm_or_pd(windup, leap), stance)) != 0;
    return u.alive && (running || !u.shot_queue.empty());
#else
    return u.alive && (u.warn > 0.0 || u.dash > 0.0 || u.hop_left > 0.0 || u.hazard_left > 0.0 || u.guard > 0.0 ||
                       u.cast > 0.0 || !u.shot_queue.empty());
#endif
  }
  // Hurts the traveler when a point lies within the attack's radius of them; without `points`, the attack's own
  // area points.
  void area_damage(EnemyUnit& unit, Run& game, const PointList* points = nullptr);
  // Advances a running area attack: beam sweep, pull, drift, sequenced points and pulses.
  void tick_area(EnemyUnit& unit, double delta, Run& game);

  std::vector<std::shared_ptr<EnemyUnit>> units;  // spawn order; the dead leave at the end of the step
  CrowdGrid grid{CELL, {1280.0, 960.0}};
  CrowdGrid crowd_grid{CROWD_CELL, {1280.0, 960.0}};
  std::vector<int> heavy_places;   // places in `units` of the large bodies, as of the separation grid's rebuild
  int next_id = 1;                 // never reused within the crowd
  int separation_frame = 0;        // which sixth of the units refreshes separation, sight and steering
  double aura_clock = 0.0;         // s until the next full aura refresh
  ExclusiveStore exclusive_store;  // what the exclusive attacks reuse from one attack to the next

 private:
  // What the unit steps of one crowd step share, worked out once (CrowdStep.cpp).
  struct StepFrame;
  // The step of one unit (steps 4 to 23 of the crowd step); `view` is the visible world rectangle.
  void step_unit(const std::shared_ptr<EnemyUnit>& unit, double delta, Run& game, const Rect& view,
                 const StepFrame& frame);
  // Tries to start an attack; returns the movement the unit keeps (zero once an attack starts). `spec_of()` gives
  // the unit's table entry, asked only where it is read (CrowdStep.cpp).
  template <typename SpecOf>
  Vec2 try_attack(EnemyUnit& unit, const SpecOf& spec_of, Vec2 direction, double distance, Vec2 movement, Run& game,
                  const Rect& view);
  // Whether the quick refusals of `try_attack` (range, view, a running area, the busy caps) turn the unit away;
  // they write nothing to it but the cache of its due template.
  template <typename SpecOf>
  bool refuses_attack(EnemyUnit& unit, const SpecOf& spec_of, double distance, const Run& game, const Rect& view) const;
  // The rest of `try_attack` once the quick refusals (range, view, a running area, the busy caps) let the unit
  // through, out of line and cold: most ready units are refused.
  [[gnu::noinline, gnu::cold]] Vec2 start_attack(EnemyUnit& unit, const EnemySpec& spec, Vec2 direction,
                                                 double distance, Vec2 movement, Run& game, const Rect& view);
  // Whether the step's busy caps leave no room for this unit to start an attack: four normal units (five, six
  // from the second and third stages), or two others with the map hazards striking.
  bool caps_full(const EnemyUnit& unit, int stage, const Run& game) const;
  // The strike's side effects of roster and boss specials.
  void roster_effects(EnemyUnit& unit, Run& game);
  void boss_effects(EnemyUnit& unit, Run& game);
  // Spawns up to two children beside a summoner; `links` raises candle pillars instead.
  void summon(EnemyUnit& unit, Run& game, std::string_view enemy_id, double side_x, double side_y, double radius,
              double keep_away, int owned_limit, bool cap_summons, double arrival, bool links);

  // `rebuild_crowd_grid`; given a view, with the first part of the aura refresh in the same pass: every support
  // unit's aura lit or not for the view. Returns whether one came on or went off.
  bool file_crowd(const Rect* view);
  // The first part of the aura refresh for one support unit: whether its aura is on for the view. Returns whether
  // that changed.
  static bool light_aura(EnemyUnit& support, const Rect& view);
  // The rest of the aura refresh, once every support unit's aura is lit or not: `forced` when one came on or went
  // off.
  void settle_auras(double delta, bool forced, const Rect& view);
  // The end of the step (24 and the drawing velocity): one pass over the list takes the dead out of it and gives
  // each unit that stays its drawing velocity, refills the lookup grid and lights the support units' auras for
  // the view. Returns whether an aura came on or went off.
  bool finish_step(double delta, const Rect& view);

  // The bodies separation reads, as of the separation grid's rebuild (see CrowdBodies): the grid's items in its
  // filing order, then the large bodies from `light_bodies_` on, in the order of `heavy_places`.
  CrowdBodies bodies_;
  size_t light_bodies_ = 0;
  int normal_busy_ = 0;  // busy normal and non-normal units this step
  int heavy_busy_ = 0;
  // Scratch of the aura refresh, kept to spare allocations.
  std::vector<std::pair<double, std::shared_ptr<EnemyUnit>>> aura_scratch_;
};
