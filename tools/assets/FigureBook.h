#pragma once
// What every monster looks like: one row per figure of the pose and walk-cycle sheets, naming the body plan its
// name describes (空钳蟹 a crab, 枝节跃蛛 a jumping spider, 折尾虾 a shrimp, 灰翎鸦 a crow, 折翼蛾 a moth, ...), the
// map whose light it stands in, its colours and its rank. The colours are chosen lighter and warmer or cooler
// than the map's floor, so that a figure reads against the ground at game size. Read by the figure painter.

#include <string_view>

#include "base/Color.h"

// One body plan per kind of creature. Plans that serve two figures vary by the row's `variant`.
enum class Plan {
  // crawlers
  crab,
  jumping_spider,
  shrimp,
  lance_beetle,
  tick,
  flea,
  saw_spider,
  scorpion,
  strider,
  web_spider,
  firefly,
  drill_grub,
  // beasts
  weasel,
  cat,
  hound,
  stag,
  boar,
  rhino,
  rail_ox,
  gecko,
  mole,
  croc,
  leviathan,
  chained_ape,
  nest_turtle,
  pillbug,
  // winged
  moth,
  crow,
  stork,
  ray,
  // spirits and lights
  flame_spirit,
  dandelion,
  paper_lantern,
  jelly,
  ripple_orb,
  great_eye,
  mirror_wraith,
  ward_monk,
  stone_heart,
  // plants
  thorn_bud,
  seed_pod,
  burst_pod,
  root_sac,
  leaf_mound,
  tumbleweed,
  hive,
  driftwood,
  // things that walk
  mimic_chest,
  crate_walker,
  wheel,
  prism,
  crystals,
  stele,
  plumb_weight,
  cairn,
  cup,
  brush,
  skiff,
  // soft bodies
  slug,
  mud_mouth,
  toad,
  drum_frog,
  tentacle_mother,
  rot_mother,
  snail,
  clam,
  eel,
  shadow_blob,
  angler_maw,
  // people of the ruins
  treant,
  judge,
  duelist,
  hunchback,
  imp_thrower,
  tower_shield,
  blade_dancer,
  broken_knight,
  jailer,
  mortar_golem,
  bell_guard,
  crystal_sage,
  stilt_overseer,
  cantor,
  grappler,
  // their lords
  keeper,
  bell_priest,
  candle_priest,
  binder,
  colossus,
  executioner,
  mirror_knight,
  tide_weaver,
};

struct FigureSpec {
  std::string_view id;
  Plan plan;
  std::string_view map;  // the map whose light it is lit by
  Color body;            // main fill
  Color accent;          // shells, horns, props
  int rank = 0;          // 0 normal, 1 elite, 2 boss
  int variant = 0;       // a second figure of a shared plan
};

class FigureBook {
 public:
  // The row of a figure id; a shadow blob for an id without one.
  static FigureSpec find(std::string_view id);
  // Every row, in table order.
  static const FigureSpec* begin();
  static const FigureSpec* end();
};
