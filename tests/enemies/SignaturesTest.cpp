// The bosses' signature variants, their low-health variants at high difficulty with the follow-up each queues,
// and the readying of a committed move (origin, follow-up, burrow points); then a boss playing a move and its
// follow-up in the crowd.

#include "enemies/Signatures.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A boss's move record as `boss_move` builds it (without the rage).
AttackProfile boss_move(const std::string& boss, const std::string& key, int stage = 1) {
  EnemyAction move = Expedition::move_data(key, stage);
  return AttackProfile(Signatures::apply(boss, move, stage));
}

EnemyUnit boss_unit(const std::string& id, Vec2 pos, Vec2 aim, Vec2 point) {
  EnemyUnit u;
  u.enemy_id = id;
  u.pos = pos;
  u.aim = aim;
  u.attack_point = point;
  u.radius = 25.0;
  return u;
}

}  // namespace

// Every boss move gets its recovery; the six signature moves get every key of their variant (at stage index 1;
// keys left empty in a row keep the move's own).
TEST(Signatures, ApplyStampsRecoveryAndTheSixVariants) {
  EXPECT_EQ(boss_move("binder", "fan").recovery, 0.85);
  EXPECT_EQ(boss_move("binder", "ring").recovery, 0.85);
  EXPECT_EQ(boss_move("binder", "slam").recovery, 1.1);
  EXPECT_EQ(boss_move("colossus", "wall_dash").recovery, 1.1);
  EXPECT_EQ(boss_move("keeper", "triple").signature, "") << "only the boss's own move is its signature";
  EXPECT_EQ(boss_move("binder", "ring").signature, "");

  using K = ActionKind;
  using P = AreaPattern;
  struct Row {
    const char* boss;
    const char* move;
    const char* signature;
    const char* source;
    K kind;
    P pattern;
    bool target_player;
    double windup, active, recovery, cooldown, radius, reach, damage_scale, sequence, gap;
    int repeats, count;
    std::vector<double> repeat_times, gap_angles;
  };
  // clang-format off
  const Row rows[] = {
      {"binder", "triple", "three_lamps", "三灯递次点燃", K::area, P::triple, true,
       1.0, 0.9, 1.15, 2.8, 29.0, 0.0, 0.8, 0.35, 0.0, 1, 0, {}, {}},
      {"bell_priest", "ring", "bell_beats", "钟声三拍", K::ring, P::single, false,
       1.15, 0.35, 2.1, 3.8, 0.0, 0.0, 0.42, 0.0, 1.35, 3, 12, {0.55, 1.4}, {0.0, kPi, 0.0}},
      {"stone_heart", "line", "stone_lines", "鸣石穿线", K::area, P::stone_lines, true,
       1.2, 0.75, 1.25, 2.8, 16.0, 240.0, 0.85, 0.45, 0.0, 1, 0, {}, {}},
      {"keeper", "ring", "tidal_rings", "开合潮环", K::area, P::tidal_rings, false,
       1.2, 0.85, 1.2, 2.8, 13.5, 0.0, 0.72, 0.55, 1.2, 1, 13, {}, {}},
      {"burrower", "burrow", "three_burrows", "三段掘进", K::area, P::burrow_points, true,
       1.3, 1.4, 1.35, 2.8, 34.0, 0.0, 0.75, 0.6, 0.0, 1, 0, {}, {}},
      {"lantern_maw", "pull", "maw_cone", "扇形吞吸", K::area, P::front_cone, false,
       1.15, 1.25, 1.35, 2.8, 22.0, 125.0, 0.38, 0.0, 0.0, 1, 0, {}, {}},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.boss);
    const AttackProfile m = boss_move(r.boss, r.move);
    EXPECT_EQ(m.signature, r.signature);
    EXPECT_EQ(m.source, r.source);
    EXPECT_EQ(m.kind, r.kind);
    EXPECT_EQ(m.pattern, r.pattern);
    EXPECT_EQ(m.target_player, r.target_player);
    const std::pair<double, double> numbers[] = {{m.windup, r.windup},
                                                 {m.active, r.active},
                                                 {*m.recovery, r.recovery},
                                                 {m.cooldown, r.cooldown},
                                                 {m.radius, r.radius},
                                                 {m.reach.value_or(0.0), r.reach},
                                                 {m.damage_scale, r.damage_scale},
                                                 {m.sequence, r.sequence},
                                                 {m.gap, r.gap}};
    for (size_t k = 0; k < std::size(numbers); ++k) EXPECT_EQ(numbers[k].first, numbers[k].second) << "key " << k;
    EXPECT_EQ(m.repeats, r.repeats);
    EXPECT_EQ(m.count, r.count);
    EXPECT_EQ(m.repeat_times, r.repeat_times);
    EXPECT_EQ(m.gap_angles, r.gap_angles);
  }
  EXPECT_EQ(boss_move("bell_priest", "ring", 0).count, 10);
  EXPECT_EQ(boss_move("bell_priest", "ring", 2).count, 14);
  EXPECT_EQ(boss_move("lantern_maw", "pull").pulse, 0.5) << "still pulling in pulses";

  // Through the boss table too.
  EnemySpec entry;
  Expedition::spec("bell_priest")->merge_into(entry);
  EXPECT_EQ(Expedition::boss_move(entry, 0, 0, false).signature, "bell_beats");
}

// Every move of every boss at normal difficulty (no variant at all) and at difficulty 5 with 70 % health: the
// follow-up it queues, and whether its bolts come in three volleys.
TEST(Signatures, EveryBossMoveAtNormalAndHighDifficulty) {
  struct Row {
    const char* boss;
    const char* move;
    const char* followup;  // "" for none
    int volleys;           // at high difficulty
  };
  // clang-format off
  const Row rows[] = {
      {"binder", "triple", "fan", 1},             {"binder", "fan", "", 1},             {"binder", "ring", "", 3},
      {"courtyard_hunter", "dash", "", 1},        {"courtyard_hunter", "return_dash", "fan", 1},
      {"courtyard_hunter", "fan", "", 1},
      {"thorn_matron", "fan", "", 1},             {"thorn_matron", "slam", "", 1},
      {"thorn_matron", "thorn_bands", "triple", 1},
      {"brood_lord", "summon", "slam", 1},        {"brood_lord", "triple", "", 1},      {"brood_lord", "slam", "", 1},
      {"candle_priest", "links", "fan", 1},       {"candle_priest", "fan", "", 1},      {"candle_priest", "triple", "", 1},
      {"lantern_maw", "pull", "fan", 1},          {"lantern_maw", "fan", "", 1},        {"lantern_maw", "slam", "", 1},
      {"colossus", "wall_dash", "slam", 1},       {"colossus", "slam", "", 1},          {"colossus", "triple", "", 1},
      {"executioner", "sweep", "delayed_slam", 1}, {"executioner", "delayed_slam", "", 1},
      {"executioner", "fan", "", 1},
      {"chain_beast", "chain", "sweep", 1},       {"chain_beast", "pull", "", 1},       {"chain_beast", "sweep", "", 1},
      {"burrower", "burrow", "", 1},              {"burrower", "triple", "", 1},        {"burrower", "ring", "", 3},
      {"mirror_guard", "armor", "sweep", 1},      {"mirror_guard", "sweep", "", 1},     {"mirror_guard", "wall_dash", "", 1},
      {"stone_heart", "ring", "", 3},             {"stone_heart", "line", "slam", 1},   {"stone_heart", "slam", "", 1},
      {"keeper", "dash", "", 1},                  {"keeper", "ring", "fan", 1},         {"keeper", "slam", "", 1},
      {"bell_priest", "ring", "", 3},             {"bell_priest", "delayed_slam", "", 1},
      {"bell_priest", "triple", "", 1},
      {"tide_matron", "pools", "summon", 1},      {"tide_matron", "fan", "", 1},        {"tide_matron", "summon", "", 1},
      {"tide_weaver", "chain", "", 1},            {"tide_weaver", "triple", "", 1},
      {"tide_weaver", "tide_lanes", "ring", 1},
      {"abyss_beast", "burrow", "return_dash", 1}, {"abyss_beast", "return_dash", "", 1},
      {"abyss_beast", "pools", "", 1},
      {"well_eye", "beam", "ring", 1},            {"well_eye", "fan", "", 1},           {"well_eye", "ring", "", 3},
  };
  // clang-format on
  std::set<std::pair<std::string, std::string>> listed;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.boss) + " " + row.move);
    listed.emplace(row.boss, row.move);
    const AttackProfile move = boss_move(row.boss, row.move);
    for (const int difficulty : {0, 2}) {
      EXPECT_FALSE(Signatures::invasion(row.boss, move, difficulty, 0.05)) << "difficulty " << difficulty;
    }
    const auto high = Signatures::invasion(row.boss, move, 5, 0.7);
    ASSERT_TRUE(high);
    EXPECT_TRUE(high->variant);
    EXPECT_EQ(high->followup_key, row.followup);
    EXPECT_EQ(high->repeats, row.volleys);
    const bool burrower = std::string(row.boss) == "burrower" && std::string(row.move) == "burrow";
    EXPECT_EQ(high->third_afterglow, burrower ? 0.55 : 0.0);
    EXPECT_NEAR(high->active, move.active + (burrower ? 0.55 : 0.0), 1e-12);
    if (row.volleys == 3) {
      EXPECT_EQ(high->repeat_times, (std::vector<double>{0.65, 1.45}));
      EXPECT_EQ(high->recovery, std::max(2.0, *move.recovery));
    }
  }
  std::set<std::pair<std::string, std::string>> moves;
  for (const std::string_view id : Expedition::BOSS_IDS) {
    const auto spec = Expedition::spec(id);
    for (const std::string& key : spec->boss_moves) moves.emplace(std::string(id), key);
  }
  EXPECT_EQ(listed, moves) << "every move of every boss, once";
}

TEST(Signatures, InvasionThresholdsAndWhatItChanges) {
  const AttackProfile ring = boss_move("binder", "ring");
  struct Case {
    int difficulty;
    double ratio;
    bool variant;
  };
  const Case cases[] = {{3, 0.5, true},  {3, 0.51, false}, {4, 0.65, true}, {4, 0.66, false},
                        {5, 0.75, true}, {5, 0.76, false}, {2, 0.0, false}, {3, 0.0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Signatures::invasion("binder", ring, c.difficulty, c.ratio).has_value(), c.variant)
        << c.difficulty << " at " << c.ratio;
  }

  // A plain ring: three volleys with turning openings, a wider gap, softer bolts, a longer rest; the move given
  // stays as it was.
  const AttackProfile before = ring;
  const AttackProfile rings = *Signatures::invasion("binder", ring, 3, 0.4);
  EXPECT_EQ(rings.gap_angles, (std::vector<double>{0.0, 0.75 * kPi, -0.75 * kPi}));
  EXPECT_EQ(rings.gap, 1.2);
  EXPECT_EQ(rings.damage_scale, 0.5);
  EXPECT_EQ(rings.recovery, 2.0);
  EXPECT_FALSE(ring.variant);
  EXPECT_EQ(ring.repeats, before.repeats);
  EXPECT_EQ(ring.gap_angles, before.gap_angles);
  AttackProfile narrow = ring;
  narrow.gap = 0.9;
  narrow.damage_scale = 0.3;
  EXPECT_EQ(Signatures::invasion("binder", narrow, 3, 0.4)->gap, 1.15);
  EXPECT_EQ(Signatures::invasion("binder", narrow, 3, 0.4)->damage_scale, 0.3);
  AttackProfile gapless = ring;
  gapless.gap = 0.0;
  EXPECT_EQ(Signatures::invasion("binder", gapless, 3, 0.4)->gap, 1.2) << "a ring without a gap of its own";

  // The bell priest keeps its own beats and gap, with its own openings.
  const AttackProfile bell = *Signatures::invasion("bell_priest", boss_move("bell_priest", "ring"), 5, 0.7);
  EXPECT_EQ(bell.gap_angles, (std::vector<double>{0.0, 0.65 * kPi, -0.65 * kPi}));
  EXPECT_EQ(bell.repeat_times, (std::vector<double>{0.65, 1.45}));
  EXPECT_EQ(bell.gap, 1.35);
  EXPECT_EQ(bell.damage_scale, 0.42);
  EXPECT_EQ(bell.recovery, 2.1);

  // The keeper's ring is an area by now: its timing stays, a fan follows.
  const AttackProfile keeper = *Signatures::invasion("keeper", boss_move("keeper", "ring"), 4, 0.6);
  EXPECT_EQ(keeper.kind, ActionKind::area);
  EXPECT_EQ(keeper.repeats, 1);
  EXPECT_EQ(keeper.recovery, 1.2);
  EXPECT_EQ(keeper.followup_key, "fan");

  // The burrower's burrow stays live 1.95 s and its last point 0.55 s longer.
  const AttackProfile burrow = *Signatures::invasion("burrower", boss_move("burrower", "burrow"), 3, 0.5);
  EXPECT_NEAR(burrow.active, 1.95, 1e-12);
  EXPECT_EQ(burrow.third_afterglow, 0.55);
  EXPECT_EQ(burrow.followup_key, "");
}

TEST(Signatures, PrepareFixesTheOriginAndQueuesTheFollowup) {
  const Arena arena("courtyard");
  // Without a follow-up or a signature only the origin is fixed.
  AttackProfile slam = boss_move("binder", "slam");
  EnemyUnit binder = boss_unit("binder", {300.0, 700.0}, {1.0, 0.0}, {360.0, 700.0});
  Signatures::prepare(binder, slam, arena, 1);
  EXPECT_EQ(slam.frozen_origin, std::optional<Vec2>(Vec2{300.0, 700.0}));
  EXPECT_FALSE(slam.queued_attack);
  EXPECT_FALSE(slam.clipped);

  // The follow-up is the move of its key for the stage, with the boss's own variant, locked on this move's aim
  // and point, due soon and resting at least 1.2 s.
  struct Case {
    const char* boss;
    const char* move;
    const char* followup;
    double windup;
    double recovery;
    const char* source;
  };
  const Case cases[] = {
      {"binder", "triple", "fan", 1.0, 1.2, "散射"},
      {"colossus", "wall_dash", "slam", 1.05, 1.2, "重砸"},
      {"stone_heart", "line", "slam", 1.05, 1.2, "重砸"},
      {"well_eye", "beam", "ring", 1.0, 1.2, "扩散波纹"},
      {"tide_weaver", "tide_lanes", "ring", 1.0, 1.2, "扩散波纹"},
      {"keeper", "ring", "fan", 1.0, 1.2, "散射"},
      {"abyss_beast", "burrow", "return_dash", 1.0, 1.2, "折返突进"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss);
    AttackProfile move = *Signatures::invasion(c.boss, boss_move(c.boss, c.move, 2), 5, 0.2);
    EnemyUnit u = boss_unit(c.boss, {400.0, 700.0}, {0.0, -1.0}, {400.0, 600.0});
    Signatures::prepare(u, move, arena, 2);
    ASSERT_TRUE(move.queued_attack);
    const AttackProfile& next = *move.queued_attack;
    EXPECT_EQ(next.special, c.followup);
    EXPECT_EQ(next.source, c.source);
    EXPECT_EQ(next.windup, c.windup);
    EXPECT_EQ(next.recovery, c.recovery);
    EXPECT_TRUE(next.continuation);
    EXPECT_TRUE(next.variant);
    EXPECT_EQ(next.locked_point, std::optional<Vec2>(Vec2{400.0, 600.0}));
    EXPECT_EQ(next.locked_direction, std::optional<Vec2>(Vec2{0.0, -1.0}));
    EXPECT_EQ(next.followup_key, "") << "a follow-up queues nothing further";
    EXPECT_EQ(next.repeats, 1) << "a follow-up ring fires one volley";
  }
  AttackProfile fan_followup = *Signatures::invasion("binder", boss_move("binder", "triple", 2), 5, 0.2);
  EnemyUnit b = boss_unit("binder", {400.0, 700.0}, {0.0, -1.0}, {400.0, 600.0});
  Signatures::prepare(b, fan_followup, arena, 2);
  EXPECT_EQ(fan_followup.queued_attack->count, 9) << "built for the stage";
  EnemyUnit k = boss_unit("keeper", {400.0, 700.0}, {0.0, -1.0}, {400.0, 600.0});
  AttackProfile keeper_ring = *Signatures::invasion("keeper", boss_move("keeper", "ring", 0), 5, 0.2);
  Signatures::prepare(k, keeper_ring, arena, 0);
  EXPECT_EQ(keeper_ring.queued_attack->windup, 1.0);
}

TEST(Signatures, BurrowPointsLandOnFreeGround) {
  // Around a traveler in the open: the two sides, then ahead, each as it stands.
  const Arena open("well");
  AttackProfile burrow = boss_move("burrower", "burrow");
  EnemyUnit u = boss_unit("burrower", {300.0, 800.0}, {1.0, 0.0}, {400.0, 800.0});
  Signatures::prepare(u, burrow, open, 1);
  ASSERT_TRUE(burrow.clipped);
  ASSERT_EQ(burrow.clipped_centers.size(), 3U);
  EXPECT_EQ(burrow.clipped_centers[0], (Vec2{400.0, 856.0}));
  EXPECT_EQ(burrow.clipped_centers[1], (Vec2{400.0, 744.0}));
  EXPECT_EQ(burrow.clipped_centers[2], (Vec2{460.0, 800.0}));
  EXPECT_EQ(EnemyActions::area_centers(burrow, u.pos, u.attack_point).size(), 3U);

  // A point inside a wall moves to the nearest free ground for the boss's body.
  Arena walled("well");
  walled.obstacles = {Expedition::obstacle({440.0, 770.0}, {480.0, 830.0}, 14.0)};
  Signatures::prepare(u, burrow, walled, 1);
  ASSERT_EQ(burrow.clipped_centers.size(), 3U);
  EXPECT_NE(burrow.clipped_centers[2], (Vec2{460.0, 800.0}));
  EXPECT_TRUE(walled.is_clear(burrow.clipped_centers[2], u.radius));

  // With no free ground anywhere, no point at all (and the attack hits nothing).
  Arena solid("well");
  solid.obstacles = {Expedition::obstacle({0.0, 480.0}, {1280.0, 480.0}, 700.0)};
  Signatures::prepare(u, burrow, solid, 1);
  EXPECT_TRUE(burrow.clipped);
  EXPECT_TRUE(burrow.clipped_centers.empty());
  EXPECT_TRUE(EnemyActions::area_centers(burrow, u.pos, u.attack_point).empty());
}

// In play at difficulty 3 and low health: the binder's lamps light one after another and a fan follows on the
// same aim, as a continuation that does not advance its cycle; at difficulty 2 the cycle's own fan comes next.
TEST(Signatures, ABossPlaysItsMoveAndThenItsFollowup) {
  for (const int difficulty : {3, 2}) {
    SCOPED_TRACE(difficulty);
    CrowdFixture f;
    f.run.difficulty = difficulty;
    f.run.player_pos = {640.0, 800.0};
    f.run.camera = f.run.player_pos;
    f.run.invincible = 1000.0;
    const auto boss = f.place("binder", {640.0, 660.0});
    ASSERT_TRUE(boss);
    boss->base_speed = 0.0;
    boss->hp = boss->max_hp * 0.2;
    boss->cooldown = 0.0;
    boss->action = 0;  // the triple
    f.crowd_steps(1);
    ASSERT_GT(boss->warn, 0.0);
    EXPECT_EQ(boss->attack.signature, "three_lamps");
    EXPECT_EQ(boss->attack.frozen_origin, std::optional<Vec2>(boss->pos));
    EXPECT_EQ(boss->attack.variant, difficulty == 3);

    // Through the windup and the strike until the next attack begins.
    std::vector<std::string> started{boss->attack.source};
    int steps = 0;
    while (started.size() < 2 && steps < 600) {
      const bool winding = boss->warn > 0.0;
      f.crowd_steps(1);
      if (!winding && boss->warn > 0.0) started.push_back(boss->attack.source);
      ++steps;
    }
    ASSERT_EQ(started.size(), 2U);
    EXPECT_EQ(started[1], "散射");
    EXPECT_EQ(boss->attack.continuation, difficulty == 3);
    EXPECT_EQ(boss->attack.variant, difficulty == 3);
    EXPECT_EQ(boss->action, 1);
    EXPECT_EQ(boss->attack.count, 5) << "built for the first stage";
    if (difficulty == 3) {
      EXPECT_EQ(boss->aim, (Vec2{0.0, 1.0})) << "the triple's aim";
      // The follow-up strikes without moving the cycle on.
      while (boss->warn > 0.0) f.crowd_steps(1);
      EXPECT_EQ(boss->action, 1);
    }
  }
}
