#pragma once
// Sums the separation push of a unit's neighbours: the packed bodies (CrowdBodies) of a window of the separation
// grid, one run of bodies per window row and one for the large bodies, in that order. The crowd's separation
// (`Crowd::separation_for`) gathers the runs and calls it for a sixth of the units each step. Where the processor
// has wide registers (asked once), four neighbours are weighed at a time; the sum is, to the last bit, the one
// taken neighbour by neighbour in order. Stateless.

#include <array>
#include <cstddef>

#include "base/KeepScalar.h"
#include "base/Vec2.h"
#include "enemies/CrowdBodies.h"
#include "enemies/CrowdGrid.h"

struct EnemyUnit;

// GCC on x86-64 builds the sum in wide registers too (chosen at run time).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define SEPARATION_WIDE 1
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

  // Adds the push of every other body of the runs within the distance the bodies want, in order: four bodies at
  // a time where the processor has wide registers (asked once).
  KEEP_SCALAR static void add(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs) {
#if defined(SEPARATION_WIDE)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) {
      add_wide(push, unit, bodies, runs);
      return;
    }
#endif
    add_plain(push, unit, bodies, runs);
  }
  // The same, one body at a time on any processor.
  static void add_plain(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs);
#if defined(SEPARATION_WIDE)
  // The same, four bodies at a time; only where the processor has wide registers.
  static void add_wide(Vec2& push, const EnemyUnit& unit, const CrowdBodies& bodies, const Runs& runs);
#endif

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
};
