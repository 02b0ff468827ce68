// The 59 roster rows of `Roster`, by map and in pool order (normals, then elites), in the columns of `SpecRow`.
// Numbers per row: hit points, walking speed (px/s), damage, body radius (px), essence, experience, drawn height
// (px), frames, then the earliest journey time (normals) or stage (elites) and the most alive at once.
//
// Tuning notes. Normals stay within 14-62 hp, 15-78 px/s, 5-12 damage and 24-34 px tall; elites within 260-430
// hp, 20-48 px/s, 13-17 damage and 46-52 px tall. Inside those bounds each row is shaped by its role: fast
// flankers and skitterers are fragile, anchored casters and shells are slow and sturdy, the monsters met late in a
// stage hit harder than the early ones, and the elites of stage 3 outweigh those of stage 1.

#include "enemies/Roster.h"
#include "run/SpecRow.h"

namespace {

// clang-format off
constexpr std::array<SpecRow, 59> ROWS = {{
    // Courtyard normals.
    {"thorn_bud", "荆刺芽", 3, "normal", "roster", 26, 22, 8, 8, 1, 10, 30, 4, 70, 0, 2, "courtyard", "anchor", {"thorn_fan"}, true},
    {"wax_slug", "流蜡影", 0, "normal", "roster", 38, 38, 8, 8, 2, 20, 28, 4, 120, 0, 2, "courtyard", "chase", {"wax_trail"}, true},
    {"paper_moth", "折翼蛾", 1, "normal", "roster", 20, 65, 7, 8, 1, 10, 28, 4, 160, 0, 2, "courtyard", "flank", {"feint_dash"}, true},
    {"root_lancer", "根刺虫", 2, "normal", "roster", 40, 34, 10, 8, 2, 20, 29, 4, 260, 0, 2, "courtyard", "chase", {"r3_root_lancer"}, true},
    {"ember_wisp", "烛火灵", 3, "normal", "roster", 22, 44, 7, 8, 1, 10, 27, 4, 330, 0, 2, "courtyard", "orbit", {"ember_shot"}, true},
    {"seed_nest", "育芽囊", 0, "normal", "roster", 46, 16, 6, 8, 2, 20, 32, 4, 500, 0, 2, "courtyard", "anchor", {"seed_spawn"}, true},
    {"leaf_weasel", "落叶鼬", 0, "normal", "chase", 24, 52, 8, 7, 1, 10, 32, 4, 0, 0, 0, "courtyard", "arc_chase", {}, true},
    {"twig_hopper", "枝节跃蛛", 1, "normal", "roster", 22, 58, 8, 7, 1, 10, 26, 4, 120, 0, 2, "courtyard", "flank", {"x_hop"}, true},
    {"briar_tumbler", "滚枝笼", 2, "normal", "roster", 48, 30, 10, 9, 2, 20, 31, 4, 90, 0, 2, "courtyard", "chase", {"x_tumble"}, true},
    {"ash_crow", "灰翎鸦", 3, "normal", "roster", 20, 56, 7, 7, 1, 10, 30, 4, 280, 0, 2, "courtyard", "kite", {"x_parallel"}, true},
    {"leaf_ambusher", "伏叶影", 0, "normal", "roster", 32, 64, 9, 7, 1, 10, 29, 4, 70, 0, 2, "courtyard", "ambush", {"x_rouse"}, true},
    {"wind_seed", "风籽伞", 3, "normal", "roster", 24, 26, 6, 7, 1, 10, 33, 4, 500, 0, 2, "courtyard", "anchor", {"x_seeds"}, true},
    // Courtyard elites.
    {"branch_marshal", "荆杖监军", 2, "elite", "roster", 330, 27, 14, 14, 8, 80, 48, 4, 0, 0, 0, "courtyard", "hold", {"branch_sweep", "root_mend"}, true},
    {"candle_judge", "烛冠判官", 3, "elite", "roster", 290, 30, 14, 14, 8, 80, 49, 4, 0, 0, 0, "courtyard", "kite", {"cinder_fan", "delayed_mark"}, true},
    {"nest_sentinel", "巢壳卫", 2, "elite", "roster", 400, 22, 15, 14, 8, 80, 50, 4, 0, 1, 0, "courtyard", "anchor", {"guard_spawn", "close_slam"}, true},
    {"briar_duelist", "荆刃舞者", 1, "elite", "roster", 280, 44, 16, 14, 8, 80, 47, 4, 0, 1, 0, "courtyard", "flank", {"x_duelist_side"}, true},
    {"lantern_mimic", "噬焰匣", 0, "elite", "roster", 360, 24, 15, 14, 8, 80, 46, 4, 0, 2, 0, "courtyard", "hold", {"energy_drain", "stone_pair"}, true},
    {"hedge_bill", "剪篱长喙", 1, "elite", "roster", 310, 37, 14, 14, 8, 80, 51, 4, 0, 1, 1, "courtyard", "flank", {"x_peck", "x_wing"}, true},
    {"hedge_mason", "缚篱背匠", 2, "elite", "roster", 420, 25, 16, 14, 8, 80, 52, 4, 0, 2, 1, "courtyard", "anchor", {"x_hedge", "x_stakes"}, true},
    // Corridor normals.
    {"flint_tick", "燧石蜱", 1, "normal", "roster", 18, 70, 7, 8, 1, 10, 24, 4, 60, 0, 2, "corridor", "zigzag", {"short_dash"}, true},
    {"shard_thrower", "掷砾影", 3, "normal", "roster", 30, 32, 9, 8, 1, 10, 31, 4, 130, 0, 2, "corridor", "kite", {"stone_pair"}, true},
    {"dust_drill", "灰钻虫", 1, "normal", "roster", 28, 46, 9, 8, 1, 10, 25, 4, 200, 0, 2, "corridor", "flank", {"small_burrow"}, true},
    {"iron_shell", "闭甲螺", 2, "normal", "roster", 58, 24, 9, 8, 2, 20, 30, 4, 270, 0, 2, "corridor", "chase", {"shell_guard"}, true},
    {"echo_crystal", "回声晶", 3, "normal", "roster", 34, 20, 9, 8, 1, 10, 34, 4, 360, 0, 2, "corridor", "anchor", {"r3_echo_crystal"}, true},
    {"track_saw", "轨刃蛛", 2, "normal", "roster", 42, 50, 10, 8, 2, 20, 27, 4, 490, 0, 2, "corridor", "orbit", {"small_sweep"}, true},
    {"offset_pebble", "错砾偶", 0, "normal", "chase", 30, 39, 8, 7, 1, 10, 30, 4, 0, 0, 0, "corridor", "stutter", {}, true, true},
    {"rust_porter", "锈匣搬脚", 0, "normal", "roster", 50, 28, 9, 9, 2, 20, 32, 4, 70, 0, 2, "corridor", "hold", {"x_porter"}, true},
    {"wall_gecko", "壁钉蜥", 1, "normal", "roster", 25, 48, 8, 7, 1, 10, 29, 4, 270, 0, 2, "corridor", "wall_flank", {"x_wall_pounce"}, true},
    {"return_wheel", "返轨轮", 2, "normal", "roster", 44, 40, 11, 9, 2, 20, 30, 4, 510, 0, 2, "corridor", "chase", {"x_return"}, true},
    {"bent_prism", "折光棱", 3, "normal", "roster", 26, 24, 8, 7, 1, 10, 32, 4, 320, 0, 2, "corridor", "anchor", {"x_reflect"}, true},
    {"lane_stele", "路封碑", 3, "normal", "roster", 36, 15, 10, 7, 1, 10, 34, 4, 360, 0, 2, "corridor", "anchor", {"x_blockline"}, true},
    {"sinker_weight", "坠环砣", 2, "normal", "roster", 62, 22, 12, 9, 2, 20, 31, 4, 300, 0, 2, "corridor", "chase", {"x_drop"}, true},
    // Corridor elites.
    {"broken_sentry", "断刃巡卫", 1, "elite", "roster", 320, 40, 16, 14, 8, 80, 50, 4, 0, 0, 0, "corridor", "flank", {"x_sentry_sweep"}, true},
    {"chain_jailer", "锁轮监守", 2, "elite", "roster", 380, 30, 15, 14, 8, 80, 51, 4, 0, 0, 0, "corridor", "chase", {"r3_chain_jailer", "arc_guard"}, true},
    {"mortar_hulk", "裂炮岩侍", 3, "elite", "roster", 430, 20, 17, 14, 8, 80, 52, 4, 0, 1, 0, "corridor", "anchor", {"triple_mark", "aimed_shot"}, true},
    {"mirror_stalker", "镜棱游魂", 1, "elite", "roster", 270, 46, 14, 14, 8, 80, 48, 4, 0, 1, 0, "corridor", "flank", {"crystal_line", "feint_dash"}, true},
    {"bell_crusher", "断钟锤卫", 2, "elite", "roster", 410, 26, 17, 14, 8, 80, 52, 4, 0, 2, 0, "corridor", "chase", {"arc_guard", "close_slam"}, true},
    {"ore_scholar", "矿脉祭者", 3, "elite", "roster", 300, 29, 13, 14, 8, 80, 49, 4, 0, 2, 0, "corridor", "kite", {"elite_ring", "root_mend"}, true},
    {"rail_ram", "折轨驮台", 2, "elite", "roster", 400, 33, 16, 14, 8, 80, 50, 4, 0, 1, 1, "corridor", "chase", {"x_rail", "x_foot"}, true},
    {"plumb_overseer", "垂尺监工", 3, "elite", "roster", 340, 28, 15, 14, 8, 80, 51, 4, 0, 2, 1, "corridor", "kite", {"x_plumb", "x_pendulum"}, true},
    // Well normals.
    {"tide_skater", "逐潮鳍", 1, "normal", "roster", 22, 62, 8, 8, 1, 10, 26, 4, 75, 0, 2, "well", "flank", {"tide_dash"}, true},
    {"silt_spitter", "淤泥口", 3, "normal", "roster", 40, 28, 9, 8, 2, 20, 30, 4, 120, 0, 2, "well", "kite", {"mud_lob"}, true},
    {"brine_sac", "盐雾囊", 0, "normal", "roster", 34, 30, 7, 8, 1, 10, 31, 4, 180, 0, 2, "well", "chase", {"brine_pool"}, true},
    {"pulse_lantern", "涟光灵", 3, "normal", "roster", 24, 42, 7, 8, 1, 10, 29, 4, 270, 0, 2, "well", "orbit", {"small_ring"}, true},
    {"tether_eel", "牵影鳗", 1, "normal", "roster", 26, 60, 9, 8, 1, 10, 25, 4, 345, 0, 2, "well", "flank", {"r3_tether_eel"}, true},
    {"hollow_crab", "空钳蟹", 2, "normal", "roster", 52, 32, 11, 8, 2, 20, 28, 4, 500, 0, 2, "well", "chase", {"claw_pinch"}, true},
    {"shard_flea", "碎影蚤", 1, "normal", "skitter", 14, 78, 5, 8, 1, 10, 24, 4, 35, 0, 12, "well", "zigzag", {}, true},
    {"drift_tangle", "漂木缚团", 0, "normal", "roster", 30, 36, 7, 7, 1, 10, 28, 4, 60, 0, 2, "well", "arc_chase", {"x_drift"}, true},
    {"tail_shrimp", "折尾虾", 1, "normal", "roster", 18, 54, 7, 7, 1, 10, 26, 4, 35, 0, 2, "well", "kite", {"x_backhop"}, true},
    {"silt_clam", "沉砂蚌", 2, "normal", "roster", 54, 23, 10, 9, 2, 20, 33, 4, 270, 0, 2, "well", "chase", {"x_clam"}, true, false, 0.35},
    {"leaking_cup", "漏潮盏", 3, "normal", "roster", 28, 30, 8, 7, 1, 10, 31, 4, 330, 0, 2, "well", "kite", {"x_drips"}, true},
    {"tide_quill", "潮笔", 3, "normal", "roster", 24, 46, 8, 7, 1, 10, 30, 4, 520, 0, 2, "well", "orbit", {"x_tangent_marks"}, true},
    // Well elites.
    {"tide_cantor", "汐声祭伶", 3, "elite", "roster", 290, 34, 13, 14, 8, 80, 48, 4, 0, 0, 0, "well", "orbit", {"elite_ring", "wide_mark"}, true},
    {"deep_grappler", "沉钩囚影", 2, "elite", "roster", 350, 38, 15, 14, 8, 80, 49, 4, 0, 0, 0, "well", "flank", {"chain_line", "short_dash"}, true},
    {"silt_queen", "淤潮鼓腹", 0, "elite", "roster", 425, 21, 14, 14, 8, 80, 52, 4, 0, 1, 0, "well", "anchor", {"brine_pool", "guard_spawn"}, true},
    {"abyss_lurker", "井渊伏兽", 1, "elite", "roster", 310, 48, 16, 14, 8, 80, 47, 4, 0, 1, 0, "well", "flank", {"elite_burrow", "blade_sweep"}, true},
    {"soul_collector", "引魂灯螯", 2, "elite", "roster", 330, 31, 14, 14, 8, 80, 50, 4, 0, 2, 0, "well", "kite", {"energy_drain", "stone_pair"}, true},
    {"counterfin_skiff", "逆鳍舟兽", 1, "elite", "roster", 300, 42, 15, 14, 8, 80, 46, 4, 0, 1, 1, "well", "orbit", {"x_skiff", "x_fins"}, true},
    {"silt_netwalker", "沉网织足", 3, "elite", "roster", 320, 32, 14, 14, 8, 80, 51, 4, 0, 2, 1, "well", "kite", {"x_netfields", "x_netdrop"}, true},
}};
// clang-format on

}  // namespace

// Turns the constant rows into specs of the caller's own, afresh on every call. It covers the
// table above and nothing else: 37 normals (12 courtyard, 13 corridor, 12 well) and 22 elites (7,
// 8 and 7). The pools are wider, with 16 normals and 9 elites a map, so 48 normal places and 27
// elite ids stand against those rows, and an id taken from a pool need not be found in this list.
// Code that joins the two must allow for that.
std::vector<EnemySpec> Roster::specs() {
  // A new list each time, with nothing shared between calls: a caller may change numbers or
  // template lists in its copy, and the next call still starts from the table. Such a change does
  // reach the attacks, because `Roster::attack` reads the template list of the row it is handed
  // and not `ROWS`. The table is a compile-time constant, complete before any code runs, so it
  // does not depend on the order in which the program's static objects are set up.
  std::vector<EnemySpec> out;
  // Takes room for the 59 specs in one go, so that none is moved while the list grows; the result
  // would be the same without it. The size comes from the type of `ROWS`, not from a count of the
  // rows written there, so the number in that type has to follow every row added or removed. One
  // row too many does not compile, but one too few would leave a blank element at the end, and the
  // loop below would turn it into a spec like any other.
  out.reserve(ROWS.size());
  // Keeps table order, so positions follow from the layout: 0 to 18 are the courtyard, 19 to 39
  // the corridor and 40 to 58 the well, each with its normals first. A row inserted in the middle
  // shifts those after it. Template keys are plain text here and are not checked against the
  // templates: a misspelt one still builds, and `Roster::attack` then answers with the touch
  // attack. Templates are also shared, so retuning `stone_pair` changes `shard_thrower`,
  // `lantern_mimic` and `soul_collector` together.
  for (const SpecRow& row : ROWS) out.push_back(row.spec());
  // The list passes to the caller without a copy of its specs, and nothing here keeps hold of it.
  // As each call repeats the whole conversion, code that needs the rows often does better to keep
  // one result than to ask again.
  return out;
}
