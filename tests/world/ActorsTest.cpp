// The sprite layer on the recording canvas: the pool of enemy records and its limit, what is on screen, the
// shadows, rings, tints and shields each enemy shows, and when the layer shows nothing at all.

#include "world/Actors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "platform/RecordingCanvas.h"
#include "run/Depth.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/World.h"

namespace {

// A courtyard run without its opening monsters, its view 640 x 360 around the traveler at the arena's middle.
struct ActorsScene : CrowdFixture {
  ActorsScene() : art(GeneratedArt(nullptr, {}).make()), world(run, *art) {
    world.view_size = {640, 360};
    for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;  // as many of a kind as a test places
  }

  // A unit of an id at a world point, arrived and idle.
  EnemyUnit& put(const std::string& id, Vec2 at) {
    auto unit = place(id, at);
    EXPECT_NE(unit, nullptr) << id;
    unit->arrival = 0.0;
    unit->pos = unit->previous_pos = at;
    return *unit;
  }
  // The bodies drawn from a look's sheet in the last draw.
  std::vector<const DrawCommand*> pictures_of(const std::string& sheet) const {
    std::vector<const DrawCommand*> found;
    const TexturePtr t = art->part(sheet, 0).texture;
    for (const DrawCommand* c : canvas.of_kind(DrawCommand::Kind::picture)) {
      if (c->picture.texture == t) found.push_back(c);
    }
    return found;
  }
  void frame() {
    world.sync_visuals();
    canvas.clear();
    world.draw(canvas);
  }

  std::unique_ptr<Art> art;
  World world;
  RecordingCanvas canvas;
};

}  // namespace

TEST(Actors, ThePoolStaysWithinTheEnemyLimit) {
  ActorsScene s;
  std::vector<EnemyUnit*> units;
  for (int i = 0; i < 8; ++i) units.push_back(&s.put("thorn_bud", {400.0 + i * 60.0, 420.0}));
  EnemyUnit& moth = s.put("paper_moth", {2000, 420});  // off screen for now
  s.run.rules->enemy_limit = 5;
  s.frame();
  EXPECT_EQ(s.world.actors.visible_units().size(), 8U) << "every unit on screen is marked";
  EXPECT_EQ(s.world.actors.created(), 5);
  EXPECT_EQ(s.pictures_of("roster_courtyard_normal_v0120").size(), 5U) << "the rest go undrawn, and nothing fails";

  // Three leave the screen: their records serve the three that had none.
  const auto away = [](EnemyUnit& u) { u.pos.x = u.previous_pos.x = 2000; };
  for (int i = 0; i < 3; ++i) away(*units[static_cast<size_t>(i)]);
  s.frame();
  EXPECT_EQ(s.world.actors.created(), 5);
  EXPECT_EQ(s.pictures_of("roster_courtyard_normal_v0120").size(), 5U);
  for (int i = 3; i < 8; ++i) EXPECT_NE(s.world.actors.sprite_of(units[static_cast<size_t>(i)]->id), nullptr);

  // Another leaves and the moth comes: it takes the freed record, rebuilt from its own look.
  const int freed = s.world.actors.sprite_of(units[3]->id)->serial;
  away(*units[3]);
  moth.pos = moth.previous_pos = {500, 300};
  s.frame();
  const EnemySprite* record = s.world.actors.sprite_of(moth.id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->serial, freed);
  EXPECT_EQ(record->appearance, "paper_moth_run") << "a floating enemy cycles its walk look even standing";
  EXPECT_EQ(record->layout.picture.texture, s.art->part("motion_courtyard_normal_r2", 0).texture);
  EXPECT_EQ(s.world.actors.created(), 5);
}

TEST(Actors, CullsNinetyAcrossAndAHundredUpAndDown) {
  ActorsScene s;
  s.frame();
  const Vec2 origin = s.world.screen({});
  // View point (x, y) of a world point: origin + projected point.
  const auto at_view = [&](Vec2 view) { return Vec2{view.x - origin.x, (view.y - origin.y) / Depth::GROUND_Y}; };
  EnemyUnit& left_in = s.put("thorn_bud", at_view({-89, 180}));
  EnemyUnit& left_out = s.put("thorn_bud", at_view({-91, 180}));
  EnemyUnit& top_in = s.put("thorn_bud", at_view({320, -99}));
  EnemyUnit& bottom_out = s.put("thorn_bud", at_view({320, 461}));
  for (EnemyUnit* u : {&left_in, &left_out, &top_in, &bottom_out}) u->previous_pos = u->pos;
  s.frame();
  const auto& seen = s.world.actors.visible_units();
  const auto shown = [&](const EnemyUnit& u) {
    return std::any_of(seen.begin(), seen.end(), [&](const auto& v) { return v.get() == &u; });
  };
  EXPECT_TRUE(shown(left_in));
  EXPECT_FALSE(shown(left_out));
  EXPECT_TRUE(shown(top_in));
  EXPECT_FALSE(shown(bottom_out));
}

TEST(Actors, WhatEachEnemyShows) {
  ActorsScene s;
  EnemyUnit& pouncer = s.put("pouncer", {520, 400});
  EnemyUnit& plain = s.put("thorn_bud", {760, 400});
  EnemyUnit& guard = s.put("shield_guard", {560, 560});
  EnemyUnit& burrower = s.put("thorn_bud", {700, 560});
  EnemyUnit& newcomer = s.put("thorn_bud", {640, 600});
  guard.broken = 1.0;
  burrower.warn = 0.5;
  burrower.attack.windup = 1.0;
  burrower.attack.special = "roster_burrow";
  plain.flash = 0.02;  // half of the flash's first 0.04 s
  newcomer.arrival = 0.3;
  s.frame();
  const Actors& a = s.world.actors;
  EXPECT_EQ(a.sprite_of(pouncer.id)->shadow_color.a, 0.48) << "a pouncer's shadows are lighter";
  EXPECT_EQ(a.sprite_of(pouncer.id)->contact_color.a, 0.28);
  EXPECT_EQ(a.sprite_of(plain.id)->shadow_color.a, 0.62);
  EXPECT_EQ(a.sprite_of(plain.id)->contact_color.a, 0.66);
  const Color flash = a.sprite_of(plain.id)->tint;
  EXPECT_NEAR(flash.r, 1 + 0.9 * 0.5 * 0.65, 1e-9) << "toward (1.9, 1.8, 1.7) by half of its strength";
  EXPECT_NEAR(flash.b, 1 + 0.7 * 0.5 * 0.65, 1e-9);
  EXPECT_EQ(a.sprite_of(burrower.id)->tint.a, 0.5) << "a burrower winding up is half there";
  EXPECT_TRUE(a.sprite_of(guard.id)->shield_shown);
  EXPECT_EQ(a.sprite_of(guard.id)->shield_region, 1) << "a broken guard shows the broken shield";
  EXPECT_FALSE(a.sprite_of(plain.id)->shield_shown);
  // Arriving: no body and no shadows, but its ring shows, 10 wider.
  const EnemySprite& arriving = *a.sprite_of(newcomer.id);
  EXPECT_TRUE(arriving.ring_shown);
  EXPECT_EQ(arriving.ring_radius, newcomer.radius + 10);
  EXPECT_FALSE(a.sprite_of(plain.id)->ring_shown) << "the traveler is far";
  EXPECT_EQ(arriving.ring_color, (Color{0.976, 0.627, 0.47, 0.8}));
  newcomer.source_flash = 0.2;
  guard.guard_flash = 0.1;
  guard.guard_dir = {1, 0};
  s.frame();
  EXPECT_EQ(a.sprite_of(newcomer.id)->ring_color, Color::hex("ffe0a5")) << "it just hit the traveler";
  EXPECT_EQ(a.sprite_of(guard.id)->shield_tint, (Color{1.65, 1.45, 1.15, 1})) << "a guard's flash lights its shield";
  // The shield: 14 x 22 about its centre, turned to the guard's direction on the ground.
  const auto shields = s.pictures_of("shield_parts");
  ASSERT_EQ(shields.size(), 1U);
  EXPECT_EQ(shields[0]->rect, (Rect{-7, -11, 14, 22}));
  const Vec2 down = shields[0]->transform.apply_vector({0, 1});
  EXPECT_NEAR(down.x, 1, 1e-9) << "the picture's lower edge toward the guard's direction";
  EXPECT_NEAR(down.y, 0, 1e-9);
  const auto bodies = s.pictures_of("roster_courtyard_normal_v0120");
  EXPECT_EQ(bodies.size(), 2U) << "the plain enemy and the burrower; the newcomer has no body yet";
  // The layer's own pictures of the ground sheet (the ground pass under them has its marks too): the traveler's
  // light and two shadows, then two shadows for each enemy that has arrived.
  s.canvas.clear();
  s.world.actors.draw_under(s.canvas);
  s.world.actors.draw_shadows(s.canvas);
  EXPECT_EQ(s.pictures_of("threat_ground_v1").size(), 1U + 2U + 4U * 2U);
}

TEST(Actors, NothingOutsideTheMainArea) {
  ActorsScene s;
  s.put("thorn_bud", {600, 450});
  s.frame();
  EXPECT_EQ(s.world.actors.visible_units().size(), 1U);
  for (const auto set :
       {+[](::Run& r) { r.display_area = Area::side; }, +[](::Run& r) { r.state = RunState::title; }}) {
    ActorsScene t;
    t.put("thorn_bud", {600, 450});
    set(t.run);
    t.frame();
    EXPECT_FALSE(t.world.actors.visible);
    EXPECT_TRUE(t.world.actors.visible_units().empty()) << "so the overlay marks nothing";
    EXPECT_TRUE(t.pictures_of("roster_courtyard_normal_v0120").empty());
    EXPECT_TRUE(t.pictures_of("threat_ground_v1").empty());
  }
}
