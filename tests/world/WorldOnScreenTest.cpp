// The world view drawn with the generated art on the software renderer, checked by its pixels: the three maps'
// floors and ruins, a crowd of every roster enemy of a map walking, the traveler in each heading, walking,
// striking and dodging, mirrored where it faces left, and the depth order of bodies and props with fading props.
// Every frame is also written to build/screenshots/world/ for people to look at.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>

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
#include "world/WeaponArt.h"
#include "world/World.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/HeroPose.h"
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
    world->overlay_visible = overlay && world->overlay_visible;
    canvas_.begin_frame({0, 0, 0, 1});
    canvas_.scale(scale_);
    world->draw(canvas_);
    canvas_.flush();
    target_.read();
    if (!name.empty()) {
      target_.save_screenshot("world", name);
    }
  }
  // A rectangle of view units (layer units when `layer`) on the target, in pixels.
  Rect pixels(Rect r, bool layer = false) const {
    const Vec2 at = layer ? world->actors.position : Vec2{};
    return {(r.x + at.x) * scale_, (r.y + at.y) * scale_, r.w * scale_, r.h * scale_};
  }
  // The scene as last rendered.
  Shot scene() const { return Shot(target_); }
  // One picture drawn alone, as the sprite layer draws it: under the view's scale, at the layer's place.
  Shot alone(const Picture& picture, const Rect& layer_rect, Color tint = {}, bool flip = false) {
    begin_alone();
    canvas_.draw_picture(picture, layer_rect, tint, flip);
    return end_alone();
  }
  // A frame of a look alone, its foot at a layer point.
  Shot alone_frame(std::string_view look, int frame, double height, Vec2 foot, bool flip, Color tint = {}) {
    const ArtLayout a = art->sprite_layout(look, frame, height);
    return alone(a.picture, Rect::from(foot + a.layout.offset_for(flip), a.layout.size), tint, flip);
  }
  // A unit's body alone, as the layer drew it this frame.
  Shot alone_unit(const EnemyUnit& unit) {
    const EnemySprite& r = *world->actors.sprite_of(unit.id);
    return alone(r.layout.picture, r.body_rect, r.tint, r.flip);
  }
  // The traveler alone in a pose, as its painter draws it on the hero sprite.
  Shot alone_hero(const HeroPoseRecord& pose, Color tint) {
    begin_alone();
    canvas_.translate(world->actors.hero_position);
    art->draw_hero_pose(canvas_, pose, {}, tint);
    return end_alone();
  }
  // The traveler's weapon alone, as the hero sprite draws it (both layers of the wheel).
  Shot alone_weapon() {
    begin_alone();
    canvas_.translate(world->actors.hero_position);
    const Forms& forms = *fixture->run.forms;
    if (forms.action == FormAction::attack && forms.action_form == 3 && forms.frame) {
      WeaponArt::weapon(canvas_, *art, *forms.frame, forms.info, -Depth::project(fixture->run.player_pos));
    } else {
      world->paint_weapon(canvas_);
    }
    return end_alone();
  }
  // A guard's shield alone, as the layer drew it this frame (none for others).
  Shot alone_shield(const EnemyUnit& unit) {
    const EnemySprite& r = *world->actors.sprite_of(unit.id);
    begin_alone();
    if (r.shield_shown) {
      canvas_.translate(r.shield_position);
      canvas_.rotate(r.shield_rotation);
      canvas_.draw_picture(art->part("shield_parts", r.shield_region), {-7.0, -11.0, 14.0, 22.0}, r.shield_tint);
    }
    return end_alone();
  }
  // A map's floor alone where the floor layer lays it, shaded as now.
  Shot alone_floor(const std::string& map) {
    canvas_.begin_frame({0, 0, 0, 0});
    canvas_.scale(scale_);
    world->terrain.draw(canvas_, *art, map, Rect::from(world->screen({}), Depth::project({1280, 960})));
    return end_alone();
  }
  // The ground pass alone (the map's marks, warnings and the like), as the world view draws it over the floor.
  Shot alone_ground() {
    canvas_.begin_frame({0, 0, 0, 0});
    canvas_.scale(scale_);
    world->paint_ground(canvas_);
    return end_alone();
  }
  // The pixels a layer rectangle covers on the target.
  Rect area(const Rect& layer_rect) const { return pixels(layer_rect, true).grown(1.0); }
  const SoftwareTarget& target() const { return target_; }
  Vec2 view() const { return view_; }

 private:
  void begin_alone() {
    canvas_.begin_frame({0, 0, 0, 0});
    canvas_.scale(scale_);
    canvas_.translate(world->actors.position);
  }
  Shot end_alone() {
    canvas_.flush();
    target_.read();
    return Shot(target_);
  }

  SoftwareTarget target_;

 public:
  GeneratedArt generated;
  std::unique_ptr<Art> art;
  std::unique_ptr<CrowdFixture> fixture;
  std::unique_ptr<World> world;
  bool overlay = true;  // the overlay pass is drawn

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
      const Shot scene = s.scene();

      // Every prop shows its own picture wherever no other figure paints: a ruin in front of the traveler fades
      // (the depth test's business), every other one is whole.
      const auto& props = s.world->actors.dressing();
      std::vector<Shot> alone;
      for (const auto& e : props) alone.push_back(s.alone(e.picture, e.bounds, e.color));
      const Shot hero = s.alone_hero(HeroPose::for_game(run), {1.035, 1.02, 1.0, 1.0});
      int checked = 0;
      for (size_t i = 0; i < props.size(); ++i) {
        if (props[i].color.a < 1.0) continue;
        std::vector<const Shot*> over = {&hero};
        for (size_t k = 0; k < props.size(); ++k) {
          if (k != i) over.push_back(&alone[k]);
        }
        const PictureMatch m = compare_shots(scene, alone[i], nullptr, s.area(props[i].bounds), over);
        if (m.tested < 20) continue;
        ++checked;
        EXPECT_GE(m.share(), 0.99) << "prop " << i << " at " << props[i].pos.x << "," << props[i].pos.y;
      }
      EXPECT_GE(checked, 1);

      // Between the props, the floor is the map's own picture, shaded by the floor's light.
      const Rect arena = s.pixels(Rect::from(s.world->screen({}), Depth::project({1280, 960})));
      const Rect hero_box = s.pixels(Rect::from(s.world->actors.hero_position + Vec2{-20, -45}, {40, 52}), true);
      std::vector<Rect> covered;
      for (const auto& e : props) covered.push_back(s.pixels(e.bounds, true));
      // The colour a map's floor picture would show at a view pixel, shaded.
      const auto floor_at = [&](const std::string& floor_map, Vec2 p) {
        const Picture floor = s.art->map_floor(floor_map);
        const Surface& source = *s.generated.surface_of(floor.texture);
        const Vec2 uv{(p.x - arena.x) / arena.w, (p.y - arena.y) / arena.h};
        const Color c = source.at(static_cast<int>(floor.region.x + uv.x * floor.region.w),
                                  static_cast<int>(floor.region.y + uv.y * floor.region.h));
        const Color shade = TerrainLayer::shade(uv, s.world->terrain.focus_uv, 0.0);
        return Color{c.r * shade.r, c.g * shade.g, c.b * shade.b, 1};
      };
      // At a grid of pixels away from every figure, the share that shows the map's own floor picture, shaded.
      int tested = 0, own = 0;
      for (int y = 6; y < 360; y += 11) {
        for (int x = 6; x < 640; x += 11) {
          const Vec2 p{x + 0.5, y + 0.5};
          if (p.x < arena.x || p.y < arena.y || hero_box.contains(p)) continue;
          if (std::any_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.contains(p); })) continue;
          ++tested;
          if (same_colour(scene.at(x, y), floor_at(map, p), 0.05)) ++own;
        }
      }
      ASSERT_GT(tested, 50);
      EXPECT_GE(static_cast<double>(own) / tested, 0.85);
      // And, pixel for pixel where the other maps' floors would differ and nothing is marked on the ground, it
      // is this one and not theirs.
      const Shot mine = s.alone_floor(map);
      const Shot marks = s.alone_ground();
      std::vector<const Shot*> over = {&hero, &marks};
      for (const Shot& a : alone) over.push_back(&a);
      for (const std::string& other : maps) {
        if (other == map) continue;
        const Shot theirs = s.alone_floor(other);
        const PictureMatch m = compare_shots(scene, mine, &theirs, Rect(0, 0, 640, 360), over);
        EXPECT_GE(m.tested, 1000) << other;
        EXPECT_GE(m.share(), 0.99) << "against the floor of " << other;
        EXPECT_LE(m.rival_share(), 0.01) << "not the floor of " << other;
      }
    }
  }
}

TEST(WorldOnScreen, ACrowdOfEveryRosterEnemyWalks) {
  // The roster eight at a time, on open ground south of the middle where no dressing stands, the traveler away.
  OnScreen s({320, 180}, 3.0);
  s.overlay = false;  // the marks over units (an elite's bar) are the overlay's, checked with it
  int figures = 0, told_apart = 0;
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
      // Two moments half a cycle apart, when the feet have changed over: each walker has walked half a stride
      // more, each floater has floated half its time more. The older looks without a walk sheet step through their
      // pose frames a quarter at a time.
      const auto set_moment = [&](int moment) {
        for (EnemyUnit* u : crowd) {
          const auto row = ExperienceArt::motion(s.spec_of(*u).id);
          const double cycles = 0.1 + moment * (row ? 0.5 : 0.25);
          u->moving_distance = 1.0;
          u->walk_distance = cycles * (row ? row->stride : 32.0);
          u->age = cycles / (row ? 1.4 : 1.5);
        }
      };
      // The frame each shows at each moment: its walk frame, or the older looks' pose frame.
      const auto expected_frame = [&](const EnemyUnit& u) {
        const EnemySpec& spec = s.spec_of(u);
        return ExperienceArt::motion(spec.id) ? Motion::frame(spec, u) : EnemyActions::body_frame(spec, u);
      };
      std::vector<std::array<int, 2>> frames(crowd.size());
      for (int moment = 0; moment < 2; ++moment) {
        set_moment(moment);
        for (size_t i = 0; i < crowd.size(); ++i) frames[i][static_cast<size_t>(moment)] = expected_frame(*crowd[i]);
      }
      for (int moment = 0; moment < 2; ++moment) {
        set_moment(moment);
        s.render(map + "_crowd_" + std::to_string(group / 8) + "_" + std::to_string(moment));
        const Shot scene = s.scene();
        std::vector<Shot> drawn;
        for (EnemyUnit* u : crowd) {
          drawn.push_back(s.alone_unit(*u));
          drawn.push_back(s.alone_shield(*u));
        }
        for (size_t i = 0; i < crowd.size(); ++i) {
          const EnemyUnit& u = *crowd[i];
          const EnemySpec& spec = s.spec_of(u);
          SCOPED_TRACE(spec.id);
          const bool older = !ExperienceArt::motion(spec.id).has_value();
          const std::string_view look = older ? std::string_view(spec.appearance) : Motion::run_appearance(spec, u);
          EXPECT_EQ(look, older ? spec.appearance : std::string(spec.id) + "_run");
          const int frame = frames[i][static_cast<size_t>(moment)];
          const int other_frame = frames[i][static_cast<size_t>(1 - moment)];
          EXPECT_NE(frame, other_frame) << "the walk advances";
          const EnemySprite& r = *s.world->actors.sprite_of(u.id);
          EXPECT_EQ(r.frame, frame);
          // Its own frame shows, pixel for pixel, and where the frame of the other moment would differ, that one
          // does not.
          const Vec2 foot = Depth::project(u.pos);
          const bool flip = EnemyActions::visual_flip(u);
          const Shot own = s.alone_frame(look, frame, spec.height, foot, flip);
          const Shot rival = s.alone_frame(look, other_frame, spec.height, foot, flip);
          // Everything else drawn: the others, and its own shield over it.
          std::vector<const Shot*> over = {&drawn[2 * i + 1]};
          for (size_t k = 0; k < crowd.size(); ++k) {
            if (k != i) over.insert(over.end(), {&drawn[2 * k], &drawn[2 * k + 1]});
          }
          const Rect area = s.area(r.body_rect);
          const PictureMatch whole = compare_shots(scene, own, nullptr, area, over);
          EXPECT_GE(whole.tested, 10) << "frame " << frame;
          EXPECT_GE(whole.share(), 0.99) << "frame " << frame;
          const PictureMatch telling = compare_shots(scene, own, &rival, area, over);
          ++figures;
          if (telling.tested < 5) continue;  // two frames of one figure that look alike at this size
          ++told_apart;
          EXPECT_GE(telling.share(), 0.99) << "frame " << frame;
          EXPECT_LE(telling.rival_share(), 0.01) << "frame " << frame << " is not frame " << other_frame;
        }
      }
    }
  }
  EXPECT_GE(told_apart, figures * 3 / 4) << "most walk frames are told from the other by their pixels";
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
      r.forms->current = form;
      r.forms->recovery = 0.0;
      EXPECT_TRUE(r.forms->begin_attack(direction, r));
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
    const Shot scene = s.scene();
    // Its own frame, told from its mirror image and from the frame of the other row.
    const Shot own = s.alone_hero(pose, tint);
    const Shot weapon = s.alone_weapon();
    HeroPoseRecord mirrored = pose;
    mirrored.flip = !pose.flip;
    HeroPoseRecord other_row = pose;
    other_row.frame = (pose.frame + 4) % 16;
    const Rect area = s.pixels(Rect::from(s.world->actors.hero_position - Vec2{40, 60}, {80, 70}), true);
    EXPECT_GE(compare_shots(scene, own, nullptr, area, {&weapon}).share(), 0.99);
    for (const HeroPoseRecord& rival_pose : {mirrored, other_row}) {
      const Shot rival = s.alone_hero(rival_pose, tint);
      const PictureMatch m = compare_shots(scene, own, &rival, area, {&weapon});
      EXPECT_GE(m.tested, 20);
      EXPECT_GE(m.share(), 0.99);
      EXPECT_LE(m.rival_share(), 0.01);
    }
  }
  // Grown, the traveler is drawn from its stage's sheet.
  run.forms->cancel();
  facing({1, 0}, false)(run);
  run.progress->stats.hero_stage = 2;
  s.render("traveler_stage_2");
  const Shot scene = s.scene();
  HeroPoseRecord grown = HeroPose::for_game(run);
  ASSERT_EQ(grown.stage, 2);
  HeroPoseRecord base = grown;
  base.stage = 0;
  const Shot own = s.alone_hero(grown, tint);
  const Shot rival = s.alone_hero(base, tint);
  const PictureMatch m = compare_shots(
      scene, own, &rival, s.pixels(Rect::from(s.world->actors.hero_position - Vec2{40, 60}, {80, 70}), true));
  EXPECT_GE(m.tested, 20);
  EXPECT_GE(m.share(), 0.99);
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
  const Shot scene = s.scene();
  const Shot wall_alone = s.alone(piece.picture, piece.bounds, piece.color);
  const Shot behind_alone = s.alone_unit(behind);
  const Shot front_alone = s.alone_unit(front);
  std::vector<const Shot*> other_props;
  std::vector<Shot> props_alone;
  props_alone.reserve(props.size());
  for (size_t k = 0; k < props.size(); ++k) {
    if (k == wall) continue;
    props_alone.push_back(s.alone(props[k].picture, props[k].bounds, props[k].color));
  }
  for (const Shot& p : props_alone) other_props.push_back(&p);
  // Where the wall and the unit behind it overlap, the wall shows; the unit in front shows over the wall.
  std::vector<const Shot*> not_front = other_props;
  not_front.push_back(&front_alone);
  const PictureMatch wall_over = compare_shots(scene, wall_alone, &behind_alone, s.area(piece.bounds), not_front);
  EXPECT_GE(wall_over.tested, 20);
  EXPECT_GE(wall_over.share(), 0.99);
  EXPECT_LE(wall_over.rival_share(), 0.01);
  const PictureMatch unit_over =
      compare_shots(scene, front_alone, &wall_alone, s.area(body_of(*s.world, front)), other_props);
  EXPECT_GE(unit_over.tested, 20);
  EXPECT_GE(unit_over.share(), 0.99);
  EXPECT_LE(unit_over.rival_share(), 0.01);

  // The traveler steps behind the wall: within a fifth of a second the wall is see-through, 0.28 of itself over
  // the ground behind it, wherever no other figure is.
  behind.pos = behind.previous_pos = front.pos = front.previous_pos = piece.pos + Vec2{200, 200};
  run.player_pos = run.previous_player_pos = piece.pos + Vec2{0, -8};
  for (int i = 0; i < 20; ++i) s.world->sync_visuals();
  s.render("", 1.0 / 60.0, false);
  const Shot ground = s.scene();
  s.render("prop_fades");
  const Shot faded = s.scene();
  EXPECT_NEAR(piece.color.a, 0.28, 0.01);
  Color whole = piece.tint;
  const Shot wall_whole = s.alone(piece.picture, piece.bounds, whole);
  const Shot hero = s.alone_hero(HeroPose::for_game(run), {1.035, 1.02, 1.0, 1.0});
  const Rect light = s.pixels(Rect::from(s.world->actors.hero_position + Vec2{-34, -12}, {68, 26}), true);
  const Rect at = s.area(piece.bounds);
  int tested = 0, blended = 0;
  for (int y = static_cast<int>(at.y); y < at.y + at.h; ++y) {
    for (int x = static_cast<int>(at.x); x < at.x + at.w; ++x) {
      if (!wall_whole.covers(x, y) || hero.paints(x, y) || light.contains({x + 0.5, y + 0.5})) continue;
      if (std::any_of(other_props.begin(), other_props.end(), [&](const Shot* o) { return o->paints(x, y); })) continue;
      const Color p = wall_whole.at(x, y), g = ground.at(x, y);
      ++tested;
      const double a = piece.color.a;
      if (same_colour(faded.at(x, y), {p.r * a + g.r * (1 - a), p.g * a + g.g * (1 - a), p.b * a + g.b * (1 - a), 1},
                      0.02)) {
        ++blended;
      }
    }
  }
  ASSERT_GE(tested, 100);
  EXPECT_GE(blended, tested * 98 / 100);
}
