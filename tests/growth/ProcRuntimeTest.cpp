// The delayed-effect queue: what it keeps, when entries fall due and in which order, the point that follows an
// enemy, the candidates and shapes, exclusions, the priority enemy, walls, the pull, and what each hit counts as.

#include "growth/ProcRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "combat/Combat.h"
#include "growth/RelicEngine.h"
#include "support/BuildBench.h"

namespace {

// Everything but the point and the damage keeps the defaults of ProcEntry, among them no delay and
// the source "bridge", so a test sets only the fields it is about.
ProcEntry burst(Vec2 at, double damage = 10.0) {
  ProcEntry e;
  e.pos = at;
  e.damage = damage;
  return e;
}

// The bursts the queue has shown, in the order they were added.
std::vector<Effect> shown(const Run& run) {
  // The list grows over a whole test: a second call returns the earlier bursts again, with the new
  // ones behind them. Requiring a proc payload keeps out bursts of the same kind that carry none.
  std::vector<Effect> out;
  for (const Effect& e : run.combat->critical_effects) {
    if (e.kind == EffectKind::evolution_burst && e.proc) out.push_back(e);
  }
  return out;
}

}  // namespace

TEST(ProcRuntime, EntriesResolveAtTheirInstantInQueueOrderAndOnlyOnce) {
  BuildBench b;
  const Vec2 me = b.run.player_pos;
  auto u = b.dummy({0.0, 0.0});
  // The clock starts away from zero so that the due time can be told from the delay: 10.0 + 0.3
  // gives the 10.3 checked below.
  b.run.elapsed = 10.0;
  ProcEntry late = burst(u->pos + Vec2{3.0, 0.0}, 7.0);
  late.delay = 0.3;
  // The late entry is queued first on purpose. It must not hold up the two behind it, which are
  // due at once.
  ASSERT_TRUE(b.procs().enqueue(late, b.run));
  ASSERT_TRUE(b.procs().enqueue(burst(u->pos + Vec2{1.0, 0.0}), b.run));
  ASSERT_TRUE(b.procs().enqueue(burst(u->pos + Vec2{2.0, 0.0}), b.run));
  EXPECT_DOUBLE_EQ(b.procs().pending[0].at, 10.3);
  ProcEntry defaults;
  ASSERT_TRUE(b.procs().enqueue(defaults, b.run));
  EXPECT_EQ(*b.procs().pending.back().pos, me) << "an effect without a point strikes at the traveler";
  EXPECT_EQ(*b.procs().pending.back().track_point, me);
  // The default entry was queued only to read what enqueue filled in. Left there, it would resolve
  // with the others and upset the damage and burst counts.
  b.procs().pending.pop_back();

  b.resolve_after(0.0);
  EXPECT_DOUBLE_EQ(b.lost(*u), 20.0);
  const std::vector<Effect> first = shown(b.run);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].pos, u->pos + Vec2(1.0, 0.0)) << "two effects due together resolve in queue order";
  EXPECT_EQ(first[1].pos, u->pos + Vec2(2.0, 0.0));
  ASSERT_EQ(b.procs().pending.size(), 1u);

  // This stops half a microsecond before 10.3, and the entry must resolve all the same. The two
  // bursts of 10 and this one of 7 make 27.
  b.resolve_after(0.3 - 0.0000005);
  EXPECT_DOUBLE_EQ(b.lost(*u), 27.0) << "due at its instant, within a microsecond";
  EXPECT_TRUE(b.procs().pending.empty());
  b.resolve_after(1.0);
  EXPECT_DOUBLE_EQ(b.lost(*u), 27.0) << "nothing resolves twice";
  EXPECT_EQ(shown(b.run).size(), 3u);
}

TEST(ProcRuntime, AFullQueueRefusesAndStaysAsItWas) {
  BuildBench b;
  // The delays number the entries from 0, so the last one accepted carries LIMIT - 1, the 47
  // checked at the end. Finding it still at the back shows that the refused entry neither joined
  // the queue nor pushed another out.
  for (size_t i = 0; i < ProcRuntime::LIMIT; ++i) {
    ProcEntry e = burst(b.run.player_pos);
    e.delay = static_cast<double>(i);
    ASSERT_TRUE(b.procs().enqueue(e, b.run));
  }
  ProcEntry extra = burst(b.run.player_pos);
  extra.source = "extra";
  EXPECT_FALSE(b.procs().enqueue(extra, b.run));
  ASSERT_EQ(b.procs().pending.size(), ProcRuntime::LIMIT);
  EXPECT_EQ(b.procs().pending.back().source, "bridge");
  EXPECT_DOUBLE_EQ(b.procs().pending.back().delay, 47.0);
}

// Which of four units each shape takes, from a point heading right: ahead in line, ahead off the line, to the
// side, behind.
TEST(ProcRuntime, ShapesDecideWhoIsHit) {
  struct Case {
    const char* name;
    ProcShape shape;
    double radius;
    // Without a reach the search goes as far as the radius.
    std::optional<double> reach;
    double arc;
    bool ahead, off_line, side, behind;
  };
  const Case cases[] = {
      {"circle of its radius", ProcShape::circle, 64.0, std::nullopt, 2.44, false, true, true, true},
      {"small circle", ProcShape::circle, 30.0, std::nullopt, 2.44, false, false, false, false},
      {"circle searching its reach", ProcShape::circle, 64.0, 110.0, 2.44, true, true, true, true},
      {"line", ProcShape::line, 4.0, 110.0, 2.44, true, false, false, false},
      {"wide line", ProcShape::line, 20.0, 110.0, 2.44, true, true, false, false},
      {"fan", ProcShape::fan, 4.0, 110.0, 2.44, true, true, true, false},
      {"narrow fan", ProcShape::fan, 4.0, 110.0, 0.3, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBench b;
    // Dummies are placed relative to the traveler and the burst starts 40 px to the left, so each
    // offset below is 40 px further right as seen from the burst: {20, 18} lies at (60, 18).
    const Vec2 at = b.run.player_pos + Vec2{-40.0, 0.0};
    // From the point: ahead at 100 px, 18 px off the line at 60 along it, at 45 degrees 57 px away, behind at 60.
    auto ahead = b.dummy({60.0, 0.0});
    // This unit separates the narrow shapes from the wide ones. Its 18 px off the line is beyond a
    // half-width of 4 and within 20, and its angle of about 0.29 rad is outside half of a 0.3 arc
    // but inside half of 2.44.
    auto off = b.dummy({20.0, 18.0});
    auto side = b.dummy({0.0, 40.0});
    auto behind = b.dummy({-100.0, 0.0});
    ProcEntry e = burst(at);
    e.shape = c.shape;
    e.radius = c.radius;
    e.reach = c.reach;
    e.arc = c.arc;
    // More targets than units, so that the shape alone decides who is hit.
    e.targets = 10;
    b.procs().enqueue(e, b.run);
    b.resolve_after(0.0);
    EXPECT_EQ(b.lost(*ahead) > 0.0, c.ahead);
    EXPECT_EQ(b.lost(*off) > 0.0, c.off_line);
    EXPECT_EQ(b.lost(*side) > 0.0, c.side);
    EXPECT_EQ(b.lost(*behind) > 0.0, c.behind);
    const std::vector<Effect> fx = shown(b.run);
    ASSERT_EQ(fx.size(), 1u);
    const double reach = c.reach.value_or(c.radius);
    EXPECT_EQ(*fx[0].proc, (ProcPayload{c.shape, reach, c.radius, c.arc}));
    // The size shown stops at 64 even when the search goes further: a reach of 110 shows 64, a
    // radius of 30 shows 30.
    EXPECT_DOUBLE_EQ(fx[0].size, std::min(reach, 64.0));
    EXPECT_EQ(fx[0].pos, at);
  }
}

TEST(ProcRuntime, NearestFirstUpToTheTargetsWithExcludedPassedOverAndThePriorityFirst) {
  BuildBench b;
  const Vec2 at = b.run.player_pos;
  auto a = b.dummy({10.0, 0.0});
  auto c = b.dummy({0.0, 25.0});
  auto d = b.dummy({-40.0, 0.0});
  auto far = b.dummy({0.0, -55.0});
  ProcEntry e = burst(at);
  e.radius = 60.0;
  // By distance the order is a at 10, c at 25, d at 40 and far at 55. With a excluded and far put
  // first, the two targets are far and c, which leaves d without a hit.
  e.targets = 2;
  e.exclude = {a->id};
  e.priority = far->id;
  b.procs().enqueue(e, b.run);
  b.resolve_after(0.0);
  EXPECT_EQ(b.lost(*a), 0.0) << "excluded, and it takes no target";
  EXPECT_GT(b.lost(*far), 0.0) << "the priority enemy first, though farthest";
  EXPECT_GT(b.lost(*c), 0.0) << "then the nearest";
  EXPECT_EQ(b.lost(*d), 0.0);

  // A priority enemy outside the search is no one's priority.
  ProcEntry small = burst(at);
  small.radius = 20.0;
  small.targets = 1;
  small.priority = far->id;
  b.procs().enqueue(small, b.run);
  b.resolve_after(0.0);
  // The exclusion belonged to the first entry alone, so a can be hit now. The 10 that far has lost
  // is still from the first burst.
  EXPECT_DOUBLE_EQ(b.lost(*a), 10.0);
  EXPECT_DOUBLE_EQ(b.lost(*far), 10.0);
}

TEST(ProcRuntime, AWallShieldsAnEnemyFromEveryShape) {
  for (const ProcShape shape : {ProcShape::circle, ProcShape::line, ProcShape::fan}) {
    SCOPED_TRACE(std::string(proc_shape_text(shape)));
    BuildBench b("claw", "corridor");
    const auto [centre, normal, thickness] = b.wall();
    // Enemy and burst stand equally far from the wall, on opposite sides of it.
    auto u = b.run.enemies->spawn_id("leaf_weasel", centre - normal * (thickness + 12.0), b.run);
    u->hp = u->max_hp = 10000.0;
    b.run.enemies->rebuild_grid();
    ProcEntry e = burst(centre + normal * (thickness + 12.0));
    e.shape = shape;
    e.radius = 80.0;
    e.reach = 120.0;
    // The line and the fan have to point at the enemy through the wall, otherwise they would miss
    // it by direction and the test would prove nothing about walls.
    e.direction = -normal;
    b.procs().enqueue(e, b.run);
    b.resolve_after(0.0);
    EXPECT_EQ(b.lost(*u), 0.0);
    EXPECT_EQ(shown(b.run).size(), 1u) << "an effect with nobody in reach still shows";
  }
}

TEST(ProcRuntime, ATrackedEffectFollowsItsEnemyByAtMostItsCorrection) {
  BuildBench b;
  const Vec2 at = b.run.player_pos + Vec2{-150.0, -60.0};
  auto u = b.dummy({-150.0, -40.0});
  ProcEntry e = burst(at);
  e.track = u->id;
  // The correction is measured from this point: the enemy's position at resolution minus
  // track_point is how far the effect wants to move.
  e.track_point = u->pos;
  e.delay = 0.2;
  // A tiny radius keeps the burst's own reach out of it, as only its position matters here.
  e.radius = 1.0;
  b.procs().enqueue(e, b.run);
  b.procs().enqueue(e, b.run);
  // The enemy moves 150 px, more than the correction allows, so the burst may follow by 96 and no
  // further.
  u->pos += Vec2{150.0, 0.0};
  b.run.enemies->rebuild_grid();
  b.resolve_after(0.1);
  EXPECT_EQ(b.procs().pending.size(), 2u) << "a tracked effect still waits for its instant";
  // The copy keeps an entry for the second half of the test. Its due time has passed when it is
  // put back, so it resolves with no further wait.
  auto dead = b.procs().pending;
  b.procs().pending.pop_back();
  b.resolve_after(0.1);
  std::vector<Effect> fx = shown(b.run);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_NEAR(fx[0].pos.x, at.x + 96.0, 1e-9);
  EXPECT_NEAR(fx[0].pos.y, at.y, 1e-9);

  // The enemy gone, the effect strikes where it was queued.
  u->alive = false;
  b.procs().pending = {dead.back()};
  b.resolve_after(0.0);
  fx = shown(b.run);
  ASSERT_EQ(fx.size(), 2u);
  EXPECT_EQ(fx[1].pos, at);
}

TEST(ProcRuntime, APullDrawsOnlyNormalEnemiesIn) {
  BuildBench b;
  const Vec2 at = b.run.player_pos;
  auto normal = b.dummy({40.0, 0.0});
  auto elite = b.dummy({-40.0, 0.0});
  elite->tier = EnemyTier::elite;
  ProcEntry e = burst(at);
  e.radius = 60.0;
  e.pull = 18.0;
  b.procs().enqueue(e, b.run);
  b.resolve_after(0.0);
  // The normal enemy is drawn 18 px towards the point, from 40 to 22. The elite is hit by the same
  // burst but keeps its place.
  EXPECT_NEAR(normal->pos.x, at.x + 22.0, 1e-9);
  EXPECT_NEAR(elite->pos.x, at.x - 40.0, 1e-9);
  EXPECT_GT(b.lost(*elite), 0.0);
}

// A relic's effect books to the relics, anything else to the builds' linked damage; either way the hit is
// terminal and sets off no build effect of its own.
TEST(ProcRuntime, SourcesDecideWhereTheDamageCounts) {
  BuildBench b;
  // These ranks give the build effects that a claw hit might set off, so the empty queue and the
  // empty marks at the end mean something.
  b.rank("mix_claw_predator", 1);
  b.rank("claw_break", 1);
  auto u = b.dummy({20.0, 0.0});
  ProcEntry relic = burst(u->pos, 5.0);
  relic.source = "relic:shard";
  b.procs().enqueue(relic, b.run);
  b.procs().enqueue(burst(u->pos, 3.0), b.run);
  // The relic total is compared with its value before the hits, so only this burst's 5 counts. The
  // other 3 must reach the builds and nothing else.
  const double relics_before = b.run.relics->damage_total;
  b.resolve_after(0.0);
  EXPECT_DOUBLE_EQ(b.run.relics->damage_total - relics_before, 5.0);
  EXPECT_DOUBLE_EQ(b.builds().damage_total, 3.0);
  EXPECT_TRUE(b.procs().pending.empty());
  EXPECT_TRUE(b.builds().marks.empty());
}

TEST(ProcRuntime, AFollowedPointStopsAtAWall) {
  BuildBench b("claw", "corridor");
  const auto [centre, normal, thickness] = b.wall();
  // The burst waits 20 px off the wall's face. The enemy's move of 70 px is less than the 96 px
  // limit, so without the wall the point would end at thickness - 50, past the face.
  const Vec2 at = centre + normal * (thickness + 20.0);
  auto u = b.run.enemies->spawn_id("leaf_weasel", centre + normal * (thickness + 40.0) + normal.perpendicular() * 30.0,
                                   b.run);
  ProcEntry e = burst(at);
  e.track = u->id;
  e.track_point = u->pos;
  e.radius = 1.0;
  b.procs().enqueue(e, b.run);
  u->pos -= normal * 70.0;  // as if it had gone round to the wall's far side
  b.resolve_after(0.0);
  const std::vector<Effect> fx = shown(b.run);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_GT((fx[0].pos - centre).dot(normal), thickness) << "the point stays on its side of the wall";
  // It must also have moved towards the wall: a point that simply stayed where it was queued would
  // pass the check above.
  EXPECT_LT((fx[0].pos - centre).dot(normal), thickness + 20.0);
}

// The relic engine turns a waiting echo onto another enemy by editing its entry in place: it resolves where it was
// turned, on that enemy, once.
TEST(ProcRuntime, AnEchoTurnedInTheQueueResolvesOnItsNewTarget) {
  BuildBench b;
  auto first = b.dummy({-60.0, 0.0});
  auto elite = b.dummy({60.0, 0.0});
  ProcEntry echo = burst(first->pos, 12.0);
  echo.source = "relic:echo";
  echo.echo_tag = "3";
  echo.delay = 0.2;
  // The two enemies are 120 px apart, so one burst of this radius cannot reach both.
  echo.radius = 20.0;
  echo.track = first->id;
  echo.track_point = first->pos;
  b.procs().enqueue(echo, b.run);
  ProcEntry& waiting = b.procs().pending.front();
  waiting.pos = elite->pos;
  waiting.track = elite->id;
  // The track point has to change together with the tracked enemy. With the old one left in, the
  // 120 px between the two enemies would count as movement and carry the burst up to 96 px off its
  // new target.
  waiting.track_point = elite->pos;
  waiting.priority = elite->id;
  waiting.priority_enemy = true;
  b.resolve_after(0.2);
  // The second call finds the echo already resolved; a repeat would bring the loss to 24.
  b.resolve_after(0.2);
  EXPECT_EQ(b.lost(*first), 0.0);
  EXPECT_DOUBLE_EQ(b.lost(*elite), 12.0);
}
