#include "run/Arena.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/Geometry.h"
#include "enemies/Expedition.h"

namespace {

// An arena with one round pillar and nothing else.
Arena with_pillar(Vec2 at, double radius) {
  Arena arena("courtyard");
  arena.obstacles = {Expedition::obstacle(at, at, radius, true)};
  return arena;
}

int cell_index(int x, int y) {
  return y * Arena::COLS + x;
}

// The push-out written plainly: clamped inside the margin (strictly inside the end edges), then pushed out of every
// obstacle in list order, each tested by its box first (the safety box for bodies up to its radius).
Vec2 plain_resolve(const Arena& arena, Vec2 p, double r) {
  const auto clamp = [](double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); };
  const double down = -std::numeric_limits<double>::infinity();
  Vec2 q{clamp(p.x, 18.0 + r, std::nextafter(1280.0 - 18.0 - r, down)),
         clamp(p.y, 18.0 + r, std::nextafter(960.0 - 18.0 - r, down))};
  for (const Obstacle& o : arena.obstacles) {
    const Rect area = r <= Obstacle::SAFETY ? o.safety : o.bounds.grown(r);
    if (!area.contains_closed(q)) continue;
    const Vec2 nearest = Geometry::closest_on_segment(q, o.a, o.b);
    const double d = q.distance_to(nearest);
    if (d >= r + o.radius) continue;
    q = nearest + (d <= 0.0001 ? Vec2{0.0, 1.0} : (q - nearest) / d) * (r + o.radius + 0.01);
  }
  return q;
}

// The line test written plainly: every obstacle whose bounds touch the segment's box grown by the widening and a
// hundredth, within the widening of the segment.
bool plain_line_clear(const Arena& arena, Vec2 a, Vec2 b, double widening) {
  const Rect box = Rect::spanning(a, b).grown(widening + 0.01);
  for (const Obstacle& o : arena.obstacles) {
    const double reach = o.radius + widening;
    if (o.bounds.touches(box) && Geometry::segment_distance_squared(a, b, o.a, o.b) <= reach * reach) return false;
  }
  return true;
}

// Bit for bit, so that not-a-number coordinates compare too.
bool same_bits(Vec2 a, Vec2 b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

}  // namespace

TEST(ArenaClearance, MarginEdgesAndRadiusSums) {
  Arena open("courtyard");
  open.obstacles.clear();
  const double r = 6.0;
  EXPECT_TRUE(open.is_clear({18.0 + r, 480.0}, r)) << "the left margin edge is inside";
  EXPECT_TRUE(open.is_clear({640.0, 18.0 + r}, r)) << "the top margin edge is inside";
  EXPECT_FALSE(open.is_clear({1262.0 - r, 480.0}, r)) << "the right edge is outside";
  EXPECT_FALSE(open.is_clear({640.0, 942.0 - r}, r)) << "the bottom edge is outside";
  EXPECT_FALSE(open.is_clear({std::nan(""), 480.0}, r));

  const Arena pillar = with_pillar({640.0, 480.0}, 20.0);
  EXPECT_TRUE(pillar.is_clear({640.0, 506.0}, 6.0)) << "touching at exactly the radius sum is clear";
  EXPECT_FALSE(pillar.is_clear({640.0, 505.999}, 6.0));
  // A line exactly the radius plus the widening away is blocked; a hair farther is clear.
  EXPECT_FALSE(pillar.line_clear({600.0, 500.0}, {680.0, 500.0}, 0.0));
  EXPECT_TRUE(pillar.line_clear({600.0, 500.001}, {680.0, 500.001}, 0.0));
  EXPECT_FALSE(pillar.line_clear({600.0, 506.0}, {680.0, 506.0}, 6.0));
  EXPECT_TRUE(pillar.line_clear({600.0, 506.001}, {680.0, 506.001}, 6.0));
  EXPECT_FALSE(pillar.line_clear({640.0, 300.0}, {640.0, 700.0})) << "a line through the pillar";
  EXPECT_TRUE(pillar.line_clear({0.0, 0.0}, {2000.0, 0.0})) << "the outer margin is not part of the line test";
}

TEST(ArenaClearance, LineTestAgainstWallCapsules) {
  const Arena corridor("corridor");
  // The first wall runs from (350, 210) to (350, 370) with radius 14.
  EXPECT_FALSE(corridor.line_clear({300.0, 290.0}, {400.0, 290.0})) << "straight across the wall";
  EXPECT_TRUE(corridor.line_clear({300.0, 180.0}, {400.0, 180.0})) << "past its top end (16 px from the cap)";
  EXPECT_FALSE(corridor.line_clear({300.0, 180.0}, {400.0, 180.0}, 16.0)) << "widened to reach the cap";
  EXPECT_FALSE(corridor.line_clear({336.0, 100.0}, {336.0, 250.0})) << "along its side, touching";
}

// Lines against the plain test over every map, a pillar whose bounds end on cell edges, an arena without obstacles
// and ones with as many and more obstacles than the tables tell apart: ends on and beside the bounds' edges and the
// cell edges, at the arena's end edges, off the grid, not finite, ends equal, either way round; widenings from below
// zero to past a cell.
TEST(ArenaClearance, EveryLineGetsThePlainAnswer) {
  std::vector<Arena> arenas{Arena("courtyard"), Arena("corridor"), Arena("well"), with_pillar({52.0, 200.0}, 12.0),
                            Arena("courtyard"), Arena("courtyard")};
  arenas[4].obstacles.clear();
  std::vector<Obstacle> many;
  for (int k = 0; k <= ObstacleList::MOST; ++k) {
    many.push_back(Expedition::obstacle({100.0 + 30.0 * k, 300.0 + 10.0 * (k % 5)}, {110.0 + 30.0 * k, 330.0}, 6.0));
  }
  arenas[5].obstacles = many;
  ASSERT_EQ(arenas[3].obstacles[0].bounds.x + arenas[3].obstacles[0].bounds.w, 64.0);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> xs{-5.0,   0.0,    40.0,  std::nextafter(40.0, -inf),
                         64.0,   64.01,  200.0, 336.0,
                         350.0,  364.0,  640.0, 1279.99,
                         1280.0, 1500.0, nan,   inf,
                         -inf};
  std::vector<double> ys{-5.0, 0.0, 188.0, 200.0, 211.99, 212.0, 290.0, 330.0, 360.0, 480.0, 959.99, 960.0, nan};
  for (const Arena& arena : arenas) {
    for (const Obstacle& o : arena.obstacles) {
      xs.insert(xs.end(), {o.bounds.x, o.bounds.x + o.bounds.w, std::nextafter(o.bounds.x, -inf)});
      ys.insert(ys.end(), {o.bounds.y, o.bounds.y + o.bounds.h, std::nextafter(o.bounds.y + o.bounds.h, inf)});
    }
  }
  // As many obstacles as the tables tell apart, every bit an obstacle's (their edges are among those above).
  arenas.emplace_back("courtyard");
  arenas.back().obstacles = std::vector<Obstacle>(many.begin(), many.end() - 1);
  std::vector<Vec2> ends;
  for (size_t i = 0; i < xs.size(); ++i) ends.push_back({xs[i], ys[(i * 7) % ys.size()]});
  for (size_t i = 0; i < ys.size(); ++i) ends.push_back({xs[(i * 5 + 3) % xs.size()], ys[i]});
  const double widenings[] = {-20.0, 0.0, 1.0, 3.0, 8.0, 28.0, 40.0, inf, nan};
  int blocked = 0;
  int clear = 0;
  for (const Arena& arena : arenas) {
    for (const double w : widenings) {
      for (const Vec2 a : ends) {
        for (const Vec2 b : ends) {
          const bool want = plain_line_clear(arena, a, b, w);
          ASSERT_EQ(arena.line_clear(a, b, w), want)
              << arena.map_id << " " << arena.obstacles.size() << " w " << w << " (" << a.x << ", " << a.y << ") to ("
              << b.x << ", " << b.y << ")";
          (want ? clear : blocked) += 1;
        }
      }
    }
  }
  EXPECT_GT(blocked, 10000) << "many lines meet an obstacle";
  EXPECT_GT(clear, 10000) << "many lines keep off every one";
}

TEST(ArenaResolve, ResolvedPositionsAreClear) {
  const Arena courtyard("courtyard");
  // The exact centre of the round centre piece (640, 360), radius 34: pushed straight down.
  const Vec2 out = courtyard.resolve({640.0, 360.0}, 6.0);
  EXPECT_EQ(out.x, 640.0);
  EXPECT_NEAR(out.y, 360.0 + 40.01, 1e-9);
  EXPECT_TRUE(courtyard.is_clear(out, 6.0));

  // Pressed against the right and bottom walls, a body stays strictly inside, so it is clear where it stands.
  const double radii[] = {0.0, 6.0, 12.0, 25.0};
  for (const double r : radii) {
    const Vec2 corner = courtyard.resolve({5000.0, 5000.0}, r);
    EXPECT_TRUE(courtyard.is_clear(corner, r)) << "radius " << r;
    EXPECT_NEAR(corner.x, 1262.0 - r, 1e-9);
    EXPECT_NEAR(corner.y, 942.0 - r, 1e-9);
    EXPECT_EQ(courtyard.resolve({-50.0, -50.0}, r), Vec2(18.0 + r, 18.0 + r));
    EXPECT_TRUE(courtyard.is_clear(courtyard.move({1200.0, 900.0}, {400.0, 300.0}, r), r));
  }
}

// Resolve against the plain push-out, over every map, a pillar whose safety box ends on cell edges, an arena
// without obstacles and one with more than the tables tell apart (every cell near every obstacle); points on and beside
// the margin's edges, on cell edges, not finite, and a sweep of the whole ground; radii at the short table's and the
// safety box's limits, negative, and larger than half the arena.
TEST(ArenaResolve, EveryPointEndsWhereThePlainPushOutLeavesIt) {
  std::vector<Arena> arenas{Arena("courtyard"), Arena("corridor"), Arena("well"), with_pillar({112.0, 112.0}, 20.0),
                            Arena("courtyard")};
  arenas.back().obstacles.clear();
  std::vector<Obstacle> many;
  for (int k = 0; k <= ObstacleList::MOST; ++k) {
    many.push_back(Expedition::obstacle({100.0 + 30.0 * k, 150.0 + 10.0 * (k % 5)}, {110.0 + 30.0 * k, 180.0}, 6.0));
  }
  arenas.emplace_back("courtyard");
  arenas.back().obstacles = many;
  ASSERT_FALSE(arenas.back().obstacles.filtered());
  ASSERT_EQ(arenas[3].obstacles[0].safety.x, 64.0) << "the pillar's safety box starts on a cell edge";
  const double up = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double radii[] = {0.0,  6.0,  11.5, 12.0, std::nextafter(12.0, up), 27.5, 28.0, std::nextafter(28.0, up),
                          30.0, -1.0, 650.0};
  for (const Arena& arena : arenas) {
    for (const double r : radii) {
      const double right = 1262.0 - r;
      const double bottom = 942.0 - r;
      std::vector<double> xs{18.0 + r,
                             std::nextafter(18.0 + r, -up),
                             right,
                             std::nextafter(right, -up),
                             right + 1.0,
                             64.0,
                             std::nextafter(64.0, -up),
                             160.0,
                             96.0,
                             nan,
                             up,
                             -up};
      std::vector<double> ys{18.0 + r, bottom, std::nextafter(bottom, -up), 64.0, 160.0, 112.0, 128.0, nan, -up};
      // Where no body up to the safety box's radius meets the margin, and just outside that; the edges of the three
      // outer rings of 16 px cells, and of 16 px cells beside the pillar's box.
      for (const double edge : {46.0, 1234.0, 48.0, 1232.0, 176.0}) {
        xs.insert(xs.end(), {edge, std::nextafter(edge, -up)});
      }
      for (const double edge : {46.0, 914.0, 48.0, 912.0, 176.0}) {
        ys.insert(ys.end(), {edge, std::nextafter(edge, -up)});
      }
      // Numbers whose truncation to whole pixels is not their floor or leaves the integers.
      for (const double odd : {-0.5, 3.0e9, -3.0e9}) {
        xs.push_back(odd);
        ys.push_back(odd);
      }
      for (double v = -20.0; v < 1300.0; v += 7.75) xs.push_back(v);
      for (double v = -20.0; v < 980.0; v += 7.75) ys.push_back(v);
      for (const double x : xs) {
        for (const double y : ys) {
          const Vec2 got = arena.resolve({x, y}, r);
          const Vec2 want = plain_resolve(arena, {x, y}, r);
          ASSERT_TRUE(same_bits(got, want)) << arena.map_id << " r " << r << " at (" << x << ", " << y << "): ("
                                            << got.x << ", " << got.y << ") not (" << want.x << ", " << want.y << ")";
        }
      }
    }
  }
}

// A push may carry a body out of its cell into an obstacle that the cell's table leaves out: that obstacle is
// tested again when it comes later in the list, and not when it came before the push.
TEST(ArenaResolve, APushOutOfTheCellMeetsTheObstaclesAfterIt) {
  // A wide pillar whose core is just above a cell's bottom edge (224), and a small one whose safety box starts
  // below that edge (232): a body at (200, 221) is pushed to 266.01, within reach of the small one.
  const Obstacle wide = Expedition::obstacle({200.0, 220.0}, {200.0, 220.0}, 40.0, true);
  const Obstacle small = Expedition::obstacle({200.0, 270.0}, {200.0, 270.0}, 10.0, true);
  ASSERT_GT(small.safety.y, 224.0);
  Arena arena("courtyard");
  for (const bool wide_first : {true, false}) {
    if (wide_first) {
      arena.obstacles = {wide, small};
    } else {
      arena.obstacles = {small, wide};
    }
    for (const Vec2 p : {Vec2{200.0, 221.0}, Vec2{201.0, 223.9}, Vec2{199.5, 222.0}}) {
      const Vec2 got = arena.resolve(p, 6.0);
      EXPECT_TRUE(same_bits(got, plain_resolve(arena, p, 6.0))) << wide_first << " at " << p.x << ", " << p.y;
      // Pushed by the small pillar too only when it comes after the wide one.
      EXPECT_EQ(got.distance_to(small.a) >= 16.0, wide_first) << p.x << ", " << p.y;
    }
  }
}

// Bodies on the very edge of an obstacle's reach (the sum of the radii, a hair within and beyond it, and where a
// push leaves a body pressed against it), round the sides and the round ends of every capsule, and obstacles
// whose ends or radius are not finite: the obstacles left out before the distance is worked out are never ones
// that push.
TEST(ArenaResolve, BodiesOnTheEdgeOfAReachGetThePlainPushOut) {
  std::vector<Arena> arenas{Arena("courtyard"), Arena("corridor"), Arena("well")};
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Obstacle odd = Expedition::obstacle({300.0, 300.0}, {340.0, 300.0}, 10.0);
  Obstacle far = odd;
  far.b.x = inf;  // its boxes as the finite one's: only the distance can tell
  Obstacle lost = odd;
  lost.b.y = nan;
  Obstacle endless = odd;
  endless.radius = inf;
  // Each alone, so that no other obstacle's push hides what its own test answers.
  for (const Obstacle& o : {far, lost, endless}) {
    arenas.emplace_back("courtyard");
    arenas.back().obstacles = {o, Expedition::obstacle({500.0, 500.0}, {500.0, 560.0}, 14.0)};
  }
  const double radii[] = {0.0, 6.0, 7.0, 12.0, 14.0, 28.0, -1.0, -30.0};
  const double gaps[] = {-0.5, -1e-9, 0.0, 1e-9, 1e-7, 0.01, 0.5, 4.0, 12.0};
  int pushed = 0;
  int kept = 0;
  for (const Arena& arena : arenas) {
    for (const Obstacle& o : arena.obstacles) {
      const Vec2 a = std::isfinite(o.a.x + o.a.y) ? o.a : Vec2{300.0, 300.0};
      const Vec2 b = std::isfinite(o.b.x + o.b.y) ? o.b : Vec2{340.0, 300.0};
      for (const double r : radii) {
        for (const double gap : gaps) {
          for (int i = 0; i < 32; ++i) {
            const Vec2 from = i % 2 == 0 ? a : b;
            const double reach = std::isfinite(o.radius) ? o.radius + r + gap : 20.0;
            const Vec2 p = from + Vec2::from_angle(i * 0.2) * reach;
            const Vec2 got = arena.resolve(p, r);
            const Vec2 want = plain_resolve(arena, p, r);
            ASSERT_TRUE(same_bits(got, want))
                << arena.obstacles.size() << " r " << r << " gap " << gap << " at (" << p.x << ", " << p.y << ")";
            (got == p ? kept : pushed) += 1;
            // Pressed against the obstacle where the push leaves it, and moved a hair back in.
            const Vec2 pressed = arena.resolve(got + Vec2::from_angle(i * 0.2) * -1e-9, r);
            ASSERT_TRUE(same_bits(pressed, plain_resolve(arena, got + Vec2::from_angle(i * 0.2) * -1e-9, r)));
          }
        }
      }
    }
  }
  EXPECT_GT(pushed, 1000);
  EXPECT_GT(kept, 1000);
}

TEST(ArenaMove, SlidesAndNeverTunnelsThroughAThinPillar) {
  // A pillar of radius 3 against a body of radius 6: a 300 px move in one call stops on the near side.
  const Arena thin = with_pillar({640.0, 480.0}, 3.0);
  const Vec2 end = thin.move({500.0, 480.0}, {300.0, 0.0}, 6.0);
  EXPECT_LT(end.x, 640.0);
  EXPECT_TRUE(thin.is_clear(end, 6.0));
  const Vec2 back = thin.move({780.0, 480.0}, {-300.0, 0.0}, 6.0);
  EXPECT_GT(back.x, 640.0);

  // A glancing move slides round the pillar and goes on.
  const Vec2 glance = thin.move({500.0, 484.0}, {300.0, 0.0}, 6.0);
  EXPECT_GT(glance.x, 700.0);
  EXPECT_TRUE(thin.is_clear(glance, 6.0));

  // Walking into a wall at a slant keeps the part along it.
  const Arena corridor("corridor");
  const Vec2 slide = corridor.move({330.0, 290.0}, {40.0, 40.0}, 6.0);
  EXPECT_LE(slide.x, 350.0 - 14.0 - 6.0 + 1e-6);
  EXPECT_GT(slide.y, 320.0);

  EXPECT_EQ(corridor.move({100.0, 100.0}, {std::nan(""), 0.0}, 6.0), Vec2(100.0, 100.0));
}

TEST(ArenaMove, AWalkEndsWhereItsSubStepsResolveTo) {
  // Walks in the open, past a pillar's side and along the margin, for small and large bodies: the end is exactly
  // where resolving after each sub-step of at most 8 px leaves it, however the walk is worked out.
  const Arena arena = with_pillar({640.0, 480.0}, 20.0);
  struct Walk {
    Vec2 from;
    Vec2 delta;
    double radius;
  };
  const Walk walks[] = {
      {{300.0, 300.0}, {60.0, 0.0}, 6.0},    // open ground
      {{300.0, 300.0}, {-42.4, 42.4}, 6.0},  // open ground, slanted
      {{560.0, 450.0}, {160.0, 0.0}, 12.0},  // passes 10 px above the pillar: pushed on the way
      {{560.0, 470.0}, {160.0, 0.0}, 40.0},  // a large body into the pillar
      {{560.0, 420.0}, {160.0, 0.0}, 40.0},  // a large body grazing it
      {{560.0, 445.0}, {160.0, 0.0}, 12.0},  // 15 px above it: inside the pushing area, too far to be pushed
      {{1200.0, 300.0}, {60.0, 0.0}, 6.0},   // into the right margin
      {{300.0, 935.0}, {0.0, 30.0}, 6.0},    // into the bottom margin
      {{300.0, 30.0}, {-40.0, -40.0}, 6.0},  // into the corner
      {{1196.0, 300.0}, {60.0, 0.0}, 6.0},   // ends exactly on the margin, which is outside
  };
  for (const Walk& w : walks) {
    const int n = static_cast<int>(std::ceil(w.delta.length() / 8.0));
    Vec2 expected = w.from;
    for (int i = 0; i < n; ++i) expected = arena.resolve(expected + w.delta / n, w.radius);
    EXPECT_EQ(arena.move(w.from, w.delta, w.radius), expected) << w.from.x << "," << w.from.y << " r " << w.radius;
  }
}

TEST(ArenaFreePoint, OriginRingsAndNone) {
  const Arena well("well");
  // The well's centre piece (640, 480), radius 46, covers the middle.
  EXPECT_EQ(well.free_point({200.0, 200.0}, 12.0), Vec2(200.0, 200.0));
  EXPECT_EQ(well.free_point({-100.0, 5000.0}, 12.0), Vec2(36.0, 924.0)) << "clamped 24 px plus the radius inside";
  const Vec2 moved = well.free_point({640.0, 480.0}, 6.0);
  EXPECT_NEAR(moved.x, 640.0 + 72.0, 1e-9) << "ring 3 at angle 0 is the first clear point";
  EXPECT_NEAR(moved.y, 480.0, 1e-9);
  const Vec2 away = well.free_point({200.0, 200.0}, 12.0, {200.0, 200.0}, 30.0);
  EXPECT_NEAR(away.distance_to({200.0, 200.0}), 48.0, 1e-9) << "ring 2 is the first 30 px away";
  EXPECT_EQ(well.free_point({200.0, 200.0}, 12.0, {200.0, 200.0}, 5000.0), Vec2(-1.0, -1.0));
}

TEST(ArenaShotPath, LegsBouncesAndStartsInsideObstacles) {
  Arena open("courtyard");
  open.obstacles.clear();
  const auto straight = open.shot_path({300.0, 480.0}, {2.0, 0.0}, 200.0, 3.0);
  ASSERT_EQ(straight.size(), 2U);
  EXPECT_NEAR(straight[1].x, 500.0, 1e-9) << "the full distance when nothing is hit";
  EXPECT_EQ(straight[1].y, 480.0);

  const auto stopped = open.shot_path({100.0, 480.0}, {-1.0, 0.0}, 200.0, 3.0);
  ASSERT_EQ(stopped.size(), 2U);
  EXPECT_NEAR(stopped[1].x, 21.0, 0.01) << "stops at the margin plus its radius";

  const Vec2 heading = Vec2(-1.0, 1.0).normalized();
  const auto bounced = open.shot_path({100.0, 400.0}, heading, 300.0, 3.0, 1);
  ASSERT_EQ(bounced.size(), 3U);
  EXPECT_NEAR(bounced[1].x, 21.0, 0.01);
  const Vec2 second = (bounced[2] - bounced[1]).normalized();
  EXPECT_NEAR(second.x, -heading.x, 1e-6) << "mirrored off the left wall";
  EXPECT_NEAR(second.y, heading.y, 1e-6);
  const double travelled = bounced[0].distance_to(bounced[1]) + bounced[1].distance_to(bounced[2]);
  EXPECT_NEAR(travelled, 300.0, 0.05) << "the legs use up the distance";

  const auto more = open.shot_path({100.0, 400.0}, heading, 300.0, 3.0, 5);
  EXPECT_EQ(more.size(), 3U) << "unused bounces add no legs";

  const Arena courtyard("courtyard");
  const auto inside = courtyard.shot_path({640.0, 360.0}, {1.0, 0.0}, 100.0, 3.0);
  ASSERT_EQ(inside.size(), 2U);
  EXPECT_EQ(inside[1], inside[0]) << "a shot from inside an obstacle stops at once";

  // Off the round centre piece: straight down onto its top, straight back up.
  const auto off_pillar = courtyard.shot_path({640.0, 200.0}, {0.0, 1.0}, 250.0, 3.0, 1);
  ASSERT_EQ(off_pillar.size(), 3U);
  EXPECT_NEAR(off_pillar[1].y, 360.0 - 37.0, 0.01);
  EXPECT_LT(off_pillar[2].y, off_pillar[1].y);
  EXPECT_NEAR(off_pillar[2].x, 640.0, 1e-6);
}

TEST(ArenaGrid, EdgesAreBlockedAndLinksNeverCutCorners) {
  const Arena courtyard("courtyard");
  for (int y = 0; y < Arena::ROWS; ++y) {
    EXPECT_EQ(courtyard.blocked[cell_index(0, y)], 1);
    EXPECT_EQ(courtyard.blocked[cell_index(39, y)], 1);
  }
  for (int x = 0; x < Arena::COLS; ++x) {
    EXPECT_EQ(courtyard.blocked[cell_index(x, 0)], 1);
    EXPECT_EQ(courtyard.blocked[cell_index(x, 29)], 1);
  }
  EXPECT_EQ(courtyard.blocked[cell_index(1, 15)], 0);
  EXPECT_EQ(courtyard.blocked[cell_index(38, 15)], 0);
  EXPECT_EQ(courtyard.blocked[cell_index(20, 1)], 0);
  EXPECT_EQ(courtyard.blocked[cell_index(20, 28)], 0);
  EXPECT_EQ(courtyard.blocked[cell_index(20, 11)], 1) << "under the centre piece";

  for (int y = 0; y < Arena::ROWS; ++y) {
    for (int x = 0; x < Arena::COLS; ++x) {
      const auto& links = courtyard.links[static_cast<size_t>(cell_index(x, y))];
      if (courtyard.blocked[static_cast<size_t>(cell_index(x, y))]) {
        EXPECT_EQ(links.count, 0);
        continue;
      }
      for (int k = 0; k < links.count; ++k) {
        const int to = links.cells[static_cast<size_t>(k)];
        const int dx = to % Arena::COLS - x;
        const int dy = to / Arena::COLS - y;
        ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0));
        EXPECT_EQ(courtyard.blocked[static_cast<size_t>(to)], 0);
        if (dx != 0 && dy != 0) {
          EXPECT_EQ(courtyard.blocked[static_cast<size_t>(cell_index(x + dx, y))], 0) << x << "," << y;
          EXPECT_EQ(courtyard.blocked[static_cast<size_t>(cell_index(x, y + dy))], 0) << x << "," << y;
        }
      }
    }
  }
  EXPECT_EQ(courtyard.costs[0], -1) << "no field before the first update";
}

TEST(ArenaPathField, ThrottledRebuildsAndTheNearestOpenStart) {
  Arena arena("courtyard");
  arena.update({100.0, 100.0}, 1.0 / 60.0);
  EXPECT_EQ(arena.goal, (Arena::Cell{3, 3})) << "built at once without a goal";
  EXPECT_EQ(arena.costs[static_cast<size_t>(cell_index(3, 3))], 0);
  EXPECT_EQ(arena.costs[static_cast<size_t>(cell_index(4, 4))], 1);
  EXPECT_EQ(arena.costs[static_cast<size_t>(cell_index(6, 3))], 3);
  EXPECT_DOUBLE_EQ(arena.flow_clock, 0.2);

  arena.update({200.0, 100.0}, 0.1);
  EXPECT_EQ(arena.goal, (Arena::Cell{3, 3})) << "another cell, but 0.2 s have not passed";
  arena.update({200.0, 100.0}, 0.1);
  EXPECT_EQ(arena.goal, (Arena::Cell{6, 3})) << "rebuilt once the clock has run out";
  EXPECT_EQ(arena.costs[static_cast<size_t>(cell_index(6, 3))], 0);
  arena.update({201.0, 101.0}, 5.0);
  EXPECT_EQ(arena.flow_clock, 0.2 - 5.0) << "the same cell never rebuilds";

  // The traveler inside the centre piece's blocked cells: of the open cells within two, (18, 12) and (21, 12)
  // are nearest (62.5 px); the scan keeps the first.
  Arena blocked_start("courtyard");
  blocked_start.update({640.0, 360.0}, 0.0);
  EXPECT_EQ(blocked_start.goal, (Arena::Cell{20, 11}));
  EXPECT_EQ(blocked_start.costs[static_cast<size_t>(cell_index(20, 11))], -1);
  EXPECT_EQ(blocked_start.costs[static_cast<size_t>(cell_index(18, 12))], 0);
  // The other one is reached round the piece's foot: (18, 13), (19, 13), (20, 13), (21, 13), (21, 12).
  EXPECT_EQ(blocked_start.costs[static_cast<size_t>(cell_index(21, 12))], 5);
}

// The target's cell: its coordinates over 32 px rounded down, outside the grid the nearest edge cell, and a
// coordinate that is not a number in the first cell.
TEST(ArenaPathField, TheTargetsCellOnCellEdgesAndOffTheGrid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Vec2 target;
    Arena::Cell cell;
  };
  const Case cases[] = {
      {{0.0, 0.0}, {0, 0}},
      {{-0.0, -5.0}, {0, 0}},
      {{std::nextafter(32.0, 0.0), 32.0}, {0, 1}},
      {{64.0, std::nextafter(64.0, 0.0)}, {2, 1}},
      {{1247.999, 927.999}, {38, 28}},
      {{1248.0, 928.0}, {39, 29}},
      {{1279.5, 959.5}, {39, 29}},
      {{5000.0, 1e300}, {39, 29}},
      {{inf, -inf}, {39, 0}},
      {{nan, 100.0}, {0, 3}},
      {{100.0, nan}, {3, 0}},
  };
  for (const Case& c : cases) {
    Arena arena("courtyard");
    arena.update(c.target, 0.0);
    EXPECT_EQ(arena.goal, c.cell) << c.target.x << ", " << c.target.y;
  }
}

// The field is the plain breadth-first search over the links from the start cell, from starts all over every map
// (blocked ones too, whose start is the nearest open cell), in every row (the search takes rows two at a time).
TEST(ArenaPathField, EveryCostIsTheStepsAQueueCounts) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    for (int y = 0; y < Arena::ROWS; ++y) {
      for (int x = y % 4; x < Arena::COLS; x += 3) {
        Arena arena(map);
        arena.update(Arena::center({x, y}), 0.0);
        std::vector<int> starts;
        for (int i = 0; i < Arena::CELLS; ++i) {
          if (arena.costs[static_cast<size_t>(i)] == 0) starts.push_back(i);
        }
        ASSERT_EQ(starts.size(), 1u) << map << " from " << x << ", " << y;
        std::vector<int32_t> want(Arena::CELLS, -1);
        std::vector<int> queue{starts[0]};
        want[static_cast<size_t>(starts[0])] = 0;
        for (size_t read = 0; read < queue.size(); ++read) {
          const auto& out = arena.links[static_cast<size_t>(queue[read])];
          for (int k = 0; k < out.count; ++k) {
            const auto next = static_cast<size_t>(out.cells[static_cast<size_t>(k)]);
            if (want[next] >= 0) continue;
            want[next] = want[static_cast<size_t>(queue[read])] + 1;
            queue.push_back(static_cast<int>(next));
          }
        }
        ASSERT_EQ(std::vector<int32_t>(arena.costs.begin(), arena.costs.end()), want)
            << map << " from " << x << ", " << y;
      }
    }
  }
}

// A field rebuilt from a start searched before (some recently, some long enough ago to have been replaced) is
// the field a fresh arena searches from that start, on every map.
TEST(ArenaPathField, ReturningToAStartGivesTheSameFieldAsAFreshSearch) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    Arena walked(map);
    for (int i = 0; i < 120; ++i) {
      // Far more starts than are kept, side by side and visited back and forth; now and then a blocked one (the
      // centre piece).
      const int k = (i * 7) % 37;
      const Vec2 target = i % 11 == 0 ? Vec2{640.0, 360.0} : Arena::center({3 + k % 9, 4 + k / 9});
      walked.update(target, 1.0);
      Arena fresh(map);
      fresh.update(target, 0.0);
      ASSERT_EQ(walked.goal, fresh.goal) << map << " step " << i;
      ASSERT_EQ(walked.costs, fresh.costs) << map << " step " << i;
    }
  }
}

TEST(ArenaSteer, StraightWhenSeenElseAlongTheField) {
  Arena corridor("corridor");
  const Vec2 straight = corridor.steer({100.0, 100.0}, {200.0, 100.0}, 6.0);
  EXPECT_EQ(straight, Vec2(1.0, 0.0));
  EXPECT_EQ(corridor.steer({300.0, 290.0}, {400.0, 290.0}, 6.0, 1), Vec2(1.0, 0.0)) << "known visible";
  EXPECT_EQ(corridor.steer({300.0, 290.0}, {400.0, 290.0}, 6.0), Vec2()) << "hidden, and no field yet";

  // Behind the first wall (x 350, y 210..370): the field leads round one of its ends.
  corridor.update({400.0, 290.0}, 0.0);
  const Vec2 around = corridor.steer({300.0, 290.0}, {400.0, 290.0}, 6.0);
  EXPECT_NEAR(around.length(), 1.0, 1e-9);
  EXPECT_GT(std::fabs(around.y), std::fabs(around.x)) << "along the wall toward an end";
  EXPECT_EQ(corridor.steer({300.0, 290.0}, {400.0, 290.0}, 6.0, 0), around) << "known hidden: the field at once";
}

// Away from the target's sight the heading is toward the open neighbour cell of lowest score (32 px per step of
// the field plus the distance to its centre) that a straight line reaches; among equal scores the first in
// NEIGHBORS order. Cell centres and cell corners give many equal scores; the walls hide many neighbours.
TEST(ArenaSteer, TheLowestScoringReachableNeighbourAndTheFirstOfEqualOnes) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    Arena arena(map);
    const Vec2 target{1100.0, 820.0};
    arena.update(target, 0.0);
    int ties = 0;
    for (double y = 40.0; y < 930.0; y += 16.0) {
      for (double x = 40.0; x < 1250.0; x += 16.0) {
        const Vec2 at{x, y};
        const int cx = static_cast<int>(x / Arena::CELL);
        const int cy = static_cast<int>(y / Arena::CELL);
        double best = std::numeric_limits<double>::infinity();
        int equal = 0;
        Vec2 expected;
        for (const auto& [dx, dy] : Arena::NEIGHBORS) {
          const Arena::Cell n{cx + dx, cy + dy};
          if (n.x < 0 || n.y < 0 || n.x >= Arena::COLS || n.y >= Arena::ROWS) continue;
          const auto i = static_cast<size_t>(cell_index(n.x, n.y));
          if (arena.costs[i] < 0 || arena.blocked[i] != 0) continue;
          const Vec2 c = Arena::center(n);
          if (!arena.line_clear(at, c, 8.0)) continue;
          const double score = arena.costs[i] * 32.0 + at.distance_to(c);
          if (score == best) equal += 1;
          if (score < best) {
            best = score;
            expected = (c - at).normalized();
            equal = 0;
          }
        }
        ties += equal > 0 ? 1 : 0;
        ASSERT_EQ(arena.steer(at, target, 8.0, 0), expected) << map << " at (" << x << ", " << y << ")";
      }
    }
    EXPECT_GT(ties, 0) << map << ": some places have equal best neighbours";
  }
}
