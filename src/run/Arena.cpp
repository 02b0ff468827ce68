#include "run/Arena.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "base/Geometry.h"
#include "base/KeepScalar.h"
#include "base/Numbers.h"
#include "enemies/Expedition.h"

namespace {

// Longest displacement `move` takes at once: six arena widths. Anything longer is a fault of the caller, and
// clamping it keeps the sub-step count bounded.
constexpr double kLongestMove = 8192.0;
constexpr double kShotStep = 3.0;      // px, shot marching step
constexpr int kShotHalvings = 12;      // bisection steps at a contact
constexpr double kBounceNudge = 0.02;  // px a reflected shot moves off the surface
// Cells per px: multiplying by the inverse of a power of two is the exact quotient.
constexpr double kPerCell = 1.0 / Arena::CELL;

// Where a body of radius r overlaps an obstacle: small bodies use its kept safety box, larger ones its bounds
// grown by r.
Rect push_area(const Obstacle& o, double radius) {
  return radius <= Obstacle::SAFETY ? o.safety : o.bounds.grown(radius);
}

}  // namespace

Arena::Arena(std::string_view map_id_in)
    : map_id(map_id_in), obstacles(ObstacleList(Expedition::obstacles(map_id_in))) {
  build_grid();
}

Vec2 Arena::center(Cell cell) {
  return {(cell.x + 0.5) * CELL, (cell.y + 0.5) * CELL};
}

Arena::Cell Arena::cell_of(Vec2 p) {
  // Below 0 and not-a-number land in cell 0, at or beyond the last cell in the last, so nothing meets an
  // out-of-range cast. In between, truncating the exact quotient is its floor, and a floor reaches the last cell
  // exactly when the quotient does.
  const auto axis = [](double v, int count) {
    if (!(v >= 0.0)) return 0;
    const double f = v * kPerCell;
    return f >= count - 1 ? count - 1 : static_cast<int>(f);
  };
  return {axis(p.x, COLS), axis(p.y, ROWS)};
}

bool Arena::is_clear(Vec2 p, double radius) const {
  if (!p.is_finite()) return false;
  if (p.x < MARGIN + radius || p.y < MARGIN + radius || p.x >= SIZE.x - MARGIN - radius ||
      p.y >= SIZE.y - MARGIN - radius) {
    return false;
  }
  for (const Obstacle& o : obstacles) {
    const double reach = o.radius + radius;
    // Beyond the grown box the point is farther than `reach` from the segment; the exact test decides inside.
    if (!o.bounds.grown(radius).contains_closed(p)) continue;
    if (p.distance_squared_to(Geometry::closest_on_segment(p, o.a, o.b)) < reach * reach) return false;
  }
  return true;
}

#if defined(__SSE2__)
bool Arena::line_blocked(Vec2 a, Vec2 b, double widening, uint32_t candidates, __m128d corner, __m128d size) const {
  const Rect box{_mm_cvtsd_f64(corner), _mm_cvtsd_f64(_mm_unpackhi_pd(corner, corner)), _mm_cvtsd_f64(size),
                 _mm_cvtsd_f64(_mm_unpackhi_pd(size, size))};
#else
bool Arena::line_blocked(Vec2 a, Vec2 b, double widening, uint32_t candidates) const {
  const Rect box = Rect::spanning(a, b).grown(widening + 0.01);
#endif
  const Obstacle* const items = obstacles.data();
  const size_t count = obstacles.size();
  // The line's own terms of the distance, once for every obstacle.
  const Geometry::Segment line = Geometry::segment(a, b);
  // Inline in both walks: a call would cost every line the saving of all the registers it keeps.
  const auto blocks = [&](const Obstacle& o) __attribute__((always_inline)) {
    if (!o.bounds.touches(box)) return false;
    const double reach = o.radius + widening;
    return Geometry::segment_distance_squared(line, o.a, o.b) <= reach * reach;
  };
  // The candidates among the obstacles the tables tell apart, a bit at a time; those past them, all.
  const size_t told = obstacles.told_apart();
  for (uint32_t rest = obstacles.told_candidates(candidates); rest != 0; rest &= rest - 1) {
    if (blocks(items[std::countr_zero(rest)])) return true;
  }
  for (size_t k = told; k < count; ++k) {
    if (blocks(items[k])) return true;
  }
  return false;
}

KEEP_SCALAR inline Vec2 Arena::push_out(Vec2 q, double radius, uint64_t near) const {
  // Most bodies are small and beyond the reach of every obstacle whose safety box holds them: the shorter
  // table says so first.
  const uint32_t candidates = static_cast<uint32_t>(radius <= ObstacleList::SMALL ? near >> ObstacleList::MOST : near);
  return candidates == 0 ? q : push_candidates(q, radius, candidates);
}

KEEP_SCALAR Vec2 Arena::resolve_unfiltered(Vec2 p, double radius) const {
  return push_out(clamp_inside(p, radius), radius, ~uint64_t{0});
}

KEEP_SCALAR Vec2 Arena::resolve_near_margin(Vec2 p, double radius) const {
  if (!(radius >= 0.0)) return resolve_unfiltered(p, radius);
  // q is inside the margin here, so its cell is on the grid; a not-a-number coordinate is in no box.
  const Vec2 q = clamp_inside(p, radius);
  if (std::isnan(q.x) || std::isnan(q.y)) return q;
  const uint64_t near = obstacles.near_both(static_cast<int>(q.x * kPerCell), static_cast<int>(q.y * kPerCell));
  return static_cast<uint32_t>(near) == 0 ? q : push_out(q, radius, near);
}

KEEP_SCALAR Vec2 Arena::resolve_in_cell(Vec2 p, double radius, uint64_t near) const {
  // Every bit: a cell of the outer rings, which may need the clamp, or one near every obstacle (or of a list not
  // filtered), where the clamp leaves the point as it is and the same answer comes out.
  return near == ~uint64_t{0} ? resolve_near_margin(p, radius)
                              : push_candidates(p, radius, static_cast<uint32_t>(near));
}

KEEP_SCALAR Vec2 Arena::resolve_large(Vec2 p, double radius) const {
  // The inline resolve's steps with the fine table's safety half: bodies up to `Obstacle::SAFETY` test the
  // obstacles' safety boxes, which it names.
  if (!(radius <= Obstacle::SAFETY)) return resolve_unfiltered(p, radius);
  size_t cell = 0;
  if (!fine_cell(p, cell)) return resolve_near_margin(p, radius);
  const uint64_t near = obstacles.near_inside_at(cell);
  const auto candidates = static_cast<uint32_t>(near >> ObstacleList::MOST);
  if (candidates == 0) return p;
  return near == ~uint64_t{0} ? resolve_near_margin(p, radius) : push_candidates(p, radius, candidates);
}

double Arena::below_edge(double edge) {
  // `is_clear` excludes the right and bottom edges, so a body clamped there must stay strictly inside to count as
  // clear where it stands.
  // The next double toward zero is one step down in the bit pattern for a positive finite value; the library
  // call is kept for the rest (zero, negative or non-finite edges, never met on a real arena).
  if (edge > std::numeric_limits<double>::min() && edge <= std::numeric_limits<double>::max()) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(edge) - 1);
  }
  return std::nextafter(edge, -std::numeric_limits<double>::infinity());
}

KEEP_SCALAR [[gnu::noinline]] Vec2 Arena::push_candidates(Vec2 q, double radius, uint32_t candidates) const {
  // The list held in locals: nothing below writes to it, which the compiler cannot see for a member.
  const Obstacle* const items = obstacles.data();
  const size_t count = obstacles.size();
  const auto push = [&](const Obstacle& o) {
    if (!push_area(o, radius).contains_closed(q)) return false;
    const Vec2 nearest = Geometry::closest_on_segment(q, o.a, o.b);
    const double d = q.distance_to(nearest);
    const double reach = radius + o.radius;
    if (d >= reach) return false;
    // From the segment's exact core there is no outward direction: straight down, the way the camera looks.
    const Vec2 out = d <= 0.0001 ? Vec2{0.0, 1.0} : (q - nearest) / d;
    q = nearest + out * (reach + 0.01);
    return true;
  };
  // The candidates among the obstacles the tables tell apart, a bit at a time, until one pushes: q may then
  // leave its cell, so every later obstacle is tested. Those past the first MOST are always tested.
  const size_t told = obstacles.told_apart();
  uint32_t rest = obstacles.told_candidates(candidates);
  size_t next = told;  // the first obstacle the plain walk below tests
  // Until the first push q is the point handed in, on the grid (inside the margin), and for a body of radius 0
  // to SAFETY an obstacle whose reach box, grown by the radius, does not hold it pushes nothing: the box test
  // goes first, so that most bodies near an obstacle's safety box but not touching it take no distance.
  // (A negative radius may come here with q clamped off the grid, and takes the plain walk.)
  if (radius >= 0.0 && radius <= Obstacle::SAFETY) {
    for (rest = first_in_reach(q, radius, rest); rest != 0; rest = first_in_reach(q, radius, rest & (rest - 1))) {
      const auto k = static_cast<size_t>(std::countr_zero(rest));
      if (push(items[k])) {
        next = k + 1;
        break;
      }
    }
  } else {
    for (; rest != 0; rest &= rest - 1) {
      const auto k = static_cast<size_t>(std::countr_zero(rest));
      if (push(items[k])) {
        next = k + 1;
        break;
      }
    }
  }
  for (size_t k = next; k < count; ++k) push(items[k]);
  return q;
}

KEEP_SCALAR Vec2 Arena::long_move(Vec2 from, Vec2 delta, double radius) const {
  if (!delta.is_finite()) return resolve(from, radius);
  delta = delta.limit_length(kLongestMove);
  const int n = std::max(1, static_cast<int>(std::ceil(delta.length() / SUB_STEP)));
  const Vec2 step = delta / n;
  Vec2 p = from;
  if (walk_is_open(from, delta, radius)) {
    // Every sub-step's point is already where its resolve would leave it.
    for (int i = 0; i < n; ++i) p = p + step;
    return p;
  }
  for (int i = 0; i < n; ++i) p = resolve(p + step, radius);
  return p;
}

bool Arena::walk_is_open(Vec2 from, Vec2 delta, double radius) const {
  // The sub-steps' points lie on the segment up to rounding far below the 1 px the box is grown by.
  const Rect box = Rect::spanning(from, from + delta).grown(1.0);
  // Written so that a non-finite point is never taken for open.
  if (!(box.x >= MARGIN + radius && box.y >= MARGIN + radius && box.x + box.w < SIZE.x - MARGIN - radius &&
        box.y + box.h < SIZE.y - MARGIN - radius)) {
    return false;
  }
  for (const Obstacle& o : obstacles) {
    const Rect area = push_area(o, radius);
    if (area.touches(box)) return false;
  }
  return true;
}

Vec2 Arena::free_point(Vec2 origin, double radius, Vec2 avoid, double min_distance) const {
  const auto acceptable = [&](Vec2 p) {
    return is_clear(p, radius) && p.distance_squared_to(avoid) >= min_distance * min_distance;
  };
  const Vec2 start{clampd(origin.x, 24.0 + radius, SIZE.x - 24.0 - radius),
                   clampd(origin.y, 24.0 + radius, SIZE.y - 24.0 - radius)};
  if (acceptable(start)) return start;
  for (int ring = 1; ring <= 15; ++ring) {
    for (int i = 0; i < 16; ++i) {
      const Vec2 p = start + Vec2::from_angle(i * 2.0 * std::numbers::pi / 16.0) * (ring * 24.0);
      if (acceptable(p)) return p;
    }
  }
  return {-1.0, -1.0};
}

std::vector<Vec2> Arena::shot_path(Vec2 start, Vec2 direction, double distance, double radius, int bounces) const {
  std::vector<Vec2> points;
  shot_path(points, start, direction, distance, radius, bounces);
  return points;
}

void Arena::shot_path(std::vector<Vec2>& points, Vec2 start, Vec2 direction, double distance, double radius,
                      int bounces) const {
  points.assign(1, start);
  Vec2 heading = direction.normalized();
  Vec2 p = start;
  double remaining = std::isfinite(distance) ? distance : 0.0;
  const auto open = [&](Vec2 from, Vec2 to) { return is_clear(to, radius) && line_clear(from, to, radius); };
  for (int leg = 0; leg <= bounces; ++leg) {
    bool hit = false;
    while (remaining > 0.001) {
      const double step = std::min(kShotStep, remaining);
      const Vec2 next = p + heading * step;
      if (open(p, next)) {
        p = next;
        remaining -= step;
        continue;
      }
      // The farthest open distance within this step.
      double lo = 0.0;
      double hi = step;
      for (int k = 0; k < kShotHalvings; ++k) {
        const double mid = (lo + hi) / 2.0;
        if (open(p, p + heading * mid)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      p = p + heading * lo;
      remaining -= lo;
      hit = true;
      break;
    }
    points.push_back(p);
    if (!hit || leg == bounces) break;

    // Reflect off the nearest surface: obstacles in list order, then the four walls; a later candidate wins only
    // with a strictly smaller gap.
    double best_gap = std::numeric_limits<double>::infinity();
    Vec2 normal;
    for (const Obstacle& o : obstacles) {
      const Vec2 nearest = Geometry::closest_on_segment(p, o.a, o.b);
      const double gap = p.distance_to(nearest) - o.radius - radius;
      if (gap < best_gap) {
        best_gap = gap;
        normal = (p - nearest).normalized();
      }
    }
    const std::array<std::pair<double, Vec2>, 4> walls = {{
        {p.x - (MARGIN + radius), {1.0, 0.0}},
        {SIZE.x - MARGIN - radius - p.x, {-1.0, 0.0}},
        {p.y - (MARGIN + radius), {0.0, 1.0}},
        {SIZE.y - MARGIN - radius - p.y, {0.0, -1.0}},
    }};
    for (const auto& [gap, wall_normal] : walls) {
      if (gap < best_gap) {
        best_gap = gap;
        normal = wall_normal;
      }
    }
    heading = (heading - normal * (2.0 * heading.dot(normal))).normalized();
    p = p + heading * kBounceNudge;
    remaining = std::max(0.0, remaining - kBounceNudge);
  }
}

void Arena::build_grid() {
  for (int y = 0; y < ROWS; ++y) {
    for (int x = 0; x < COLS; ++x) {
      blocked[static_cast<size_t>(index({x, y}))] = is_clear(center({x, y}), CELL_CLEARANCE) ? 0 : 1;
    }
  }
  const auto is_blocked = [&](Cell c) { return blocked[static_cast<size_t>(index(c))] != 0; };
  open_rows_ = {};
  for (int y = 0; y < ROWS; ++y) {
    for (int x = 0; x < COLS; ++x) {
      Links& out = links[static_cast<size_t>(index({x, y}))];
      out.count = 0;
      if (is_blocked({x, y})) continue;
      open_rows_[static_cast<size_t>(y) + 1] |= uint64_t{1} << x;
      for (size_t d = 0; d < NEIGHBORS.size(); ++d) {
        const auto [dx, dy] = NEIGHBORS[d];
        const Cell n{x + dx, y + dy};
        if (!inside(n) || is_blocked(n)) continue;
        // No corner cutting: a diagonal needs both cells beside it open.
        if (dx != 0 && dy != 0 && (is_blocked({x + dx, y}) || is_blocked({x, y + dy}))) continue;
        out.cells[static_cast<size_t>(out.count++)] = static_cast<int16_t>(index(n));
      }
    }
  }
  costs.fill(-1);
  kept_fields_.clear();
}

void Arena::update(Vec2 target, double delta) {
  flow_clock -= delta;
  const Cell cell = cell_of(target);
  if (cell == goal || (flow_clock > 0.0 && goal.x >= 0)) return;
  flow_clock = FIELD_PERIOD;
  goal = cell;

  Cell start = cell;
  if (blocked[static_cast<size_t>(index(cell))] != 0) {
    // The nearest open cell of the 5 x 5 block, scanned row by row; the first of equal distances stays.
    double best = std::numeric_limits<double>::infinity();
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Cell c{cell.x + dx, cell.y + dy};
        if (!inside(c) || blocked[static_cast<size_t>(index(c))] != 0) continue;
        const double d = center(c).distance_squared_to(target);
        if (d < best) {
          best = d;
          start = c;
        }
      }
    }
  }
  build_field(start);
}

void Arena::build_field(Cell start) {
  const int first = index(start);
  ++field_uses_;
  // The breadth-first costs from one start over fixed links are one answer whatever the search's order, so a
  // field kept from an earlier build is the field this build would make. The traveler crosses back and forth over
  // the same few cells; each return is then a copy instead of a search over the whole grid.
  if (kept_fields_.empty()) kept_fields_.resize(KEPT_FIELDS);
  KeptField* slot = &kept_fields_.front();
  for (KeptField& kept : kept_fields_) {
    if (kept.start == first) {
      kept.last_used = field_uses_;
      costs = kept.costs;
      return;
    }
    if (kept.last_used < slot->last_used) slot = &kept;
  }

  costs.fill(-1);
  costs[static_cast<size_t>(first)] = 0;
  // A blocked start has no links: the field is the start alone.
  if (blocked[static_cast<size_t>(first)] == 0) search_field(start);
  slot->start = first;
  slot->last_used = field_uses_;
  slot->costs = costs;
}

void Arena::search_field(Cell start) {
  // Breadth first, a whole ring of cells at a time: each row of the grid is one word with a bit per column, and
  // the ring one step farther is every open cell a link reaches from the ring, not reached before. A cell's cost
  // is the ring it joins, the same steps a queue would count. Links join open cells side by side and, where both
  // cells beside the diagonal are open too, corner to corner; so the cells a row's ring reaches are worked out
  // from the ring and the open cells of that row and the two beside it, a handful of word operations a row.
  // Padded by an empty row above and below the grid (row y is at y + 1), so that no row needs a test for its
  // neighbours.
  std::array<uint64_t, PADDED_ROWS> reached{};
  std::array<uint64_t, PADDED_ROWS> ring{};
  const size_t start_row = static_cast<size_t>(start.y) + 1;
  reached[start_row] = ring[start_row] = uint64_t{1} << start.x;
  size_t top = start_row;  // the rows the ring lies in
  size_t bottom = start_row;
  for (int32_t steps = 1;; ++steps) {
    // The ring is replaced row by row in place: the row above's old ring is carried in a register, and the row
    // below is not yet replaced when it is read. Rows outside these stay empty in both rings.
    const size_t from = std::max<size_t>(1, top - 1);
    const size_t to = std::min<size_t>(ROWS, bottom + 1);
    size_t new_top = ROWS + 1;
    size_t new_bottom = 0;
    // Notes the cells of row y the ring has just reached: they cost this ring's steps, and the row is one of the
    // new ring's.
    const auto record = [&](size_t y, uint64_t fresh) {
      if (fresh == 0) return;
      new_top = std::min(new_top, y);
      new_bottom = y;
      int32_t* const row_costs = costs.data() + (y - 1) * COLS;
      for (; fresh != 0; fresh &= fresh - 1) row_costs[std::countr_zero(fresh)] = steps;
    };
#if defined(__SSE2__)
    // Two rows at a time, each lane a row with the plain form's word operations. The last pair may take the row
    // after `to`: its old ring and those beside it are empty (it lies past the ring's rows, or is the padding), so
    // it reaches nothing and stays empty, and the padding row past it keeps the reads inside.
    const auto row_pair = [](const uint64_t* rows) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows)); };
    const auto beside = [](__m128i v) { return _mm_or_si128(_mm_slli_epi64(v, 1), _mm_srli_epi64(v, 1)); };
    __m128i above = row_pair(ring.data() + from - 1);
    for (size_t y = from; y <= to; y += 2) {
      const __m128i here = row_pair(ring.data() + y);
      const __m128i below = row_pair(ring.data() + y + 1);
      const __m128i open = row_pair(open_rows_.data() + y);
      const __m128i down_from = _mm_and_si128(above, open);
      const __m128i up_from = _mm_and_si128(below, open);
      const __m128i reach =
          _mm_or_si128(_mm_or_si128(_mm_or_si128(beside(here), above), below),
                       _mm_or_si128(_mm_and_si128(beside(down_from), row_pair(open_rows_.data() + y - 1)),
                                    _mm_and_si128(beside(up_from), row_pair(open_rows_.data() + y + 1))));
      const __m128i was = row_pair(reached.data() + y);
      const __m128i fresh = _mm_andnot_si128(was, _mm_and_si128(reach, open));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ring.data() + y), fresh);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(reached.data() + y), _mm_or_si128(was, fresh));
      above = below;  // the next pair's old rows above: read before this pair's store
      record(y, static_cast<uint64_t>(_mm_cvtsi128_si64(fresh)));
      record(y + 1, static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(fresh, fresh))));
    }
#else
    uint64_t above = ring[from - 1];
    for (size_t y = from; y <= to; ++y) {
      const uint64_t here = ring[y];
      const uint64_t below = ring[y + 1];
      const uint64_t open = open_rows_[y];
      // Diagonal steps: from a ring cell whose cell in this row is open, to the side, where the cell in its own
      // row is open.
      const uint64_t down_from = above & open;
      const uint64_t up_from = below & open;
      const uint64_t reach = (here << 1) | (here >> 1) | above | below |
                             (((down_from << 1) | (down_from >> 1)) & open_rows_[y - 1]) |
                             (((up_from << 1) | (up_from >> 1)) & open_rows_[y + 1]);
      const uint64_t fresh = reach & open & ~reached[y];
      above = here;
      ring[y] = fresh;
      reached[y] |= fresh;
      record(y, fresh);
    }
#endif
    if (new_bottom == 0) break;
    top = new_top;
    bottom = new_bottom;
  }
}

Vec2 Arena::steer(Vec2 position, Vec2 target, double radius, int visibility) const {
  if (visibility == 1 || (visibility < 0 && line_clear(position, target, radius))) {
    return (target - position).normalized();
  }
  // The neighbour taken is the one of lowest score that the body can reach in a straight line, the first in
  // NEIGHBORS order among equal scores. The scores cost little and the line tests most, so they are tested best
  // first: the lowest score left (the first of equal ones) each time, until a clear one, usually the first tried.
  std::array<double, NEIGHBORS.size()> scores;  // read only where `open` has the bit, which is written first
  uint32_t open = 0;                            // bit d for a neighbour in NEIGHBORS order still to be tried
  const Cell here = cell_of(position);
  const auto centre_of = [&](size_t d) { return center({here.x + NEIGHBORS[d][0], here.y + NEIGHBORS[d][1]}); };
  // Adds neighbour d, of cell index n, at distance `distance` from the position.
  const auto score = [&](size_t d, size_t n, double distance) {
    if (costs[n] < 0 || blocked[n] != 0) return;
    scores[d] = costs[n] * static_cast<double>(CELL) + distance;
    // Beaten by nothing: an infinite or not-a-number score is never taken.
    if (scores[d] < std::numeric_limits<double>::infinity()) open |= 1u << d;
  };
  if (here.x > 0 && here.y > 0 && here.x < COLS - 1 && here.y < ROWS - 1) {
    // Away from the grid's edges every neighbour is on it, at a fixed step of the cell index. A neighbour's centre
    // is this cell's moved by 32 px along each axis, exactly (they are multiples of 16 far below 2^53), so the
    // offsets from the position take three values along each axis, each squared once; each distance is the
    // same sum of two squares and root as the centre's own would be.
    static constexpr std::array<int, NEIGHBORS.size()> kStep = {1,        -1,        COLS,     -COLS,
                                                                COLS + 1, -COLS + 1, COLS - 1, -COLS - 1};
    static_assert(NEIGHBORS[4][0] == 1 && NEIGHBORS[4][1] == 1 && NEIGHBORS[7][0] == -1 && NEIGHBORS[7][1] == -1);
    const auto i = static_cast<size_t>(index(here));
    const Vec2 c = center(here);
    std::array<double, NEIGHBORS.size()> distances;
#if defined(__SSE2__)
    // Pairs of neighbours in NEIGHBORS order: the squares along x (one step right, one left) and y (down, up) side
    // by side, each sum x first as `length_squared` takes it.
    const __m128d step = _mm_setr_pd(CELL, -CELL);
    const __m128d dx = _mm_sub_pd(_mm_add_pd(_mm_set1_pd(c.x), step), _mm_set1_pd(position.x));
    const __m128d dy = _mm_sub_pd(_mm_add_pd(_mm_set1_pd(c.y), step), _mm_set1_pd(position.y));
    const __m128d xx = _mm_mul_pd(dx, dx);  // (right, left)
    const __m128d yy = _mm_mul_pd(dy, dy);  // (down, up)
    const double x0 = c.x - position.x;
    const double y0 = c.y - position.y;
    _mm_storeu_pd(distances.data(), _mm_sqrt_pd(_mm_add_pd(xx, _mm_set1_pd(y0 * y0))));
    _mm_storeu_pd(distances.data() + 2, _mm_sqrt_pd(_mm_add_pd(_mm_set1_pd(x0 * x0), yy)));
    _mm_storeu_pd(distances.data() + 4, _mm_sqrt_pd(_mm_add_pd(_mm_unpacklo_pd(xx, xx), yy)));
    _mm_storeu_pd(distances.data() + 6, _mm_sqrt_pd(_mm_add_pd(_mm_unpackhi_pd(xx, xx), yy)));
#else
    for (size_t d = 0; d < NEIGHBORS.size(); ++d) {
      distances[d] = position.distance_to({c.x + NEIGHBORS[d][0] * CELL, c.y + NEIGHBORS[d][1] * CELL});
    }
#endif
#pragma GCC unroll 8
    for (size_t d = 0; d < NEIGHBORS.size(); ++d) score(d, i + static_cast<size_t>(kStep[d]), distances[d]);
  } else {
    for (size_t d = 0; d < NEIGHBORS.size(); ++d) {
      const Cell n{here.x + NEIGHBORS[d][0], here.y + NEIGHBORS[d][1]};
      if (inside(n)) score(d, static_cast<size_t>(index(n)), position.distance_to(center(n)));
    }
  }
  while (open != 0) {
    auto best = static_cast<size_t>(std::countr_zero(open));
    for (uint32_t rest = open & (open - 1); rest != 0; rest &= rest - 1) {
      const auto d = static_cast<size_t>(std::countr_zero(rest));
      if (scores[d] < scores[best]) best = d;
    }
    const Vec2 centre = centre_of(best);
    if (line_clear(position, centre, radius)) return (centre - position).normalized();
    open &= ~(1u << best);
  }
  return Vec2{};
}
