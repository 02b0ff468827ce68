// The 67 attack templates of `Roster`, keyed, by kind. A row names its templates in `roster_actions`; `attack`
// hands out a copy of the one due.
//
// Tuning notes. Every template stays within windup 0.65-1.3 s, active 0.23-3 s (0.3 s on bolts), cooldown
// 2.8-6.5 s, recovery 0.35-1.6 s, dash speed 70-200 px/s, bolt speed 78-150 px/s, area radius 10-76 px, damage
// scale 0-1.1, trigger range 75-235 px and reach 28-210 px; a dash's reach is its speed times its active time.
// Sequenced areas last exactly until their last point has been live for 0.18 s (three points 0.3 s apart: 0.78 s).
// Close-range blows (slams, pinches, sweeps) commit from near and hit hard; marks on the traveler commit from far,
// warn longer and hit a little softer; lingering pools and lanes pulse at about half damage.

#include <numbers>
#include <utility>

#include "base/KeyIndex.h"
#include "enemies/Roster.h"

namespace {

using K = ActionKind;
using P = AreaPattern;

// Builds the table on the first call and hands out that one constant vector afterwards, so
// references into it hold until the program ends. Its order matters: `keys` maps a key to a
// position here, and `action_keys` lists the same order. Fields a row leaves out take the defaults
// of `EnemyAction`. Derived numbers are written by hand and must move together: `feint_dash`
// reaches 175 * 0.23 = 40.25, and the two points of `x_peck` last 0.35 + 0.18 = 0.53.
// `x_duelist_backhand` and `x_sentry_advance` are named by no roster row, only by the combo field
// of another template.
const std::vector<std::pair<std::string_view, EnemyAction>>& actions() {
  // clang-format off
  static const std::vector<std::pair<std::string_view, EnemyAction>> table = {
      // Areas.
      {"wax_trail", {.kind = K::area, .windup = 0.7, .active = 1.25, .cooldown = 4.6, .radius = 23.0,
        .damage_scale = 0.7, .source = "凝蜡残迹", .pulse = 0.6, .lock_origin = true}},
      {"seed_spawn", {.kind = K::area, .windup = 1.1, .active = 0.3, .cooldown = 6.5, .radius = 24.0,
        .damage_scale = 0.0, .trigger_range = 210.0, .source = "育芽孵化", .special = "roster_spawn", .spawn_limit = 2}},
      {"small_burrow", {.kind = K::area, .windup = 1.05, .active = 0.3, .cooldown = 4.8, .radius = 27.0,
        .target_player = true, .trigger_range = 160.0, .source = "灰钻出土", .special = "roster_burrow"}},
      {"crystal_line", {.kind = K::area, .windup = 0.9, .active = 0.3, .cooldown = 4.0, .radius = 12.0,
        .trigger_range = 190.0, .reach = 150.0, .source = "晶棱窄线", .pattern = P::line}},
      {"small_sweep", {.kind = K::area, .windup = 0.8, .active = 0.3, .cooldown = 3.6, .radius = 14.0,
        .damage_scale = 0.9, .trigger_range = 95.0, .reach = 40.0, .source = "轨刃横切", .pattern = P::sweep}},
      {"mud_lob", {.kind = K::area, .windup = 0.95, .active = 0.3, .cooldown = 3.8, .radius = 25.0,
        .target_player = true, .trigger_range = 190.0, .source = "淤泥落点"}},
      {"brine_pool", {.kind = K::area, .windup = 1.0, .active = 2.4, .cooldown = 5.6, .radius = 34.0,
        .damage_scale = 0.5, .target_player = true, .trigger_range = 200.0, .source = "盐雾滞区", .pulse = 0.6}},
      {"claw_pinch", {.kind = K::area, .windup = 0.95, .active = 0.3, .cooldown = 3.8, .radius = 17.0,
        .trigger_range = 85.0, .reach = 43.0, .source = "双钳夹击", .pattern = P::pinch}},
      {"branch_sweep", {.kind = K::area, .windup = 1.0, .active = 0.3, .cooldown = 3.8, .radius = 22.0,
        .trigger_range = 120.0, .reach = 70.0, .source = "荆杖横扫", .pattern = P::sweep}},
      {"root_mend", {.kind = K::area, .windup = 1.05, .active = 0.3, .cooldown = 5.5, .radius = 70.0,
        .damage_scale = 0.0, .trigger_range = 220.0, .source = "修补杂兵", .special = "roster_mend"}},
      {"delayed_mark", {.kind = K::area, .windup = 1.3, .active = 0.3, .cooldown = 4.4, .radius = 34.0,
        .damage_scale = 1.05, .target_player = true, .trigger_range = 230.0, .source = "延迟烛印"}},
      {"guard_spawn", {.kind = K::area, .windup = 1.1, .active = 0.3, .cooldown = 6.0, .radius = 28.0,
        .damage_scale = 0.0, .trigger_range = 230.0, .source = "召集幼影", .special = "roster_spawn", .spawn_limit = 3}},
      {"close_slam", {.kind = K::area, .windup = 1.05, .active = 0.3, .cooldown = 4.0, .radius = 56.0,
        .damage_scale = 1.1, .trigger_range = 80.0, .source = "近身重砸"}},
      {"energy_drain", {.kind = K::area, .windup = 1.1, .active = 0.3, .cooldown = 4.8, .radius = 76.0,
        .damage_scale = 0.6, .trigger_range = 105.0, .source = "引魂噬力", .special = "roster_drain"}},
      {"blade_sweep", {.kind = K::area, .windup = 0.85, .active = 0.3, .cooldown = 3.6, .radius = 20.0,
        .trigger_range = 110.0, .reach = 60.0, .source = "断刃横切", .pattern = P::sweep}},
      {"chain_line", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 4.2, .radius = 14.0,
        .damage_scale = 0.9, .trigger_range = 200.0, .reach = 170.0, .source = "锁索穿刺", .pattern = P::line}},
      {"triple_mark", {.kind = K::area, .windup = 1.15, .active = 0.3, .cooldown = 4.2, .radius = 25.0,
        .target_player = true, .trigger_range = 235.0, .source = "三点裂炮", .pattern = P::triple}},
      {"wide_mark", {.kind = K::area, .windup = 1.2, .active = 0.3, .cooldown = 4.6, .radius = 48.0,
        .damage_scale = 0.9, .target_player = true, .trigger_range = 220.0, .source = "汐声落点"}},
      {"elite_burrow", {.kind = K::area, .windup = 1.2, .active = 0.3, .cooldown = 5.2, .radius = 36.0,
        .damage_scale = 1.05, .target_player = true, .trigger_range = 210.0, .source = "伏渊出土",
        .special = "roster_burrow"}},
      {"x_seeds", {.kind = K::area, .windup = 0.95, .active = 3.0, .cooldown = 6.2, .recovery = 1.1, .radius = 17.0,
        .damage_scale = 0.65, .source = "风籽漂域", .pattern = P::drift_pair, .pulse = 0.75, .lock_origin = true,
        .exclusive = true}},
      {"x_peck", {.kind = K::area, .windup = 1.05, .active = 0.53, .cooldown = 3.8, .recovery = 1.35, .radius = 22.0,
        .target_player = true, .source = "长喙连啄", .pattern = P::pair_points, .sequence = 0.35, .exclusive = true}},
      {"x_wing", {.kind = K::area, .windup = 0.85, .active = 0.3, .cooldown = 4.0, .recovery = 1.0, .radius = 18.0,
        .damage_scale = 0.9, .trigger_range = 120.0, .reach = 64.0, .source = "低翼扫边", .pattern = P::sweep,
        .exclusive = true}},
      {"x_hedge", {.kind = K::area, .windup = 1.15, .active = 2.0, .cooldown = 5.8, .recovery = 1.2, .radius = 16.0,
        .damage_scale = 0.6, .target_player = true, .trigger_range = 200.0, .source = "荆篱横栏",
        .pattern = P::paired_lanes, .pulse = 0.5, .exclusive = true}},
      {"x_stakes", {.kind = K::area, .windup = 1.0, .active = 0.78, .cooldown = 4.6, .recovery = 1.1, .radius = 20.0,
        .target_player = true, .trigger_range = 180.0, .source = "木桩点压", .pattern = P::line_points, .sequence = 0.3,
        .exclusive = true}},
      {"x_blockline", {.kind = K::area, .windup = 1.1, .active = 0.35, .cooldown = 4.8, .recovery = 1.2,
        .radius = 14.0, .target_player = true, .trigger_range = 160.0, .reach = 150.0, .source = "路封横震",
        .pattern = P::crossline, .exclusive = true}},
      {"x_foot", {.kind = K::area, .windup = 0.8, .active = 0.3, .cooldown = 3.6, .recovery = 1.0, .radius = 46.0,
        .trigger_range = 90.0, .source = "卸架震足", .exclusive = true}},
      {"x_plumb", {.kind = K::area, .windup = 1.05, .active = 0.35, .cooldown = 4.8, .recovery = 1.2, .radius = 14.0,
        .target_player = true, .trigger_range = 220.0, .reach = 110.0, .source = "垂尺钉线", .pattern = P::crossline,
        .exclusive = true}},
      {"x_pendulum", {.kind = K::area, .windup = 0.95, .active = 0.4, .cooldown = 4.2, .recovery = 1.3,
        .radius = 20.0, .trigger_range = 130.0, .reach = 90.0, .source = "摆砣横扫", .pattern = P::sweep,
        .exclusive = true}},
      {"x_clam", {.kind = K::area, .windup = 1.0, .active = 0.3, .cooldown = 4.4, .recovery = 1.4, .radius = 16.0,
        .trigger_range = 100.0, .reach = 52.0, .source = "开合前浪", .pattern = P::sweep, .exclusive = true}},
      {"x_tangent_marks", {.kind = K::area, .windup = 0.95, .active = 0.78, .cooldown = 4.6, .recovery = 1.1,
        .radius = 20.0, .damage_scale = 0.9, .target_player = true, .trigger_range = 210.0, .source = "沿环三拍",
        .pattern = P::tangent_points, .sequence = 0.3, .exclusive = true}},
      {"x_fins", {.kind = K::area, .windup = 0.9, .active = 0.48, .cooldown = 4.4, .recovery = 1.2, .radius = 18.0,
        .trigger_range = 120.0, .reach = 72.0, .source = "折鳍双扫", .pattern = P::alternate_arcs, .sequence = 0.3,
        .exclusive = true}},
      {"x_netfields", {.kind = K::area, .windup = 1.15, .active = 2.2, .cooldown = 6.0, .recovery = 1.3,
        .radius = 16.0, .damage_scale = 0.55, .target_player = true, .trigger_range = 210.0, .source = "折网划区",
        .pattern = P::paired_lanes, .pulse = 0.55, .exclusive = true}},
      {"x_netdrop", {.kind = K::area, .windup = 1.2, .active = 0.35, .cooldown = 5.0, .recovery = 1.2, .radius = 14.0,
        .damage_scale = 0.9, .target_player = true, .trigger_range = 220.0, .source = "沉网点落", .pattern = P::grid,
        .exclusive = true}},
      {"x_duelist_backhand", {.kind = K::area, .windup = 0.7, .active = 0.28, .cooldown = 3.8, .recovery = 1.45,
        .radius = 23.0, .damage_scale = 1.05, .reach = 82.0, .source = "反手荆扫", .pattern = P::sweep,
        .exclusive = true}},
      {"x_sentry_sweep", {.kind = K::area, .windup = 0.9, .active = 0.3, .cooldown = 4.2, .recovery = 0.6,
        .radius = 20.0, .trigger_range = 130.0, .reach = 76.0, .source = "断刃开路", .pattern = P::sweep,
        .exclusive = true, .combo = "sentry_advance"}},
      {"r3_root_lancer", {.kind = K::area, .windup = 0.95, .active = 0.3, .cooldown = 3.4, .recovery = 1.1,
        .radius = 12.0, .trigger_range = 115.0, .reach = 105.0, .source = "根刺定线", .pattern = P::line}},
      {"r3_echo_crystal", {.kind = K::area, .windup = 1.1, .active = 0.3, .cooldown = 4.4, .recovery = 1.2,
        .radius = 12.0, .damage_scale = 0.9, .trigger_range = 220.0, .reach = 180.0, .source = "晶线远震",
        .pattern = P::line}},
      {"r3_tether_eel", {.kind = K::area, .windup = 0.7, .active = 0.25, .cooldown = 3.2, .recovery = 0.9,
        .radius = 11.0, .trigger_range = 110.0, .reach = 90.0, .source = "鳗刺快掠", .pattern = P::line}},
      {"r3_chain_jailer", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 4.0, .recovery = 1.3,
        .radius = 14.0, .trigger_range = 200.0, .reach = 160.0, .source = "锁索牵距", .pattern = P::line}},
      // Dashes.
      {"feint_dash", {.kind = K::dash, .windup = 0.75, .active = 0.23, .cooldown = 3.8, .speed = 175.0,
        .trigger_range = 115.0, .reach = 40.25, .source = "侧扑回撤", .retreat = 0.45}},
      {"short_dash", {.kind = K::dash, .windup = 0.7, .active = 0.3, .cooldown = 3.4, .speed = 160.0,
        .trigger_range = 100.0, .reach = 48.0, .source = "短距突进", .retreat = 0.3}},
      {"tide_dash", {.kind = K::dash, .windup = 0.8, .active = 0.45, .cooldown = 4.0, .speed = 150.0,
        .trigger_range = 140.0, .reach = 67.5, .source = "逐潮滑冲"}},
      {"x_tumble", {.kind = K::dash, .windup = 0.95, .active = 0.6, .cooldown = 4.6, .recovery = 1.2, .speed = 140.0,
        .trigger_range = 170.0, .reach = 84.0, .source = "枝笼前滚", .special = "stop_roll", .exclusive = true}},
      {"x_porter", {.kind = K::dash, .windup = 0.85, .active = 0.4, .cooldown = 4.4, .recovery = 1.0, .speed = 110.0,
        .damage_scale = 0.9, .trigger_range = 150.0, .reach = 44.0, .source = "横挪占位", .special = "side_step",
        .exclusive = true}},
      {"x_wall_pounce", {.kind = K::dash, .windup = 0.8, .active = 0.35, .cooldown = 4.0, .recovery = 1.1,
        .speed = 190.0, .trigger_range = 160.0, .reach = 66.5, .source = "离墙斜扑", .special = "wall_pounce",
        .exclusive = true}},
      {"x_return", {.kind = K::dash, .windup = 1.0, .active = 0.48, .cooldown = 5.5, .recovery = 1.2, .speed = 130.0,
        .trigger_range = 155.0, .reach = 62.4, .source = "返轨滚行", .special = "return_roll", .exclusive = true}},
      {"x_rail", {.kind = K::dash, .windup = 1.15, .active = 0.42, .cooldown = 5.3, .recovery = 1.5, .speed = 200.0,
        .trigger_range = 180.0, .reach = 84.0, .source = "折轨连冲", .special = "corner_dash", .exclusive = true}},
      {"x_drift", {.kind = K::dash, .windup = 0.9, .active = 0.5, .cooldown = 4.2, .recovery = 0.9, .speed = 90.0,
        .damage_scale = 0.8, .trigger_range = 150.0, .reach = 45.0, .source = "环流短漂", .special = "tangent",
        .exclusive = true}},
      {"x_backhop", {.kind = K::dash, .windup = 0.65, .active = 0.3, .cooldown = 3.6, .recovery = 0.8, .speed = 150.0,
        .damage_scale = 0.8, .trigger_range = 90.0, .reach = 45.0, .source = "折尾倒跃", .special = "backward",
        .exclusive = true}},
      {"x_skiff", {.kind = K::dash, .windup = 1.0, .active = 0.5, .cooldown = 4.8, .recovery = 1.3, .speed = 170.0,
        .trigger_range = 200.0, .reach = 85.0, .source = "横潮划切", .special = "tangent", .exclusive = true}},
      {"x_duelist_side", {.kind = K::dash, .windup = 0.9, .active = 0.3, .cooldown = 3.8, .recovery = 0.35,
        .speed = 180.0, .damage_scale = 0.8, .reach = 54.0, .source = "荆棘侧扑", .special = "side_pounce",
        .exclusive = true, .combo = "duelist_backhand"}},
      {"x_sentry_advance", {.kind = K::dash, .windup = 0.7, .active = 0.4, .cooldown = 3.8, .recovery = 1.4,
        .speed = 150.0, .reach = 60.0, .source = "直线压进", .exclusive = true}},
      // Projectiles.
      {"thorn_fan", {.kind = K::projectile, .windup = 0.75, .active = 0.3, .cooldown = 3.4, .speed = 92.0, .count = 3,
        .spacing = 0.34, .source = "三棘扇射"}},
      {"ember_shot", {.kind = K::projectile, .windup = 0.85, .active = 0.3, .cooldown = 3.6, .speed = 80.0,
        .count = 1, .source = "烛火慢弹"}},
      {"stone_pair", {.kind = K::projectile, .windup = 0.8, .active = 0.3, .cooldown = 3.8, .speed = 120.0,
        .count = 2, .spacing = 0.18, .damage_scale = 0.9, .source = "双砾投掷"}},
      {"cinder_fan", {.kind = K::projectile, .windup = 0.95, .active = 0.3, .cooldown = 4.0, .speed = 110.0,
        .count = 5, .spacing = 0.26, .damage_scale = 0.85, .source = "烛冠散火"}},
      {"aimed_shot", {.kind = K::projectile, .windup = 1.1, .active = 0.3, .cooldown = 3.8, .speed = 150.0,
        .count = 1, .damage_scale = 1.1, .source = "裂炮直射"}},
      {"x_parallel", {.kind = K::projectile, .windup = 0.9, .active = 0.3, .cooldown = 3.8, .recovery = 0.95,
        .speed = 94.0, .count = 2, .source = "双羽夹线", .parallel_offset = 16.0, .exclusive = true}},
      {"x_reflect", {.kind = K::projectile, .windup = 1.05, .active = 0.3, .cooldown = 4.6, .recovery = 1.1,
        .speed = 108.0, .count = 1, .source = "折光反弹", .special = "reflect_once", .exclusive = true}},
      {"x_drips", {.kind = K::projectile, .windup = 0.95, .active = 0.3, .cooldown = 3.8, .recovery = 1.0,
        .speed = 102.0, .count = 1, .source = "错拍双滴", .repeats = 2, .repeat_delay = 0.45, .exclusive = true}},
      // Rings.
      {"small_ring", {.kind = K::ring, .windup = 0.95, .active = 0.3, .cooldown = 4.3, .speed = 78.0, .count = 5,
        .damage_scale = 0.75, .source = "缺口涟射", .gap = 2.5}},
      {"elite_ring", {.kind = K::ring, .windup = 1.05, .active = 0.3, .cooldown = 4.8, .speed = 95.0, .count = 10,
        .damage_scale = 0.8, .source = "矿屑环射", .gap = 1.4}},
      // Guards.
      {"shell_guard", {.kind = K::guard, .windup = 0.8, .active = 1.25, .cooldown = 3.8, .radius = 30.0,
        .trigger_range = 110.0, .source = "闭壳", .arc = 6.283185307, .reduction = 0.6, .broken_time = 1.5}},
      {"arc_guard", {.kind = K::guard, .windup = 0.8, .active = 1.4, .cooldown = 3.4, .radius = 30.0,
        .trigger_range = 130.0, .source = "偏身架势", .arc = 2.44346, .reduction = 0.5, .broken_time = 1.8}},
      // Hops.
      {"x_hop", {.kind = K::hop, .windup = 0.85, .active = 0.32, .cooldown = 3.8, .recovery = 1.0, .radius = 23.0,
        .trigger_range = 140.0, .reach = 65.0, .source = "枝节落跃", .exclusive = true}},
      {"x_drop", {.kind = K::hop, .windup = 1.1, .active = 0.45, .cooldown = 4.6, .recovery = 1.3, .radius = 34.0,
        .damage_scale = 1.1, .trigger_range = 150.0, .reach = 80.0, .source = "坠环沉降", .exclusive = true}},
      // Rousing.
      {"x_rouse", {.kind = K::rouse, .windup = 0.8, .active = 3.0, .cooldown = 5.0, .recovery = 1.0,
        .damage_scale = 0.0, .trigger_range = 95.0, .source = "伏叶苏醒", .exclusive = true}},
  };
  // clang-format on
  return table;
}

// The table's keys by position: a crowd's step looks a unit's template up by key for every ready unit.
const KeyIndex& keys() {
  // The lambda runs once, at the first lookup, and the language makes that first run safe when
  // several threads arrive together. It calls `actions`, so the table is finished before the index
  // is, and the two cannot be built in the wrong order.
  static const KeyIndex index = [] {
    // Views are enough here: each key is a string literal, whose text lives as long as the
    // program, so no view can outlast what it points at. A key built at run time would break that.
    std::vector<std::string_view> out;
    // Each key must land at the position its template has in `actions`: "wax_trail" at 0,
    // "seed_spawn" at 1 and so on. The callers use the number they find as a subscript into that
    // table, so sorting, filtering or skipping an entry here would pair keys with the wrong
    // templates.
    for (const auto& entry : actions()) out.push_back(entry.first);
    // The list is handed over rather than copied, as nothing reads it afterwards.
    return KeyIndex(std::move(out));
  }();
  // The static outlives the call, so the reference stays good, and later calls cost no more than a
  // check that the index exists.
  return index;
}

}  // namespace

// The fallback of `attack`, used both for a row that lists no templates and for a row that names
// an unknown key. It stands outside the table, so `action` does not find it by a key and
// `action_keys` does not list it.
const EnemyAction& Roster::contact() {
  // It has to be static because `attack` passes this very object on by reference. Only the kind,
  // the scale and the source text are set; timings, ranges and the rest keep the defaults of
  // `EnemyAction`, so a change to those defaults reaches touch attacks too.
  static const EnemyAction touch{.kind = ActionKind::contact, .damage_scale = 1.0, .source = "接触"};
  return touch;
}

// Looks a template up by its whole key, prefix included: "x_hop" finds the hop of `twig_hopper`,
// while plain "hop" finds nothing. The result is the caller's own, unlike the reference that
// `attack` gives, so it may be altered without touching the table.
std::optional<EnemyAction> Roster::action(std::string_view key) {
  // The answer is a position, not a yes or no: 0 is a good result and stands for "wax_trail". A
  // test for a nonzero value would lose that first template.
  const int found = keys().find(key);
  // An unknown key is reported as empty and not replaced by the touch attack, so a caller can tell
  // a missing template from a real one. `attack` makes the opposite choice, as it must always have
  // something to return.
  if (found < 0) return std::nullopt;
  // The cast is sound only after the test above: a negative number turned into a `size_t` would be
  // a huge subscript, far past the end of the table. The template is copied into the optional
  // here.
  return actions()[static_cast<size_t>(found)].second;
}

// Turns the combo field of one template into the template that follows it. The field holds the key
// without its prefix: `x_duelist_side` carries "duelist_backhand", which gives
// `x_duelist_backhand`, and `x_sentry_sweep` carries "sentry_advance", which gives
// `x_sentry_advance`. Renaming a follow-up therefore means changing the field that points at it as
// well, since nothing checks the pair when the program is built.
std::optional<EnemyAction> Roster::combo_action(std::string_view combo) {
  // Walks the table itself, because the index would need the joined key as one piece of text.
  // Entries are bound by reference, so the one that matches is the only template copied.
  for (const auto& [k, a] : actions()) {
    // The order of the tests matters. The length goes first: "duelist_backhand" has 16 characters,
    // so only keys of 18 go on, and a key that passes has at least two characters, without which
    // `substr(2)` could throw. The prefix test is needed as well, since `substr(2)` drops any two
    // characters: "_root_lancer" would otherwise match "r3_root_lancer".
    if (k.size() == combo.size() + 2 && k.starts_with("x_") && k.substr(2) == combo) return a;
  }
  // Reached by an unknown combo, by an empty one (the table has no key that is just "x_") and by
  // one that already carries the prefix, since "x_duelist_backhand" would be sought as
  // "x_x_duelist_backhand".
  return std::nullopt;
}

// Gives the keys as strings of the caller's own, in the order of `actions`, the follow-up
// templates included. Each of them can be passed to `action` as it stands. The list is built anew
// on every call, so it suits a check or a listing better than a step run for every unit.
std::vector<std::string> Roster::action_keys() {
  std::vector<std::string> out;
  // The final length is known, so the list takes its room once and no string is moved while it
  // grows.
  out.reserve(actions().size());
  // `emplace_back` is needed here: a string is made from a view only explicitly, so `push_back` of
  // the key would not compile.
  for (const auto& entry : actions()) out.emplace_back(entry.first);
  return out;
}

// Picks the template due by counting round the row's list, so the caller can let its index run on
// without wrapping it. It reads the list of the row it is given, not the constant roster, so a row
// changed by the caller takes effect at once. What it returns is shared and constant; a caller
// that wants to change an attack must copy it first.
const EnemyAction& Roster::attack(const EnemySpec& row, int64_t action_index) {
  // The count is made signed before it meets the index. Left unsigned, it would turn a negative
  // index into a huge number: with three templates, -1 would become 2^64 - 1, whose remainder is
  // 0, where the last template, 2, is due.
  const auto n = static_cast<int64_t>(row.roster_actions.size());
  // This must come before the remainder, as dividing by zero is undefined. It is the normal path
  // for rows with an empty template list, such as `leaf_weasel`, `offset_pebble` and `shard_flea`.
  if (n == 0) return contact();
  // One division: the remainder takes the sign of the index, and a negative one is moved into range.
  const int64_t r = action_index % n;
  // The remainder lies between -(n - 1) and n - 1, so a single addition is enough to bring it into
  // the list. For `branch_marshal`, with two templates, indices 0, 1 and 2 give `branch_sweep`,
  // `root_mend` and `branch_sweep` again; -1 leaves -1, and -1 + 2 = 1 is `root_mend`. A row with
  // one template gets 0 for every index.
  const auto at = static_cast<size_t>(r < 0 ? r + n : r);
  // A row naming a key the table lacks (only a hand-edited tuning row can) hurts by touch rather than failing.
  const int found = keys().find(row.roster_actions[at]);
  // Both branches name lasting objects of the same constant type, so the choice yields a reference
  // and no copy is made. If one of them gave a value instead, the result would be a temporary and
  // the returned reference would dangle.
  return found >= 0 ? actions()[static_cast<size_t>(found)].second : contact();
}
