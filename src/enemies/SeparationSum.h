#pragma once
// Sums the separation push of a unit's neighbours: the packed bodies (CrowdBodies) of a window of the separation
// grid round the unit's cell, one run of bodies per window row, then the run of the large bodies, in that order.
// The crowd's separation (`Crowd::separation_for`) calls it for a sixth of the units each step. Where the
// processor has wide registers (asked once), the whole query, from the unit's cell to the sum, is done in them,
// four neighbours at a time; the sum is, to the last bit, the one taken neighbour by neighbour in order.
// Stateless.

#include <array>
#include <cstddef>
#include <utility>

#include "base/KeepScalar.h"
#include "base/Vec2.h"
#include "enemies/CrowdBodies.h"
#include "enemies/CrowdGrid.h"

struct EnemyUnit;

// GCC on x86-64 builds the sum in wide registers too (chosen at run time).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define SEPARATION_WIDE 1
#include <emmintrin.h>
#endif

class SeparationSum {
 public:
  static constexpr double CELL = 24.0;  // px, the separation grid's cell

  // Runs of packed bodies [first, last), in the order their pushes are summed.
  struct Runs {
    static constexpr size_t ROOM = 8;  // a window of five rows and the large bodies, with room to spare
    struct Run {
      size_t first;
      size_t last;
    };
    // Left unset (only the first `count` are read): a cleared list would cost more than the sums of a window.
    std::array<Run, ROOM> run;
    size_t count = 0;
  };

  // The push of every other body within the distance the bodies want, summed from zero: those of the grid's
  // cells `reach` cells round the unit's cell (each row of the window one run), then those of `heavy`. Four
  // bodies at a time where the processor has wide registers (asked once).
  KEEP_SCALAR static Vec2 window_push(const EnemyUnit& unit, const CrowdGrid& grid, const CrowdBodies& bodies,
                                      Runs::Run heavy, int reach) {
#if defined(SEPARATION_WIDE)
    // A light unit's window (one cell round) is asked of its own form, which takes no reach.
    if (wide_)
      return reach == 1 ? light_push_wide(unit, grid, bodies, heavy)
                        : window_push_wide_any(unit, grid, bodies, heavy, reach);
#endif
    return window_push_plain(unit, grid, bodies, heavy, reach);
  }
  // The same for the runs given, in their order.
  KEEP_SCALAR static Vec2 runs_push(const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs) {
#if defined(SEPARATION_WIDE)
    if (wide_) return runs_push_wide(unit, bodies, runs);
#endif
    Vec2 push;
    add_plain(push, unit, bodies, runs);
    return push;
  }
  // The window's push one body at a time, on any processor.
  static Vec2 window_push_plain(const EnemyUnit& unit, const CrowdGrid& grid, const CrowdBodies& bodies,
                                Runs::Run heavy, int reach);
  // What a body's push reads of the unit and of the bodies (SeparationSum.cpp).
  struct Near;
  // Adds the pushes of the runs' bodies to `push`, one body at a time, on any processor.
  static void add_plain(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs);

  // The separation grid's cell of a coordinate, the one `grid.cell_of` gives, without its division where the
  // coordinate is clearly inside a cell: the product by the rounded inverse is within 1e-9 of the rounded quotient
  // below 1e6 cells, so the two have the same floor unless one is within that of a whole number. Near a border,
  // and outside that range, the grid divides.
  KEEP_SCALAR static int cell(const CrowdGrid& grid, double v) {
    const double q = v * (1.0 / CELL);
    if (q >= 0.0 && q < 1.0e6) {
      const int whole = static_cast<int>(q);
      const double part = q - whole;  // exact
      if (part > 1.0e-6 && part < 1.0 - 1.0e-6) return whole;
    }
    return grid.cell_of(v);
  }
  // The cells of both coordinates of a point, as `cell` gives them: side by side in one register where there is
  // one for two numbers (the same operations on each).
  [[gnu::always_inline]] KEEP_SCALAR static std::pair<int, int> cells(const CrowdGrid& grid, Vec2 at) {
#if defined(SEPARATION_WIDE)
    const __m128d v = _mm_set_pd(at.y, at.x);
    const __m128d q = _mm_mul_pd(v, _mm_set1_pd(1.0 / CELL));
    const __m128i whole = _mm_cvttpd_epi32(q);
    const __m128d part = _mm_sub_pd(q, _mm_cvtepi32_pd(whole));
    const __m128d inside =
        _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(q, _mm_setzero_pd()), _mm_cmplt_pd(q, _mm_set1_pd(1.0e6))),
                   _mm_and_pd(_mm_cmpgt_pd(part, _mm_set1_pd(1.0e-6)), _mm_cmplt_pd(part, _mm_set1_pd(1.0 - 1.0e-6))));
    if (_mm_movemask_pd(inside) == 3) [[likely]] {
      return {_mm_cvtsi128_si32(whole), _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1))};
    }
#endif
    return {cell(grid, at.x), cell(grid, at.y)};
  }

 private:
  // The window's push one body at a time from what `Near` holds: out of line, for the wide form's rare case.
  [[gnu::noinline]] static Vec2 window_near(const Near& n, const CrowdGrid& grid, Runs::Run heavy, int reach);
  // The cells x0..x1 by y0..y1 within `reach` cells of the cell (cx, cy), clamped to the grid.
  struct Window {
    int x0;
    int x1;
    int y0;
    int y1;
  };
  static Window window_of(const CrowdGrid& grid, int cx, int cy, int reach) {
    return {grid.clamp_col(cx - reach), grid.clamp_col(cx + reach), grid.clamp_row(cy - reach),
            grid.clamp_row(cy + reach)};
  }
#if defined(SEPARATION_WIDE)
  // The same as the plain forms, four bodies at a time; only where the processor has wide registers.
  // The window of a light unit, one cell round.
  static Vec2 light_push_wide(const EnemyUnit& unit, const CrowdGrid& grid, const CrowdBodies& bodies, Runs::Run heavy);
  // The window's push of any unit, where `light_push_wide` leaves its own quick form.
  static Vec2 window_push_wide_any(const EnemyUnit& unit, const CrowdGrid& grid, const CrowdBodies& bodies,
                                   Runs::Run heavy, int reach);
  static Vec2 runs_push_wide(const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs);
  static const bool wide_;  // the processor has wide registers (asked once, before play)
#endif
};
