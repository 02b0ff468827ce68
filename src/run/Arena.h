#pragma once
// The ground of one run: the fixed 1280 x 960 px rectangle of a map with an 18 px margin and the map's obstacle
// capsules. It answers the geometric questions of the whole game (is a body clear, is a line clear, where does a
// moving body end up, where is the nearest free point, which path does a shot take with bounces) and keeps a
// grid of 32 px cells with a breadth-first path field toward the traveler that steers enemies around obstacles.
// The run builds one for its map at every start and calls `update` once per step; previews build their own and
// may replace the obstacle list (which does not rebuild the grid).

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Vec2.h"
#include "enemies/Obstacle.h"
#include "run/ObstacleList.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class Arena {
 public:
  static constexpr Vec2 SIZE{1280.0, 960.0};
  static constexpr double MARGIN = 18.0;  // px kept free along every edge, beyond a body's radius
  static constexpr int CELL = 32;
  static constexpr int COLS = 40;
  static constexpr int ROWS = 30;
  static constexpr int CELLS = COLS * ROWS;
  static_assert(CELL == ObstacleList::CELL && COLS == ObstacleList::COLS && ROWS == ObstacleList::ROWS);
  static constexpr double CELL_CLEARANCE = 27.0;  // radius a cell's centre must be clear for to be open
  static constexpr double FIELD_PERIOD = 0.2;     // s between path-field rebuilds
  static constexpr double SUB_STEP = 8.0;         // px, longest sub-step of a move
  static_assert((CELL & (CELL - 1)) == 0, "the cell size is a power of two: its inverse is exact");
  // Neighbour offsets in the order that decides ties when steering.
  static constexpr std::array<std::array<int, 2>, 8> NEIGHBORS = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

  // A grid cell by column and row; (-1, -1) is no cell.
  struct Cell {
    int x = -1;
    int y = -1;
    constexpr bool operator==(const Cell&) const = default;
  };
  // The open neighbours of a cell, in NEIGHBORS order.
  struct Links {
    std::array<int16_t, 8> cells{};
    int count = 0;
  };

  explicit Arena(std::string_view map_id = "courtyard");

  // The centre of a cell: ((x + 0.5) x 32, (y + 0.5) x 32).
  static Vec2 center(Cell cell);

  // Whether a body of radius r at p stays inside the margin (the start edges included, the end edges excluded)
  // and overlaps no obstacle (touching one is clear).
  bool is_clear(Vec2 p, double radius = 6.0) const;
  // Whether the segment a-b, widened by `widening`, keeps off every obstacle (touching counts as blocked). The
  // outer margin is not part of the test.
  bool line_clear(Vec2 a, Vec2 b, double widening = 0.0) const {
    // The list's span tables leave out only obstacles whose bounds the line's box does not touch; most lines are
    // far from every obstacle, and that answer, here in the header, costs its callers (every unit's sight line,
    // the devour preview's) no call.
#if defined(__SSE2__)
    const LineSpan span = line_span(a, b, widening + 0.01);
    const uint32_t candidates = obstacles.may_touch_span(span.corner, span.size);
    return candidates == 0 || !line_blocked(a, b, widening, candidates, span.corner, span.size);
#else
    const uint32_t candidates = obstacles.may_touch_bounds(Rect::spanning(a, b).grown(widening + 0.01));
    return candidates == 0 || !line_blocked(a, b, widening, candidates);
#endif
  }
  // The point moved inside the margin and pushed out of each obstacle in turn.
  Vec2 resolve(Vec2 p, double radius) const {
    // Bodies up to `ObstacleList::SMALL` (most units) ask the list's 16 px table for the obstacles that may push
    // them at a point of p's cell there: an obstacle it leaves out is one that pushes no such body there. A point
    // of a cell three or more such cells inside the grid's edges is far enough inside the margin that the clamp
    // leaves it for every body up to `Obstacle::SAFETY`; the table gives the cells of the three outer rings every
    // bit, so that a point there goes out of line with the rest that may need work, where it takes the clamp.
    // Nearly every body is inside and far from every obstacle: here in the header, that answer costs its callers
    // (every unit's move, twice a step) no call. A negative radius only widens the margin and shortens the reach,
    // so it takes the same answer there. Larger bodies take the same steps out of line.
    if (!(radius <= ObstacleList::SMALL)) return resolve_large(p, radius);
    size_t cell = 0;
    if (!fine_cell(p, cell)) return resolve_near_margin(p, radius);
    const uint64_t near = obstacles.near_inside_at(cell);
    return static_cast<uint32_t>(near) == 0 ? p : resolve_in_cell(p, radius, near);
  }
  // Moves a body of radius r by `delta` in sub-steps of at most 8 px, resolving after each.
  Vec2 move(Vec2 from, Vec2 delta, double radius) const {
    // A step's walk is almost always shorter than one sub-step: then it is a single resolve, with no root taken. A
    // squared length within 64 is finite, so the finiteness test waits for the longer walks.
    if (delta.length_squared() <= SUB_STEP * SUB_STEP) return resolve(from + delta, radius);
    return long_move(from, delta, radius);
  }
  // The clear point nearest to an origin for radius r, at least `min_distance` from `avoid`: the clamped origin,
  // else the first of 15 rings of 16 directions 24 px apart; (-1, -1) when there is none.
  Vec2 free_point(Vec2 origin, double radius = 12.0, Vec2 avoid = {-10000.0, -10000.0},
                  double min_distance = 0.0) const;
  // The corner points of a shot of radius r from `start` along `direction` for `distance` px, reflecting off at
  // most `bounces` surfaces: the start, then where each leg ends.
  std::vector<Vec2> shot_path(Vec2 start, Vec2 direction, double distance, double radius, int bounces = 0) const;
  // The same into a list that keeps its room (a route re-readied every attack allocates nothing).
  void shot_path(std::vector<Vec2>& points, Vec2 start, Vec2 direction, double distance, double radius,
                 int bounces = 0) const;
  // Refreshes the path field toward the target: at once without a goal, otherwise only when the target is in
  // another cell and 0.2 s have passed since the last build.
  void update(Vec2 target, double delta);
  // A unit heading from a position toward a target for radius r: straight when the target can be seen
  // (`visibility` 1 known visible, 0 known hidden, -1 untested), else toward the best neighbour cell of the path
  // field; zero when no neighbour qualifies.
  Vec2 steer(Vec2 position, Vec2 target, double radius, int visibility = -1) const;

  std::string map_id;
  ObstacleList obstacles;
  std::array<uint8_t, CELLS> blocked{};  // 1 for a cell whose centre is not clear for CELL_CLEARANCE
  std::array<Links, CELLS> links{};
  std::array<int32_t, CELLS> costs{};  // steps from the field's start cell; -1 where the search did not arrive
  double flow_clock = 0.0;             // s until the path field may be rebuilt
  Cell goal;                           // the target's cell at the last build

  static constexpr int KEPT_FIELDS = 32;  // path fields kept by their start cell, so a return is a copy

 private:
#if defined(__SSE2__)
  // The box of a line grown by `by`, `Rect::spanning(a, b).grown(by)`, both coordinates at once: the same
  // operations on each, so the same numbers to the last bit (the minimum and maximum pick as `std::min` and
  // `std::max` do, the second point only when it is strictly beyond the first; growing by `by` adds its negation
  // to the corner and subtracts it twice from the size).
  struct LineSpan {
    __m128d corner;  // (x, y)
    __m128d size;    // (w, h)
  };
  static LineSpan line_span(Vec2 a, Vec2 b, double by) {
    const __m128d first = _mm_unpacklo_pd(_mm_set_sd(a.x), _mm_set_sd(a.y));
    const __m128d second = _mm_unpacklo_pd(_mm_set_sd(b.x), _mm_set_sd(b.y));
    const __m128d least = _mm_min_pd(second, first);
    const __m128d most = _mm_max_pd(second, first);
    const __m128d grow = _mm_set1_pd(by);
    return {_mm_sub_pd(least, grow), _mm_add_pd(_mm_add_pd(_mm_sub_pd(most, least), grow), grow)};
  }
#endif
  static Cell cell_of(Vec2 p);
  static int index(Cell cell) {
    return cell.y * COLS + cell.x;
  }
  static bool inside(Cell cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < COLS && cell.y < ROWS;
  }
  // Whether a walk of a body stays inside the margin and off every obstacle's push-out area all the way, so that
  // no resolve along it moves its point.
  bool walk_is_open(Vec2 from, Vec2 delta, double radius) const;
  // Whether an obstacle not left out by `candidates` whose bounds touch the line's box comes within the widening.
#if defined(__SSE2__)
  // The line's box handed over as `line_span` made it.
  bool line_blocked(Vec2 a, Vec2 b, double widening, uint32_t candidates, __m128d corner, __m128d size) const;
#else
  bool line_blocked(Vec2 a, Vec2 b, double widening, uint32_t candidates) const;
#endif
  // The point clamped inside the margin, the start edges included and the end edges excluded: the same answer as
  // clamping to [MARGIN + r, below(end edge)], with `below` worked out only for a point at or past the end edge
  // (a not-a-number coordinate stays as it is, as the clamp leaves it).
  static Vec2 clamp_inside(Vec2 p, double radius) {
    const double low = MARGIN + radius;
    const double right = SIZE.x - MARGIN - radius;
    const double bottom = SIZE.y - MARGIN - radius;
    return {p.x < low ? low : (p.x >= right ? below_edge(right) : p.x),
            p.y < low ? low : (p.y >= bottom ? below_edge(bottom) : p.y)};
  }
  // The largest coordinate below an end edge.
  static double below_edge(double edge);
  // The resolve of a body whose radius the safety boxes do not answer for.
  Vec2 resolve_unfiltered(Vec2 p, double radius) const;
  // Whether a point lies on the grid (never when not a number; a point less than a pixel before the start edges
  // may count as on it, in their cells), and then its 16 px cell's index (row x FINE_COLS + column).
  static bool fine_cell(Vec2 p, size_t& cell);
  // The resolve of a body up to `Obstacle::SAFETY` at a point that may need the clamp (a negative radius takes
  // the unfiltered answer: its clamp may leave the grid).
  Vec2 resolve_near_margin(Vec2 p, double radius) const;
  // The resolve of a body up to `ObstacleList::SMALL` at a point of a 16 px cell for which
  // `ObstacleList::near_inside_at` gave `near`, some bit of its low half set.
  Vec2 resolve_in_cell(Vec2 p, double radius, uint64_t near) const;
  // The resolve of a body larger than `ObstacleList::SMALL` (or whose radius is not a number).
  Vec2 resolve_large(Vec2 p, double radius) const;
  // Cells of the outer rings that `ObstacleList::near_inside_at` sets apart hold every point where a body up to
  // `Obstacle::SAFETY` may meet the margin.
  static_assert(ObstacleList::BORDER * ObstacleList::FINE >= MARGIN + Obstacle::SAFETY &&
                    (ObstacleList::FINE_COLS - ObstacleList::BORDER) * ObstacleList::FINE <=
                        SIZE.x - MARGIN - Obstacle::SAFETY &&
                    (ObstacleList::FINE_ROWS - ObstacleList::BORDER) * ObstacleList::FINE <=
                        SIZE.y - MARGIN - Obstacle::SAFETY &&
                    ObstacleList::FINE_COLS * ObstacleList::FINE == SIZE.x &&
                    ObstacleList::FINE_ROWS * ObstacleList::FINE == SIZE.y,
                "the outer rings cover the margin's reach");
  // The pushes out of the obstacles not left out by `near` (bits as `ObstacleList::near_both` gives them: the high
  // half for a body up to `ObstacleList::SMALL`, the low half for others), in list order, once q is inside the
  // margin.
  Vec2 push_out(Vec2 q, double radius, uint64_t near) const;
  // The same for the candidates `near` names for the body, at least one (the walk itself, kept apart so that the
  // many bodies for which the shorter table names none return before it saves any register).
  Vec2 push_candidates(Vec2 q, double radius, uint32_t candidates) const;
  // The candidates from the first whose reach box, grown by the radius, holds q (0 when there is none), for a
  // point q on the grid and a radius from 0 to `Obstacle::SAFETY`: those before it push nothing (see
  // `ObstacleList::ReachBox`). Asked by the push-out's walk only: the move's inline resolve stays as short as it
  // is, since every unit's step holds two of them.
  uint32_t first_in_reach(Vec2 q, double radius, uint32_t candidates) const {
    const ObstacleList::ReachBox* const boxes = obstacles.reach_boxes();
#if defined(__SSE2__)
    const __m128d grow = _mm_set1_pd(radius);
    const __m128d at = _mm_unpacklo_pd(_mm_set_sd(q.x), _mm_set_sd(q.y));
#endif
    for (; candidates != 0; candidates &= candidates - 1) {
      const ObstacleList::ReachBox& box = boxes[std::countr_zero(candidates)];
#if defined(__SSE2__)
      // Ordered comparisons: a box side that is not a number leaves nothing out.
      const __m128d low = _mm_sub_pd(_mm_load_pd(&box.left), grow);
      const __m128d high = _mm_add_pd(_mm_load_pd(&box.right), grow);
      if (_mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(at, low), _mm_cmpgt_pd(at, high))) == 0) break;
#else
      if (!(q.x < box.left - radius || q.y < box.top - radius || q.x > box.right + radius ||
            q.y > box.bottom + radius)) {
        break;
      }
#endif
    }
    return candidates;
  }
  // A move of more than one sub-step, or of a non-finite displacement.
  Vec2 long_move(Vec2 from, Vec2 delta, double radius) const;
  void build_grid();
  void build_field(Cell start);
  // Writes the costs of every cell the links reach from an open start (the rest are left as they are).
  void search_field(Cell start);

  // A field once searched from a start cell: the search's answer depends on nothing but the start and the links,
  // so a later build from the same start copies it. Emptied whenever the links are made again.
  struct KeptField {
    int start = -1;          // cell index; -1 for an empty slot
    uint64_t last_used = 0;  // `field_uses` when last built or copied, for replacing the oldest
    std::array<int32_t, CELLS> costs{};
  };
  // By row, with an empty row above and below the grid (row y at y + 1): bit x set where cell (x, y) is open. The
  // links are what these say (open cells side by side, and corner to corner where both cells beside are open).
  // One more empty row past those, so that the search may read rows two at a time.
  static constexpr size_t PADDED_ROWS = ROWS + 3;
  std::array<uint64_t, PADDED_ROWS> open_rows_{};
  static_assert(COLS <= 64, "a row of cells is one word");
  std::vector<KeptField> kept_fields_;  // made on the first build: a preview that never steers pays nothing
  uint64_t field_uses_ = 0;
};

inline bool Arena::fine_cell(Vec2 p, size_t& cell) {
  constexpr int kCols = ObstacleList::FINE_COLS;
  constexpr int kRows = ObstacleList::FINE_ROWS;
#if defined(__SSE2__)
  // Both coordinates at once, truncated to whole pixels and shifted down by four: on the grid the cell is that
  // (the floor of a floor's quotient by 16 is the number's, and a number below 0 but above -1 truncates to 0,
  // the first cell). The shift is unsigned, so a negative number, and not-a-number and anything beyond 2^31 (the
  // least integer), come out 2^27 or more, off the grid like the numbers past the end edges; one signed
  // comparison with the column and row counts then tells both.
  static_assert(ObstacleList::FINE == 16, "the cell is four bits of a pixel");
  const __m128i whole = _mm_cvttpd_epi32(_mm_unpacklo_pd(_mm_set_sd(p.x), _mm_set_sd(p.y)));  // (x, y, 0, 0)
  const __m128i at = _mm_srli_epi32(whole, 4);                                                // (column, row, 0, 0)
  // Lanes 2 and 3 hold 0 and compare false.
  const __m128i inside = _mm_cmplt_epi32(at, _mm_setr_epi32(kCols, kRows, 0, 0));
  if (_mm_movemask_ps(_mm_castsi128_ps(inside)) != 3) return false;
  // column + kCols x row in one multiply-add of the two as 16-bit numbers (both below 128, so packing keeps them).
  static_assert(kCols < 128 && kRows < 128);
  const __m128i index = _mm_madd_epi16(_mm_packs_epi32(at, at), _mm_setr_epi16(1, kCols, 0, 0, 0, 0, 0, 0));
  cell = static_cast<uint32_t>(_mm_cvtsi128_si32(index));
#else
  if (!(p.x >= 0.0 && p.y >= 0.0 && p.x < SIZE.x && p.y < SIZE.y)) return false;
  constexpr double kPerFine = 1.0 / ObstacleList::FINE;
  cell = static_cast<size_t>(static_cast<int>(p.y * kPerFine) * kCols + static_cast<int>(p.x * kPerFine));
#endif
  return true;
}
