#include "enemies/SeparationSum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(SEPARATION_WIDE)
#include <immintrin.h>
#endif

#include "enemies/EnemyUnit.h"

namespace {

constexpr double kGoldenAngle = 2.399963229728653;  // radians: successive ids point well apart

// Adds the push of body k on a unit, when it is another unit within the distance their bodies want.
KEEP_SCALAR inline void push_away(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, size_t k) {
  const int other = bodies.id[k];
  if (other == unit.id) return;
  const Vec2 d{unit.pos.x - bodies.x[k], unit.pos.y - bodies.y[k]};
  const double desired = unit.radius + bodies.radius[k] + 2.0;
  const double l2 = d.length_squared();
  if (l2 >= desired * desired) return;
  if (l2 <= 0.0001) {
    // Two bodies on (almost) the same point have no direction of their own to part along, and would walk as one
    // for good: they part along an axis fixed by the lower id, in opposite senses.
    const Vec2 axis = Vec2::from_angle(kGoldenAngle * std::min(unit.id, other));
    push += axis * (unit.id < other ? -2.0 * desired : 2.0 * desired);
    return;
  }
  const double l = std::sqrt(l2);
  push += d * ((desired - l) * 2.0 / l);
}

#if defined(SEPARATION_WIDE)
// The pushes of the lanes of a batch (a bit each) through the plain push, in order: out of line, as it is rare.
[[gnu::noinline]] KEEP_SCALAR void push_lanes(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, size_t k,
                                              unsigned lanes) {
  for (; lanes != 0; lanes &= lanes - 1U) {
    push_away(push, unit, bodies, k + static_cast<size_t>(std::countr_zero(lanes)));
  }
}
#endif

}  // namespace

KEEP_SCALAR void SeparationSum::add_plain(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies,
                                          const Runs& runs) {
  for (size_t r = 0; r < runs.count; ++r) {
    for (size_t k = runs.run[r].first; k < runs.run[r].last; ++k) push_away(push, unit, bodies, k);
  }
}

#if defined(SEPARATION_WIDE)
// Four bodies at a time in wide registers. Every step of `push_away` is done lane by lane with the same IEEE
// operations on the same numbers (difference, squared length, comparison, root, division, product), so each lane
// holds the very push the plain loop would add. A lane adds nothing when its body is the unit itself, out of reach
// or past the run's end: it holds -0.0 there, since s + (-0.0) is s for every s (+0.0 would turn a sum of -0.0
// into +0.0), so the four lanes are added to the sum in order, x and y side by side, and the sum is exactly the
// plain loop's. A batch with another body (almost) on the unit's point goes through `push_away`, since that case
// takes its axis from a sine and cosine. The lists hold room for three bodies past the last (see CrowdBodies), so
// a last partial batch reads in bounds. The target adds the wide registers only, no fused operations.
[[gnu::target("avx"), gnu::optimize("no-tree-slp-vectorize", "fp-contract=off")]] void SeparationSum::add_wide(
    Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs) {
  // Lane masks for the first n lanes of a batch: the four entries from TAIL + 4 - n (read unaligned), in one
  // cache line.
  alignas(64) static constexpr int64_t TAIL[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
  const __m256d ux = _mm256_set1_pd(unit.pos.x);
  const __m256d uy = _mm256_set1_pd(unit.pos.y);
  const __m256d ur = _mm256_set1_pd(unit.radius);
  const __m256d self = _mm256_set1_pd(static_cast<double>(unit.id));
  const __m256d two = _mm256_set1_pd(2.0);
  const __m256d close = _mm256_set1_pd(0.0001);
  const __m256d none = _mm256_set1_pd(-0.0);
  const double* xs = bodies.x.data();
  const double* ys = bodies.y.data();
  const double* radii = bodies.radius.data();
  const int* ids = bodies.id.data();
  __m128d sum = _mm_set_pd(push.y, push.x);
  for (size_t r = 0; r < runs.count; ++r) {
    const size_t last = runs.run[r].last;
    for (size_t k = runs.run[r].first; k < last; k += 4) {
      const __m256d dx = _mm256_sub_pd(ux, _mm256_loadu_pd(xs + k));
      const __m256d dy = _mm256_sub_pd(uy, _mm256_loadu_pd(ys + k));
      const __m256d desired = _mm256_add_pd(_mm256_add_pd(ur, _mm256_loadu_pd(radii + k)), two);
      const __m256d l2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
      const __m256d near = _mm256_cmp_pd(l2, _mm256_mul_pd(desired, desired), _CMP_NGE_UQ);
      // Most batches have no body in reach, whatever lies past the run's end or is the unit itself: those two
      // lanes are dropped only when some lane is near.
      if (_mm256_movemask_pd(near) == 0) continue;
      const __m256d other = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + k)));
      const __m256d tail = _mm256_castsi256_pd(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(TAIL + 4 - std::min<size_t>(4, last - k))));
      const __m256d pushes = _mm256_andnot_pd(_mm256_cmp_pd(other, self, _CMP_EQ_OQ), _mm256_and_pd(tail, near));
      const int pushing = _mm256_movemask_pd(pushes);
      if (pushing == 0) continue;  // the root and division are the costly part
      if ((_mm256_movemask_pd(_mm256_cmp_pd(l2, close, _CMP_LE_OQ)) & pushing) != 0) [[unlikely]] {
        _mm_storel_pd(&push.x, sum);
        _mm_storeh_pd(&push.y, sum);
        push_lanes(push, unit, bodies, k, static_cast<unsigned>(pushing));
        sum = _mm_set_pd(push.y, push.x);
        continue;
      }
      const __m256d l = _mm256_sqrt_pd(l2);
      const __m256d scale = _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(desired, l), two), l);
      // -0.0 in the lanes that push nothing: their sign bit alone.
      const __m256d nothing = _mm256_andnot_pd(pushes, none);
      const __m256d px = _mm256_or_pd(nothing, _mm256_and_pd(pushes, _mm256_mul_pd(dx, scale)));
      const __m256d py = _mm256_or_pd(nothing, _mm256_and_pd(pushes, _mm256_mul_pd(dy, scale)));
      const __m256d even = _mm256_unpacklo_pd(px, py);  // (x0, y0, x2, y2)
      const __m256d odd = _mm256_unpackhi_pd(px, py);   // (x1, y1, x3, y3)
      sum = _mm_add_pd(sum, _mm256_castpd256_pd128(even));
      sum = _mm_add_pd(sum, _mm256_castpd256_pd128(odd));
      sum = _mm_add_pd(sum, _mm256_extractf128_pd(even, 1));
      sum = _mm_add_pd(sum, _mm256_extractf128_pd(odd, 1));
    }
  }
  _mm_storel_pd(&push.x, sum);
  _mm_storeh_pd(&push.y, sum);
}
#endif
