#include "enemies/SeparationSum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(SEPARATION_WIDE)
#include <immintrin.h>
#endif

#include "enemies/EnemyUnit.h"

// The unit's point, radius and id, and the bodies' lists.
struct SeparationSum::Near {
  Vec2 pos;
  double radius;
  int id;
  const double* xs;
  const double* ys;
  const double* radii;
  const int* ids;
};

namespace {

constexpr double kGoldenAngle = 2.399963229728653;  // radians: successive ids point well apart

using Near = SeparationSum::Near;

Near near_of(const EnemyUnit& unit, const CrowdBodies& bodies) {
  return {unit.pos, unit.radius, unit.id, bodies.x.data(), bodies.y.data(), bodies.radius.data(), bodies.id.data()};
}

// Adds the push of body k on a unit, when it is another unit within the distance their bodies want.
KEEP_SCALAR inline void push_away(Vec2& push, const Near& n, size_t k) {
  const int other = n.ids[k];
  if (other == n.id) return;
  const Vec2 d{n.pos.x - n.xs[k], n.pos.y - n.ys[k]};
  const double desired = n.radius + n.radii[k] + 2.0;
  const double l2 = d.length_squared();
  if (l2 >= desired * desired) return;
  if (l2 <= 0.0001) {
    // Two bodies on (almost) the same point have no direction of their own to part along, and would walk as one
    // for good: they part along an axis fixed by the lower id, in opposite senses.
    const Vec2 axis = Vec2::from_angle(kGoldenAngle * std::min(n.id, other));
    push += axis * (n.id < other ? -2.0 * desired : 2.0 * desired);
    return;
  }
  const double l = std::sqrt(l2);
  push += d * ((desired - l) * 2.0 / l);
}

KEEP_SCALAR inline void add_near(Vec2& push, const Near& n, const SeparationSum::Runs& runs) {
  for (size_t r = 0; r < runs.count; ++r) {
    for (size_t k = runs.run[r].first; k < runs.run[r].last; ++k) push_away(push, n, k);
  }
}

}  // namespace

KEEP_SCALAR void SeparationSum::add_plain(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies,
                                          const Runs& runs) {
  add_near(push, near_of(unit, bodies), runs);
}

KEEP_SCALAR Vec2 SeparationSum::window_push_plain(const EnemyUnit& unit, const CrowdGrid& grid,
                                                  const CrowdBodies& bodies, Runs::Run heavy, int reach) {
  return window_near(near_of(unit, bodies), grid, heavy, reach);
}

KEEP_SCALAR Vec2 SeparationSum::window_near(const Near& n, const CrowdGrid& grid, Runs::Run heavy, int reach) {
  Vec2 push;
  const auto [cx, cy] = cells(grid, n.pos);
  const Window w = window_of(grid, cx, cy, reach);
  // Summed in batches of runs: one batch unless the unit is very large.
  Runs runs;
  for (int y = w.y0; y <= w.y1; ++y) {
    const auto run = grid.row_run(y, w.x0, w.x1);
    if (run.first == run.second) continue;
    runs.run[runs.count++] = {static_cast<size_t>(run.first), static_cast<size_t>(run.second)};
    if (runs.count == Runs::ROOM) [[unlikely]] {
      add_near(push, n, runs);
      runs.count = 0;
    }
  }
  runs.run[runs.count++] = heavy;
  add_near(push, n, runs);
  return push;
}

#if defined(SEPARATION_WIDE)
// Settled as the program starts (the processor's features read first, as a static initialiser must); a sum taken
// before would take the plain form, which gives the same.
const bool SeparationSum::wide_ = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));

// Four bodies at a time in wide registers. Every step of `push_away` is done lane by lane with the same IEEE
// operations on the same numbers (difference, squared length, comparison, root, division, product), so each lane
// holds the very push the plain loop would add. A lane adds nothing when its body is the unit itself, out of reach
// or past the run's end: it holds +0.0 there. The sum starts at +0.0, and in rounding to nearest only
// -0.0 + -0.0 gives -0.0, so the sum is never -0.0, and s + (+0.0) is s for every other s: the four lanes are
// added to the sum in order, x and y side by side, and the sum is exactly the plain loop's. A query with another
// body (almost) on the unit's point is summed again from its start one body at a time, since that case takes its
// axis from a sine and cosine: it is rare, and the wide loop then calls nothing. The lists hold room for three
// bodies past the last (see CrowdBodies), so a last partial batch reads in bounds. The target adds the wide
// registers only, no fused operations.
#define WIDE_SUM [[gnu::target("avx"), gnu::optimize("no-tree-slp-vectorize", "fp-contract=off")]]

namespace {

// What every batch of a query reads of the unit, in wide registers, and the lists of the bodies.
struct Lanes {
  __m256d ux;
  __m256d uy;
  __m256d ur;
  __m256d self;
  __m256d two;
  __m256d tiny;  // the squared distance at or below which two bodies stand on one point
  __m256d lane;  // each lane's place in its batch
  const double* xs;
  const double* ys;
  const double* radii;
  const int* ids;
};

WIDE_SUM inline Lanes lanes_of(const EnemyUnit& unit, const CrowdBodies& bodies) {
  // The constants are made opaque to the compiler, which would otherwise load them again before every run.
  __m256d two = _mm256_set1_pd(2.0);
  __m256d tiny = _mm256_set1_pd(0.0001);
  __m256d lane = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
  __asm__("" : "+x"(two), "+x"(tiny), "+x"(lane));
  return {_mm256_broadcast_sd(&unit.pos.x),
          _mm256_broadcast_sd(&unit.pos.y),
          _mm256_broadcast_sd(&unit.radius),
          _mm256_set1_pd(static_cast<double>(unit.id)),
          two,
          tiny,
          lane,
          bodies.x.data(),
          bodies.y.data(),
          bodies.radius.data(),
          bodies.id.data()};
}

// Adds the pushes of the bodies [first, last) to the sum (x, y), four at a time. Stops and answers false where
// another body stands (almost) on the unit's point, the sum then holding only part of the pushes.
WIDE_SUM [[gnu::always_inline]] inline bool add_run(__m128d& sum, const Lanes& l, size_t first, size_t last) {
  for (size_t k = first; k < last; k += 4) {
    const __m256d dx = _mm256_sub_pd(l.ux, _mm256_loadu_pd(l.xs + k));
    const __m256d dy = _mm256_sub_pd(l.uy, _mm256_loadu_pd(l.ys + k));
    const __m256d desired = _mm256_add_pd(_mm256_add_pd(l.ur, _mm256_loadu_pd(l.radii + k)), l.two);
    const __m256d l2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
    const __m256d near = _mm256_cmp_pd(l2, _mm256_mul_pd(desired, desired), _CMP_NGE_UQ);
    // Most batches have no body in reach, whatever lies past the run's end or is the unit itself: those lanes
    // are dropped only when some lane is near. (The tests of lanes read their sign bits, as the masks' bits
    // are read only where they are needed.)
    if (_mm256_testz_pd(near, near) != 0) continue;
    // The unit itself is dropped first: a batch whose only near body it is (one a query, most often) is then
    // done.
    const __m256d other = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(l.ids + k)));
    __m256d pushes = _mm256_andnot_pd(_mm256_cmp_pd(other, l.self, _CMP_EQ_OQ), near);
    if (_mm256_testz_pd(pushes, pushes) != 0) continue;  // the root and division are the costly part
    // Lanes past the run's end are dropped only when one of them would push, which is rare: shifted down by the
    // bodies left in the run, the pushing lanes leave nothing unless one lies past it. (The shift takes the count
    // modulo 32, so a longer run may take the mask too, which then keeps every lane.) The end passes through an
    // empty statement the compiler cannot see into, so that the bodies left are counted here, in these batches
    // only, rather than by a second count that every batch steps.
    size_t end = last;
    __asm__ volatile("" : "+r"(end));
    const size_t left = end - k;
    if ((static_cast<unsigned>(_mm256_movemask_pd(pushes)) >> (left % 32)) != 0) {
      pushes = _mm256_and_pd(
          pushes, _mm256_cmp_pd(l.lane, _mm256_set1_pd(static_cast<double>(static_cast<ptrdiff_t>(left))), _CMP_LT_OQ));
      if (_mm256_testz_pd(pushes, pushes) != 0) continue;
    }
    if (_mm256_testz_pd(_mm256_cmp_pd(l2, l.tiny, _CMP_LE_OQ), pushes) == 0) [[unlikely]] {
      return false;
    }
    const __m256d root = _mm256_sqrt_pd(l2);
    const __m256d scale = _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(desired, root), l.two), root);
    // +0.0 in the lanes that push nothing.
    const __m256d px = _mm256_and_pd(pushes, _mm256_mul_pd(dx, scale));
    const __m256d py = _mm256_and_pd(pushes, _mm256_mul_pd(dy, scale));
    const __m256d even = _mm256_unpacklo_pd(px, py);  // (x0, y0, x2, y2)
    const __m256d odd = _mm256_unpackhi_pd(px, py);   // (x1, y1, x3, y3)
    // The first two are added in full registers, whose upper halves nothing reads, so that the lower halves need
    // no copies of their own.
    __m256d wide = _mm256_add_pd(_mm256_castpd128_pd256(sum), even);
    wide = _mm256_add_pd(wide, odd);
    sum = _mm256_castpd256_pd128(wide);
    sum = _mm_add_pd(sum, _mm256_extractf128_pd(even, 1));
    sum = _mm_add_pd(sum, _mm256_extractf128_pd(odd, 1));
  }
  return true;
}

// Adds the pushes of the bodies of the cells x0..x1 of the rows y0..y1, row by row; false as `add_run`.
WIDE_SUM [[gnu::always_inline]] inline bool add_rows(__m128d& sum, const Lanes& l, const CrowdGrid& grid, int y0,
                                                     int y1, int x0, int x1) {
  for (int y = y0; y <= y1; ++y) {
    const auto run = grid.row_run(y, x0, x1);
    if (!add_run(sum, l, static_cast<size_t>(run.first), static_cast<size_t>(run.second))) return false;
  }
  return true;
}

}  // namespace

// The sum is kept as (x, y) in one register.
WIDE_SUM Vec2 SeparationSum::runs_push_wide(const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs) {
  const Lanes l = lanes_of(unit, bodies);
  __m128d sum = _mm_setzero_pd();
  for (size_t r = 0; r < runs.count; ++r) {
    if (!add_run(sum, l, runs.run[r].first, runs.run[r].last)) [[unlikely]] {
      Vec2 push;
      add_plain(push, unit, bodies, runs);
      return push;
    }
  }
  return {_mm_cvtsd_f64(sum), _mm_cvtsd_f64(_mm_unpackhi_pd(sum, sum))};
}

// The window's runs are taken from the grid as they are summed: no list of them is kept. A light unit clearly
// inside a cell away from the grid's edges has a window of three rows of three cells: a form of its own, each row
// laid out apart with its width known; every other unit takes the general form, out of line so that this one
// sets up nothing of it.
WIDE_SUM Vec2 SeparationSum::light_push_wide(const EnemyUnit& unit, const CrowdGrid& grid, const CrowdBodies& bodies,
                                             Runs::Run heavy) {
  // The unit's cells are those `cells` finds at once: whole parts from 1 to below the last column and row
  // (clamping the largest number gives them) of quotients in the quick range, their parts clear of the borders;
  // whole parts below 999999 are of quotients below 1e6, and these tests leave out every quotient below zero or
  // not a number, whose truncation is the lowest whole number. Both cells are bounded side by side as 32-bit
  // numbers, and each bound's lanes widened to the width of the parts' tests, so that one test of four masks'
  // bits decides: a last column or row of 0 (a grid one cell wide or high) leaves no cell between 0 and it.
  static_assert(std::is_standard_layout_v<Vec2> && offsetof(Vec2, y) == sizeof(double));  // read as one pair
  const __m128d q = _mm_mul_pd(_mm_loadu_pd(&unit.pos.x), _mm_set1_pd(1.0 / CELL));
  const __m128i whole = _mm_cvttpd_epi32(q);
  const __m128d part = _mm_sub_pd(q, _mm_cvtepi32_pd(whole));
  // The bounds are read with the operations, through a pointer the compiler cannot see into: as constants, each
  // would be loaded into a register of its own first. (The comparisons are the quiet forms: the same masks.)
  struct Bounds {
    double low[2];
    double high[2];
    int32_t cells[4];
    int32_t none[4];
  };
  alignas(16) static constexpr Bounds kBounds{
      {1.0e-6, 1.0e-6}, {1.0 - 1.0e-6, 1.0 - 1.0e-6}, {999999, 999999, 999999, 999999}, {0, 0, 0, 0}};
  const Bounds* bounds = &kBounds;
  __asm__("" : "+r"(bounds));
  const __m128i last =
      _mm_min_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(grid.clamp_col(std::numeric_limits<int>::max())),
                                     grid.clamp_row(std::numeric_limits<int>::max()), 1),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(bounds->cells)));
  const __m128i inner =
      _mm_and_si128(_mm_cmpgt_epi32(whole, _mm_load_si128(reinterpret_cast<const __m128i*>(bounds->none))),
                    _mm_cmpgt_epi32(last, whole));
  const __m128d clear = _mm_and_pd(_mm_castsi128_pd(_mm_unpacklo_epi32(inner, inner)),
                                   _mm_and_pd(_mm_cmp_pd(part, _mm_load_pd(bounds->low), _CMP_GT_OQ),
                                              _mm_cmp_pd(part, _mm_load_pd(bounds->high), _CMP_LT_OQ)));
  if (_mm_movemask_pd(clear) != 3) [[unlikely]] {
    return window_push_wide_any(unit, grid, bodies, heavy, 1);
  }
  const int cx = _mm_cvtsi128_si32(whole);
  const int cy = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1));
  const Lanes l = lanes_of(unit, bodies);
  __m128d sum = _mm_setzero_pd();
  const int x0 = cx - 1;
  const int y0 = cy - 1;
  if (!add_rows(sum, l, grid, y0, y0, x0, x0 + 2) || !add_rows(sum, l, grid, y0 + 1, y0 + 1, x0, x0 + 2) ||
      !add_rows(sum, l, grid, y0 + 2, y0 + 2, x0, x0 + 2) || !add_run(sum, l, heavy.first, heavy.last)) [[unlikely]] {
    // Summed again from what the lanes hold (the unit's point, radius and id are those of their first lane, the
    // id converted back exactly), so that the unit and the bodies need not be kept for this rare case.
    const Near n{{_mm256_cvtsd_f64(l.ux), _mm256_cvtsd_f64(l.uy)},
                 _mm256_cvtsd_f64(l.ur),
                 static_cast<int>(_mm256_cvtsd_f64(l.self)),
                 l.xs,
                 l.ys,
                 l.radii,
                 l.ids};
    return window_near(n, grid, heavy, 1);
  }
  return {_mm_cvtsd_f64(sum), _mm_cvtsd_f64(_mm_unpackhi_pd(sum, sum))};
}

[[gnu::noinline]] WIDE_SUM Vec2 SeparationSum::window_push_wide_any(const EnemyUnit& unit, const CrowdGrid& grid,
                                                                    const CrowdBodies& bodies, Runs::Run heavy,
                                                                    int reach) {
  const auto [cx, cy] = cells(grid, unit.pos);
  const Lanes l = lanes_of(unit, bodies);
  __m128d sum = _mm_setzero_pd();
  const Window w = window_of(grid, cx, cy, reach);
  if (!add_rows(sum, l, grid, w.y0, w.y1, w.x0, w.x1) || !add_run(sum, l, heavy.first, heavy.last)) [[unlikely]] {
    return window_push_plain(unit, grid, bodies, heavy, reach);
  }
  return {_mm_cvtsd_f64(sum), _mm_cvtsd_f64(_mm_unpackhi_pd(sum, sum))};
}
#endif
