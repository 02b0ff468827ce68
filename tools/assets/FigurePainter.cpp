/*
 * Turns a figure's spec and a frame's pose into a painted picture. Paint derives the look (colours
 * and ink width) from the spec and the motion from the pose, tilts and squashes the coordinate
 * frame about the foot, and passes both to draw, which calls the one body plan the spec names.
 * Plans therefore never see the pose itself, just the numbers made from it. The lookup for rim
 * light stands apart from this path and depends on the map name alone.
 */
#include "FigurePainter.h"

#include <cmath>

#include "BeastPlans.h"
#include "CrawlerPlans.h"
#include "FolkPlans.h"
#include "LordPlans.h"
#include "PlantPlans.h"
#include "SoftPlans.h"
#include "SpiritPlans.h"
#include "ThingPlans.h"
#include "WingPlans.h"

namespace {

// Each case sets just what differs from the defaults of FigureMotion, so idle keeps glow 0.35,
// squash 1 and reach 0. A new default there shows up in every pose that does not override it.
FigureMotion motion_of(const FigurePose& p) {
  FigureMotion m;
  switch (p.kind) {
    case FigurePose::Kind::idle:
      m.open = 0.2;
      break;
    case FigurePose::Kind::windup:
      m.lean = -0.12;
      m.squash = 0.92;
      m.reach = -1.0;
      m.glow = 0.75;
      m.open = 0.45;
      break;
    case FigurePose::Kind::strike:
      // The variant tells strike pictures apart by their lean: 0.16 for variant 0, 0.21 for
      // variant 1. No other pose reads it.
      m.lean = 0.16 + 0.05 * p.variant;
      m.squash = 1.02;
      m.reach = 1.0;
      m.glow = 1.0;
      m.open = 1.0;
      break;
    case FigurePose::Kind::recover:
      m.lean = 0.05;
      m.squash = 0.95;
      m.reach = 0.3;
      m.glow = 0.15;
      m.open = 0.1;
      break;
    case FigurePose::Kind::broken:
      m.lean = -0.08;
      m.squash = 0.9;
      m.reach = -0.2;
      m.glow = 0.1;
      m.broken = true;
      break;
    case FigurePose::Kind::walk:
      // Set for this pose alone; in the others swing and lift return 0 and the legs get no walk
      // movement from them.
      m.walk = true;
      m.step = p.phase * 2 * M_PI;
      m.lean = 0.05;
      // Shifts the sine into 0..1 so that it can serve as an opening: phase 0 gives 0.5, phase
      // 0.25 gives 1 and phase 0.75 gives 0. Phases 0 and 1 agree, so the cycle closes without a
      // jump.
      m.open = 0.5 + 0.5 * std::sin(m.step);
      break;
  }
  // A standing pose has no phase of its own, so its place in the Kind enum supplies one: idle 0,
  // windup 0.25, strike 0.5, recover 0.75. Reordering Kind therefore changes the pictures.
  m.clock = p.kind == FigurePose::Kind::walk ? p.phase : 0.25 * static_cast<int>(p.kind);
  return m;
}

// Body and accent are taken over as they are, while belly, glow and line width are derived here,
// so a change to these rules affects all figures at once.
FigureLook look_of(const FigureSpec& s) {
  FigureLook l;
  l.body = s.body;
  l.accent = s.accent;
  l.belly = Ink::mix(s.body, Ink::PAPER, 0.35);
  // The map name must match exactly; any name other than these two falls through to the last,
  // golden colour.
  l.glow = s.map == "well" ? Color{0.62, 1.0, 0.92, 1}
                           : (s.map == "corridor" ? Color{1.0, 0.72, 0.36, 1} : Color{1.0, 0.82, 0.42, 1});
  l.rank = s.rank;
  // Replaces the default lw of FigureLook for every rank. On a figure 100 pixels tall the base ink
  // is 3.2 pixels wide for a normal enemy, 2.5 for an elite and 2 for a boss. An unknown rank gets
  // the normal width.
  l.lw = s.rank == 2 ? 0.02 : (s.rank == 1 ? 0.025 : 0.032);
  return l;
}

// There is no default case, so a compiler that checks enum switches can report a plan added
// without a painter; at run time such a plan would draw nothing. Every branch returns, so exactly
// one plan paints.
void draw(cairo_t* cr, const FigureSpec& s, const FigureLook& l, const FigureMotion& m) {
  switch (s.plan) {
    case Plan::crab:
      return CrawlerPlans::crab(cr, l, m);
    case Plan::jumping_spider:
      return CrawlerPlans::jumping_spider(cr, l, m);
    case Plan::shrimp:
      return CrawlerPlans::shrimp(cr, l, m);
    case Plan::lance_beetle:
      return CrawlerPlans::lance_beetle(cr, l, m);
    case Plan::tick:
      return CrawlerPlans::tick(cr, l, m);
    case Plan::flea:
      return CrawlerPlans::flea(cr, l, m);
    case Plan::saw_spider:
      return CrawlerPlans::saw_spider(cr, l, m);
    case Plan::scorpion:
      return CrawlerPlans::scorpion(cr, l, m);
    case Plan::strider:
      return CrawlerPlans::strider(cr, l, m);
    case Plan::web_spider:
      return CrawlerPlans::web_spider(cr, l, m);
    case Plan::firefly:
      return CrawlerPlans::firefly(cr, l, m);
    case Plan::drill_grub:
      return CrawlerPlans::drill_grub(cr, l, m);
    case Plan::weasel:
      return BeastPlans::weasel(cr, l, m);
    case Plan::cat:
      return BeastPlans::cat(cr, l, m);
    case Plan::hound:
      return BeastPlans::hound(cr, l, m);
    case Plan::stag:
      return BeastPlans::stag(cr, l, m);
    case Plan::boar:
      return BeastPlans::boar(cr, l, m);
    case Plan::rhino:
      return BeastPlans::rhino(cr, l, m);
    case Plan::rail_ox:
      return BeastPlans::rail_ox(cr, l, m);
    case Plan::gecko:
      return BeastPlans::gecko(cr, l, m);
    case Plan::mole:
      return BeastPlans::mole(cr, l, m);
    case Plan::croc:
      return BeastPlans::croc(cr, l, m);
    case Plan::leviathan:
      return BeastPlans::leviathan(cr, l, m);
    case Plan::chained_ape:
      return BeastPlans::chained_ape(cr, l, m);
    case Plan::nest_turtle:
      return BeastPlans::nest_turtle(cr, l, m);
    case Plan::pillbug:
      return BeastPlans::pillbug(cr, l, m);
    case Plan::moth:
      return WingPlans::moth(cr, l, m);
    case Plan::crow:
      return WingPlans::crow(cr, l, m);
    case Plan::stork:
      return WingPlans::stork(cr, l, m);
    case Plan::ray:
      return WingPlans::ray(cr, l, m);
    case Plan::flame_spirit:
      return SpiritPlans::flame_spirit(cr, l, m);
    case Plan::dandelion:
      return SpiritPlans::dandelion(cr, l, m);
    case Plan::paper_lantern:
      return SpiritPlans::paper_lantern(cr, l, m);
    case Plan::jelly:
      return SpiritPlans::jelly(cr, l, m);
    case Plan::ripple_orb:
      return SpiritPlans::ripple_orb(cr, l, m);
    case Plan::great_eye:
      return SpiritPlans::great_eye(cr, l, m);
    case Plan::mirror_wraith:
      return SpiritPlans::mirror_wraith(cr, l, m);
    case Plan::ward_monk:
      return SpiritPlans::ward_monk(cr, l, m);
    case Plan::stone_heart:
      return SpiritPlans::stone_heart(cr, l, m);
    case Plan::thorn_bud:
      return PlantPlans::thorn_bud(cr, l, m);
    case Plan::seed_pod:
      return PlantPlans::seed_pod(cr, l, m);
    case Plan::burst_pod:
      return PlantPlans::burst_pod(cr, l, m);
    case Plan::root_sac:
      return PlantPlans::root_sac(cr, l, m);
    case Plan::leaf_mound:
      return PlantPlans::leaf_mound(cr, l, m);
    case Plan::tumbleweed:
      return PlantPlans::tumbleweed(cr, l, m);
    case Plan::hive:
      return PlantPlans::hive(cr, l, m);
    case Plan::driftwood:
      return PlantPlans::driftwood(cr, l, m);
    case Plan::mimic_chest:
      return ThingPlans::mimic_chest(cr, l, m);
    case Plan::crate_walker:
      return ThingPlans::crate_walker(cr, l, m);
    case Plan::wheel:
      return ThingPlans::wheel(cr, l, m);
    case Plan::prism:
      return ThingPlans::prism(cr, l, m);
    case Plan::crystals:
      return ThingPlans::crystals(cr, l, m);
    case Plan::stele:
      return ThingPlans::stele(cr, l, m);
    case Plan::plumb_weight:
      return ThingPlans::plumb_weight(cr, l, m);
    case Plan::cairn:
      return ThingPlans::cairn(cr, l, m);
    case Plan::cup:
      return ThingPlans::cup(cr, l, m);
    case Plan::brush:
      return ThingPlans::brush(cr, l, m);
    case Plan::skiff:
      return ThingPlans::skiff(cr, l, m);
    case Plan::slug:
      return SoftPlans::slug(cr, l, m);
    case Plan::mud_mouth:
      return SoftPlans::mud_mouth(cr, l, m);
    case Plan::toad:
      return SoftPlans::toad(cr, l, m);
    case Plan::drum_frog:
      return SoftPlans::drum_frog(cr, l, m);
    case Plan::tentacle_mother:
      return SoftPlans::tentacle_mother(cr, l, m);
    case Plan::rot_mother:
      return SoftPlans::rot_mother(cr, l, m);
    case Plan::snail:
      return SoftPlans::snail(cr, l, m);
    case Plan::clam:
      return SoftPlans::clam(cr, l, m);
    case Plan::eel:
      return SoftPlans::eel(cr, l, m);
    case Plan::shadow_blob:
      return SoftPlans::shadow_blob(cr, l, m);
    case Plan::angler_maw:
      return SoftPlans::angler_maw(cr, l, m);
    case Plan::treant:
      return FolkPlans::treant(cr, l, m);
    case Plan::judge:
      return FolkPlans::judge(cr, l, m);
    case Plan::duelist:
      return FolkPlans::duelist(cr, l, m);
    case Plan::hunchback:
      return FolkPlans::hunchback(cr, l, m);
    case Plan::imp_thrower:
      return FolkPlans::imp_thrower(cr, l, m);
    case Plan::tower_shield:
      return FolkPlans::tower_shield(cr, l, m);
    case Plan::blade_dancer:
      return FolkPlans::blade_dancer(cr, l, m);
    case Plan::broken_knight:
      return FolkPlans::broken_knight(cr, l, m);
    case Plan::jailer:
      return FolkPlans::jailer(cr, l, m);
    case Plan::mortar_golem:
      return FolkPlans::mortar_golem(cr, l, m);
    case Plan::bell_guard:
      return FolkPlans::bell_guard(cr, l, m);
    case Plan::crystal_sage:
      return FolkPlans::crystal_sage(cr, l, m);
    case Plan::stilt_overseer:
      return FolkPlans::stilt_overseer(cr, l, m);
    case Plan::cantor:
      return FolkPlans::cantor(cr, l, m);
    case Plan::grappler:
      return FolkPlans::grappler(cr, l, m);
    case Plan::keeper:
      // The one plan that needs more than look and motion, and the reason draw receives the spec.
      // This variant belongs to the figure and is separate from the pose's variant, which selects
      // a strike picture.
      return LordPlans::keeper(cr, l, m, s.variant == 1);
    case Plan::bell_priest:
      return LordPlans::bell_priest(cr, l, m);
    case Plan::candle_priest:
      return LordPlans::candle_priest(cr, l, m);
    case Plan::binder:
      return LordPlans::binder(cr, l, m);
    case Plan::colossus:
      return LordPlans::colossus(cr, l, m);
    case Plan::executioner:
      return LordPlans::executioner(cr, l, m);
    case Plan::mirror_knight:
      return LordPlans::mirror_knight(cr, l, m);
    case Plan::tide_weaver:
      return LordPlans::tide_weaver(cr, l, m);
  }
}

}  // namespace

// The well colour repeats the well glow in look_of, but the other two differ from their
// counterparts there, so the two sets have to be kept up separately.
Color FigurePainter::rim_light(std::string_view map) {
  if (map == "well") return {0.62, 1.0, 0.92, 1};
  if (map == "corridor") return {1.0, 0.86, 0.62, 1};
  return {1.0, 0.8, 0.46, 1};
}

void FigurePainter::paint(cairo_t* cr, const FigureSpec& spec, const FigurePose& pose) {
  const FigureLook l = look_of(spec);
  const FigureMotion m = motion_of(pose);
  // Covers the transform and the colours, line widths and caps that the plans set, so frames do
  // not affect each other. Cairo does not save the current path, so a path left behind by a plan
  // would outlast the restore.
  cairo_save(cr);
  // Lean about the foot and squash toward the ground.
  cairo_rotate(cr, -m.lean * 0.5);
  // Coming after the rotation, the scale acts first on the drawn points: the body is squashed
  // along its own axis and then tilted. Width makes up for part of the lost height, so squash 0.92
  // widens the figure to 1.032. The foot at the origin stays put under both steps.
  cairo_scale(cr, 1.0 + (1.0 - m.squash) * 0.4, m.squash);
  // The motion still carries the full lean and squash, although half the lean and all the squash
  // are already in the transform. A plan that applies them again adds to what is done here.
  draw(cr, spec, l, m);
  cairo_restore(cr);
}
