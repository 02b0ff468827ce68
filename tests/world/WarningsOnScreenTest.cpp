// The enemy warnings and the ground marks drawn with the generated art on the software renderer, checked by their
// pixels against the same frame without them: every warning shape (a circle, a line, a sweep, a pinch, a fan of
// bolts, a ring of bolts, a dash) from the first frame of its windup to the last; each map's flat marks under its
// ruins; the portal, a remnant and a map hazard. Every frame is written to build/screenshots/world/.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "combat/Combat.h"
#include "enemies/EnemyUnit.h"
#include "platform/SdlCanvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/EnvironmentHazard.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/World.h"

namespace {

constexpr double kScale = 2.0;

class Field {
 public:
  explicit Field(const std::string& map = "courtyard")
      : target_(640, 360),
        generated(target_.renderer(), GeneratedArt::every_sheet()),
        art(generated.make()),
        canvas_(target_.renderer()) {
    fixture = std::make_unique<CrowdFixture>(map);
    for (EnemySpec& spec : fixture->run.rules->enemy_specs) spec.quota = 0;
    world = std::make_unique<World>(fixture->run, *art);
    world->view_size = {320, 180};
    ::Run& run = fixture->run;
    // The traveler stands out of the way, the camera on open ground south of the middle.
    run.player_pos = run.previous_player_pos = {490, 610};
    run.camera = run.previous_camera = {640, 640};
  }
  ~Field() {
    world.reset();
    art.reset();
  }
  ::Run& run() { return fixture->run; }

  EnemyUnit& put(const std::string& id, Vec2 at) {
    auto unit = fixture->place(id, at);
    EXPECT_NE(unit, nullptr) << id;
    unit->arrival = 0.0;
    unit->pos = unit->previous_pos = at;
    return *unit;
  }
  Shot render(const std::string& name = "") {
    world->sync_visuals();
    canvas_.begin_frame({0, 0, 0, 1});
    canvas_.scale(kScale);
    world->draw(canvas_);
    canvas_.flush();
    target_.read();
    if (!name.empty()) {
      target_.save_screenshot("world", name);
    }
    return Shot(target_);
  }
  // The pixel under a world point.
  static Color at(const Shot& shot, const World& w, Vec2 world_point) {
    const Vec2 p = w.screen(world_point) * kScale;
    return shot.at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  SoftwareTarget target_;
  GeneratedArt generated;
  std::unique_ptr<Art> art;
  std::unique_ptr<CrowdFixture> fixture;
  std::unique_ptr<World> world;
  SdlCanvas canvas_;
};

double difference(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}
// How much warmer (red over blue) a pixel became.
double warming(Color now, Color before) {
  return (now.r - now.b) - (before.r - before.b);
}

}  // namespace

TEST(WarningsOnScreen, EveryShapeFromWindupToStrike) {
  struct Shape {
    const char* name;
    std::function<void(AttackProfile&)> set;
    std::vector<Vec2> inside;  // world offsets from the attacker that the warning covers
    bool warm;                 // its body is filled with the warm colours (bolt warnings are strokes)
  };
  const auto area = [](AreaPattern pattern, double radius, double reach) {
    return [=](AttackProfile& p) {
      p.kind = ActionKind::area;
      p.pattern = pattern;
      p.radius = radius;
      p.reach = reach;
    };
  };
  const std::vector<Shape> shapes = {
      {"circle",
       [](AttackProfile& p) {
         p.kind = ActionKind::area;
         p.radius = 40;
         p.target_player = true;
       },
       {{90, 0}, {90, 20}},
       true},
      {"line", area(AreaPattern::line, 18, 112), {{48, 0}, {96, 0}}, true},
      {"sweep", area(AreaPattern::sweep, 20, 112), {{112, 0}, Vec2::from_angle(-1.1) * 112}, true},
      {"pinch", area(AreaPattern::pinch, 16, 43), {{43, 15}, {43, -15}}, true},
      {"fan",
       [](AttackProfile& p) {
         p.kind = ActionKind::projectile;
         p.count = 3;
         p.spacing = 0.4;
       },
       {{39, 0}, Vec2::from_angle(0.4) * 39},
       false},
      {"ring",
       [](AttackProfile& p) {
         p.kind = ActionKind::ring;
         p.count = 8;
         p.gap = 0.0;
       },
       {{39, 0}, Vec2::from_angle(2 * 3.14159265358979 / 7.0) * 39},
       false},
      {"dash",
       [](AttackProfile& p) {
         p.kind = ActionKind::dash;
         p.reach = 150.0;
       },
       {{60, 10}, {130, -10}},
       true},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Field f;
    const Vec2 at{560, 660};
    EnemyUnit& u = f.put("thorn_bud", at);
    u.cooldown = 100.0;
    u.attack = AttackProfile{};
    u.attack.windup = 0.9;
    shape.set(u.attack);
    u.aim = {1, 0};
    u.attack_point = at + Vec2{90, 0};
    u.warn = 0.0;
    const Shot before = f.render(std::string("telegraph_") + shape.name + "_none");
    for (const double warn : {0.9, 0.05}) {
      u.warn = warn;
      const Shot now = f.render(std::string("telegraph_") + shape.name + (warn > 0.5 ? "_start" : "_strike"));
      for (const Vec2 offset : shape.inside) {
        const Color a = Field::at(now, *f.world, at + offset);
        const Color b = Field::at(before, *f.world, at + offset);
        EXPECT_GT(difference(a, b), 0.03) << "at " << offset.x << "," << offset.y << " warn " << warn;
        if (shape.warm && warn < 0.5) {
          EXPECT_GT(warming(a, b), 0.02) << "at " << offset.x << "," << offset.y;
        }
      }
      // Behind the attacker the ground is untouched, and so is the ground off a line's far end.
      EXPECT_LT(
          difference(Field::at(now, *f.world, at + Vec2{-60, -55}), Field::at(before, *f.world, at + Vec2{-60, -55})),
          0.01);
    }
  }
}

TEST(WarningsOnScreen, EachMapsFlatMarksUnderItsRuins) {
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    SCOPED_TRACE(map);
    Field f(map);
    ::Run& run = f.run();
    const Obstacle* shown = nullptr;
    for (const Obstacle& o : run.arena->obstacles) {
      if (shown == nullptr || o.width > shown->width) shown = &o;
    }
    ASSERT_NE(shown, nullptr);
    run.player_pos = run.previous_player_pos = shown->pos + Vec2{0, 140};
    run.camera = run.previous_camera = shown->pos + Vec2{0, 40};
    const Shot scene = f.render("ground_marks_" + map);
    // The long cast shadow falls just below the ruin's foot, where its picture does not reach: a cool haze over
    // the floor there.
    const Vec2 below = f.world->screen(shown->pos) + Depth::project({shown->height * 0.18, 4.0}) + Vec2{0, 4};
    f.canvas_.begin_frame({0, 0, 0, 1});
    f.canvas_.scale(kScale);
    f.world->terrain.draw(f.canvas_, *f.art, map, Rect::from(f.world->screen({}), Depth::project({1280, 960})));
    f.canvas_.flush();
    f.target_.read();
    const Shot floor(f.target_);
    double most = 0.0;
    Color shaded, bare;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = static_cast<int>(below.x * kScale) + dx;
        const int y = static_cast<int>(below.y * kScale) + dy;
        if (difference(scene.at(x, y), floor.at(x, y)) > most) {
          most = difference(scene.at(x, y), floor.at(x, y));
          shaded = scene.at(x, y);
          bare = floor.at(x, y);
        }
      }
    }
    EXPECT_GT(most, 0.04);
    EXPECT_GT(shaded.b - shaded.r, bare.b - bare.r);
  }
  // The well's ripples show on open water: greener than the bare floor on the middle ring.
  Field well("well");
  ::Run& run = well.run();
  run.player_pos = run.previous_player_pos = {514, 560};
  run.camera = run.previous_camera = {514, 480};
  const Shot scene = well.render("ground_marks_well_ripples");
  const Vec2 ring = well.world->screen({640 - 126, 480}) * kScale;
  well.canvas_.begin_frame({0, 0, 0, 1});
  well.canvas_.scale(kScale);
  well.world->terrain.draw(well.canvas_, *well.art, "well",
                           Rect::from(well.world->screen({}), Depth::project({1280, 960})));
  well.canvas_.flush();
  well.target_.read();
  const Shot floor(well.target_);
  int greener = 0;
  for (int dx = -2; dx <= 2; ++dx) {
    const Color a = scene.at(static_cast<int>(ring.x) + dx, static_cast<int>(ring.y));
    const Color b = floor.at(static_cast<int>(ring.x) + dx, static_cast<int>(ring.y));
    if (a.g - b.g > 0.01) ++greener;
  }
  EXPECT_GE(greener, 1);
}

TEST(WarningsOnScreen, PortalRemnantAndHazardOnTheGround) {
  Field f;
  ::Run& run = f.run();
  const Shot before = f.render();
  run.portal = Portal{{700, 620}, 30.0};
  Remnant remnant;
  remnant.id = 3;
  remnant.pos = {580, 600};
  remnant.elite = true;
  run.combat->remnants = {remnant};
  EnvironmentHazard hazard;
  hazard.kind = "annulus";
  hazard.pos = {640, 700};
  hazard.inner = 40;
  hazard.radius = 70;
  hazard.gap_angle = 0.0;
  hazard.gap_arc = 1.2;
  hazard.left = 0.3;
  hazard.total = 1.5;
  run.environment_hazards = {hazard};
  const Shot now = f.render("ground_portal_remnant_hazard");
  const auto changed = [&](Vec2 world_point) {
    return difference(Field::at(now, *f.world, world_point), Field::at(before, *f.world, world_point));
  };
  // The portal's dark mouth, the remnant's diamond, the hazard's band (warmer) but not its gap.
  EXPECT_GT(changed({700, 620 + 20}), 0.05);
  EXPECT_GT(changed(remnant.pos), 0.1);
  EXPECT_GT(warming(Field::at(now, *f.world, {640 - 55, 700}), Field::at(before, *f.world, {640 - 55, 700})), 0.03);
  EXPECT_LT(changed({640 + 55, 700}), 0.01) << "the gap faces the aim and stays open";
}
