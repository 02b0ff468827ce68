/*
 * Checks the enemy attack templates that Roster returns, using GoogleTest cases that share no
 * state and can run in any order. The first case applies general rules to the whole key list, the
 * second pins kind and source per key, the third compares chosen templates field by field, and the
 * last covers fallback values and unknown keys. Templates are reached through Roster::action,
 * which yields an optional, so the loops assert that it holds a value before reading through it.
 * Changing a template's data usually means updating several of these tables together.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "enemies/Roster.h"

namespace {

// Both ends are inclusive, which matters because some templates sit exactly on a limit:
// energy_drain has radius 76.0 and x_seeds is active for 3.0. A NaN fails both comparisons and so
// counts as outside. Integer arguments such as repeats convert to double exactly.
bool within(double v, double lo, double hi) {
  return v >= lo && v <= hi;
}

}  // namespace

// Walks every attack template: kinds and the keys each kind carries, the stated bounds, exclusive marking and
// recovery, combos that resolve, and every template used by some row.
TEST(RosterActions, EveryTemplateIsWellFormed) {
  // Held in a local because the list is walked twice, once to check each template and once more at
  // the end when the combo targets are known.
  const auto keys = Roster::action_keys();
  // The total must agree with the per-kind counts at the end of this test: 39 + 13 + 8 + 2 + 2 + 2
  // + 1 = 67. Adding a template means changing both, as well as the stated list in the next test.
  ASSERT_EQ(keys.size(), 67U);
  // Gathers the action keys named by the roster rows into one set, so a template shared by several
  // rows is stored once. It is consulted only after the main loop.
  std::set<std::string> used;
  for (const EnemySpec& row : Roster::specs()) used.insert(row.roster_actions.begin(), row.roster_actions.end());

  std::set<std::string> seen;
  std::set<std::string> combos;
  std::map<ActionKind, int> kinds;
  for (const std::string& key : keys) {
    // Adds the key to any failure message raised in this iteration; without it a failed bound
    // would not say which template broke it.
    SCOPED_TRACE(key);
    // insert().second is false when the key was already present, so a repeated key is reported
    // here even though looking it up would still succeed.
    EXPECT_TRUE(seen.insert(key).second) << "duplicate key";
    const auto found = Roster::action(key);
    // ASSERT leaves the whole test function, not just this iteration. That protects the
    // dereference below, but it also means one missing template hides the results for later keys
    // and the closing count check.
    ASSERT_TRUE(found.has_value());
    const EnemyAction& a = *found;
    // operator[] creates a zero entry on first sight of a kind, so the map ends up holding only
    // kinds that really occur.
    kinds[a.kind] += 1;
    EXPECT_FALSE(a.source.empty());
    // The limits for timing and damage apply to every kind. Known templates touch several of them:
    // feint_dash is active for 0.23, seed_spawn cools down for 6.5, and seed_spawn, root_mend and
    // x_rouse have a damage scale of 0.0, so zero damage is legal.
    EXPECT_TRUE(within(a.windup, 0.65, 1.3)) << a.windup;
    EXPECT_TRUE(within(a.active, 0.23, 3.0)) << a.active;
    EXPECT_TRUE(within(a.cooldown, 2.8, 6.5)) << a.cooldown;
    EXPECT_TRUE(within(a.damage_scale, 0.0, 1.1)) << a.damage_scale;
    // 270.0 is the value used when a template gives no trigger range, and it lies outside the band
    // for stated ones, so it is exempted. Exact comparison works because 270.0 is representable in
    // a double and is not the result of arithmetic. triple_mark, at 235.0, sits on the upper limit
    // of the band.
    if (a.trigger_range != 270.0) {
      EXPECT_TRUE(within(a.trigger_range, 75.0, 235.0)) << a.trigger_range;
    }
    // An absent reach is legal here and is skipped; the dash and hop checks further down insist on
    // one being present.
    if (a.reach) {
      EXPECT_TRUE(within(*a.reach, 28.0, 210.0)) << *a.reach;
    }
    if (a.recovery) {
      EXPECT_TRUE(within(*a.recovery, 0.35, 1.6)) << *a.recovery;
    }

    // rfind with position 0 can match only at the start of the string, so this is a prefix test:
    // "x_hop" gives 0, while a key with "x_" further in gives npos.
    const bool exclusive_key = key.rfind("x_", 0) == 0;
    EXPECT_EQ(a.exclusive, exclusive_key) << "exactly the x_ templates are exclusive";
    // The equality works in both directions: a recovery on an unprefixed template fails just as a
    // missing one on an x_ template does. The r3_ templates carry a recovery without being
    // exclusive, so the two flags cannot be merged.
    EXPECT_EQ(a.recovery.has_value(), exclusive_key || key.rfind("r3_", 0) == 0)
        << "the x_ and r3_ templates carry a recovery, the others do not";
    // A combo names its follow-up without the prefix. x_duelist_side stores "duelist_backhand",
    // which becomes "x_duelist_backhand" and must itself resolve. The full key is remembered so
    // that a follow-up no row lists still counts as used.
    if (!a.combo.empty()) {
      EXPECT_TRUE(a.exclusive);
      EXPECT_TRUE(Roster::action("x_" + std::string(a.combo)).has_value()) << a.combo;
      combos.insert("x_" + std::string(a.combo));
    }

    // Projectiles and rings share one set of rules: they have a count and a speed but no radius.
    // The other kinds must leave count and spacing at zero, so a stray bolt field on an area or a
    // dash is caught.
    const bool bolts = a.kind == ActionKind::projectile || a.kind == ActionKind::ring;
    if (bolts) {
      EXPECT_EQ(a.active, 0.3);
      EXPECT_TRUE(within(a.speed, 78.0, 150.0)) << a.speed;
      EXPECT_GE(a.count, 1);
      EXPECT_EQ(a.radius, 0.0);
      EXPECT_TRUE(within(a.repeats, 1, 3));
    } else {
      EXPECT_EQ(a.count, 0);
      EXPECT_EQ(a.spacing, 0.0);
    }
    if (a.kind == ActionKind::ring) {
      EXPECT_GT(a.gap, 0.0);
    }
    if (a.kind == ActionKind::dash) {
      EXPECT_TRUE(within(a.speed, 70.0, 200.0)) << a.speed;
      EXPECT_EQ(a.radius, 0.0);
      // Must be an ASSERT, because the next line dereferences the optional.
      ASSERT_TRUE(a.reach.has_value());
      // Reach, speed and active time are stored separately, so changing one means changing
      // another. For feint_dash 175 * 0.23 = 40.25, and for x_rail 200 * 0.42 = 84. The tolerance
      // absorbs rounding, since values such as 0.23 have no exact binary form.
      EXPECT_NEAR(*a.reach, a.speed * a.active, 1e-9) << "a dash's reach is its speed times its active time";
    } else if (!bolts) {
      // Reached by area, guard, hop and rouse. A hop covers its distance through reach and active
      // time, so it too must state a speed of zero.
      EXPECT_EQ(a.speed, 0.0);
    }
    if (a.kind == ActionKind::area || a.kind == ActionKind::hop) {
      EXPECT_TRUE(within(a.radius, 10.0, 76.0));
    }
    if (a.kind == ActionKind::hop) {
      EXPECT_TRUE(a.reach.has_value());
    }
    if (a.kind == ActionKind::guard) {
      EXPECT_GT(a.arc, 0.0);
      EXPECT_TRUE(within(a.reduction, 0.0, 1.0));
      EXPECT_GT(a.broken_time, 0.0);
    }
    // Only areas may have a pattern other than single; on any other kind a pattern is an error in
    // the template.
    if (a.pattern != AreaPattern::single) {
      EXPECT_EQ(a.kind, ActionKind::area);
    }
    if (a.sequence > 0.0) {
      // A sequenced area lives until its last point has hurt for 0.18 s, and no longer than that needs.
      EXPECT_GE(a.active + 1e-9, a.sequence + 0.18);
    }
  }
  // This needs its own loop, because a combo target may come earlier in the key list than the
  // template that names it, and combos is complete only once every template has been read.
  for (const std::string& key : keys) {
    EXPECT_TRUE(used.count(key) || combos.count(key)) << key << " is used by no row and no combo";
  }
  const std::map<ActionKind, int> counts = {{ActionKind::area, 39}, {ActionKind::dash, 13}, {ActionKind::projectile, 8},
                                            {ActionKind::ring, 2},  {ActionKind::guard, 2}, {ActionKind::hop, 2},
                                            {ActionKind::rouse, 1}};
  // Map equality compares keys as well as counts, so a kind missing from the expected table fails
  // even if it occurs once.
  EXPECT_EQ(kinds, counts);
}

// Every template's kind and source as the text lists them.
TEST(RosterActions, EveryTemplateHasItsStatedKindAndSource) {
  // The kind is written as text rather than as the enum, so the comparison also exercises
  // kind_text for all seven kinds in the table.
  struct Stated {
    const char* key;
    const char* kind;
    const char* source;
  };
  // Entries are grouped by kind, but lookup is by key, so their order need not match that of
  // action_keys().
  const std::vector<Stated> stated = {
      {"wax_trail", "area", "凝蜡残迹"},
      {"seed_spawn", "area", "育芽孵化"},
      {"small_burrow", "area", "灰钻出土"},
      {"crystal_line", "area", "晶棱窄线"},
      {"small_sweep", "area", "轨刃横切"},
      {"mud_lob", "area", "淤泥落点"},
      {"brine_pool", "area", "盐雾滞区"},
      {"claw_pinch", "area", "双钳夹击"},
      {"branch_sweep", "area", "荆杖横扫"},
      {"root_mend", "area", "修补杂兵"},
      {"delayed_mark", "area", "延迟烛印"},
      {"guard_spawn", "area", "召集幼影"},
      {"close_slam", "area", "近身重砸"},
      {"energy_drain", "area", "引魂噬力"},
      {"blade_sweep", "area", "断刃横切"},
      {"chain_line", "area", "锁索穿刺"},
      {"triple_mark", "area", "三点裂炮"},
      {"wide_mark", "area", "汐声落点"},
      {"elite_burrow", "area", "伏渊出土"},
      {"x_seeds", "area", "风籽漂域"},
      {"x_peck", "area", "长喙连啄"},
      {"x_wing", "area", "低翼扫边"},
      {"x_hedge", "area", "荆篱横栏"},
      {"x_stakes", "area", "木桩点压"},
      {"x_blockline", "area", "路封横震"},
      {"x_foot", "area", "卸架震足"},
      {"x_plumb", "area", "垂尺钉线"},
      {"x_pendulum", "area", "摆砣横扫"},
      {"x_clam", "area", "开合前浪"},
      {"x_tangent_marks", "area", "沿环三拍"},
      {"x_fins", "area", "折鳍双扫"},
      {"x_netfields", "area", "折网划区"},
      {"x_netdrop", "area", "沉网点落"},
      {"x_duelist_backhand", "area", "反手荆扫"},
      {"x_sentry_sweep", "area", "断刃开路"},
      {"r3_root_lancer", "area", "根刺定线"},
      {"r3_echo_crystal", "area", "晶线远震"},
      {"r3_tether_eel", "area", "鳗刺快掠"},
      {"r3_chain_jailer", "area", "锁索牵距"},
      {"feint_dash", "dash", "侧扑回撤"},
      {"short_dash", "dash", "短距突进"},
      {"tide_dash", "dash", "逐潮滑冲"},
      {"x_tumble", "dash", "枝笼前滚"},
      {"x_porter", "dash", "横挪占位"},
      {"x_wall_pounce", "dash", "离墙斜扑"},
      {"x_return", "dash", "返轨滚行"},
      {"x_rail", "dash", "折轨连冲"},
      {"x_drift", "dash", "环流短漂"},
      {"x_backhop", "dash", "折尾倒跃"},
      {"x_skiff", "dash", "横潮划切"},
      {"x_duelist_side", "dash", "荆棘侧扑"},
      {"x_sentry_advance", "dash", "直线压进"},
      {"thorn_fan", "projectile", "三棘扇射"},
      {"ember_shot", "projectile", "烛火慢弹"},
      {"stone_pair", "projectile", "双砾投掷"},
      {"cinder_fan", "projectile", "烛冠散火"},
      {"aimed_shot", "projectile", "裂炮直射"},
      {"x_parallel", "projectile", "双羽夹线"},
      {"x_reflect", "projectile", "折光反弹"},
      {"x_drips", "projectile", "错拍双滴"},
      {"small_ring", "ring", "缺口涟射"},
      {"elite_ring", "ring", "矿屑环射"},
      {"shell_guard", "guard", "闭壳"},
      {"arc_guard", "guard", "偏身架势"},
      {"x_hop", "hop", "枝节落跃"},
      {"x_drop", "hop", "坠环沉降"},
      {"x_rouse", "rouse", "伏叶苏醒"},
  };
  // With equal sizes and no repeated key on either side, finding every listed key also proves that
  // Roster has no template beyond this list. A new template therefore fails here until it is added
  // above.
  ASSERT_EQ(Roster::action_keys().size(), stated.size());
  for (const auto& want : stated) {
    SCOPED_TRACE(want.key);
    const auto a = Roster::action(want.key);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(EnemyAction::kind_text(a->kind), want.kind);
    EXPECT_EQ(a->source, want.source);
  }
}

// The templates the text gives in full, every key of them.
TEST(RosterActions, TellingTemplatesReadInFull) {
  using K = ActionKind;
  using P = AreaPattern;
  // Designated initialisers must follow the declaration order of EnemyAction, so reordering its
  // members stops this table compiling. A field left out takes the struct's default and is still
  // compared below, so an entry also asserts that its template sets nothing unexpected: thorn_fan,
  // for example, must have no recovery and no reach.
  const std::vector<std::pair<const char*, EnemyAction>> told = {
      {"thorn_fan",
       {.kind = K::projectile,
        .windup = 0.75,
        .active = 0.3,
        .cooldown = 3.4,
        .speed = 92.0,
        .radius = 0.0,
        .count = 3,
        .spacing = 0.34,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "三棘扇射"}},
      {"wax_trail",
       {.kind = K::area,
        .windup = 0.7,
        .active = 1.25,
        .cooldown = 4.6,
        .speed = 0.0,
        .radius = 23.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.7,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "凝蜡残迹",
        .pulse = 0.6,
        .lock_origin = true}},
      {"feint_dash",
       {.kind = K::dash,
        .windup = 0.75,
        .active = 0.23,
        .cooldown = 3.8,
        .speed = 175.0,
        .radius = 0.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 115.0,
        .reach = 40.25,
        .source = "侧扑回撤",
        .retreat = 0.45}},
      {"shell_guard",
       {.kind = K::guard,
        .windup = 0.8,
        .active = 1.25,
        .cooldown = 3.8,
        .speed = 0.0,
        .radius = 30.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 110.0,
        .source = "闭壳",
        .arc = 6.283185307,
        .reduction = 0.6,
        .broken_time = 1.5}},
      {"arc_guard",
       {.kind = K::guard,
        .windup = 0.8,
        .active = 1.4,
        .cooldown = 3.4,
        .speed = 0.0,
        .radius = 30.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 130.0,
        .source = "偏身架势",
        .arc = 2.44346,
        .reduction = 0.5,
        .broken_time = 1.8}},
      {"small_ring",
       {.kind = K::ring,
        .windup = 0.95,
        .active = 0.3,
        .cooldown = 4.3,
        .speed = 78.0,
        .radius = 0.0,
        .count = 5,
        .spacing = 0.0,
        .damage_scale = 0.75,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "缺口涟射",
        .gap = 2.5}},
      {"mud_lob",
       {.kind = K::area,
        .windup = 0.95,
        .active = 0.3,
        .cooldown = 3.8,
        .speed = 0.0,
        .radius = 25.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 190.0,
        .source = "淤泥落点"}},
      {"triple_mark",
       {.kind = K::area,
        .windup = 1.15,
        .active = 0.3,
        .cooldown = 4.2,
        .speed = 0.0,
        .radius = 25.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 235.0,
        .source = "三点裂炮",
        .pattern = P::triple}},
      {"claw_pinch",
       {.kind = K::area,
        .windup = 0.95,
        .active = 0.3,
        .cooldown = 3.8,
        .speed = 0.0,
        .radius = 17.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 85.0,
        .reach = 43.0,
        .source = "双钳夹击",
        .pattern = P::pinch}},
      {"r3_root_lancer",
       {.kind = K::area,
        .windup = 0.95,
        .active = 0.3,
        .cooldown = 3.4,
        .recovery = 1.1,
        .speed = 0.0,
        .radius = 12.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 115.0,
        .reach = 105.0,
        .source = "根刺定线",
        .pattern = P::line}},
      {"seed_spawn",
       {.kind = K::area,
        .windup = 1.1,
        .active = 0.3,
        .cooldown = 6.5,
        .speed = 0.0,
        .radius = 24.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.0,
        .target_player = false,
        .trigger_range = 210.0,
        .source = "育芽孵化",
        .special = "roster_spawn",
        .spawn_limit = 2}},
      {"small_burrow",
       {.kind = K::area,
        .windup = 1.05,
        .active = 0.3,
        .cooldown = 4.8,
        .speed = 0.0,
        .radius = 27.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 160.0,
        .source = "灰钻出土",
        .special = "roster_burrow"}},
      {"root_mend",
       {.kind = K::area,
        .windup = 1.05,
        .active = 0.3,
        .cooldown = 5.5,
        .speed = 0.0,
        .radius = 70.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.0,
        .target_player = false,
        .trigger_range = 220.0,
        .source = "修补杂兵",
        .special = "roster_mend"}},
      {"energy_drain",
       {.kind = K::area,
        .windup = 1.1,
        .active = 0.3,
        .cooldown = 4.8,
        .speed = 0.0,
        .radius = 76.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.6,
        .target_player = false,
        .trigger_range = 105.0,
        .source = "引魂噬力",
        .special = "roster_drain"}},
      {"x_hop",
       {.kind = K::hop,
        .windup = 0.85,
        .active = 0.32,
        .cooldown = 3.8,
        .recovery = 1.0,
        .speed = 0.0,
        .radius = 23.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 140.0,
        .reach = 65.0,
        .source = "枝节落跃",
        .exclusive = true}},
      {"x_rouse",
       {.kind = K::rouse,
        .windup = 0.8,
        .active = 3.0,
        .cooldown = 5.0,
        .recovery = 1.0,
        .speed = 0.0,
        .radius = 0.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.0,
        .target_player = false,
        .trigger_range = 95.0,
        .source = "伏叶苏醒",
        .exclusive = true}},
      {"x_parallel",
       {.kind = K::projectile,
        .windup = 0.9,
        .active = 0.3,
        .cooldown = 3.8,
        .recovery = 0.95,
        .speed = 94.0,
        .radius = 0.0,
        .count = 2,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "双羽夹线",
        .parallel_offset = 16.0,
        .exclusive = true}},
      {"x_seeds",
       {.kind = K::area,
        .windup = 0.95,
        .active = 3.0,
        .cooldown = 6.2,
        .recovery = 1.1,
        .speed = 0.0,
        .radius = 17.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.65,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "风籽漂域",
        .pattern = P::drift_pair,
        .pulse = 0.75,
        .lock_origin = true,
        .exclusive = true}},
      {"x_peck",
       {.kind = K::area,
        .windup = 1.05,
        .active = 0.53,
        .cooldown = 3.8,
        .recovery = 1.35,
        .speed = 0.0,
        .radius = 22.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = true,
        .trigger_range = 270.0,
        .source = "长喙连啄",
        .pattern = P::pair_points,
        .sequence = 0.35,
        .exclusive = true}},
      {"x_drips",
       {.kind = K::projectile,
        .windup = 0.95,
        .active = 0.3,
        .cooldown = 3.8,
        .recovery = 1.0,
        .speed = 102.0,
        .radius = 0.0,
        .count = 1,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "错拍双滴",
        .repeats = 2,
        .repeat_delay = 0.45,
        .exclusive = true}},
      {"x_return",
       {.kind = K::dash,
        .windup = 1.0,
        .active = 0.48,
        .cooldown = 5.5,
        .recovery = 1.2,
        .speed = 130.0,
        .radius = 0.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 155.0,
        .reach = 62.4,
        .source = "返轨滚行",
        .special = "return_roll",
        .exclusive = true}},
      {"x_rail",
       {.kind = K::dash,
        .windup = 1.15,
        .active = 0.42,
        .cooldown = 5.3,
        .recovery = 1.5,
        .speed = 200.0,
        .radius = 0.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 180.0,
        .reach = 84.0,
        .source = "折轨连冲",
        .special = "corner_dash",
        .exclusive = true}},
      {"x_reflect",
       {.kind = K::projectile,
        .windup = 1.05,
        .active = 0.3,
        .cooldown = 4.6,
        .recovery = 1.1,
        .speed = 108.0,
        .radius = 0.0,
        .count = 1,
        .spacing = 0.0,
        .damage_scale = 1.0,
        .target_player = false,
        .trigger_range = 270.0,
        .source = "折光反弹",
        .special = "reflect_once",
        .exclusive = true}},
      {"x_duelist_side",
       {.kind = K::dash,
        .windup = 0.9,
        .active = 0.3,
        .cooldown = 3.8,
        .recovery = 0.35,
        .speed = 180.0,
        .radius = 0.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 0.8,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 54.0,
        .source = "荆棘侧扑",
        .special = "side_pounce",
        .exclusive = true,
        .combo = "duelist_backhand"}},
      {"x_duelist_backhand",
       {.kind = K::area,
        .windup = 0.7,
        .active = 0.28,
        .cooldown = 3.8,
        .recovery = 1.45,
        .speed = 0.0,
        .radius = 23.0,
        .count = 0,
        .spacing = 0.0,
        .damage_scale = 1.05,
        .target_player = false,
        .trigger_range = 270.0,
        .reach = 82.0,
        .source = "反手荆扫",
        .pattern = P::sweep,
        .exclusive = true}},
  };
  for (const auto& [key, want] : told) {
    SCOPED_TRACE(key);
    const auto found = Roster::action(key);
    ASSERT_TRUE(found.has_value());
    const EnemyAction& a = *found;
    // Fields are compared one at a time so that a failure names the field. A member added to
    // EnemyAction is not covered until it gets a line of its own here. The doubles are compared
    // exactly, so a stored value has to be the same double as the literal in the table; one
    // computed at run time could differ in its last bit.
    EXPECT_EQ(a.kind, want.kind);
    EXPECT_EQ(a.windup, want.windup);
    EXPECT_EQ(a.active, want.active);
    EXPECT_EQ(a.cooldown, want.cooldown);
    // This compares optionals: two empty ones are equal, and an empty one never equals a stored
    // number. A template that spelled out the 0.6 fallback would therefore differ from one that
    // leaves recovery out.
    EXPECT_EQ(a.recovery, want.recovery);
    EXPECT_EQ(a.speed, want.speed);
    EXPECT_EQ(a.radius, want.radius);
    EXPECT_EQ(a.count, want.count);
    EXPECT_EQ(a.spacing, want.spacing);
    EXPECT_EQ(a.damage_scale, want.damage_scale);
    EXPECT_EQ(a.target_player, want.target_player);
    EXPECT_EQ(a.trigger_range, want.trigger_range);
    // Also an optional comparison, so a missing reach is distinct from a stored 0.0, although
    // reach_length() can return 0.0 for a missing one.
    EXPECT_EQ(a.reach, want.reach);
    EXPECT_EQ(a.source, want.source);
    EXPECT_EQ(a.pattern, want.pattern);
    EXPECT_EQ(a.special, want.special);
    EXPECT_EQ(a.pulse, want.pulse);
    EXPECT_EQ(a.sequence, want.sequence);
    EXPECT_EQ(a.lock_origin, want.lock_origin);
    EXPECT_EQ(a.retreat, want.retreat);
    EXPECT_EQ(a.spawn_limit, want.spawn_limit);
    EXPECT_NEAR(a.arc, want.arc, 1e-5) << "the text gives the arcs to five or nine digits";
    EXPECT_EQ(a.reduction, want.reduction);
    EXPECT_EQ(a.broken_time, want.broken_time);
    EXPECT_EQ(a.gap, want.gap);
    EXPECT_EQ(a.parallel_offset, want.parallel_offset);
    EXPECT_EQ(a.repeats, want.repeats);
    EXPECT_EQ(a.repeat_delay, want.repeat_delay);
    EXPECT_EQ(a.exclusive, want.exclusive);
    EXPECT_EQ(a.combo, want.combo);
  }
}

TEST(RosterActions, AbsentKeysReadAsTheirDefaults) {
  // wax_trail carries neither recovery, trigger range nor reach.
  const EnemyAction wax = *Roster::action("wax_trail");
  // 0.6 is the fallback for an action that is not exclusive; the exclusive fallback, 1.0, is
  // checked at the end of this test.
  EXPECT_EQ(wax.recovery_time(), 0.6);
  EXPECT_EQ(wax.trigger_range, 270.0) << "committed from 270 px";
  EXPECT_EQ(wax.reach_length(), 0.0);
  EXPECT_EQ(Roster::action("x_hop")->recovery_time(), 1.0);
  // A stored recovery wins over the fallback: this template is not exclusive, so without its own
  // 1.1 it would read 0.6.
  EXPECT_EQ(Roster::action("r3_root_lancer")->recovery_time(), 1.1);

  // A default-built action has no reach, so changing only its pattern shows the fallback length
  // for each one. The same object is then modified step by step, which makes the order of the
  // checks below significant.
  EnemyAction a;
  // The fallback depends on the pattern: line and sweep give 112.0, while grid gives 0.0.
  const std::pair<AreaPattern, double> defaults[] = {
      {AreaPattern::line, 112.0},     {AreaPattern::sweep, 112.0},         {AreaPattern::pinch, 43.0},
      {AreaPattern::crossline, 50.0}, {AreaPattern::alternate_arcs, 65.0}, {AreaPattern::grid, 0.0}};
  for (const auto& [pattern, reach] : defaults) {
    a.pattern = pattern;
    EXPECT_EQ(a.reach_length(), reach) << EnemyAction::pattern_text(pattern);
  }
  // The pattern is still grid from the last pass of the loop, whose fallback is 0.0, so getting
  // 30.0 shows that a stored reach takes precedence.
  a.reach = 30.0;
  EXPECT_EQ(a.reach_length(), 30.0);
  // Recovery is still unset, so the flag alone moves the fallback from 0.6 to 1.0. The first test
  // requires every exclusive template to carry a recovery, so only a hand-built action like this
  // one reaches that branch.
  a.exclusive = true;
  EXPECT_EQ(a.recovery_time(), 1.0);

  EXPECT_EQ(EnemyAction::kind_text(ActionKind::projectile), "projectile");
  EXPECT_EQ(EnemyAction::pattern_text(AreaPattern::tangent_points), "tangent_points");
  EXPECT_EQ(EnemyAction::pattern_text(AreaPattern::single), "");
  // An unknown key gives an empty optional rather than a default action. The has_value() checks on
  // keys and combo targets in the other tests depend on this.
  EXPECT_FALSE(Roster::action("x_nothing").has_value());
}
