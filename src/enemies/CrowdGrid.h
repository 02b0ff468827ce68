#pragma once
// A uniform grid of square cells over the arena holding shared references to enemy units, rebuilt whole from the
// unit list: the crowd keeps one of 64 px cells for hits and targeting and one of 24 px cells for separation.
// Cells are visited in a fixed order (rows of increasing y, columns of increasing x) and hold their units in list
// order, so every query answers the same on every platform. Positions beyond the arena fall into its edge cells;
// since that mapping keeps order, a query still finds every unit whose true cell lies in its range.
//
// A rebuild costs what the units cost, not what the cells cost: the grid keeps its own copy of the list's handles
// and files units by their place in it (the copy is taken again only when some place holds another unit, which
// few steps see), and a cell's run is read only where its bit says it holds units, so that a rebuild resets
// nothing but the bits and the counts it has just used. A unit taken out of the list meanwhile stays readable
// until the next rebuild, and a rebuild from a list that has not changed since keeps the grid as it is. The
// separation grid files places of the list instead (`rebuild_places`): it holds no handles at all, its owner
// packs the bodies in the filing order, and its reader takes the cells of each row of a window as one run of that
// order (`row_run`).

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Vec2.h"
#include "enemies/EnemyUnit.h"

class CrowdGrid {
 public:
  CrowdGrid(double cell, Vec2 extent)
      : cell_(cell),
        inverse_(exact_inverse(cell)),
        cols_(std::max(1, static_cast<int>(std::ceil(extent.x / cell)))),
        rows_(std::max(1, static_cast<int>(std::ceil(extent.y / cell)))),
        first_(static_cast<size_t>(cols_ * rows_), 0),
        end_(static_cast<size_t>(cols_ * rows_), 0),
        count_(static_cast<size_t>(cols_ * rows_), 0),
        occupied_((static_cast<size_t>(cols_ * rows_) + 63) / 64 + 1, 0) {}

  // The unclamped cell coordinate of a world coordinate; non-finite coordinates give cell 0.
  int cell_of(double v) const { return floor_of(over(v, inverse_, cell_)); }

  // Refills the grid with the units that `include` accepts, in list order. When the list holds the same units as
  // at the last rebuild, each filed or left out as then and each filed one at the very point it was filed at, the
  // grid would come out the same and is kept as it stands.
  template <typename Include>
  void rebuild(const std::vector<std::shared_ptr<EnemyUnit>>& units, Include include) {
    if (unchanged(units, include)) return;
    refile(units, include, [](EnemyUnit&) {});
  }
  // The same without asking first whether the list changed (a fresh filing comes out as the kept one would), for
  // a list whose units have just moved; `each` is handed every unit of the list on the way, in list order, before
  // `include` asks about it, so that the owner's own pass over the units rides on the filing's.
  template <typename Include, typename Each>
  void refile(const std::vector<std::shared_ptr<EnemyUnit>>& units, Include include, Each each) {
    const size_t n = units.size();
    holds_units_ = true;
    filed_at_.resize(n);
    const std::shared_ptr<EnemyUnit>* const list = units.data();
    Vec2* const filed_at = filed_at_.data();
    file(
        n,
        [&](auto& sink) {
          for (size_t i = 0; i < n; ++i) file_unit(sink, filed_at, i, *list[i], include, each);
          return n;
        },
        [](size_t, size_t) {});
    hold(units);
  }
  // `std::erase_if(units, fallen)` and then `refile(units, include, each)`, in one pass: the units that stay move
  // down over the fallen ones as `std::remove_if` moves them (the same assignments in the same order), and each
  // is filed at its new place on the way. `fallen`, `each` and `include` must not change what `fallen` answers
  // for any unit, so that asking it on the way answers as asking it first would.
  template <typename Fallen, typename Include, typename Each>
  void refile_erasing(std::vector<std::shared_ptr<EnemyUnit>>& units, Fallen fallen, Include include, Each each) {
    const size_t n = units.size();
    holds_units_ = true;
    filed_at_.resize(n);
    std::shared_ptr<EnemyUnit>* const list = units.data();
    Vec2* const filed_at = filed_at_.data();
    file(
        n,
        [&](auto& sink) {
          size_t i = 0;
          for (; i < n; ++i) {
            EnemyUnit& u = *list[i];
            if (fallen(u)) break;
            file_unit(sink, filed_at, i, u, include, each);
          }
          if (i == n) return n;
          // From the first fallen unit on, the rest move down, as the list will hold them.
          size_t w = i;
          for (size_t r = i + 1; r < n; ++r) {
            EnemyUnit& u = *list[r];
            if (fallen(u)) continue;
            list[w] = std::move(list[r]);
            file_unit(sink, filed_at, w, u, include, each);
            ++w;
          }
          units.erase(units.begin() + static_cast<std::ptrdiff_t>(w), units.end());
          return w;
        },
        [](size_t, size_t) {});
    filed_at_.resize(units.size());
    hold(units);
  }
  // Refills the grid with the places 0 to count - 1 of a list, holding no units: `where(i, at)` answers whether
  // place i is filed, and at which point (asked once for each place, in order). Only `visit_places` answers
  // after such a rebuild.
  // `placed(i, k)`, when given, learns that place i is the k-th item of the filing order.
  template <typename Where, typename Placed = void (*)(size_t, size_t)>
  void rebuild_places(
      size_t count, Where where, Placed placed = [](size_t, size_t) {}) {
    held_.clear();
    holds_units_ = false;
    file(
        count,
        [&](auto& sink) {
          for (size_t i = 0; i < count; ++i) {
            Vec2 at;
            if (where(i, at)) {
              sink.put(i, at);
            } else {
              sink.skip(i);
            }
          }
          return count;
        },
        placed);
  }

  // Calls `visit` with every unit of the cells x0..x1 by y0..y1 (inclusive, clamped to the grid), in scan order.
  template <typename Visit>
  void visit(int x0, int y0, int x1, int y1, Visit&& visit) const {
    visit_places(x0, y0, x1, y1, [&](int place) { visit(held_[static_cast<size_t>(place)]); });
  }
  // The same with each unit's place in the list of the last rebuild.
  template <typename Visit>
  void visit_places(int x0, int y0, int x1, int y1, Visit&& visit) const {
    x0 = std::clamp(x0, 0, cols_ - 1);
    x1 = std::clamp(x1, 0, cols_ - 1);
    y0 = std::clamp(y0, 0, rows_ - 1);
    y1 = std::clamp(y1, 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const auto c = static_cast<size_t>(y * cols_ + x);
        if (!occupied(c)) continue;
        for (int i = first_[c]; i < end_[c]; ++i) visit(items_[static_cast<size_t>(i)]);
      }
    }
  }

  // A column or row clamped to the grid.
  int clamp_col(int x) const { return std::clamp(x, 0, cols_ - 1); }
  int clamp_row(int y) const { return std::clamp(y, 0, rows_ - 1); }
  // The items of the cells x0..x1 of row y (all inside the grid, x0 <= x1) as one run [first, last) of the
  // filing order, empty when none holds any: items are filed cell by cell in row-major order, so the cells of one
  // row hold theirs side by side, in the order `visit_places` gives them.
  std::pair<int, int> row_run(int y, int x0, int x1) const {
    const auto c0 = static_cast<size_t>(y * cols_ + x0);
    const auto n = static_cast<size_t>(x1 - x0 + 1);
    size_t lo = c0;
    size_t hi = c0 + n - 1;
    if (std::endian::native == std::endian::little && n <= 56) {
      // The cells' bits: the eight bytes from the one holding the first cell's bit, read as one number (the list
      // ends in a spare word, so they lie inside it), shifted down to that bit.
      uint64_t bits = 0;
      std::memcpy(&bits, reinterpret_cast<const unsigned char*>(occupied_.data()) + c0 / 8, sizeof bits);
      bits = (bits >> (c0 % 8)) & ((uint64_t{1} << n) - 1);
      if (bits == 0) return {0, 0};
      lo = c0 + static_cast<size_t>(std::countr_zero(bits));
      hi = c0 + static_cast<size_t>(std::bit_width(bits)) - 1;
    } else {
      while (lo <= hi && !occupied(lo)) ++lo;
      if (lo > hi) return {0, 0};
      while (!occupied(hi)) --hi;
    }
    return {first_[lo], end_[hi]};
  }
  // The place filed as the k-th item, in [0, size()).
  int item(size_t k) const { return items_[k]; }

  // Room for this many units up front, so that a rebuild never grows the grid's lists in play.
  void reserve(size_t units) {
    items_.reserve(units);
    slots_.reserve(units);
    held_.reserve(units);
    filed_at_.reserve(units);
  }
  size_t size() const { return items_.size(); }
  void clear() {
    std::fill(occupied_.begin(), occupied_.end(), 0);
    items_.clear();
    held_.clear();
    holds_units_ = false;
  }
  // Whether the last filing, of units, holds this unit at this place of its list, filed at exactly this point: it
  // then stands among the units of that point's cell, in the place order a walk meets them in.
  bool filed_as(size_t place, const EnemyUnit* unit, Vec2 at) const {
    return holds_units_ && place < held_.size() && held_[place].get() == unit && slots_[place] >= 0 &&
           same_point(filed_at_[place], at);
  }

 private:
  // Whether a rebuild from this list would file every unit as the last one did (see `rebuild`); a filing of
  // places is never kept. Equal coordinates fall into equal cells (0 and -0 alike), and a not-a-number never
  // equals its copy, so such a unit is always filed again. A place left out was given the point `kNotFiled`,
  // which equals no point, so a unit filed now and left out then fails the point test by itself: only a unit
  // left out now asks how its place was filed.
  template <typename Include>
  bool unchanged(const std::vector<std::shared_ptr<EnemyUnit>>& units, Include& include) const {
    const size_t n = units.size();
    if (!holds_units_ || n != held_.size()) return false;
    // The lists are read from their ends by one negative offset, which steps and ends the loop at once.
    const auto back = -static_cast<std::ptrdiff_t>(n);
    const std::shared_ptr<EnemyUnit>* const list = units.data() + n;
    const std::shared_ptr<EnemyUnit>* const held = held_.data() + n;
    const Vec2* const filed_at = filed_at_.data() + n;
    const int* const slots = slots_.data() + n;
    for (std::ptrdiff_t k = back; k != 0; ++k) {
      const EnemyUnit* u = list[k].get();
      if (u != held[k].get()) return false;
      if (!include(*u)) {
        if (slots[k] >= 0) return false;
        continue;
      }
      if (!same_as_filed(u->pos, filed_at[k])) return false;
    }
    return true;
  }
  // `same_point` for a point and where a unit was filed: the list of those is aligned as a new block is (to 16
  // bytes, a Vec2's size), so that the comparison reads it straight from memory.
  static bool same_as_filed(const Vec2& a, const Vec2& filed) {
#if defined(__SSE2__)
    static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16 && sizeof(Vec2) == 16);
    static_assert(offsetof(Vec2, y) == offsetof(Vec2, x) + sizeof(double));
    return _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(&a.x), _mm_load_pd(&filed.x))) == 3;
#else
    return same_point(a, filed);
#endif
  }
  // The point of a place left out of a filing of units: a not-a-number, equal to no point.
  static constexpr double kNotFiled = std::numeric_limits<double>::quiet_NaN();
  // Whether two points are equal coordinate by coordinate (as `==` compares doubles), both at once.
  static bool same_point(Vec2 a, Vec2 b) {
#if defined(__SSE2__)
    return _mm_movemask_pd(_mm_cmpeq_pd(_mm_set_pd(a.y, a.x), _mm_set_pd(b.y, b.x))) == 3;
#else
    return a.x == b.x && a.y == b.y;
#endif
  }
  // Takes the copy of a filed list's handles, unless it holds them already: most filings see the same units as
  // the last, which one comparison of the two lists' bytes finds out. Equal bytes are equal handles; a handle
  // equal in its unit but not in its bytes is copied again, which leaves the copy as it would have been.
  void hold(const std::vector<std::shared_ptr<EnemyUnit>>& units) {
    static_assert(sizeof(std::shared_ptr<EnemyUnit>) == 2 * sizeof(void*), "a handle is two pointers, no padding");
    if (units.size() == held_.size() &&
        (units.empty() || std::memcmp(static_cast<const void*>(units.data()), static_cast<const void*>(held_.data()),
                                      units.size() * sizeof(std::shared_ptr<EnemyUnit>)) == 0)) {
      return;
    }
    held_ = units;
  }
  // Hands a unit at a place of the list of units to `each`, then files it or leaves it out as `include` says.
  // `filed_at` is `filed_at_`'s data, through a pointer the stores of the filing cannot alias.
  template <typename Sink, typename Include, typename Each>
  static void file_unit(const Sink& sink, Vec2* filed_at, size_t place, EnemyUnit& u, Include& include, Each& each) {
    each(u);
    if (!include(u)) {
      filed_at[place] = {kNotFiled, kNotFiled};
      sink.skip(place);
      return;
    }
    const Vec2 at = u.pos;
    filed_at[place] = at;
    sink.put(place, at);
  }
  // Files places of a list by the points `pass` hands its sink, place by place in increasing order, each once
  // (`put` with its point, or `skip`); `pass` returns how many places the list holds then (at most `count`).
  template <typename Pass, typename Placed>
  void file(size_t count, Pass pass, Placed placed) {
    // Whether the cell has an exact inverse is settled once, so that the loop holds only its own arithmetic (the
    // quotient `over` gives); each form takes in what it calls, so that the callers' tests stay in the loop.
    if (inverse_ != 0.0) {
      file_by<true>(count, pass, placed);
    } else {
      file_by<false>(count, pass, placed);
    }
  }
  // Where the first pass of a filing puts each place: its cell, counted, and the cell's bit. The grid's measures
  // and lists are held here as locals: the stores of the pass would otherwise have them read again for every
  // unit.
  template <bool EXACT>
  struct Sink {
    // The scale of both coordinates: the exact inverse or the cell size (in both lanes where there are two).
#if defined(__SSE2__)
    __m128d scale;
#else
    double scale;
#endif
    double col_limit;
    double row_limit;
    int cols;
    int rows;
    int* slots;
    int* counts;
    uint64_t* occupied;

    void put(size_t i, Vec2 at) const {
      const int slot = slot_at<EXACT>(at, scale, col_limit, row_limit, cols, rows);
      slots[i] = slot;
      const auto s = static_cast<size_t>(slot);
      counts[s] += 1;
      occupied[s / 64] |= uint64_t{1} << (s % 64);
    }
    void skip(size_t i) const {
      slots[i] = -1;
    }
  };
  template <bool EXACT, typename Pass, typename Placed>
  [[gnu::flatten]] void file_by(size_t count, Pass& pass, Placed& placed) {
    // The counts are all zero between filings (the run pass below resets those it reads), so only the cells' bits
    // need clearing: the runs of cells no longer occupied are never read.
    std::fill(occupied_.begin(), occupied_.end(), 0);
    slots_.resize(count);
    const Sink<EXACT> sink {
#if defined(__SSE2__)
      _mm_set1_pd(EXACT ? inverse_ : cell_),
#else
      EXACT ? inverse_ : cell_,
#endif
          static_cast<double>(cols_), static_cast<double>(rows_), cols_, rows_, slots_.data(), count_.data(),
          occupied_.data()
    };
    count = pass(sink);
    slots_.resize(count);
    int* const slots = slots_.data();
    int* const counts = count_.data();
    // Each occupied cell's run of items, in cell order, its count reset on the way; `end_` is the next free item
    // of each until the last is placed, then one past its last.
    int* const first = first_.data();
    int* const next = end_.data();
    int total = 0;
    for_each_occupied([&](size_t c) {
      first[c] = total;
      next[c] = total;
      total += counts[c];
      counts[c] = 0;
    });
    items_.resize(static_cast<size_t>(total));
    int* const items = items_.data();
    for (size_t i = 0; i < count; ++i) {
      if (slots[i] < 0) continue;
      const int k = next[static_cast<size_t>(slots[i])]++;
      items[static_cast<size_t>(k)] = static_cast<int>(i);
      placed(i, static_cast<size_t>(k));
    }
  }
  // The cell (row-major) of a point: each coordinate over the cell size (times the exact inverse when `EXACT`;
  // `scale` is the one or the other), its column and row found as `line_of` finds them. Both coordinates are
  // taken at once where the processor has two lanes: each lane's product or quotient is rounded as the plain
  // operation's. Inside the grid (where nearly every unit stands) both truncate together to their line; so does
  // a quotient in (-1, 0), whose floor the clamp turns into line 0 as well. A truncation outside the grid's lines
  // (a quotient at or beyond the far edge, at or below -1, too large or not a number, which truncates to the
  // lowest whole number) goes the plain way.
#if defined(__SSE2__)
  template <bool EXACT>
  static int slot_at(Vec2 at, __m128d scale, double col_limit, double row_limit, int cols, int rows) {
    const __m128d p = _mm_set_pd(at.y, at.x);
    const __m128d q = EXACT ? _mm_mul_pd(p, scale) : _mm_div_pd(p, scale);
    const __m128i t = _mm_cvttpd_epi32(q);
    const int col = _mm_cvtsi128_si32(t);
    const int row = _mm_cvtsi128_si32(_mm_shuffle_epi32(t, 1));
    if (static_cast<unsigned>(col) < static_cast<unsigned>(cols) &&
        static_cast<unsigned>(row) < static_cast<unsigned>(rows)) [[likely]] {
      return row * cols + col;
    }
    return line_of(_mm_cvtsd_f64(_mm_unpackhi_pd(q, q)), row_limit, rows) * cols +
           line_of(_mm_cvtsd_f64(q), col_limit, cols);
  }
#else
  template <bool EXACT>
  static int slot_at(Vec2 at, double scale, double col_limit, double row_limit, int cols, int rows) {
    return line_of(EXACT ? at.y * scale : at.y / scale, row_limit, rows) * cols +
           line_of(EXACT ? at.x * scale : at.x / scale, col_limit, cols);
  }
#endif
  // The inverse of a cell size that is a power of two, 0 for any other: multiplying by it gives exactly the
  // quotient (both are the real quotient, rounded once), at a fraction of a division's cost.
  static double exact_inverse(double cell) {
    int exponent = 0;
    return std::frexp(cell, &exponent) == 0.5 ? 1.0 / cell : 0.0;
  }
  // A world coordinate over the cell size, by its exact inverse when there is one.
  static double over(double v, double inverse, double cell) {
    return inverse != 0.0 ? v * inverse : v / cell;
  }
  // The floor of a quotient, taken by truncation inside the range (the same whole number as std::floor there,
  // without its cost); the comparisons on the quotient are those on its floor. Non-finite quotients give 0.
  static int floor_of(double q) {
    if (!(q > -1.0e6)) return q <= -1.0e6 ? -1000000 : 0;
    if (!(q < 1.0e6)) return 1000000;
    const int t = static_cast<int>(q);
    return t > q ? t - 1 : t;
  }
  // The column or row of `count` (`limit` as a double) holding a quotient, clamped to the grid. Inside it (where nearly
  // every unit stands) the floor is the truncation and the clamp changes nothing, so both are skipped.
  static int line_of(double q, double limit, int count) {
    if (q >= 0.0 && q < limit) return static_cast<int>(q);
    return std::clamp(floor_of(q), 0, count - 1);
  }

  // Calls `f` with every occupied cell, in increasing order.
  template <typename F>
  void for_each_occupied(F&& f) const {
    for (size_t w = 0; w < occupied_.size(); ++w) {
      for (uint64_t bits = occupied_[w]; bits != 0; bits &= bits - 1) {
        f(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
      }
    }
  }
  // Whether a cell holds units.
  bool occupied(size_t c) const {
    return ((occupied_[c / 64] >> (c % 64)) & 1) != 0;
  }

  double cell_;
  double inverse_;  // 1 / cell_ when that is exact, else 0
  int cols_;
  int rows_;
  std::vector<int> first_;                        // first item of each occupied cell
  std::vector<int> end_;                          // one past the last item of each occupied cell
  std::vector<int> count_;                        // rebuild scratch: units in each cell, zero between rebuilds
  std::vector<uint64_t> occupied_;                // a bit per cell holding units, then a spare word of 0
  std::vector<int> slots_;                        // rebuild scratch: each unit's cell, -1 when left out
  std::vector<int> items_;                        // places in the list, cell by cell
  std::vector<std::shared_ptr<EnemyUnit>> held_;  // the unit list as of the last rebuild (empty after places)
  std::vector<Vec2> filed_at_;                    // where each unit of `held_` was filed, `kNotFiled` if left out
  bool holds_units_ = false;                      // the last filing was of units (not places, not cleared)
};
