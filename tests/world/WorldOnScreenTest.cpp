// The world view drawn with the generated art on the software renderer, checked by its pixels: the three maps'
// floors and ruins, a crowd of every roster enemy of a map walking, the traveler in each heading, walking,
// striking and dodging, mirrored where it faces left, and the depth order of bodies and props with fading props.
// Every frame is also written to build/screenshots/world/ for people to look at.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "combat/Forms.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Roster.h"
#include "growth/Progression.h"
#include "platform/SdlCanvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/TerrainLayer.h"
#include "world/World.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/Motion.h"

namespace {

// A view of `view` units drawn at `scale` pixels a unit.
class OnScreen {
 public:
  OnScreen(Vec2 view, double scale)
      : target_(static_cast<int>(view.x * scale), static_cast<int>(view.y * scale)),
        generated(target_.renderer(), GeneratedArt::every_sheet()),
        art(generated.make()),
        canvas_(target_.renderer()),
        view_(view),
        scale_(scale) {}
  ~OnScreen() {
    world.reset();
    art.reset();
  }

  // A run on a map with its opening monsters gone and any number of each kind allowed.
  ::Run& start(const std::string& map) {
    world.reset();
    fixture = std::make_unique<CrowdFixture>(map);
    for (EnemySpec& spec : fixture->run.rules->enemy_specs) spec.quota = 0;
    world = std::make_unique<World>(fixture->run, *art);
    world->view_size = view_;
    return fixture->run;
  }
  // A unit of an id standing at a world point, arrived and idle.
  EnemyUnit& put(const std::string& id, Vec2 at) {
    auto unit = fixture->place(id, at);
    EXPECT_NE(unit, nullptr) << id;
    unit->arrival = 0.0;
    unit->pos = unit->previous_pos = at;
    return *unit;
  }
  const EnemySpec& spec_of(const EnemyUnit& unit) const { return fixture->spec_of(unit); }

  // Syncs and draws a frame (the sprite layer hidden when asked), reads it back, and writes it out by name.
  void render(const std::string& name = "", double delta = 1.0 / 60.0, bool bodies = true) {
    world->sync_visuals(delta);
    world->actors.visible = bodies && world->actors.visible;
    canvas_.begin_frame({0, 0, 0, 1});
    canvas_.scale(scale_);
    world->draw(canvas_);
    canvas_.flush();
    target_.read();
    if (!name.empty()) {
      const std::filesystem::path dir = std::filesystem::path(YD_ASSET_DIR).parent_path() / "screenshots" / "world";
      std::filesystem::create_directories(dir);
      IMG_SavePNG(target_.surface(), (dir / (name + ".png")).c_str());
    }
  }
  // A rectangle of view units (layer units when `layer`) on the target, in pixels.
  Rect pixels(Rect r, bool layer = false) const {
    const Vec2 at = layer ? world->actors.position : Vec2{};
    return {(r.x + at.x) * scale_, (r.y + at.y) * scale_, r.w * scale_, r.h * scale_};
  }
  // A frame of a look with its foot at a layer point, as it should show.
  Placed frame_at(std::string_view look, int frame, double height, Vec2 foot, bool flip, Color tint = {}) {
    const ArtLayout a = art->sprite_layout(look, frame, height);
    const Rect drawn = Rect::from(foot + a.layout.offset_for(flip), a.layout.size);
    return {generated.surface_of(a.picture.texture), a.picture.region, pixels(drawn, true), flip, tint};
  }
  // A map prop where the layer placed it.
  Placed prop_at(const Actors::DressingEntry& e) {
    return {generated.surface_of(e.picture.texture), e.picture.region, pixels(e.bounds, true), false, e.color};
  }
  PictureMatch match(const Placed& want, const Placed* rival = nullptr, const std::vector<Rect>& hidden = {},
                     const std::vector<Placed>& covers = {}) {
    return match_picture(target_, want, rival, hidden, covers);
  }
  // A unit as the sprite layer drew it this frame.
  Placed drawn(const EnemyUnit& unit) {
    const EnemySprite& r = *world->actors.sprite_of(unit.id);
    return {generated.surface_of(r.layout.picture.texture), r.layout.picture.region, pixels(r.body_rect, true), r.flip,
            r.tint};
  }
  const SoftwareTarget& target() const { return target_; }
  Vec2 view() const { return view_; }

 private:
  SoftwareTarget target_;

 public:
  GeneratedArt generated;
  std::unique_ptr<Art> art;
  std::unique_ptr<CrowdFixture> fixture;
  std::unique_ptr<World> world;

 private:
  SdlCanvas canvas_;
  Vec2 view_;
  double scale_;
};

// The layer-unit rectangle a unit's body covers as drawn now.
Rect body_of(const World& world, const EnemyUnit& unit) {
  return world.actors.sprite_of(unit.id)->body_rect;
}

}  // namespace

TEST(WorldOnScreen, EachMapsFloorAndRuins) {
  OnScreen s({640, 360}, 1.0);
  const std::string maps[] = {"courtyard", "corridor", "well"};
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    for (const Vec2 camera : {Vec2{640, 480}, Vec2{330, 260}, Vec2{950, 700}}) {
      ::Run& run = s.start(map);
      run.player_pos = run.previous_player_pos = camera;
      run.camera = run.previous_camera = camera;
      s.render(map + "_" + std::to_string(static_cast<int>(camera.x)));

      // Every prop inside the view, where no other figure covers it, shows its own picture.
      const auto& props = s.world->actors.dressing();
      std::vector<Rect> covered;
      for (const auto& e : props) covered.push_back(s.pixels(e.bounds, true));
      const Rect hero = s.pixels(Rect::from(s.world->actors.hero_position + Vec2{-20, -45}, {40, 52}), true);
      int checked = 0;
      for (size_t i = 0; i < props.size(); ++i) {
        const Rect at = s.pixels(props[i].bounds, true);
        // Props fading in front of the traveler are the depth test's business.
        if (!Rect(0, 0, 640, 360).encloses(at) || props[i].color.a < 1.0) continue;
        std::vector<Rect> others = {hero};
        for (size_t k = 0; k < props.size(); ++k) {
          // Whatever is drawn after it: a higher depth, a lower foot, or the same foot and made later.
          const bool later = props[k].z > props[i].z ||
                             (props[k].z == props[i].z &&
                              (props[k].pos.y > props[i].pos.y || (props[k].pos.y == props[i].pos.y && k > i)));
          if (later) others.push_back(covered[k]);
        }
        const PictureMatch m = s.match(s.prop_at(props[i]), nullptr, others);
        if (m.tested < 8) continue;
        ++checked;
        EXPECT_GE(m.share(), 0.9) << "prop " << i << " at " << props[i].pos.x << "," << props[i].pos.y;
      }
      if (camera.x == 640 || map == "corridor") {
        EXPECT_GE(checked, 1);
      }

      // Between the props, the floor is the map's own picture, shaded by the floor's light.
      const Rect arena = s.pixels(Rect::from(s.world->screen({}), Depth::project({1280, 960})));
      const auto floor_match = [&](const std::string& floor_map) {
        const Picture floor = s.art->map_floor(floor_map);
        const Surface& source = *s.generated.surface_of(floor.texture);
        int tested = 0, matched = 0;
        for (int y = 6; y < 360; y += 23) {
          for (int x = 6; x < 640; x += 23) {
            const Vec2 p{x + 0.5, y + 0.5};
            if (p.x < arena.x || p.y < arena.y || hero.contains(p)) continue;
            if (std::any_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.contains(p); })) continue;
            const Vec2 uv{(p.x - arena.x) / arena.w, (p.y - arena.y) / arena.h};
            const Color c = source.at(static_cast<int>(floor.region.x + uv.x * floor.region.w),
                                      static_cast<int>(floor.region.y + uv.y * floor.region.h));
            const Color shade = TerrainLayer::shade(uv, s.world->terrain.focus_uv, 0.0);
            ++tested;
            if (s.target().near(x, y, {c.r * shade.r, c.g * shade.g, c.b * shade.b, 1}, 0.05)) ++matched;
          }
        }
        return tested > 0 ? static_cast<double>(matched) / tested : 0.0;
      };
      EXPECT_GE(floor_match(map), 0.85);
      for (const std::string& other : maps) {
        if (other != map) {
          EXPECT_LT(floor_match(other), 0.4) << "not the floor of " << other;
        }
      }
    }
  }
}

TEST(WorldOnScreen, ACrowdOfEveryRosterEnemyWalks) {
  // The roster eight at a time, on open ground south of the middle where no dressing stands, the traveler away.
  OnScreen s({320, 180}, 3.0);
  int figures = 0, told_apart = 0, shown = 0;
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    SCOPED_TRACE(map);
    std::vector<std::string> ids = Roster::pool(map, "normal");
    for (const std::string& id : Roster::pool(map, "elite")) ids.push_back(id);
    for (size_t group = 0; group < ids.size(); group += 8) {
      ::Run& run = s.start(map);
      run.arena->obstacles.clear();
      s.world->actors.build_map();
      run.camera = run.previous_camera = {640, 560};
      run.player_pos = run.previous_player_pos = {100, 100};
      std::vector<EnemyUnit*> crowd;
      for (size_t i = group; i < std::min(ids.size(), group + 8); ++i) {
        const size_t k = i - group;
        const Vec2 view{40.0 + static_cast<double>(k % 4) * 80.0, 80.0 + static_cast<double>(k / 4) * 85.0};
        crowd.push_back(&s.put(ids[i], run.camera + Depth::unproject(view - Vec2{160, 90})));
      }
      // Two moments a quarter of a cycle apart: each walker has walked a quarter stride more, each floater has
      // floated a quarter of its time more. The older looks without a walk sheet step through their pose frames.
      std::vector<int> first(crowd.size());
      for (int moment = 0; moment < 2; ++moment) {
        for (EnemyUnit* u : crowd) {
          const auto row = ExperienceArt::motion(s.spec_of(*u).id);
          const double cycles = 0.1 + moment * 1.0 / (row ? row->count : 4);
          u->moving_distance = 1.0;
          u->walk_distance = cycles * (row ? row->stride : 32.0);
          u->age = cycles / (row ? 1.4 : 1.5);
        }
        s.render(map + "_crowd_" + std::to_string(group / 8) + "_" + std::to_string(moment));
        for (size_t i = 0; i < crowd.size(); ++i) {
          const EnemyUnit& u = *crowd[i];
          const EnemySpec& spec = s.spec_of(u);
          SCOPED_TRACE(spec.id);
          const std::string_view walk = Motion::run_appearance(spec, u);
          const bool older = !ExperienceArt::motion(spec.id).has_value();
          EXPECT_EQ(walk, older ? "" : std::string(spec.id) + "_run");
          const std::string_view look = older ? std::string_view(spec.appearance) : walk;
          const int frame = older ? EnemyActions::body_frame(spec, u) : Motion::frame(spec, u);
          if (moment == 0) first[i] = frame;
          if (moment == 1) {
            EXPECT_NE(frame, first[i]) << "the walk advances";
          }
          // Its own frame shows, where that frame differs from the frame of the other moment.
          std::vector<Placed> others;
          for (EnemyUnit* other : crowd) {
            if (other != &u) others.push_back(s.drawn(*other));
          }
          std::vector<Rect> hidden;
          const EnemySprite& r = *s.world->actors.sprite_of(u.id);
          if (r.shield_shown) hidden.push_back(s.pixels(Rect::from(r.shield_position - Vec2{14, 14}, {28, 28}), true));
          const int other_frame = moment == 0 ? frame + 1 : first[i];
          const Vec2 foot = Depth::project(u.pos);
          const bool flip = EnemyActions::visual_flip(u);
          const Placed own = s.frame_at(look, frame, spec.height, foot, flip);
          const Placed rival = s.frame_at(look, other_frame, spec.height, foot, flip);
          const PictureMatch m = s.match(own, &rival, hidden, others);
          // Frames that look alike at this size leave few telling points: then the frame must at least show.
          // Thin and small figures (a lantern in its glow, an eel) keep few points off their edges even then.
          ++figures;
          if (m.tested >= 3) {
            ++told_apart;
            EXPECT_GE(m.share(), 0.8) << "frame " << frame;
            EXPECT_LE(m.rival_share(), 0.2) << "frame " << frame << " is not frame " << other_frame;
            continue;
          }
          Placed near_edges = own;
          near_edges.margin = 1;
          const PictureMatch plain = s.match(near_edges, nullptr, hidden, others);
          if (plain.tested < 3) continue;
          ++shown;
          EXPECT_GE(plain.share(), 0.85) << "frame " << frame;
        }
      }
    }
  }
  EXPECT_GE(told_apart, figures / 3) << "many walk frames are told from the next by their pixels";
  EXPECT_GE(told_apart + shown, figures - 6) << "and all but a few small figures are checked by their pixels";
}

TEST(WorldOnScreen, TheTravelerInEveryHeadingWalkingStrikingAndDodging) {
  OnScreen s({160, 90}, 4.0);
  ::Run& run = s.start("courtyard");
  struct Case {
    const char* what;
    std::function<void(::Run&)> set;
    int frame;
    bool flip;
  };
  const auto facing = [](Vec2 heading, bool walking) {
    return [heading, walking](::Run& r) {
      r.facing = r.move_facing = heading.normalized();
      r.moving = walking;
      r.walk_clock = walking ? 1.5 : 0.0;
    };
  };
  const auto strike = [](int form, Vec2 direction, double share) {
    return [form, direction, share](::Run& r) {
      r.moving = false;
      r.forms->form = form;
      r.forms->action = FormAction::attack;
      r.forms->direction = direction;
      r.forms->age = r.forms->duration() * share;
    };
  };
  std::vector<Case> cases = {
      {"north", facing({0, -1}, false), 4, false},
      {"north-east", facing({1, -1}, false), 4, false},
      {"east", facing({1, 0}, false), 8, false},
      {"south-east", facing({1, 1}, false), 0, false},
      {"south", facing({0, 1}, false), 0, false},
      {"south-west", facing({-1, 1}, false), 0, false},
      {"west", facing({-1, 0}, false), 8, true},
      {"north-west", facing({-1, -1}, false), 4, false},
      {"walking north", facing({0, -1}, true), 5, false},
      {"walking east", facing({1, 0}, true), 9, false},
      {"walking south", facing({0, 1}, true), 1, false},
      {"walking west", facing({-1, 0}, true), 9, true},
      {"dodging left",
       [](::Run& r) {
         r.dodge_time = 0.1;
         r.dodge_dir = {-1, 0};
       },
       15, true},
  };
  const char* weapons[] = {"claw", "whip", "arrow", "wheel"};
  for (int form = 0; form < 4; ++form) {
    cases.push_back({weapons[form], strike(form, {1, 0}, 0.1), 12, false});
    cases.push_back({weapons[form], strike(form, {-1, 0.3}, 0.5), 13, true});
  }
  const Color tint{1.035, 1.02, 1.0, 1.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.dodge_time = 0;
    run.forms->cancel();
    c.set(run);
    const HeroPoseRecord pose = HeroPose::for_game(run);
    ASSERT_EQ(pose.frame, c.frame);
    ASSERT_EQ(pose.flip, c.flip);
    s.render(std::string("traveler_") + c.what + "_" + std::to_string(c.frame));
    // Told from its mirror image, and from the frame of the other row.
    const Vec2 foot = s.world->actors.hero_position;
    const Placed own = s.frame_at("hero", c.frame, 39, foot, c.flip, tint);
    for (const Placed& rival : {s.frame_at("hero", c.frame, 39, foot, !c.flip, tint),
                                s.frame_at("hero", (c.frame + 4) % 16, 39, foot, c.flip, tint)}) {
      const PictureMatch m = s.match(own, &rival);
      EXPECT_GE(m.tested, 10);
      EXPECT_GE(m.share(), 0.85);
      EXPECT_LE(m.rival_share(), 0.3);
    }
  }
  // Grown, the traveler is drawn from its stage's sheet.
  run.forms->cancel();
  facing({1, 0}, false)(run);
  run.progress->stats.hero_stage = 2;
  s.render("traveler_stage_2");
  const Vec2 foot = s.world->actors.hero_position;
  const Placed grown = s.frame_at("hero_stage_2", 8, 39, foot, false, tint);
  const Placed base = s.frame_at("hero", 8, 39, foot, false, tint);
  const PictureMatch m = s.match(grown, &base);
  EXPECT_GE(m.share(), 0.85);
  EXPECT_LE(m.rival_share(), 0.3);
}

TEST(WorldOnScreen, BodiesAndPropsInDepthOrderAndPropsFade) {
  OnScreen s({320, 180}, 2.0);
  ::Run& run = s.start("corridor");
  // The first horizontal wall piece of the map, and two figures overlapping it: one just behind it, one in front.
  const auto& props = s.world->actors.dressing();
  size_t wall = 0;
  while (props[wall].picture.region != s.art->region("ruins_props_experience_r2", 6)) ++wall;
  const Actors::DressingEntry& piece = props[wall];
  run.camera = run.previous_camera = piece.pos + Vec2{0, 60};
  run.player_pos = run.previous_player_pos = piece.pos + Vec2{0, 140};  // out of the way
  EnemyUnit& behind = s.put("iron_shell", piece.pos + Vec2{-14, -10});
  EnemyUnit& front = s.put("iron_shell", piece.pos + Vec2{14, 12});
  s.render("depth_order");
  const Rect behind_body = s.pixels(body_of(*s.world, behind), true);
  const Rect front_body = s.pixels(body_of(*s.world, front), true);
  // Where the wall and the unit behind it overlap, the wall shows; the unit in front shows over the wall.
  const EnemySpec& spec = s.spec_of(front);
  const int frame = EnemyActions::body_frame(spec, front);
  const Placed wall_picture = s.prop_at(piece);
  const Placed behind_picture =
      s.frame_at(spec.appearance, frame, spec.height, Depth::project(behind.pos), EnemyActions::visual_flip(behind));
  const Placed front_picture =
      s.frame_at(spec.appearance, frame, spec.height, Depth::project(front.pos), EnemyActions::visual_flip(front));
  const PictureMatch wall_over = s.match(wall_picture, &behind_picture, {front_body});
  EXPECT_GE(wall_over.tested, 10);
  EXPECT_GE(wall_over.share(), 0.9);
  EXPECT_LE(wall_over.rival_share(), 0.2);
  const PictureMatch unit_over = s.match(front_picture, &wall_picture);
  EXPECT_GE(unit_over.tested, 10);
  EXPECT_GE(unit_over.share(), 0.9);
  EXPECT_LE(unit_over.rival_share(), 0.2);
  EXPECT_TRUE(behind_body.overlaps(s.pixels(piece.bounds, true)));
  EXPECT_TRUE(front_body.overlaps(s.pixels(piece.bounds, true)));

  // The traveler steps behind the wall: within a fifth of a second the wall is see-through, 0.28 of itself over
  // the ground behind it, wherever the traveler's own figure is not.
  behind.pos = behind.previous_pos = front.pos = front.previous_pos = piece.pos + Vec2{200, 200};
  run.player_pos = run.previous_player_pos = piece.pos + Vec2{0, -8};
  for (int i = 0; i < 20; ++i) s.world->sync_visuals();
  s.render("", 1.0 / 60.0, false);
  std::vector<Vec2> points;
  std::vector<Color> ground;
  // The traveler's figure, and its light and shadows on the ground, are not under the wall in the second picture.
  const Vec2 foot = s.world->actors.hero_position;
  const Rect hero = s.pixels(Rect::from(foot + Vec2{-20, -45}, {40, 52}), true);
  const Rect light = s.pixels(Rect::from(foot + Vec2{-34, -12}, {68, 26}), true);
  const Rect at = s.pixels(piece.bounds, true);
  const Surface& source = *s.generated.surface_of(piece.picture.texture);
  std::vector<Color> wall_colour;
  for (double y = at.y + 2.5; y < at.y + at.h; y += 3) {
    for (double x = at.x + 2.5; x < at.x + at.w; x += 3) {
      if (hero.contains({x, y}) || light.contains({x, y})) continue;
      bool other_prop = false;
      for (size_t k = 0; k < props.size(); ++k)
        other_prop = other_prop || (k != wall && s.pixels(props[k].bounds, true).contains({x, y}));
      if (other_prop) continue;
      const Color c = source.at(static_cast<int>(piece.picture.region.x + (x - at.x) / at.w * piece.picture.region.w),
                                static_cast<int>(piece.picture.region.y + (y - at.y) / at.h * piece.picture.region.h));
      if (c.a < 0.99) continue;
      points.push_back({x, y});
      ground.push_back(s.target().pixel(static_cast<int>(x), static_cast<int>(y)));
      wall_colour.push_back(c);
    }
  }
  ASSERT_GE(points.size(), 20U);
  s.render("prop_fades");
  EXPECT_NEAR(piece.color.a, 0.28, 0.01);
  int faded = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Color want{wall_colour[i].r * 0.28 + ground[i].r * 0.72, wall_colour[i].g * 0.28 + ground[i].g * 0.72,
                     wall_colour[i].b * 0.28 + ground[i].b * 0.72, 1};
    if (s.target().near(static_cast<int>(points[i].x), static_cast<int>(points[i].y), want, 0.04)) ++faded;
  }
  EXPECT_GE(faded, static_cast<int>(points.size() * 9 / 10));
}
