#pragma once
// What separation reads of the units, packed in the order it reads them: the light bodies of the separation
// grid cell by cell (the filing order, so that the cells of one row of a window are one run), then the large
// bodies in list order. Each coordinate, radius and id has a list of its own, so that a run of neighbours is read
// straight through. The crowd fills it when it rebuilds the separation grid and copies a unit's position back
// after that unit's step, the only moment it changes while the crowd steps, so the packed copy and the unit never
// disagree while separation reads it.

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Vec2.h"
#include "enemies/EnemyUnit.h"

class CrowdBodies {
 public:
  static_assert(offsetof(Vec2, y) == offsetof(Vec2, x) + sizeof(double));  // the pair `put` reads as one

  // Readers may read this many bodies past the last one (and drop what they read there).
  static constexpr size_t SPARE = 3;

  // Where `start` lets the bodies be written: raw pointers, so that a loop writing bodies among other stores
  // keeps them in registers.
  struct Writer {
    double* x;
    double* y;
    double* radius;
    int* id;
    int* at;
    // Packs a body at a place of the list as body k.
    void put(size_t k, size_t place, Vec2 pos, double r, int unit_id) const {
      at[place] = static_cast<int>(k);
      x[k] = pos.x;
      y[k] = pos.y;
      radius[k] = r;
      id[k] = unit_id;
    }
    // The same for the unit at that place, its position read as one pair.
    void put(size_t k, size_t place, const EnemyUnit& u) const {
      at[place] = static_cast<int>(k);
#if defined(__SSE2__)
      // Both coordinates read at once and stored apart (a copy: no arithmetic touches them).
      const __m128d pos = _mm_loadu_pd(&u.pos.x);
      _mm_storel_pd(x + k, pos);
      _mm_storeh_pd(y + k, pos);
#else
      x[k] = u.pos.x;
      y[k] = u.pos.y;
#endif
      radius[k] = u.radius;
      id[k] = u.id;
    }
  };

  // Makes room for the bodies of a list of `places` units (at most one each), none of them packed yet.
  Writer start(size_t places) {
    x.resize(places + SPARE);
    y.resize(places + SPARE);
    radius.resize(places + SPARE);
    id.resize(places + SPARE);
    at_.assign(places, -1);
    return {x.data(), y.data(), radius.data(), id.data(), at_.data()};
  }
  // A packed unit's new position (nothing for a place not packed).
  void moved(size_t place, const Vec2& pos) {
    mover().moved(place, pos);
  }
  // The same through raw pointers, for a loop that calls out between its writes: valid until the next `start`.
  struct Mover {
    double* x;
    double* y;
    const int* at;
    void moved(size_t place, const Vec2& pos) const {
      const int k = at[place];
      if (k < 0) return;
      x[static_cast<size_t>(k)] = pos.x;
      y[static_cast<size_t>(k)] = pos.y;
    }
  };
  Mover mover() {
    return {x.data(), y.data(), at_.data()};
  }
  void reserve(size_t n) {
    x.reserve(n + SPARE);
    y.reserve(n + SPARE);
    radius.reserve(n + SPARE);
    id.reserve(n + SPARE);
    at_.reserve(n);
  }
  void clear() {
    start(0);
  }

  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> radius;
  std::vector<int> id;

 private:
  std::vector<int> at_;  // each place's body, -1 when not packed
};
