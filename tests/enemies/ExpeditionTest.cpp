/*
 * Checks the static data and pure lookups of Expedition against values written out by hand, from
 * bosses, maps and obstacles to moves and extra normals. Most tests look up an entry by id or key
 * and compare it field by field with a literal row, so a change to that data has to be made here
 * as well. Stage index feeds several lookups, which shift the enemy mix, raise bolt counts and
 * reorder a boss's moves. Unknown keys matter too: some lookups fall back to a default entry,
 * while a boss lookup comes back empty. The draw tests seed their own Rng and compare its state,
 * because results must be repeatable and the number of draws is part of the contract.
 */
#include "enemies/Expedition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "base/Rng.h"

namespace {

// Builds the full EnemySpec that boss_move takes by merging the table's entry over a default one,
// so fields the entry leaves alone keep their defaults. Pass only ids from the boss table: the
// optional is dereferenced without a check, and an unknown id leaves it empty.
EnemySpec boss_entry(const std::string& id) {
  EnemySpec entry;
  Expedition::spec(id)->merge_into(entry);
  return entry;
}

}  // namespace

// Walks the boss table: eighteen distinct bosses in their maps' pools, with the fixed boss values and three
// moves that all resolve to real move records.
TEST(ExpeditionBosses, EveryBossIsWellFormed) {
  // Collects the ids as the loop runs. A repeated id makes insert report false at once, and the
  // final size of 18 confirms the count.
  std::set<std::string> ids;
  for (size_t i = 0; i < Expedition::BOSS_IDS.size(); ++i) {
    const std::string id(Expedition::BOSS_IDS[i]);
    SCOPED_TRACE(id);
    EXPECT_TRUE(ids.insert(id).second);
    // Six bosses per map, so the division picks the map and the remainder the place in its pool:
    // index 7 is POOLS[1][1], the executioner. The family check below relies on the same division,
    // which ties the order of BOSS_IDS to the map numbering.
    EXPECT_EQ(Expedition::BOSS_IDS[i], Expedition::POOLS[i / 6][i % 6]) << "the pools joined in map order";
    const auto spec = Expedition::spec(id);
    ASSERT_TRUE(spec.has_value());
    EXPECT_EQ(spec->id, id);
    EXPECT_FALSE(spec->name.empty());
    EXPECT_EQ(spec->family, static_cast<int>(i / 6));
    EXPECT_EQ(spec->tier, "boss");
    EXPECT_EQ(spec->behavior, "boss");
    EXPECT_EQ(spec->hp, 1400.0);
    EXPECT_EQ(spec->speed, 30.0);
    EXPECT_EQ(spec->damage, 14.0);
    EXPECT_EQ(spec->radius, 25.0);
    EXPECT_EQ(spec->essence, 20);
    EXPECT_EQ(spec->xp_reward, 200);
    EXPECT_EQ(spec->frames, 4);
    EXPECT_EQ(spec->appearance, id);
    // 84 is the usual height and three bosses differ. A new boss with another height needs its own
    // branch here as well as its row in the next test.
    EXPECT_EQ(spec->height, id == "binder" ? 96.0 : id == "colossus" ? 78.0 : id == "keeper" ? 72.0 : 84.0);
    ASSERT_EQ(spec->boss_moves.size(), 3U);
    for (const auto& key : spec->boss_moves) {
      SCOPED_TRACE(key);
      const EnemyAction move = Expedition::move_data(key, 0);
      // An unknown key does not fail; it yields a base area record with this source text. Without
      // this check a misspelt key in a boss's move list would go unnoticed, since the special
      // field echoes whatever key was asked for.
      EXPECT_NE(move.source, "震击") << "not a known move";
      EXPECT_EQ(move.special, key);
      EXPECT_GE(move.windup, 1.0);
      EXPECT_GT(move.active, 0.0);
      EXPECT_GE(move.cooldown, 2.4);
      // Sorts the moves into bolt throwers, dashes and the rest, and the three checks below are
      // equalities of booleans, so they work in both directions. Bolts have a count and a speed,
      // dashes a speed alone, and areas and guards a radius alone. A stray radius on a dash fails
      // just as a missing one on a slam does.
      const bool bolts = move.kind == ActionKind::projectile || move.kind == ActionKind::ring;
      EXPECT_EQ(move.count > 0, bolts);
      EXPECT_EQ(move.speed > 0.0, bolts || move.kind == ActionKind::dash);
      EXPECT_EQ(move.radius > 0.0, !bolts && move.kind != ActionKind::dash);
      if (move.kind == ActionKind::dash) {
        // Reach has to match the distance covered in the active time: 250 px/s for 0.48 s is 120
        // px. If reach is absent, value_or gives 0 and the comparison fails without reading an
        // empty optional.
        EXPECT_NEAR(move.reach.value_or(0.0), move.speed * move.active, 1e-9);
      }
    }
  }
  EXPECT_EQ(ids.size(), 18U);
  EXPECT_FALSE(Expedition::spec("blob").has_value());
  EXPECT_EQ(Expedition::spec("well_eye")->name, "窥井之眼");
}

// The boss table as the text gives it, in BOSS_IDS order: name, family, the three moves and the drawn height.
TEST(ExpeditionBosses, EveryBossIsTheStatedOne) {
  // One expected row of the boss table. The moves are in slot order, which matters because
  // boss_move picks them by slot.
  struct Boss {
    const char* id;
    const char* name;
    int family;
    std::vector<std::string> moves;
    double height;
  };
  const std::vector<Boss> stated = {
      {"binder", "缚灯者", 0, {"triple", "fan", "ring"}, 96},
      {"courtyard_hunter", "巡庭猎影", 0, {"dash", "return_dash", "fan"}, 84},
      {"thorn_matron", "荆冠母兽", 0, {"fan", "slam", "thorn_bands"}, 84},
      {"brood_lord", "孵影巢主", 0, {"summon", "triple", "slam"}, 84},
      {"candle_priest", "残烛祭司", 0, {"links", "fan", "triple"}, 84},
      {"lantern_maw", "吞灯巨口", 0, {"pull", "fan", "slam"}, 84},
      {"colossus", "裂庭巨像", 1, {"wall_dash", "slam", "triple"}, 78},
      {"executioner", "断刃行刑者", 1, {"sweep", "delayed_slam", "fan"}, 84},
      {"chain_beast", "锁链囚兽", 1, {"chain", "pull", "sweep"}, 84},
      {"burrower", "碎岩掘兽", 1, {"burrow", "triple", "ring"}, 84},
      {"mirror_guard", "镜甲守卫", 1, {"armor", "sweep", "wall_dash"}, 84},
      {"stone_heart", "鸣石核心", 1, {"ring", "line", "slam"}, 84},
      {"keeper", "守井者", 2, {"dash", "ring", "slam"}, 72},
      {"bell_priest", "沉钟祭主", 2, {"ring", "delayed_slam", "triple"}, 84},
      {"tide_matron", "腐潮母体", 2, {"pools", "fan", "summon"}, 84},
      {"tide_weaver", "缚潮织主", 2, {"chain", "triple", "tide_lanes"}, 84},
      {"abyss_beast", "深渊潜兽", 2, {"burrow", "return_dash", "pools"}, 84},
      {"well_eye", "窥井之眼", 2, {"beam", "fan", "ring"}, 84},
  };
  // ASSERT leaves the test on a mismatch, so the loop below never indexes BOSS_IDS with a position
  // that only one of the two lists has.
  ASSERT_EQ(Expedition::BOSS_IDS.size(), stated.size());
  for (size_t i = 0; i < stated.size(); ++i) {
    SCOPED_TRACE(stated[i].id);
    EXPECT_EQ(Expedition::BOSS_IDS[i], stated[i].id);
    const auto spec = Expedition::spec(stated[i].id);
    ASSERT_TRUE(spec.has_value());
    EXPECT_EQ(spec->name, stated[i].name);
    EXPECT_EQ(spec->family, stated[i].family);
    EXPECT_EQ(spec->boss_moves, stated[i].moves);
    EXPECT_EQ(spec->height, stated[i].height);
  }
}

// The maps' constants: ids, names, the boss budget, the difficulty factors and the family mixes.
TEST(ExpeditionMaps, ConstantsHoldTheStatedValues) {
  using Names = std::array<std::string_view, 3>;
  EXPECT_EQ(Expedition::MAP_IDS, (Names{"courtyard", "corridor", "well"}));
  EXPECT_EQ(Expedition::MAP_NAMES, (Names{"残灯庭院", "裂石回廊", "井底余响"}));
  // These ids follow the row order of normal_specs, not the map order of the two lists above: the
  // rows have families 0, 2 and 1.
  EXPECT_EQ(Expedition::NEW_NORMALS, (Names{"burst_pod", "ward_attendant", "soul_thief"}));
  EXPECT_EQ(Expedition::HP_BUDGET, (std::array<double, 3>{1400.0, 3600.0, 7600.0}));
  using Six = std::array<double, 6>;
  EXPECT_EQ(Expedition::DIFFICULTY_HP, (Six{1.0, 1.1, 1.22, 1.35, 1.5, 1.65}));
  EXPECT_EQ(Expedition::DIFFICULTY_DAMAGE, (Six{1.0, 1.08, 1.16, 1.24, 1.32, 1.4}));
  EXPECT_EQ(Expedition::DIFFICULTY_REWARD, (Six{1.0, 1.06, 1.12, 1.18, 1.24, 1.3}));
  // Rows are maps in MAP_IDS order and columns are families 0 to 3. Each row adds up to 1, as in
  // 0.42 + 0.3 + 0.18 + 0.1, and normal_mix depends on that to return shares that still sum to 1.
  const std::array<std::array<double, 4>, 3> mix = {
      {{0.42, 0.3, 0.18, 0.1}, {0.2, 0.18, 0.37, 0.25}, {0.3, 0.12, 0.23, 0.35}}};
  for (size_t m = 0; m < 3; ++m) {
    for (size_t f = 0; f < 4; ++f) EXPECT_EQ(Expedition::MAP_MIX[m][f], mix[m][f]) << m << " " << f;
  }
}

// Every map's capsules as the text lists them: segment ends, radius and whether it is a centre piece.
TEST(ExpeditionMaps, ObstacleLayoutsAreTheStatedOnes) {
  // One expected obstacle: a segment from a to b thickened by the radius. Equal ends make a plain
  // circle, as both centre pieces are. The centre flag exists only in this test and selects the
  // expected height and minimum width.
  struct Capsule {
    Vec2 a, b;
    double radius;
    bool centre;
  };
  const std::vector<std::pair<const char*, std::vector<Capsule>>> layouts = {
      {"courtyard",
       {{{640, 360}, {640, 360}, 34, true}, {{330, 297}, {390, 297}, 12, false}, {{905, 677}, {965, 677}, 12, false}}},
      {"corridor",
       {{{350, 210}, {350, 370}, 14, false},
        {{350, 590}, {350, 740}, 14, false},
        {{850, 210}, {850, 370}, 14, false},
        {{850, 590}, {850, 740}, 14, false},
        {{535, 335}, {695, 335}, 12, false},
        {{535, 635}, {695, 635}, 12, false}}},
      {"well",
       {{{640, 480}, {640, 480}, 46, true},
        {{470, 310}, {470, 360}, 12, false},
        {{810, 600}, {810, 650}, 12, false},
        {{460, 650}, {505, 650}, 12, false},
        {{775, 310}, {820, 310}, 12, false}}},
  };
  for (const auto& [map, capsules] : layouts) {
    const auto list = Expedition::obstacles(map);
    // The sizes must agree before the loop uses one index for both lists. Order counts as well,
    // since capsules are compared by position.
    ASSERT_EQ(list.size(), capsules.size()) << map;
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(std::string(map) + " " + std::to_string(i));
      EXPECT_EQ(list[i].a, capsules[i].a);
      EXPECT_EQ(list[i].b, capsules[i].b);
      EXPECT_EQ(list[i].radius, capsules[i].radius);
      EXPECT_EQ(list[i].height, capsules[i].centre ? 52.0 : 46.0);
      // The full length includes the round cap at each end. The first corridor capsule runs 160 px
      // with radius 14, so 160 + 28 = 188.
      const double length = capsules[i].a.distance_to(capsules[i].b) + 2.0 * capsules[i].radius;
      // The minimum of 80 applies to centre pieces alone. The courtyard's circle is 2 x 34 = 68
      // long and is widened to 80, the well's is 92 and stays, and the well's shortest side piece
      // keeps its 69.
      EXPECT_EQ(list[i].width, capsules[i].centre ? std::max(80.0, length) : length);
      // The position is the segment's midpoint with 8 added to y, so it is not the middle of the
      // collision shape. Ends (350, 210) and (350, 370) give (350, 298).
      EXPECT_EQ(list[i].pos, (capsules[i].a + capsules[i].b) * 0.5 + Vec2(0, 8));
    }
  }
}

TEST(ExpeditionMaps, ObstacleLayoutsAndTheirWorkedValues) {
  const auto courtyard = Expedition::obstacles("courtyard");
  ASSERT_EQ(courtyard.size(), 3U);
  const Obstacle& centre = courtyard[0];
  // The segment's box grown by the radius: 640 - 34 = 606, 360 - 34 = 326, and 2 x 34 = 68 each
  // way. The safety box below adds 28 more per side, giving 578, 298 and 68 + 56 = 124.
  EXPECT_EQ(centre.bounds, Rect(606, 326, 68, 68));
  EXPECT_EQ(centre.safety, Rect(578, 298, 124, 124));
  EXPECT_EQ(centre.pos, Vec2(640, 368));
  EXPECT_EQ(centre.height, 52.0);
  EXPECT_EQ(centre.width, 80.0) << "a centre piece is at least 80 wide";

  const auto corridor = Expedition::obstacles("corridor");
  ASSERT_EQ(corridor.size(), 6U);
  // A vertical capsule: its bounds are 28 wide and 188 high. The width field checked below is
  // still 188, because it holds the capsule's length whichever way it lies and must not be read as
  // its extent in x.
  EXPECT_EQ(corridor[0].bounds, Rect(336, 196, 28, 188));
  EXPECT_EQ(corridor[0].pos, Vec2(350, 298));
  EXPECT_EQ(corridor[0].height, 46.0);
  EXPECT_EQ(corridor[0].width, 188.0);

  const auto well = Expedition::obstacles("well");
  ASSERT_EQ(well.size(), 5U);
  EXPECT_EQ(well[0].radius, 46.0);
  EXPECT_EQ(well[0].width, 92.0);

  // Layout and name lookups answer an unknown map with the courtyard's data, so a caller cannot
  // notice a bad id from their results. The is_map check further down is what tells the two apart.
  const auto unknown = Expedition::obstacles("moon");
  ASSERT_EQ(unknown.size(), courtyard.size()) << "an unknown map takes the courtyard layout";
  for (size_t i = 0; i < unknown.size(); ++i) {
    EXPECT_EQ(unknown[i].a, courtyard[i].a);
    EXPECT_EQ(unknown[i].b, courtyard[i].b);
    EXPECT_EQ(unknown[i].radius, courtyard[i].radius);
  }
  EXPECT_EQ(Expedition::map_name("corridor"), "裂石回廊");
  for (const auto map : Expedition::MAP_IDS) EXPECT_TRUE(Expedition::is_map(map)) << map;
  EXPECT_FALSE(Expedition::is_map("moon"));
  EXPECT_EQ(Expedition::map_name("moon"), "残灯庭院");
}

// Walks every map's obstacles: real capsules whose push-out area stays inside the walkable margin, so a body
// pushed out of one never lands outside the arena.
TEST(ExpeditionMaps, EveryObstacleIsWellInsideTheArena) {
  for (const auto map : Expedition::MAP_IDS) {
    const auto list = Expedition::obstacles(map);
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(std::string(map) + " obstacle " + std::to_string(i));
      const Obstacle& o = list[i];
      EXPECT_GT(o.radius, 0.0);
      EXPECT_EQ(o.bounds, Rect::spanning(o.a, o.b).grown(o.radius));
      // Safety is always derived from bounds with a margin of 28, so a new or moved capsule has to
      // leave room for its radius plus 28 px before the limits below. The present layouts have
      // plenty: their safety boxes lie between 290 and 1005 in x and between 168 and 782 in y.
      EXPECT_EQ(o.safety, o.bounds.grown(28.0));
      EXPECT_GE(o.safety.x, 18.0);
      EXPECT_GE(o.safety.y, 18.0);
      EXPECT_LE(o.safety.end().x, 1262.0);
      EXPECT_LE(o.safety.end().y, 942.0);
    }
  }
}

TEST(ExpeditionMaps, NormalMixShiftsTowardTheLaterFamilies) {
  struct Case {
    const char* map;
    int stage;
    std::array<double, 4> mix;
  };
  // Each stage moves the four shares by -0.025, -0.015, +0.015 and +0.025, which cancel out and
  // keep the sum at 1. For the courtyard at stage 2 that is 0.42 - 0.05 = 0.37, 0.3 - 0.03 = 0.27,
  // 0.18 + 0.03 = 0.21 and 0.1 + 0.05 = 0.15. The unknown map starts from the courtyard's row.
  const Case cases[] = {
      {"courtyard", 0, {0.42, 0.3, 0.18, 0.1}},      {"courtyard", 2, {0.37, 0.27, 0.21, 0.15}},
      {"corridor", 1, {0.175, 0.165, 0.385, 0.275}}, {"well", 2, {0.25, 0.09, 0.26, 0.4}},
      {"moon", 1, {0.395, 0.285, 0.195, 0.125}},
  };
  for (const Case& c : cases) {
    const auto mix = Expedition::normal_mix(c.map, c.stage);
    double sum = 0.0;
    for (size_t f = 0; f < 4; ++f) {
      EXPECT_NEAR(mix[f], c.mix[f], 1e-12) << c.map << " stage " << c.stage << " family " << f;
      sum += mix[f];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
  }
  // Overwrites a share in the returned list and asks again. The later call and the constant table
  // must both still show 0.3, since a shared list would let one caller change the mix for the rest
  // of the program.
  auto mix = Expedition::normal_mix("well", 0);
  mix[0] = 5.0;
  EXPECT_EQ(Expedition::normal_mix("well", 0)[0], 0.3) << "a new list each call";
  EXPECT_EQ(Expedition::MAP_MIX[2][0], 0.3);
}

TEST(ExpeditionMaps, HazardHitsCirclesLinesAndRingsWithTheirOpening) {
  // The kind is left at its default here, and that default is tested as a circle. The edge itself
  // counts as a hit: 165 is exactly 65 px from the centre.
  EnvironmentHazard circle;
  circle.pos = {100, 100};
  circle.radius = 65;
  EXPECT_TRUE(Expedition::hazard_hits(circle, {165, 100}));
  EXPECT_FALSE(Expedition::hazard_hits(circle, {171.5, 100}));
  EXPECT_TRUE(Expedition::hazard_hits(circle, {171, 100}, 6.0)) << "padding 6 reaches 6 px outside";
  EXPECT_FALSE(Expedition::hazard_hits(circle, {171.01, 100}, 6.0));

  EnvironmentHazard line;
  line.kind = "line";
  line.a = {0, 0};
  line.b = {100, 0};
  line.radius = 10;
  EXPECT_TRUE(Expedition::hazard_hits(line, {50, 10}));
  // The nearest point of the segment is its end at (100, 0), so the distance is the root of 6² +
  // 8², exactly the radius of 10. At y 8.1 it is about 10.08 and misses, which shows that the ends
  // are round, not square.
  EXPECT_TRUE(Expedition::hazard_hits(line, {106, 8})) << "beyond an end: the distance to the end, 10";
  EXPECT_FALSE(Expedition::hazard_hits(line, {106, 8.1}));
  EXPECT_FALSE(Expedition::hazard_hits(line, {50, 10.5}));

  // A ring hits between its inner and outer radius, except within the opening. The probes at 90 px
  // sit midway between 60 and 120, so there the angle alone decides.
  EnvironmentHazard ring;
  ring.kind = "annulus";
  ring.pos = {500, 500};
  ring.inner = 60;
  ring.radius = 120;
  ring.gap_angle = std::numbers::pi / 2.0;  // opening toward +y
  ring.gap_arc = 0.8;
  EXPECT_FALSE(Expedition::hazard_hits(ring, {500, 590})) << "inside the opening is safe";
  // The opening spans half its arc to either side: 0.35 rad off its middle is still inside, 0.45 is not.
  for (const auto& [off, hit] : {std::pair{0.35, false}, std::pair{0.45, true}}) {
    // Half of the 0.8 arc is 0.4 rad, which lies between the two offsets. Taking the whole arc to
    // each side would spare the point at 0.45 as well.
    const double a = std::numbers::pi / 2.0 + off;
    EXPECT_EQ(Expedition::hazard_hits(ring, {500 + 90 * std::cos(a), 500 + 90 * std::sin(a)}), hit) << off;
  }
  EXPECT_TRUE(Expedition::hazard_hits(ring, {500, 410})) << "opposite the opening is hit";
  // Padding widens the band inward as well as outward: the inner limit becomes 60 - 6 = 54. At
  // 53.9 px from the centre the point is missed, and at 54 exactly it is hit.
  EXPECT_FALSE(Expedition::hazard_hits(ring, {553.9, 500}, 6.0)) << "just inside inner minus the padding";
  EXPECT_TRUE(Expedition::hazard_hits(ring, {554, 500}, 6.0));
  // -3π/2 plus a full turn is π/2. The angle difference has to be wrapped before it is compared
  // with half the arc, otherwise it would come out as a whole turn and the opening would not be
  // found.
  ring.gap_angle = -3.0 * std::numbers::pi / 2.0;  // the same opening written another turn round
  EXPECT_FALSE(Expedition::hazard_hits(ring, {500, 590}));
}

TEST(ExpeditionDraws, ShuffleAndBossOrderAreReproducibleAndComplete) {
  Rng rng(7);
  // The state is compared before and after, because a needless draw for a trivial list would shift
  // the later results taken from the same generator.
  const uint64_t before = rng.state();
  EXPECT_TRUE(Expedition::shuffled({}, rng).empty());
  EXPECT_EQ(Expedition::shuffled({"only"}, rng), std::vector<std::string>{"only"});
  EXPECT_EQ(rng.state(), before) << "no draws for 0 or 1 element";

  const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  Rng counted(99);
  const auto shuffled = Expedition::shuffled(list, counted);
  // A second generator with the same seed is advanced by hand. Equal states after four plain draws
  // show that shuffling five elements uses four, so callers sharing a generator can count on a
  // fixed cost per list.
  Rng reference(99);
  for (int i = 0; i < 4; ++i) reference.randi();
  EXPECT_EQ(counted.state(), reference.state()) << "n - 1 draws";
  Rng again(99);
  EXPECT_EQ(Expedition::shuffled(list, again), shuffled);
  // Each draw may leave its element where it is: over many seeds a pair comes out in both orders.
  std::set<std::vector<std::string>> orders;
  // A shuffle that always swapped an element with a different one would turn a pair round every
  // time and leave a single order in the set. Finding two orders rules that out.
  for (uint64_t seed = 0; seed < 64; ++seed) {
    Rng r(seed);
    orders.insert(Expedition::shuffled({"a", "b"}, r));
  }
  EXPECT_EQ(orders.size(), 2U);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"})) << "the list itself stays";

  // Three bosses are drawn from a pool of six, so a single seed could miss a repeat by luck. Forty
  // seeds on each map are tried, and the set's size exposes duplicates while the search exposes a
  // boss from another map.
  for (uint64_t seed = 0; seed < 40; ++seed) {
    for (const auto map : Expedition::MAP_IDS) {
      Rng r(seed);
      const auto order = Expedition::boss_order(map, r);
      const auto pool = Expedition::pool(map);
      ASSERT_EQ(order.size(), 3U);
      EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3U) << "no boss twice";
      for (const auto& id : order) EXPECT_NE(std::find(pool.begin(), pool.end(), id), pool.end()) << id;
    }
  }
  Rng a(5);
  Rng b(5);
  // Both generators start from the same seed, so the unknown map must use the courtyard's pool and
  // also draw in the same way to give the same order.
  EXPECT_EQ(Expedition::boss_order("moon", a), Expedition::boss_order("courtyard", b)) << "courtyard pool";
}

TEST(ExpeditionMoves, MoveRecordsGrowWithTheStage) {
  const EnemyAction fan = Expedition::move_data("fan", 2);
  EXPECT_EQ(fan.kind, ActionKind::projectile);
  // Five bolts at stage index 0 plus two per stage gives 5 + 2 x 2 = 9. The ring below starts from
  // 11 and reaches 15 the same way, while its gap stays at 1.2 at stage 1.
  EXPECT_EQ(fan.count, 9);
  EXPECT_EQ(fan.special, "fan");
  EXPECT_EQ(Expedition::move_data("fan", 0).count, 5);
  EXPECT_EQ(Expedition::move_data("ring", 2).count, 15);
  EXPECT_EQ(Expedition::move_data("ring", 1).gap, 1.2);

  for (const char* key : {"dash", "return_dash", "wall_dash"}) {
    const EnemyAction dash = Expedition::move_data(key, 1);
    // Reach is optional, so this stops the test before the next line dereferences an empty one.
    ASSERT_TRUE(dash.reach.has_value()) << key;
    EXPECT_NEAR(*dash.reach, 120.0, 1e-9) << key;
  }
  const EnemyAction armor = Expedition::move_data("armor", 0);
  EXPECT_EQ(armor.kind, ActionKind::guard);
  EXPECT_EQ(armor.trigger_range, 240.0);
  // The arc is given as 150 degrees but stored in radians, about 2.618. The tolerance allows for
  // rounding in the conversion.
  EXPECT_NEAR(armor.arc, 150.0 * std::numbers::pi / 180.0, 1e-12);
  EXPECT_EQ(Expedition::move_data("slam", 0).trigger_range, 270.0) << "the others commit from 270 px";

  // An unknown key gives a usable base area instead of an error, and special still holds the key
  // asked for. Code that has to recognise the fallback must therefore look at the source text, as
  // the boss table test does.
  const EnemyAction unknown = Expedition::move_data("juggle", 0);
  EXPECT_EQ(unknown.kind, ActionKind::area);
  EXPECT_EQ(unknown.radius, 48.0);
  EXPECT_EQ(unknown.source, "震击");
  EXPECT_EQ(unknown.special, "juggle");
  EXPECT_EQ(unknown.windup, 1.0);
  EXPECT_EQ(unknown.active, 0.35);
  EXPECT_EQ(unknown.cooldown, 2.8);
}

// Every move at stage index 0 with every key the text gives it; the bolt counts grow by two per stage.
TEST(ExpeditionMoves, EveryMoveIsTheStatedOne) {
  using K = ActionKind;
  using P = AreaPattern;
  // Designated initialisers have to follow the order of EnemyAction's fields, so reordering that
  // struct breaks this table. Fields not named in a row take the struct's defaults, and the loop
  // compares those too. A move that sets a gap or sequence its row leaves out therefore fails
  // unless the value equals the default.
  const std::vector<std::pair<const char*, EnemyAction>> stated = {
      {"dash",
       {.kind = K::dash,
        .windup = 1.0,
        .active = 0.48,
        .cooldown = 3.1,
        .speed = 250.0,
        .radius = 0.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 120.0,
        .source = "冲撞",
        .special = "dash",
        .pulse = 0.0}},
      {"return_dash",
       {.kind = K::dash,
        .windup = 1.0,
        .active = 0.48,
        .cooldown = 2.4,
        .speed = 250.0,
        .radius = 0.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 120.0,
        .source = "折返突进",
        .special = "return_dash",
        .pulse = 0.0}},
      {"wall_dash",
       {.kind = K::dash,
        .windup = 1.0,
        .active = 0.48,
        .cooldown = 3.1,
        .speed = 250.0,
        .radius = 0.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 120.0,
        .source = "冲撞",
        .special = "wall_dash",
        .pulse = 0.0}},
      {"fan",
       {.kind = K::projectile,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 100.0,
        .radius = 0.0,
        .count = 5,
        .spacing = 0.25,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "散射",
        .special = "fan",
        .pulse = 0.0}},
      {"ring",
       {.kind = K::ring,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 85.0,
        .radius = 0.0,
        .count = 11,
        .damage_scale = 0.75,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "扩散波纹",
        .special = "ring",
        .pulse = 0.0,
        .gap = 1.2}},
      {"triple",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 31.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .source = "三重落点",
        .pattern = P::triple,
        .special = "triple",
        .pulse = 0.0}},
      {"pools",
       {.kind = K::area,
        .windup = 1.0,
        .active = 1.8,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 31.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .source = "污染落点",
        .pattern = P::triple,
        .special = "pools",
        .pulse = 0.6}},
      {"slam",
       {.kind = K::area,
        .windup = 1.05,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 78.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "重砸",
        .special = "slam",
        .pulse = 0.0}},
      {"delayed_slam",
       {.kind = K::area,
        .windup = 1.35,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 78.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "延迟重砸",
        .special = "delayed_slam",
        .pulse = 0.0}},
      {"sweep",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 25.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 112.0,
        .source = "断刃横扫",
        .pattern = P::sweep,
        .special = "sweep",
        .pulse = 0.0}},
      {"thorn_bands",
       {.kind = K::area,
        .windup = 1.15,
        .active = 0.85,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 18.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 150.0,
        .source = "次第荆刺",
        .pattern = P::thorn_bands,
        .special = "thorn_bands",
        .pulse = 0.0,
        .sequence = 0.28}},
      {"tide_lanes",
       {.kind = K::area,
        .windup = 1.2,
        .active = 1.5,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 18.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .reach = 192.0,
        .source = "潮线编织",
        .pattern = P::tide_lanes,
        .special = "tide_lanes",
        .pulse = 0.5}},
      {"chain",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.4,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 17.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .reach = 250.0,
        .source = "锁链穿刺",
        .pattern = P::line,
        .special = "chain",
        .pulse = 0.0}},
      {"line",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.4,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 17.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .reach = 250.0,
        .source = "锁链穿刺",
        .pattern = P::line,
        .special = "line",
        .pulse = 0.0}},
      {"beam",
       {.kind = K::area,
        .windup = 1.0,
        .active = 1.2,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 17.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .reach = 250.0,
        .source = "扫视射线",
        .pattern = P::line,
        .special = "beam",
        .pulse = 0.4}},
      {"burrow",
       {.kind = K::area,
        .windup = 1.2,
        .active = 0.35,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 48.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .source = "潜行出土",
        .special = "burrow",
        .pulse = 0.0}},
      {"pull",
       {.kind = K::area,
        .windup = 1.0,
        .active = 1.2,
        .cooldown = 2.8,
        .speed = 0.0,
        .radius = 110.0,
        .count = 0,
        .damage_scale = 0.5,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "吞影吸引",
        .special = "pull",
        .pulse = 0.5}},
      {"summon",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 4.0,
        .speed = 0.0,
        .radius = 30.0,
        .count = 0,
        .damage_scale = 0.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "孵化召集",
        .special = "summon",
        .pulse = 0.0}},
      {"links",
       {.kind = K::area,
        .windup = 1.0,
        .active = 0.35,
        .cooldown = 4.0,
        .speed = 0.0,
        .radius = 30.0,
        .count = 0,
        .damage_scale = 0.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "烛柱连接",
        .special = "links",
        .pulse = 0.0}},
      {"armor",
       {.kind = K::guard,
        .windup = 1.0,
        .active = 1.8,
        .cooldown = 3.8,
        .speed = 0.0,
        .radius = 48.0,
        .count = 0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 240.0,
        .source = "镜甲护持",
        .special = "armor",
        .pulse = 0.0,
        .arc = 150.0 * std::numbers::pi / 180.0,
        .reduction = 0.65,
        .broken_time = 1.8}},
  };
  for (const auto& [key, want] : stated) {
    SCOPED_TRACE(key);
    const EnemyAction a = Expedition::move_data(key, 0);
    EXPECT_EQ(a.kind, want.kind);
    EXPECT_EQ(a.windup, want.windup);
    EXPECT_EQ(a.active, want.active);
    EXPECT_EQ(a.cooldown, want.cooldown);
    EXPECT_EQ(a.speed, want.speed);
    EXPECT_EQ(a.radius, want.radius);
    EXPECT_EQ(a.count, want.count);
    EXPECT_EQ(a.spacing, want.spacing);
    EXPECT_EQ(a.damage_scale, want.damage_scale);
    EXPECT_EQ(a.target_player, want.target_player);
    EXPECT_EQ(a.trigger_range, want.trigger_range);
    // Presence is compared on its own because value_or turns a missing reach into 0, which would
    // otherwise look the same as a reach of 0. The value check below uses a tolerance, as a dash's
    // reach may be a rounded product of speed and time.
    EXPECT_EQ(a.reach.has_value(), want.reach.has_value());
    EXPECT_NEAR(a.reach.value_or(0.0), want.reach.value_or(0.0), 1e-9);
    EXPECT_EQ(a.source, want.source);
    EXPECT_EQ(a.pattern, want.pattern);
    EXPECT_EQ(a.special, want.special);
    EXPECT_EQ(a.pulse, want.pulse);
    EXPECT_EQ(a.sequence, want.sequence);
    EXPECT_NEAR(a.arc, want.arc, 1e-12);
    EXPECT_EQ(a.reduction, want.reduction);
    EXPECT_EQ(a.broken_time, want.broken_time);
    EXPECT_EQ(a.gap, want.gap);
  }
  // One stage adds two bolts: 5 + 2 = 7 and 11 + 2 = 13.
  EXPECT_EQ(Expedition::move_data("fan", 1).count, 7);
  EXPECT_EQ(Expedition::move_data("ring", 1).count, 13);
}

TEST(ExpeditionMoves, BossMoveFollowsTheStageOrderAndTheRage) {
  const EnemySpec hunter = boss_entry("courtyard_hunter");  // dash, return_dash, fan
  struct Case {
    int stage;
    int64_t index;
    const char* key;
  };
  // The cases agree with repeating slot orders: 0, 1, 2 at stage 0, then 0, 2, 1, 2 at stage 1,
  // and 2, 0, 1, 2, 1 at stage 2. Index 5 at stage 1 wraps to position 1, which is slot 2, the
  // fan. A negative index wraps backwards, so -1 at stage 0 gives the last slot, and stage 5
  // answers like stage 2 at the same index.
  const Case cases[] = {
      {0, 0, "dash"}, {0, 1, "return_dash"}, {0, 2, "fan"},         {0, 3, "dash"}, {0, -1, "fan"},
      {1, 0, "dash"}, {1, 1, "fan"},         {1, 2, "return_dash"}, {1, 3, "fan"},  {1, 5, "fan"},
      {2, 0, "fan"},  {2, 1, "dash"},        {2, 2, "return_dash"}, {2, 3, "fan"},  {2, 4, "return_dash"},
      {2, 5, "fan"},  {5, 3, "fan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Expedition::boss_move(hunter, c.index, c.stage, false).special, c.key)
        << "stage " << c.stage << " index " << c.index;
  }
  // The stage is used twice, to choose the slot and to build the record: index 0 at stage 2
  // selects the fan, which then has 5 + 4 = 9 bolts.
  EXPECT_EQ(Expedition::boss_move(hunter, 0, 2, false).count, 9) << "built for its stage";

  // Rage multiplies the move's own cooldown by 0.86, so the fan's 2.8 s becomes 2.408 s and the
  // returning dash's 2.4 s becomes 2.064 s on the next line.
  EXPECT_DOUBLE_EQ(Expedition::boss_move(hunter, 2, 0, true).cooldown, 2.408);
  EXPECT_DOUBLE_EQ(Expedition::boss_move(hunter, 1, 0, true).cooldown, 2.064);
  EnemySpec fast = hunter;
  fast.boss_moves = {"juggle", "juggle", "juggle"};
  EXPECT_GE(Expedition::boss_move(fast, 0, 0, true).cooldown, 1.3);

  const EnemySpec heart = boss_entry("stone_heart");  // ring, line, slam
  // The same key reads differently through the two lookups: move_data names the line after the
  // chain, while boss_move gives this boss its own text. The chain beast keeps the shared name, so
  // the renaming must not spread to the chain move.
  EXPECT_EQ(Expedition::boss_move(heart, 1, 0, false).source, "鸣石穿线");
  EXPECT_EQ(Expedition::boss_move(boss_entry("chain_beast"), 0, 0, false).source, "锁链穿刺");

  // Index 2 at stage 0 asks for slot 2 of a list with one entry. The lookup must notice the short
  // list and return the base area, not read past the end of the vector.
  EnemySpec short_list = hunter;
  short_list.boss_moves = {"dash"};
  EXPECT_EQ(Expedition::boss_move(short_list, 2, 0, false).source, "震击") << "a missing slot is the base area";
}

TEST(ExpeditionSpecs, TheExtraNormalsAreTheStatedRows) {
  // One expected row for an extra normal. The numbers are listed together, so the initialisers
  // below depend on this field order: hp, speed, damage and radius, then essence and xp.
  struct Row {
    const char* id;
    const char* name;
    int family;
    const char* behavior;
    double hp, speed, damage, radius;
    int essence, xp;
    double height;
    int frames, quota;
  };
  const Row stated[] = {
      {"burst_pod", "爆囊影", 0, "burst", 34.0, 42.0, 10.0, 9.0, 2, 20, 32.0, 4, 3},
      {"ward_attendant", "结界侍", 2, "ward", 48.0, 33.0, 9.0, 9.0, 3, 30, 36.0, 4, 2},
      {"soul_thief", "噬灯虫", 1, "thief", 30.0, 60.0, 6.0, 7.0, 1, 20, 28.0, 4, 2},
  };
  const auto rows = Expedition::normal_specs();
  // The loop indexes both the returned rows and the fixed array of three, so a different size ends
  // the test here.
  ASSERT_EQ(rows.size(), 3U);
  for (size_t i = 0; i < 3; ++i) {
    const Row& want = stated[i];
    const EnemySpec& r = rows[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(r.id, want.id);
    EXPECT_EQ(r.name, want.name);
    EXPECT_EQ(r.family, want.family);
    EXPECT_EQ(r.behavior, want.behavior);
    EXPECT_EQ(r.hp, want.hp);
    EXPECT_EQ(r.speed, want.speed);
    EXPECT_EQ(r.damage, want.damage);
    EXPECT_EQ(r.radius, want.radius);
    EXPECT_EQ(r.essence, want.essence);
    EXPECT_EQ(r.xp_reward, want.xp);
    EXPECT_EQ(r.height, want.height);
    EXPECT_EQ(r.frames, want.frames);
    EXPECT_EQ(r.quota, want.quota);
    EXPECT_EQ(r.first_at, 0.0) << "no first journey time: the director's own threshold holds";
    EXPECT_EQ(r.first_stage, 0) << "a normal, never held back to a later stage";
  }
}

TEST(ExpeditionSpecs, TheThreeExtraNormals) {
  const auto rows = Expedition::normal_specs();
  ASSERT_EQ(rows.size(), 3U);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows and NEW_NORMALS share their order, so one index serves both. The checks after the loop
    // use it: row 1 is the ward attendant and row 2 the soul thief.
    EXPECT_EQ(rows[i].id, Expedition::NEW_NORMALS[i]);
    EXPECT_EQ(rows[i].tier, "normal");
    EXPECT_EQ(rows[i].frames, 4);
    EXPECT_EQ(rows[i].first_at, 0.0);
  }
  EXPECT_EQ(rows[1].behavior, "ward");
  EXPECT_EQ(rows[1].essence, 3);
  EXPECT_EQ(rows[2].quota, 2);
}
