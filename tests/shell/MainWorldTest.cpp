// The world view in the window, through the application root: a desktop window of 1280 x 720 and a phone held
// upright (720 x 1280, at 320 dpi). In each, the traveler stays in view and, at the arena's corners, the camera
// stops so that the floor fills the window to its edges. Drawn on the software renderer with the generated art.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/SdlCanvas.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/InputRouter.h"
#include "shell/Main.h"
#include "support/FakeHost.h"
#include "support/GeneratedArt.h"
#include "support/ScriptedLoader.h"
#include "world/TerrainLayer.h"
#include "world/World.h"

namespace {

class MainWorld : public ::testing::Test {
 protected:
  // The root in a window of a size, its pictures the generated ones the world needs on this map.
  void open(Vec2 window, bool phone, int density) {
    target = std::make_unique<SoftwareTarget>(static_cast<int>(window.x), static_cast<int>(window.y));
    generated = std::make_unique<GeneratedArt>(
        target->renderer(),
        std::set<std::string>{"courtyard_floor_experience_r2", "hero", "threat_ground_v1", "ruins_props_experience_r2",
                              "ruins_vertical_experience_r2", "arena_props"});
    for (const auto& [path, texture] : generated->resources.textures) {
      auto asset = std::make_shared<Asset>();
      asset->kind = AssetKind::picture;
      asset->texture = texture;
      loader.add_builtin(path, asset);
    }
    host = std::make_unique<FakeHost>(loader, target->renderer());
    host->screen.pixels = host->screen.window = window;
    host->screen.safe = Rect::from({}, window);
    host->screen.phone = phone;
    host->screen.density = density;
    main = std::make_unique<Main>(*host);
    main->profile = std::make_shared<Profile>();
    main->enter();
    canvas = std::make_unique<SdlCanvas>(target->renderer());
    ASSERT_TRUE(main->game->start(4, "claw"));
  }
  void TearDown() override {
    main.reset();
    canvas.reset();
    loader = ScriptedLoader{};
    generated.reset();
  }
  // The traveler stands at a world point; a step later the camera has followed as far as it may.
  void stand(Vec2 at) {
    ::Run& run = *main->game;
    run.player_pos = run.previous_player_pos = run.arena->free_point(at, ::Run::BODY_RADIUS);
    main->physics_step(1.0 / 60.0);
    main->physics_step(1.0 / 60.0);
    main->frame(1.0 / 60.0);
  }
  void draw(const std::string& name) {
    canvas->begin_frame({0, 0, 0, 1});
    main->draw(*canvas);
    canvas->flush();
    target->read();
    target->save_screenshot("world", name);
  }
  // A rectangle of view units in window pixels: the view is drawn at the world scale into the offscreen
  // picture, which is stretched over the game's rectangle (so pictures are matched loosely: two samplings).
  Rect window_rect(const Rect& view) const {
    const double s = main->world_scale * main->game_rect.w / main->world_viewport.width();
    return {main->game_rect.x + view.x * s, main->game_rect.y + view.y * s, view.w * s, view.h * s};
  }
  // Checks one moment: the traveler is inside the view and drawn where it stands, and the floor reaches every
  // edge of the window.
  void check_view(const std::string& what) {
    SCOPED_TRACE(what);
    World& world = *main->world;
    const Vec2 view = world.view();
    const Vec2 foot = world.screen(main->game->render_player());
    EXPECT_TRUE(Rect::from({}, view).contains(foot));
    const Rect arena = Rect::from(world.screen({}), Depth::project(main->game->rules->arena_size));
    EXPECT_TRUE(arena.grown(1e-9).encloses(Rect::from({}, view))) << "nothing beyond the arena shows";

    const HeroPoseRecord pose = HeroPose::for_game(*main->game);
    const ArtLayout placed = main->art->sprite_layout("hero", pose.frame, 39);
    const Placed traveler{generated->surface_of(placed.picture.texture),
                          placed.picture.region,
                          window_rect(Rect::from(foot + placed.layout.offset_for(pose.flip), placed.layout.size)),
                          pose.flip,
                          {1.035, 1.02, 1.0, 1.0}};
    // Told from its mirror image where the two differ.
    Placed mirrored = traveler;
    mirrored.flip = !pose.flip;
    mirrored.dest = window_rect(Rect::from(foot + placed.layout.offset_for(!pose.flip), placed.layout.size));
    const PictureMatch t = match_picture(*target, traveler, &mirrored);
    EXPECT_GE(t.tested, 10);
    EXPECT_GE(t.share(), 0.85) << "the traveler where it stands";
    EXPECT_LE(t.rival_share(), 0.3);

    // Each corner of the window shows the floor's own picture, shaded as the floor shades that spot.
    const Picture floor = main->art->map_floor("courtyard");
    const Rect floor_rect = window_rect(arena);
    const Vec2 size = main->game_rect.size();
    int corners = 0;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{size.x - 40, 0}, Vec2{0, size.y - 40}, Vec2{size.x - 40, size.y - 40}}) {
      // The part of the floor picture under a 40-pixel box at the corner.
      const Rect box{corner.x, corner.y, 40, 40};
      const Vec2 uv0{(box.x - floor_rect.x) / floor_rect.w, (box.y - floor_rect.y) / floor_rect.h};
      const Vec2 uv_size{box.w / floor_rect.w, box.h / floor_rect.h};
      const Rect part{floor.region.x + uv0.x * floor.region.w, floor.region.y + uv0.y * floor.region.h,
                      uv_size.x * floor.region.w, uv_size.y * floor.region.h};
      const Vec2 middle = uv0 + uv_size * 0.5;
      Placed ground{generated->surface_of(floor.texture),
                    part,
                    box,
                    false,
                    TerrainLayer::shade(middle, world.terrain.focus_uv, world.terrain.stage_mix),
                    false};
      ground.margin = 0;
      std::vector<Rect> ruins;
      for (const auto& e : world.actors.dressing()) {
        ruins.push_back(window_rect(Rect::from(world.actors.position + e.bounds.position(), e.bounds.size())));
      }
      const PictureMatch m = match_picture(*target, ground, nullptr, ruins);
      if (m.tested < 5) continue;  // a ruin stands there
      ++corners;
      EXPECT_GE(m.share(), 0.8) << "the floor at the window's corner " << corner.x << "," << corner.y;
    }
    EXPECT_GE(corners, 3);
  }

  std::unique_ptr<SoftwareTarget> target;
  std::unique_ptr<GeneratedArt> generated;
  ScriptedLoader loader;
  std::unique_ptr<FakeHost> host;
  std::unique_ptr<Main> main;
  std::unique_ptr<SdlCanvas> canvas;
};

}  // namespace

TEST_F(MainWorld, ADesktopWindowFollowsTheTravelerAndStopsAtTheArenasEdges) {
  open({1280, 720}, false, 96);
  EXPECT_EQ(main->world->view(), Vec2(640, 360));
  stand({640, 480});
  EXPECT_EQ(main->game->camera, main->game->player_pos) << "in the middle the camera is the traveler";
  draw("window_desktop_middle");
  check_view("middle");
  stand({1270, 950});
  EXPECT_EQ(main->game->camera, Vec2(1280 - 320, 960 - 250)) << "half the view from the corner";
  draw("window_desktop_corner");
  check_view("bottom right");
  stand({5, 5});
  EXPECT_EQ(main->game->camera, Vec2(320, 250));
  draw("window_desktop_top_left");
  check_view("top left");
}

TEST_F(MainWorld, APhoneHeldUprightShowsANarrowViewThatStopsAtTheEdgesToo) {
  open({720, 1280}, true, 320);
  EXPECT_TRUE(main->controls->mobile);
  const Vec2 view = main->world->view();
  EXPECT_NEAR(view.x, 360.0 * 720 / 1280, 1e-9);
  EXPECT_EQ(view.y, 360);
  EXPECT_EQ(main->game_rect, Rect(0, 0, 720, 1280));
  stand({640, 480});
  draw("window_phone_middle");
  check_view("middle");
  stand({1270, 950});
  EXPECT_NEAR(main->game->camera.x, 1280 - view.x / 2, 1e-9);
  EXPECT_NEAR(main->game->camera.y, 960 - 250, 1e-9);
  draw("window_phone_corner");
  check_view("bottom right");
  stand({5, 5});
  EXPECT_NEAR(main->game->camera.x, view.x / 2, 1e-9);
  draw("window_phone_top_left");
  check_view("top left");
}
