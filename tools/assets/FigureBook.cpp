/*
 * Answers which body plan, map, colours and rank a figure id is painted with, from one constant
 * table that is never written after compile time. A lookup copies the matching row out, or builds
 * a substitute row when none matches, while the begin and end pointers expose the same rows in
 * place for walking the whole table. No set-up call is needed and the calls may come in any order.
 * Rows are filled by position, so body comes before accent and rank before variant; body and
 * accent share a type, and swapping them still compiles. The row count is written into the array
 * type and has to grow with each added row.
 */
#include "FigureBook.h"

#include <array>

namespace {

// Keeps the colour columns short enough for one row per line. It has to stay constexpr, and
// Color::hex has to stay usable in constant expressions, because FIGURES is itself constexpr and
// would otherwise no longer compile. Both colours of a row pass through here, as do those of the
// substitute row in find.
constexpr Color C(std::string_view hex) {
  return Color::hex(hex);
}

// clang-format off
constexpr std::array<FigureSpec, 93> FIGURES = {{
    // 残灯庭院: the courtyard's creatures stand in amber candlelight on dark moss and stone, so they are painted in
    // parchment, ember, wax and light moss tones.
    {"thorn_bud",        Plan::thorn_bud,      "courtyard", C("b9c77a"), C("e9d9a8")},
    {"wax_slug",         Plan::slug,           "courtyard", C("efdcb0"), C("f6c46a")},
    {"paper_moth",       Plan::moth,           "courtyard", C("e6dcc2"), C("c98a5a")},
    {"root_lancer",      Plan::lance_beetle,   "courtyard", C("b98a5c"), C("e2cf9e")},
    {"ember_wisp",       Plan::flame_spirit,   "courtyard", C("f0a04c"), C("ffe0a0")},
    {"seed_nest",        Plan::seed_pod,       "courtyard", C("c9b072"), C("9fbf62")},
    {"leaf_weasel",      Plan::weasel,         "courtyard", C("d0874c"), C("b5c36a")},
    {"twig_hopper",      Plan::jumping_spider, "courtyard", C("cba678"), C("e6d6a6")},
    {"briar_tumbler",    Plan::tumbleweed,     "courtyard", C("b58e5a"), C("f2b25c")},
    {"ash_crow",         Plan::crow,           "courtyard", C("b6bccb"), C("e6c46e")},
    {"leaf_ambusher",    Plan::leaf_mound,     "courtyard", C("a9bf62"), C("d7c56e")},
    {"wind_seed",        Plan::dandelion,      "courtyard", C("f1ead6"), C("c8b07a")},
    {"burst_pod",        Plan::burst_pod,      "courtyard", C("c46a4f"), C("ffc06a")},
    {"root_pod",         Plan::root_sac,       "courtyard", C("a8906a"), C("9cc46c")},
    {"lantern",          Plan::paper_lantern,  "courtyard", C("e9c38a"), C("d8a04a")},
    {"pouncer",          Plan::cat,            "courtyard", C("bcb2d6"), C("e8d29a")},
    {"branch_marshal",   Plan::treant,         "courtyard", C("b08658"), C("b8c870"), 1},
    {"candle_judge",     Plan::judge,          "courtyard", C("c65a4c"), C("efe0b8"), 1},
    {"nest_sentinel",    Plan::nest_turtle,    "courtyard", C("a99a6a"), C("d6b27a"), 1},
    {"briar_duelist",    Plan::duelist,        "courtyard", C("9fb460"), C("e7d7a6"), 1},
    {"lantern_mimic",    Plan::mimic_chest,    "courtyard", C("b7794a"), C("e8c070"), 1},
    {"hedge_bill",       Plan::stork,          "courtyard", C("d9d2bd"), C("e0a24a"), 1},
    {"hedge_mason",      Plan::hunchback,      "courtyard", C("cf9f6c"), C("c8b47a"), 1},
    {"matron",           Plan::tentacle_mother,"courtyard", C("c89cc4"), C("e4c07a"), 1},
    {"hunter",           Plan::hound,          "courtyard", C("c8b6a6"), C("e9d7a8"), 1},
    {"courtyard_hunter", Plan::stag,           "courtyard", C("a89278"), C("eee0b4"), 2},
    {"thorn_matron",     Plan::boar,           "courtyard", C("a05c4a"), C("c8d07a"), 2},
    {"brood_lord",       Plan::hive,           "courtyard", C("c0a066"), C("e87f5a"), 2},
    {"candle_priest",    Plan::candle_priest,  "courtyard", C("d9cfb8"), C("c24c40"), 2},
    {"lantern_maw",      Plan::angler_maw,     "courtyard", C("8f6f8f"), C("ffd07a"), 2},
    {"binder",           Plan::binder,         "courtyard", C("bcaed6"), C("e0b466"), 2},
    // 裂石回廊: the corridor's are lit by a cold lamp on slate, so they are painted in rust, ochre, copper and bone
    // rather than in the stone's own grey.
    {"flint_tick",       Plan::tick,           "corridor", C("c9884e"), C("f0e0c0")},
    {"shard_thrower",    Plan::imp_thrower,    "corridor", C("c48a5c"), C("d9d3c4")},
    {"dust_drill",       Plan::drill_grub,     "corridor", C("d8b987"), C("a7b0bc")},
    {"iron_shell",       Plan::snail,          "corridor", C("b47a55"), C("e0d4b6")},
    {"echo_crystal",     Plan::crystals,       "corridor", C("c2b8f0"), C("fff0c0")},
    {"track_saw",        Plan::saw_spider,     "corridor", C("c07b4f"), C("d8dde6")},
    {"offset_pebble",    Plan::cairn,          "corridor", C("cfb48c"), C("e09a5a")},
    {"rust_porter",      Plan::crate_walker,   "corridor", C("d88650"), C("e6c48a")},
    {"wall_gecko",       Plan::gecko,          "corridor", C("eac27a"), C("f0e2bc")},
    {"return_wheel",     Plan::wheel,          "corridor", C("c99a5a"), C("e0e4ea")},
    {"bent_prism",       Plan::prism,          "corridor", C("b7e0f0"), C("ffe2a0")},
    {"lane_stele",       Plan::stele,          "corridor", C("cdb88f"), C("ffb060")},
    {"sinker_weight",    Plan::plumb_weight,   "corridor", C("b88a5a"), C("e4cda0")},
    {"shield_guard",     Plan::tower_shield,   "corridor", C("b98a60"), C("d8d0bc")},
    {"flanker",          Plan::blade_dancer,   "corridor", C("dc9068"), C("e8e0d0")},
    {"ward_attendant",   Plan::ward_monk,      "corridor", C("d9c89a"), C("ff9a5a")},
    {"broken_sentry",    Plan::broken_knight,  "corridor", C("b8b4ae"), C("d17a4a"), 1},
    {"chain_jailer",     Plan::jailer,         "corridor", C("b0704c"), C("d8c8a8"), 1},
    {"mortar_hulk",      Plan::mortar_golem,   "corridor", C("c4a27a"), C("e0763e"), 1},
    {"mirror_stalker",   Plan::mirror_wraith,  "corridor", C("c8c0ea"), C("f4f0ff"), 1},
    {"bell_crusher",     Plan::bell_guard,     "corridor", C("a8825a"), C("e2b45a"), 1},
    {"ore_scholar",      Plan::crystal_sage,   "corridor", C("c89a6a"), C("b89af0"), 1},
    {"rail_ram",         Plan::rail_ox,        "corridor", C("b9804f"), C("d6d0c6"), 1},
    {"plumb_overseer",   Plan::stilt_overseer, "corridor", C("d4b27c"), C("c8c2b8"), 1},
    {"charger",          Plan::rhino,          "corridor", C("b98a66"), C("efe2c2"), 1},
    {"colossus",         Plan::colossus,       "corridor", C("c4aa84"), C("ff9a48"), 2},
    {"executioner",      Plan::executioner,    "corridor", C("a24c40"), C("d8d2c8"), 2},
    {"chain_beast",      Plan::chained_ape,    "corridor", C("b4845c"), C("cfc8bc"), 2},
    {"burrower",         Plan::mole,           "corridor", C("c29a6a"), C("e8dcc0"), 2},
    {"mirror_guard",     Plan::mirror_knight,  "corridor", C("c8b890"), C("e6f2ff"), 2},
    {"stone_heart",      Plan::stone_heart,    "corridor", C("c98c6a"), C("ffb25a"), 2},
    // 井底余响: the well's are lit by a pale cyan glow over deep teal water, so they are painted in coral, sand,
    // violet and bone, never in the water's teal.
    {"tide_skater",      Plan::ray,            "well", C("e08a74"), C("f2d6c4")},
    {"silt_spitter",     Plan::mud_mouth,      "well", C("c4a070"), C("e6786a")},
    {"brine_sac",        Plan::jelly,          "well", C("d7a6e0"), C("f6e6ff")},
    {"pulse_lantern",    Plan::ripple_orb,     "well", C("f3d98c"), C("9ff0e0")},
    {"tether_eel",       Plan::eel,            "well", C("c68ad0"), C("f0d8a8")},
    {"hollow_crab",      Plan::crab,           "well", C("e2765a"), C("f6d2b0")},
    {"shard_flea",       Plan::flea,           "well", C("c69ae6"), C("f2e6ff")},
    {"drift_tangle",     Plan::driftwood,      "well", C("c8a276"), C("e6dcc0")},
    {"tail_shrimp",      Plan::shrimp,         "well", C("f09a80"), C("ffe2c8")},
    {"silt_clam",        Plan::clam,           "well", C("d8c8a8"), C("f0a0b0")},
    {"leaking_cup",      Plan::cup,            "well", C("e0d0b0"), C("8fe8e0")},
    {"tide_quill",       Plan::brush,          "well", C("d0b080"), C("2a2030")},
    {"soul_thief",       Plan::firefly,        "well", C("a88ad8"), C("fff0a0")},
    {"blob",             Plan::shadow_blob,    "well", C("9a8ac8"), C("ffe0b0")},
    {"shell",            Plan::pillbug,        "well", C("d8a078"), C("f2dcc0")},
    {"spitter",          Plan::toad,           "well", C("c8b070"), C("e7866a")},
    {"keeper_echo",      Plan::keeper,         "well", C("b7b0c8"), C("e8c47a"), 1, 1},
    {"tide_cantor",      Plan::cantor,         "well", C("e6d6c0"), C("e88aa0"), 1},
    {"deep_grappler",    Plan::grappler,       "well", C("c09070"), C("d8d8d0"), 1},
    {"silt_queen",       Plan::drum_frog,      "well", C("d0a070"), C("f0c870"), 1},
    {"abyss_lurker",     Plan::croc,           "well", C("b48ab0"), C("fff0a0"), 1},
    {"soul_collector",   Plan::scorpion,       "well", C("e08868"), C("ffe08a"), 1},
    {"counterfin_skiff", Plan::skiff,          "well", C("d6a874"), C("f0a090"), 1},
    {"silt_netwalker",   Plan::strider,        "well", C("c8a8d8"), C("f2ead8"), 1},
    {"weaver",           Plan::web_spider,     "well", C("d08aa0"), C("f2f0e6"), 1},
    {"keeper",           Plan::keeper,         "well", C("c8c0d8"), C("f0c060"), 2},
    {"bell_priest",      Plan::bell_priest,    "well", C("d8b870"), C("e8e0d8"), 2},
    {"tide_matron",      Plan::rot_mother,     "well", C("b8a070"), C("e08aa0"), 2},
    {"tide_weaver",      Plan::tide_weaver,    "well", C("c8a0e0"), C("f4e8c8"), 2},
    {"abyss_beast",      Plan::leviathan,      "well", C("a89ac0"), C("f0d8c0"), 2},
    {"well_eye",         Plan::great_eye,      "well", C("e8d8c8"), C("e06a6a"), 2},
}};
// clang-format on

}  // namespace

// Scans the table from the top and compares whole ids, case included, so keeper and keeper_echo
// stay apart although both use Plan::keeper: the first has rank 2 and variant 0, the second rank 1
// and variant 1. Look ids ending in _run have no rows of their own; FigureFrame::figure_of cuts
// the last four characters first, turning keeper_run (10 characters) into keeper (6). The result
// is a copy, so changing it leaves the table as it was.
FigureSpec FigureBook::find(std::string_view id) {
  for (const auto& f : FIGURES) {
    // The first match wins, so a second row with the same id would never be returned here, though
    // a walk from begin to end would still meet it. The copied row's id and map view string
    // literals, which last for the whole program.
    if (f.id == id) return f;
  }
  // An unknown id gives a paintable figure instead of an error, so a misspelt id shows up only in
  // the picture. Plan and colours equal those of the blob row, and the omitted rank and variant
  // fall to 0. The id is the caller's own view, not a copy of its text: unlike a table row, this
  // result must not have its id read after the string behind the argument is gone.
  return {id, Plan::shadow_blob, "", C("9a8ac8"), C("ffe0b0")};
}

// Points at the first row of the table itself, not at a copy, so the pointer stays valid for the
// whole program and the rows behind it are read-only. Walking from here gives the courtyard rows
// first, then the corridor's, then the well's; within each map the rank rises from 0 through 1 to
// 2.
const FigureSpec* FigureBook::begin() {
  return FIGURES.data();
}
// One past the last row, which is begin() plus 93: it serves as the stop of a loop and must not be
// dereferenced. The distance comes from the array's declared size, not from a count of filled
// rows, so a size larger than the list would make a walk visit value-initialised rows at the end.
const FigureSpec* FigureBook::end() {
  return FIGURES.data() + FIGURES.size();
}
