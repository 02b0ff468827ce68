// The world view on the recording canvas: the order of its layers and passes, the title's plain fill, the side
// area, the camera and shake in every point it draws, and the props that fade in front of figures.

#include "world/World.h"

#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "enemies/EnemyUnit.h"
#include "platform/RecordingCanvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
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
