// The world view on the recording canvas: the order of its layers and passes, the title's plain fill, the side
// area, the camera and shake in every point it draws, and the props that fade in front of figures.

#include "world/World.h"

#include <gtest/gtest.h>

#include <numbers>

#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "platform/RecordingCanvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/TerrainLayer.h"
#include "world/logic/HeroPose.h"
#include "world/logic/PropFade.h"

namespace {

struct WorldScene : CrowdFixture {
  explicit WorldScene(const std::string& map = "courtyard") : CrowdFixture(map), art(GeneratedArt(nullptr, {}).make()) {
    world = std::make_unique<World>(run, *art);
    world->view_size = {640, 360};
  }
  const std::vector<DrawCommand>& frame(double delta = 1.0 / 60.0) {
    world->sync_visuals(delta);
    canvas.clear();
    world->draw(canvas);
    return canvas.commands();
  }
  // The index of the first command drawing from a sheet.
  long first_of(const std::string& sheet, int region = -1) const {
    const auto& all = canvas.commands();
    const Picture p = art->part(sheet, std::max(0, region));
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].picture.texture == p.texture && (region < 0 || all[i].picture.region == p.region)) {
        return static_cast<long>(i);
      }
    }
    return -1;
  }

  std::unique_ptr<Art> art;
  std::unique_ptr<World> world;
  RecordingCanvas canvas;
};

}  // namespace

TEST(World, LayersDrawBottomToTop) {
  WorldScene s;
  auto unit = s.place("thorn_bud", {700, 420});
  unit->arrival = 0;
  s.world->stage_light = 1.0;
  const auto& commands = s.frame();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front().kind, DrawCommand::Kind::mesh) << "the floor first";
  EXPECT_EQ(commands.front().picture.texture, s.art->map_floor("courtyard").texture);
  // Then the traveler's light under the ground pass, the stage glow on the ground, the shadows, the bodies.
  const long light = s.first_of("threat_ground_v1", 6);
  long glow = -1;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == DrawCommand::Kind::circle && glow < 0) glow = static_cast<long>(i);
  }
  const long shadow = s.first_of("threat_ground_v1", 4);
  const long body = s.first_of("roster_courtyard_normal_v0120");
  EXPECT_GT(light, 0);
  EXPECT_GT(glow, light);
  EXPECT_GT(shadow, glow);
  EXPECT_GT(body, shadow);
  // The glow sits at world (640, 360), the lamp, not the arena's middle.
  EXPECT_EQ(commands[static_cast<size_t>(glow)].device({}), s.world->screen({640, 360}));
  EXPECT_EQ(commands[static_cast<size_t>(glow)].color.a, 0.035);
}

TEST(World, TitleAndSideRoomShowOnlyTheirOwn) {
  WorldScene s;
  s.run.to_title(false);
  const auto& title = s.frame();
  ASSERT_EQ(title.size(), 1U) << "no floor, no sprites, no overlay";
  EXPECT_EQ(title.front().kind, DrawCommand::Kind::rect);
  EXPECT_EQ(title.front().color, World::TITLE_FILL);
  EXPECT_EQ(title.front().rect, (Rect{0, 0, 640, 360}));

  WorldScene side;
  side.run.display_area = Area::side;
  side.world->debug_shapes = true;
  EXPECT_TRUE(side.frame().empty()) << "the ground pass and the overlay draw nothing outside the main area";
  EXPECT_TRUE(side.world->side_visible);
}

TEST(World, CameraAndShakeMoveEverything) {
  WorldScene s;
  s.run.camera = s.run.previous_camera = {500, 400};
  s.frame();
  EXPECT_EQ(s.world->screen({500, 400}), Vec2(320, 180)) << "the camera at the middle of the view";
  EXPECT_EQ(s.world->screen({600, 500}), Vec2(420, 180 + 72));
  EXPECT_EQ(s.world->actors.position, s.world->screen({}));

  // A hit's shake moves every point by the same offset, which the sprite layer follows.
  s.run.shake = 2.0;
  s.run.elapsed = 0.25;
  s.frame();
  EXPECT_NE(s.world->offset, Vec2());
  EXPECT_EQ(s.world->screen({500, 400}), Vec2(320, 180) + s.world->offset);
  EXPECT_EQ(s.world->actors.position, s.world->screen({}));
  s.run.shake_enabled = false;
  s.run.combat->impact("hit", {}, {0, 0}, 9.0, s.run);  // a kick without a direction, too
  s.frame();
  EXPECT_EQ(s.world->offset, Vec2());
}

TEST(World, PropsFadeInFrontOfTheTravelerAndComeBack) {
  WorldScene s("corridor");
  // The traveler stands just behind (above) the first wall piece of the map, inside its picture.
  const auto& props = s.world->actors.dressing();
  size_t wall = 0;
  while (props[wall].z != 0) ++wall;
  s.run.player_pos = s.run.previous_player_pos = props[wall].pos - Vec2{0, 10};
  s.run.camera = s.run.previous_camera = s.run.player_pos;
  s.frame();
  EXPECT_NEAR(props[wall].color.a, 1 - 0.72 * (1 - std::exp(-14.0 / 60)), 1e-9) << "a step from a sync without a step";
  for (int i = 0; i < 11; ++i) s.frame();
  EXPECT_LT(props[wall].color.a, 0.33) << "within a fifth of a second";
  EXPECT_EQ(props.back().color.a, 1.0) << "props away from the traveler stay whole";
  // In front of the wall, the traveler covers it: it comes back.
  s.run.player_pos = s.run.previous_player_pos = props[wall].pos + Vec2{0, 30};
  for (int i = 0; i < 30; ++i) s.frame();
  EXPECT_GT(props[wall].color.a, 0.99);
  // An enemy winding up behind it fades it too.
  auto unit = s.place("flint_tick", props[wall].pos - Vec2{0, 12});
  unit->pos = unit->previous_pos = props[wall].pos - Vec2{0, 12};
  unit->arrival = 0;
  unit->warn = 0.6;
  for (int i = 0; i < 12; ++i) s.frame();
  EXPECT_LT(props[wall].color.a, 0.33);
}

TEST(World, TheTravelersLightShadowsTintsAndMarks) {
  WorldScene s;
  const auto pictures_of = [&](const std::string& sheet, int region) {
    std::vector<const DrawCommand*> found;
    const Picture p = s.art->part(sheet, region);
    for (const DrawCommand* c : s.canvas.of_kind(DrawCommand::Kind::picture)) {
      if (c->picture.texture == p.texture && c->picture.region == p.region) found.push_back(c);
    }
    return found;
  };
  s.frame();
  const Vec2 foot = s.world->screen(s.run.render_player());
  // Its faint light and its two shadows, centred where the layer puts them.
  const auto light = pictures_of("threat_ground_v1", 6);
  ASSERT_EQ(light.size(), 1U);
  EXPECT_EQ(light[0]->device_rect(), Rect::from(foot + Vec2{-31, 1 - 9.5}, {62, 19}));
  EXPECT_EQ(light[0]->color, (Color{1, 1, 1, 0.07}));
  const auto shadows = pictures_of("threat_ground_v1", 4);
  ASSERT_EQ(shadows.size(), 2U);
  EXPECT_EQ(shadows[0]->device_rect(), Rect::from(foot + Vec2{4 - 14, 2 - 5}, {28, 10}));
  EXPECT_EQ(shadows[0]->color, (Color{0.28, 0.32, 0.4, 0.66}));
  EXPECT_EQ(shadows[1]->device_rect(), Rect::from(foot + Vec2{-7, -2}, {14, 4}));
  EXPECT_EQ(shadows[1]->color, (Color{0.22, 0.25, 0.3, 0.78}));

  // Its tint: a little warm, white-hot just after a hit, blinking while it cannot be hurt.
  struct Case {
    double hit_flash, invincible;
    Color tint;
  };
  const Case cases[] = {{0, 0, {1.035, 1.02, 1.0, 1}},
                        {0.3, 0.5, {1.9, 1.9, 1.85, 1}},
                        {0.2, 0.5, {1.035, 1.02, 1.0, 0.88}},  // floor(0.5 x 24) = 12: even, dimmed
                        {0, 0.55, {1.035, 1.02, 1.0, 1}}};     // floor(0.55 x 24) = 13: odd, whole
  for (const Case& c : cases) {
    s.run.hit_flash = c.hit_flash;
    s.run.invincible = c.invincible;
    s.frame();
    const auto figure = pictures_of("hero", HeroPose::for_game(s.run).frame);
    ASSERT_EQ(figure.size(), 1U);
    EXPECT_EQ(figure[0]->color, c.tint) << c.hit_flash << " " << c.invincible;
  }

  // Growing: a glow over the traveler that swells as it fades (half way: 1.125 times, alpha 0.11).
  s.run.hit_flash = s.run.invincible = 0;
  s.run.growth_visual_time = 0.3;
  s.frame();
  const auto glow = pictures_of("shadow_fx", 5);
  ASSERT_EQ(glow.size(), 1U);
  EXPECT_NEAR(glow[0]->device_rect().w, 28 * 1.125, 1e-9);
  EXPECT_NEAR(glow[0]->device_rect().center().y, foot.y - 12, 1e-9);
  EXPECT_NEAR(glow[0]->color.a, 0.11, 1e-12);
  EXPECT_EQ(glow[0]->color.g, 0.9);

  // Dodging: a cyan arc around its feet, 0.7 to each side of the dodge's direction.
  s.run.growth_visual_time = 0;
  s.run.dodge_time = 0.1;
  s.run.dodge_dir = {0, 1};
  s.frame();
  const auto arcs = s.canvas.of_kind(DrawCommand::Kind::arc);
  ASSERT_EQ(arcs.size(), 1U);
  EXPECT_EQ(arcs[0]->radius, 10);
  EXPECT_NEAR(arcs[0]->start, std::numbers::pi / 2 - 0.7, 1e-12);
  EXPECT_NEAR(arcs[0]->end, std::numbers::pi / 2 + 0.7, 1e-12);
  EXPECT_EQ(arcs[0]->color, World::CYAN);
  EXPECT_EQ(arcs[0]->width, 2);
  EXPECT_EQ(arcs[0]->device({}), foot);

  // The debug shapes: a green ring of 6 about the traveler and a yellow one of each unit's radius.
  s.run.dodge_time = 0;
  auto unit = s.place("thorn_bud", {700, 450});
  unit->arrival = 0;
  s.world->debug_shapes = true;
  s.frame();
  const auto rings = s.canvas.of_kind(DrawCommand::Kind::arc);
  ASSERT_EQ(rings.size(), 2U);
  EXPECT_EQ(rings[0]->radius, 6);
  EXPECT_EQ(rings[0]->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(rings[1]->radius, unit->radius);
  EXPECT_EQ(rings[1]->color, (Color{1, 1, 0, 1}));

  // While an attack runs, each hit capsule of its pose: a half-green band as wide as the capsule, on the
  // squashed ground, with a ring at each end.
  s.run.forms->recovery = 0;
  ASSERT_TRUE(s.run.forms->begin_attack({0, 1}, s.run));
  s.run.forms->age = s.run.forms->info.active_from;
  s.run.forms->frame = Definition::pose(s.run.forms->info, s.run.player_pos, {0, 1}, s.run.forms->age);
  const auto& capsules = s.run.forms->frame->capsules;
  ASSERT_FALSE(capsules.empty());
  s.frame();
  std::vector<const DrawCommand*> bands;
  for (const DrawCommand* line : s.canvas.of_kind(DrawCommand::Kind::polyline)) {
    if (line->color == Color{0, 1, 0, 0.5}) bands.push_back(line);
  }
  ASSERT_EQ(bands.size(), capsules.size());
  const Vec2 origin = s.world->screen({});
  EXPECT_EQ(bands[0]->width, capsules[0].radius * 2);
  const Vec2 end = bands[0]->device(bands[0]->points[1]);
  EXPECT_NEAR(end.x, origin.x + capsules[0].b.x, 1e-9);
  EXPECT_NEAR(end.y, origin.y + capsules[0].b.y * 0.72, 1e-9);
  EXPECT_EQ(s.canvas.of_kind(DrawCommand::Kind::arc).size(), 2 + 2 * capsules.size());
}

TEST(World, TheStageLightEasesOnlyInPlayFrames) {
  WorldScene s;
  s.run.stage_index = 2;
  s.world->sync_visuals();
  EXPECT_EQ(s.world->stage_light, 0) << "a sync alone never moves it";
  s.world->frame(0.5);
  EXPECT_NEAR(s.world->stage_light, 2 * 0.35, 1e-12);
  s.world->frame(5.0);
  EXPECT_NEAR(s.world->stage_light, 2, 1e-12) << "a long frame goes the whole way, never past it";
  EXPECT_EQ(s.world->terrain.stage_mix, s.world->stage_light);
}

TEST(World, TheFloorsShading) {
  // Far ground and the rim lie in the dusk, the traveler's lamp lights a pool, later stages burn warmer; never
  // above 1.
  const Vec2 away{5, 5};
  EXPECT_NEAR(TerrainLayer::shade({0.5, 0.5}, away, 0).g, 0.87, 1e-9);
  EXPECT_NEAR(TerrainLayer::shade({0.5, 0}, away, 0).g, 0.8 * (1 - 0.16 * 0.5), 1e-9);
  EXPECT_NEAR(TerrainLayer::shade({0, 0}, away, 0).g, 0.8 * 0.84, 1e-9);
  EXPECT_NEAR(TerrainLayer::shade({0.5, 0.5}, {0.5, 0.5}, 0).g, 0.99, 1e-9);
  const Color warm = TerrainLayer::shade({0.5, 0.5}, away, 2);
  EXPECT_NEAR(warm.r, 0.87 * 1.07, 1e-9);
  EXPECT_NEAR(warm.b, 0.87 * (1 - 0.07 * 1.4), 1e-9);
  for (const Vec2 focus : {Vec2{0.5, 1}, Vec2{0, 1}, Vec2{1, 1}}) {
    const Color c = TerrainLayer::shade(focus, focus, 2);
    EXPECT_LE(c.r, 1.0);
    EXPECT_LE(c.g, 1.0);
  }
}

TEST(World, TheBloodGlowInBothHands) {
  WorldScene s;
  const auto glows = [&] {
    s.frame();
    std::vector<const DrawCommand*> out;
    const Picture piece = s.art->part("shadow_fx", 1);
    for (const DrawCommand* c : s.canvas.of_kind(DrawCommand::Kind::picture)) {
      if (c->picture.texture == piece.texture && c->picture.region == piece.region) out.push_back(c);
    }
    return out;
  };
  EXPECT_TRUE(glows().empty()) << "no rank of bloodthirst: no glow";
  s.run.progress->ranks["bloodthirst"] = 2;
  s.run.progress->rebuild();
  ASSERT_EQ(s.run.progress->effective_rank("bloodthirst"), 2);
  const auto idle = glows();
  ASSERT_EQ(idle.size(), 2U);
  const HeroPoseRecord pose = HeroPose::for_game(s.run);
  const Vec2 foot = s.world->screen(s.run.render_player());
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(idle[i]->color.a, 0.24, 1e-9);
    // Sized by the rank, centred on each hand of the pose.
    EXPECT_NEAR(idle[i]->rect.w, 9 + 2 * 1.25, 1e-9);
    const Vec2 centre = idle[i]->device(idle[i]->rect.center());
    const Vec2 hand = foot + (i == 0 ? pose.left_hand : pose.right_hand);
    EXPECT_NEAR(centre.x, hand.x, 1e-6);
    EXPECT_NEAR(centre.y, hand.y, 1e-6);
  }
  // A strike carrying a blood bonus: bright and swollen.
  s.run.forms->recovery = 0;
  ASSERT_TRUE(s.run.forms->begin_attack({1, 0}, s.run));
  s.run.forms->info.blood_bonus = 0.3;
  const auto striking = glows();
  ASSERT_EQ(striking.size(), 2U);
  EXPECT_NEAR(striking[0]->color.a, 0.92, 1e-9);
  EXPECT_GE(striking[0]->rect.w, 9 + 2 * 1.25);
}
