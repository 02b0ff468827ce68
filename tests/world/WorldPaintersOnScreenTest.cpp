// The world view's weapon, effect and overlay painters on the software renderer with the generated art. Each
// case draws a fixed scene twice, with and without the record under test, and checks where the pictures differ:
// the drawing of that record alone, which must lie where its rule puts it, in its colours, and nowhere else.
// Every frame is written to build/screenshots/world_painters/ for people to look at.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicLegacy.h"
#include "growth/RelicRuntime.h"
#include "platform/Font.h"
#include "platform/SdlCanvas.h"
#include "rooms/logic/SideRoom.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Events.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/Art.h"
#include "world/World.h"
#include "world/logic/IconTables.h"
#include "world/logic/LampLook.h"

namespace {

constexpr double kScale = 2.0;  // target pixels per view unit

// Where two frames differ, in view units.
struct Difference {
  int count = 0;
  Rect box;       // bounding box of the differing pixels
  Vec2 centroid;  // their mean point
  std::vector<Vec2> points;

  // The share of the differing pixels inside a view rectangle.
  double share_in(const Rect& r) const {
    if (count == 0) return 0.0;
    const auto n = std::count_if(points.begin(), points.end(), [&](Vec2 p) { return r.contains(p); });
    return static_cast<double>(n) / count;
  }
  // The differing pixels inside a view rectangle alone.
  Difference only(const Rect& r) const {
    Difference d;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    Vec2 sum;
    for (const Vec2 p : points) {
      if (!r.contains(p)) continue;
      d.points.push_back(p);
      sum += p;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    d.count = static_cast<int>(d.points.size());
    if (d.count > 0) {
      d.centroid = sum / d.count;
      d.box = {x0, y0, x1 - x0, y1 - y0};
    }
    return d;
  }
};

class Painted {
 public:
  Painted()
      : target_(static_cast<int>(kView.x * kScale), static_cast<int>(kView.y * kScale)),
        generated(target_.renderer(), GeneratedArt::every_sheet()),
        canvas_(target_.renderer()) {
    ArtResources resources = generated.resources;
    resources.fonts[std::string(IconTables::UI_FONT)] = GeneratedArt::shipped_ui_font();
    art = std::make_unique<Art>(resources);
    fixture = std::make_unique<CrowdFixture>("corridor");
    run().arena->obstacles.clear();
    run().player_pos = run().previous_player_pos = kPlayer;
    run().camera = run().previous_camera = kPlayer;
    world = std::make_unique<World>(run(), *art);
    world->view_size = kView;
    world->actors.build_map();
  }
  ~Painted() {
    world.reset();
    art.reset();
  }

  ::Run& run() { return fixture->run; }
  // A unit of an id at a world point, arrived and idle.
  EnemyUnit& put(const std::string& id, Vec2 at) {
    auto unit = fixture->place(id, at);
    EXPECT_NE(unit, nullptr) << id;
    unit->arrival = 0.0;
    unit->pos = unit->previous_pos = at;
    return *unit;
  }

  // Syncs and draws a frame, reads it back and writes it out under a name.
  Shot render(const std::string& name = "") {
    world->sync_visuals();
    canvas_.begin_frame({0, 0, 0, 1});
    canvas_.scale(kScale);
    world->draw(canvas_);
    canvas_.flush();
    target_.read();
    if (!name.empty()) {
      target_.save_screenshot("world_painters", name);
    }
    return Shot(target_);
  }
  // Draws the scene with and without a change (made by `with`, undone by `without`) and gives where they differ.
  Difference contrast(const std::string& name, const std::function<void()>& with, const std::function<void()>& without,
                      double tolerance = 0.03) {
    without();
    const Shot plain = render();
    with();
    const Shot shown = render(name);
    without();
    Difference all;
    for (int y = 0; y < target_.height(); ++y) {
      for (int x = 0; x < target_.width(); ++x) {
        if (same_colour(plain.at(x, y), shown.at(x, y), tolerance)) continue;
        all.points.push_back({(x + 0.5) / kScale, (y + 0.5) / kScale});
      }
    }
    last_ = shown;
    return all.only(Rect::from({}, kView));
  }
  // The colour at a view point of the last frame drawn with the change.
  Color at(Vec2 view_point) const {
    return last_.at(static_cast<int>(view_point.x * kScale), static_cast<int>(view_point.y * kScale));
  }
  // Whether some pixel within a unit of a view point shows a colour.
  bool near(Vec2 view_point, Color c, double tolerance) const {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = static_cast<int>(view_point.x * kScale) + dx, y = static_cast<int>(view_point.y * kScale) + dy;
        if (same_colour(last_.at(x, y), c, tolerance)) return true;
      }
    }
    return false;
  }
  // The brightest pixel within a unit of a view point.
  Color brightest(Vec2 view_point) const {
    Color best{0, 0, 0, 1};
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Color c =
            last_.at(static_cast<int>(view_point.x * kScale) + dx, static_cast<int>(view_point.y * kScale) + dy);
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    }
    return best;
  }
  // The run's devour evolution (made when the run has none) with its clock set.
  Evolution& evolution_at(double clock) {
    if (!run().evolution) run().evolution = std::make_unique<Evolution>();
    run().evolution->clock = clock;
    return *run().evolution;
  }
  // A shadow lamp of a rank standing at a world foot point, lit from `born` to `ends`, that never fired.
  static Lamp lamp_at(Vec2 foot, int rank, double born, double ends) {
    Lamp lamp;
    lamp.id = 2000000;
    lamp.rank = rank;
    lamp.pos = foot;
    lamp.born = born;
    lamp.ends = ends;
    return lamp;
  }
  // The mirror lantern's lamp at a world foot point, lit until 20 s with three shots to give.
  static MirrorLamp mirror_at(Vec2 foot) {
    MirrorLamp mirror;
    mirror.pos = foot;
    mirror.ends = 20.0;
    mirror.shots = 3;
    return mirror;
  }
  // The traveler's drawn foot point in view units.
  Vec2 hero() const { return world->screen(fixture->run.render_player()); }

  static constexpr Vec2 kView{320.0, 180.0};
  static constexpr Vec2 kPlayer{640.0, 560.0};

 private:
  SoftwareTarget target_;

 public:
  GeneratedArt generated;
  std::unique_ptr<Art> art;
  std::unique_ptr<CrowdFixture> fixture;
  std::unique_ptr<World> world;

 private:
  SdlCanvas canvas_;
  Shot last_;
};

double distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double t = ab.length_squared() > 0 ? std::clamp((p - a).dot(ab) / ab.length_squared(), 0.0, 1.0) : 0.0;
  return p.distance_to(a + ab * t);
}

}  // namespace

TEST(WorldPaintersOnScreen, EachWeaponAtItsTellingMoment) {
  Painted s;
  ::Run& run = s.run();
  struct Case {
    const char* what;
    int form;
    Vec2 direction;
    double share;  // of the step's duration
  };
  // Each in the middle of its hit window, but the arrow as it leaves the hand (its flash lasts to 0.18).
  const Case cases[] = {
      {"claw_east", 0, {1, 0}, 0.45}, {"claw_west", 0, {-1, 0}, 0.45}, {"whip_east", 1, {1, 0}, 0.5},
      {"whip_south", 1, {0, 1}, 0.5}, {"arrow_east", 2, {1, 0}, 0.1},  {"arrow_west", 2, {-1, 0}, 0.1},
      {"wheel", 3, {1, 0}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.forms->cancel();
    run.forms->current = c.form;
    run.forms->recovery = 0.0;
    ASSERT_TRUE(run.forms->begin_attack(c.direction, run));
    run.forms->age = run.forms->duration() * c.share;
    const Pose pose = Definition::pose(run.forms->info, run.player_pos, run.forms->direction, run.forms->age);
    run.forms->traces.clear();
    // The weapon's drawing alone: the pose shown, against the same action without it.
    const Difference d = s.contrast(
        std::string("weapon_") + c.what, [&] { run.forms->frame = pose; }, [&] { run.forms->frame.reset(); });
    ASSERT_GE(d.count, 40);
    // Where each weapon's rule puts it, at hand height: the claw's blade out along the heading, the whip's
    // stream along its path, the arrow at its tip, the wheel's blades on their orbit.
    const Vec2 origin = s.world->screen({});
    const auto hand = [&](Vec2 world) { return origin + Depth::project(world) + Vec2{0, -12}; };
    std::vector<Vec2> path;
    for (const Vec2 p : pose.path) path.push_back(hand(p));
    switch (c.form) {
      case 0: {
        // The frame's whole cell is laid flat about the blade's centre, scaled from its row's reference size:
        // the blade lies inside that rectangle, out in front of the traveler.
        const AttackDefinition& info = run.forms->info;
        const Vec2 centre = hand(pose.anchor + c.direction * (info.reach * 0.57 * pose.extension));
        const Flow::Frame& f = s.art->flow().frames()[0];
        const Vec2 dims{0.95 * info.reach * pose.extension, 34.0 * info.hit_radius / 12.0};
        const Vec2 half{dims.x * f.size.x / f.extent.x / 2 + 2, dims.y * f.size.y / f.extent.y * 0.72 / 2 + 2};
        EXPECT_GE(d.share_in(Rect::from(centre - half, half * 2.0)), 0.98);
        EXPECT_GT((d.centroid.x - s.hero().x) * c.direction.x, 10.0);
        break;
      }
      case 1: {
        int near = 0;
        for (const Vec2 p : d.points) {
          double best = 1e9;
          for (size_t k = 1; k < path.size(); ++k) best = std::min(best, distance_to_segment(p, path[k - 1], path[k]));
          if (best < 14.0) ++near;
        }
        EXPECT_GE(near, d.count * 95 / 100);
        // And it reaches out to the tip.
        EXPECT_TRUE(std::any_of(d.points.begin(), d.points.end(),
                                [&](Vec2 p) { return p.distance_to(hand(pose.tip)) < 10.0; }));
        break;
      }
      case 2:
        EXPECT_LT(d.centroid.distance_to(hand(pose.tip)), 6.0);
        EXPECT_LT(d.box.w, 34.0);
        break;
      case 3: {
        for (const Vec2 p : d.points) {
          const double best = std::min(p.distance_to(path[0]), p.distance_to(path[1]));
          EXPECT_LT(best, 32.0) << p.x << "," << p.y;
        }
        // Both blades show.
        for (const Vec2 blade : path) {
          EXPECT_TRUE(std::any_of(d.points.begin(), d.points.end(), [&](Vec2 p) { return p.distance_to(blade) < 16; }));
        }
        break;
      }
    }
  }
  // A claw grown to its end tier shows its grown piece instead of the shadow blade: the two drawings differ.
  run.forms->cancel();
  run.forms->current = 0;
  run.forms->recovery = 0.0;
  ASSERT_TRUE(run.forms->begin_attack({1, 0}, run));
  run.forms->age = run.forms->duration() * 0.45;
  run.forms->frame = Definition::pose(run.forms->info, run.player_pos, run.forms->direction, run.forms->age);
  const Difference grown = s.contrast(
      "weapon_claw_grown", [&] { run.forms->info.weapon_tier = 3; }, [&] { run.forms->info.weapon_tier = 0; });
  EXPECT_GE(grown.count, 40);
  run.forms->cancel();
}

TEST(WorldPaintersOnScreen, TheHurtDirection) {
  Painted s;
  ::Run& run = s.run();
  struct Case {
    const char* what;
    Vec2 origin;  // world offset from the traveler
    bool has_origin;
    bool drawn;
  };
  const Case cases[] = {
      {"east", {100, 0}, true, true},
      {"north_west", {-60, -60}, true, true},
      {"on_the_traveler", {0, 0}, true, false},  // a zero heading draws nothing
      {"bare", {-500, -500}, false, false},      // a hurt without an origin points nowhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto with = [&] {
      DamageEvent e;
      e.source.origin = run.player_pos + c.origin;
      e.source.has_origin = c.has_origin;
      e.damage = 4;
      run.damage_history = {e};
      run.hit_flash = 0.2;  // past the body's white flash
    };
    const auto without = [&] {
      run.damage_history.clear();
      run.hit_flash = 0.0;
    };
    const Difference d = s.contrast(std::string("hurt_") + c.what, with, without);
    if (!c.drawn) {
      EXPECT_EQ(d.count, 0);
      continue;
    }
    const Vec2 heading = Depth::project(c.origin).normalized();
    const Vec2 tip = s.hero() + heading * 26.0;
    // A chevron of 7-unit arms at 26 units out along the heading, in orange, and nothing else.
    EXPECT_GE(d.count, 20);
    EXPECT_LT(d.centroid.distance_to(tip - heading * 3.0), 4.0);
    EXPECT_GE(d.share_in(Rect::from(tip - Vec2{8, 8}, {16, 16})), 0.98);
    EXPECT_TRUE(same_colour(s.at(tip), World::ORANGE, 0.12));
  }
}

TEST(WorldPaintersOnScreen, FloatersInTheGamesNumberForm) {
  Painted s;
  ::Run& run = s.run();
  const Vec2 at = run.player_pos + Vec2{60, 20};
  const Color gold = Color::hex("f3c781");
  for (const double value : {7.0, 12345.0}) {
    const std::string text = Progression::number(value);
    SCOPED_TRACE(text);
    const Difference d = s.contrast(
        "floater_" + text, [&] { run.combat->floater(text, at, gold); }, [&] { run.combat->floaters.clear(); });
    ASSERT_GE(d.count, 10);
    // Centred on its point lifted by 12, as wide as the line in the interface font at size 11.
    const Vec2 p = s.world->screen(at) + Vec2{0, -12};
    const double width = s.art->ui_font()->measure(text, 11);
    EXPECT_NEAR(d.box.x + d.box.w / 2, p.x, 1.5);
    EXPECT_NEAR(d.box.w, width, 2.5);
    EXPECT_LE(d.box.y + d.box.h, p.y + 4);  // above the baseline (the tails of the glyphs aside)
    EXPECT_GE(d.box.y, p.y - 12);
  }
  EXPECT_EQ(Progression::number(12345.0), "1.2万");
  // Near the end of its life it fades: the same line, dimmer.
  run.combat->floater("7", at, gold);
  run.combat->floaters.back().life = 0.1;
  const Shot faded = s.render("floater_fading");
  run.combat->floaters.back().life = 0.75;
  const Shot whole = s.render();
  int dimmer = 0, lit = 0;
  const Vec2 p = s.world->screen(at) + Vec2{0, -12};
  for (int y = static_cast<int>((p.y - 10) * kScale); y < p.y * kScale; ++y) {
    for (int x = static_cast<int>((p.x - 6) * kScale); x < (p.x + 6) * kScale; ++x) {
      const Color w = whole.at(x, y), f = faded.at(x, y);
      if (w.r + w.g + w.b < 1.5) continue;
      ++lit;
      if (f.r + f.g + f.b < w.r + w.g + w.b - 0.3) ++dimmer;
    }
  }
  ASSERT_GE(lit, 5);
  EXPECT_GE(dimmer, lit * 9 / 10);
}

TEST(WorldPaintersOnScreen, DevourMarkersAndACapture) {
  Painted s;
  ::Run& run = s.run();
  const std::string id = "flint_tick";
  EnemyUnit& near = s.put(id, run.player_pos + Vec2{50, 0});
  EnemyUnit& far = s.put(id, run.player_pos + Vec2{-150, -40});
  const double h = s.fixture->spec_of(near).height;
  const auto weaken = [&](EnemyUnit& u, bool weak) {
    u.hp = weak ? u.max_hp * 0.3 : u.max_hp;
    u.weak_since = run.elapsed - 5.0;  // long weak: the disc has popped and settled
    run.refresh_capture_preview();
  };
  run.devour_cooldown = 0.0;

  // The primary unit, in reach and ready: a large white icon on a dark disc with a teal arc open on its far side.
  const Difference ready = s.contrast(
      "devour_ready", [&] { weaken(near, true); }, [&] { weaken(near, false); });
  weaken(near, true);
  ASSERT_EQ(run.capture_preview.primary_id, near.id);
  weaken(near, false);
  const Vec2 mark = s.world->screen(near.pos) - Vec2{0, h + 8};
  ASSERT_GE(ready.count, 100);
  EXPECT_GE(ready.share_in(Rect::from(mark - Vec2{14, 14}, {28, 28})), 0.99);
  s.contrast(
      "", [&] { weaken(near, true); }, [] {});
  const Color disc{0.023, 0.095, 0.11, 1};
  EXPECT_TRUE(same_colour(s.at(mark + Vec2{0, 10.7}), disc, 0.06)) << "the backing disc below the icon";
  EXPECT_TRUE(s.near(mark + Vec2{12, 0}, Color::hex("a6f4db"), 0.12)) << "the arc on its near side";
  EXPECT_FALSE(s.near(mark + Vec2{-12, 0}, Color::hex("a6f4db"), 0.3)) << "the arc's gap";
  weaken(near, false);

  // A weak unit out of reach: a small grey icon and nothing else.
  const Difference distant = s.contrast(
      "devour_distant", [&] { weaken(far, true); }, [&] { weaken(far, false); });
  const Vec2 far_mark = s.world->screen(far.pos) - Vec2{0, h + 8};
  ASSERT_GE(distant.count, 10);
  EXPECT_GE(distant.share_in(Rect::from(far_mark - Vec2{7, 7}, {14, 14})), 0.99);
  EXPECT_NE(run.capture_preview.primary_id, far.id);

  // A capture 40 % through its pull: the teal-tinted body on its way to the hand, a feed from the hand to it.
  far.pos = far.previous_pos = near.pos = near.previous_pos = run.player_pos + Vec2{600, 0};  // off the view
  CaptureSilhouette silhouette;
  {
    EnemyUnit ghost = near;
    ghost.pos = run.player_pos + Vec2{90, 30};
    run.combat->capture_visual(ghost, 0, run);
    silhouette = run.combat->captures.back();
    run.combat->captures.clear();
  }
  silhouette.life = silhouette.total * 0.6;
  const Difference pulled = s.contrast(
      "devour_capture", [&] { run.combat->captures = {silhouette}; }, [&] { run.combat->captures.clear(); });
  const double t = 0.4;
  const double pull = 0.12 + 0.88 * std::pow(t, 1.9);
  const Vec2 point = s.world->screen(silhouette.pos.lerp(run.player_pos, pull)) - Vec2{0, 12 * pull};
  const Vec2 hand = s.hero() - Vec2{0, 12};
  const double height = silhouette.height * std::pow(1 - pull, 0.75);
  ASSERT_GE(pulled.count, 60);
  int placed = 0, along = 0, body = 0;
  for (const Vec2 p : pulled.points) {
    const bool on_body = Rect::from(point - Vec2{height, height + 4}, {2 * height, height + 8}).contains(p);
    const bool on_feed = distance_to_segment(p, hand, point) < 12.0;
    if (on_body || on_feed) ++placed;
    if (on_feed && p.distance_to(point) > 12 && p.distance_to(hand) > 8) ++along;
    if (on_body) ++body;
  }
  EXPECT_GE(placed, pulled.count * 98 / 100);
  EXPECT_GE(along, 10) << "the feed runs between the hand and the body";
  EXPECT_GE(body, 30) << "the body is drawn at its pulled point";
}

TEST(WorldPaintersOnScreen, EnemyBoltsAndTheirEdgeArrows) {
  Painted s;
  ::Run& run = s.run();
  // World points for view points: the view's centre is the camera.
  const auto world_at = [&](Vec2 view) { return run.camera + Depth::unproject(view - Painted::kView / 2.0); };
  const auto bolt_at = [&](Vec2 view) {
    EnemyBolt b;
    b.pos = world_at(view + Vec2{0, Depth::BOLT_HEIGHT});  // drawn 9 units above its ground point
    b.dir = {1, 0};
    b.speed = 100;
    return b;
  };
  struct Case {
    const char* what;
    Vec2 view;  // where the bolt is drawn
    bool drawn;
    Vec2 expect;  // where its drawing lies
  };
  const Case cases[] = {
      {"inside", {100, 60}, true, {100, 60}},
      {"just_right", {335, 70}, true, {312, 70}},  // 8 units inside the right edge
      {"just_above", {200, -20}, true, {200, 8}},
      {"far_right", {351, 70}, false, {}},  // more than 30 beyond the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Difference d = s.contrast(
        std::string("bolt_") + c.what, [&] { run.combat->enemy_bolts = {bolt_at(c.view)}; },
        [&] { run.combat->enemy_bolts.clear(); });
    if (!c.drawn) {
      EXPECT_EQ(d.count, 0);
      continue;
    }
    ASSERT_GE(d.count, 6);
    EXPECT_GE(d.share_in(Rect::from(c.expect - Vec2{10, 10}, {20, 20})), 0.99);
    if (c.view.x > 320 || c.view.y < 0) {
      EXPECT_TRUE(s.near(c.expect, World::ORANGE, 0.15)) << "an orange arrowhead";
    }
  }
}

TEST(WorldPaintersOnScreen, EffectsDrawnByKind) {
  Painted s;
  ::Run& run = s.run();
  const Vec2 at = run.player_pos + Vec2{70, 10};
  const auto make = [&](EffectKind kind, Color colour, double life = 0.2) {
    Effect e;
    e.kind = kind;
    e.pos = at;
    e.dir = {1, 0};
    e.color = colour;
    e.life = life;
    e.total = 0.4;
    e.size = 10;
    return e;
  };
  const auto drawn = [&](const std::string& name, const Effect& e) {
    return s.contrast(
        name, [&] { run.combat->effects = {e}; }, [&] { run.combat->effects.clear(); });
  };
  const Color red{1, 0.2, 0.2, 0.8}, blue{0.2, 0.3, 1, 0.8};
  // Only the afterimage is drawn in its record's colour, faded by its age; a hit spark ignores it.
  const Difference hit = drawn("effect_hit", make(EffectKind::hit, red));
  ASSERT_GE(hit.count, 20);
  EXPECT_GE(hit.share_in(Rect::from(s.world->screen(at) - Vec2{30, 30}, {60, 50})), 0.99);
  Effect hit_red = make(EffectKind::hit, red), hit_blue = make(EffectKind::hit, blue);
  const Difference hit_colour = s.contrast(
      "", [&] { run.combat->effects = {hit_red}; }, [&] { run.combat->effects = {hit_blue}; });
  EXPECT_EQ(hit_colour.count, 0);
  Effect ghost_red = make(EffectKind::afterimage, red), ghost_blue = make(EffectKind::afterimage, blue);
  const Difference ghost_colour = s.contrast(
      "effect_afterimage", [&] { run.combat->effects = {ghost_red}; }, [&] { run.combat->effects = {ghost_blue}; });
  EXPECT_GE(ghost_colour.count, 40);
  // The afterimage fades with its age.
  Effect young = make(EffectKind::afterimage, red, 0.36), old = make(EffectKind::afterimage, red, 0.04);
  s.contrast(
      "", [&] { run.combat->effects = {young}; }, [] {});
  const Vec2 body = s.world->screen(at) - Vec2{0, 15};
  const Color strong = s.at(body);
  s.contrast(
      "", [&] { run.combat->effects = {old}; }, [] {});
  const Color weak = s.at(body);
  run.combat->effects.clear();
  s.contrast(
      "", [] {}, [] {});
  const Color ground = s.at(body);
  const auto away = [&](Color c) {
    return std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b);
  };
  EXPECT_GT(away(strong), away(weak) + 0.05);

  // A camera kick is never drawn (it moves the view, here with the shake setting off); a delayed fan with no
  // area (reach 0) is not drawn either.
  run.shake_enabled = false;
  EXPECT_EQ(drawn("", make(EffectKind::camera_kick, red)).count, 0);
  Effect flat = make(EffectKind::evolution_burst, red);
  flat.proc = ProcPayload{ProcShape::fan, 0.0, 10.0, 2.0};
  EXPECT_EQ(drawn("", flat).count, 0);
  Effect fan = flat;
  fan.proc->reach = 60.0;
  const Difference shaped = drawn("effect_proc_fan", fan);
  EXPECT_GE(shaped.count, 200);
  EXPECT_GT(shaped.centroid.x, s.world->screen(at).x + 15) << "the fan opens along its heading";
}

TEST(WorldPaintersOnScreen, AnArrowInFlightTrailsBehindItsPoint) {
  Painted s;
  ::Run& run = s.run();
  run.forms->current = 2;
  const AttackDefinition info = Definition::attack(2, 1, run.power(), run.progress->stats);
  for (const Vec2 heading : {Vec2{1, 0}, Vec2{-1, 0}}) {
    SCOPED_TRACE(heading.x);
    const Vec2 tip = run.player_pos + heading * 90.0 + Vec2{0, 30};
    const auto with = [&] {
      run.manifestations->fire(tip, heading, info);
      PlayerBolt& bolt = run.manifestations->bolts.back();
      bolt.previous = bolt.pos;
    };
    const Difference d = s.contrast(std::string("arrow_flying_") + (heading.x > 0 ? "east" : "west"), with,
                                    [&] { run.manifestations->bolts.clear(); });
    ASSERT_GE(d.count, 40);
    // Its picture, 54 units long, lies at hand height behind the point: centred 0.42 of its length back.
    const Vec2 point = s.world->screen(tip) + Vec2{0, -12};
    const Vec2 centre = point - Depth::project(heading) * (0.42 * 54.0);
    EXPECT_LT(std::fabs(d.centroid.y - centre.y), 4.0);
    EXPECT_GT((point.x - d.centroid.x) * heading.x, 8.0) << "behind the point";
    EXPECT_GE(d.share_in(Rect::from(centre - Vec2{33, 16}, {66, 32})), 0.99);
  }
}

TEST(WorldPaintersOnScreen, SkillFieldsWavesTheAimAndTheCast) {
  Painted s;
  ::Run& run = s.run();
  const auto near_count = [](const Difference& d, Vec2 p, double r) {
    return std::count_if(d.points.begin(), d.points.end(), [&](Vec2 q) { return q.distance_to(p) < r; });
  };

  // The wheel skill's field dwelling at its point: its two blades about it, its faint disc under them.
  const SkillSnapshot wheel = Weapons::skill_snapshot("wheel", run.power(), run.progress->stats);
  const Vec2 field_at = run.player_pos + Vec2{90, 20};
  SkillField field = Weapons::field_snapshot(field_at, wheel, run.player_pos);
  field.age = field.flight + 0.2;
  const Difference blades = s.contrast(
      "skill_wheel_field", [&] { run.manifestations->fields = {field}; }, [&] { run.manifestations->fields.clear(); });
  const Vec2 centre = s.world->screen(field_at);
  ASSERT_GE(blades.count, 60);
  EXPECT_GE(blades.share_in(Rect::from(centre - Vec2{field.radius + 30, field.radius * 0.72 + 40},
                                       Vec2{2 * field.radius + 60, 1.44 * field.radius + 60})),
            0.99);
  const Pose pose = Weapons::wheel_manifest_pose(field, field.age);
  for (size_t i = 0; i < 2; ++i) {
    const Vec2 blade = centre + Depth::project(pose.path[i] - field.pos) - Vec2{0, 12};
    EXPECT_GE(near_count(blades, blade, 14.0), 20) << "blade " << i;
  }

  // The claw finisher's rift half way: a band from its start to its front, and nothing beyond the front.
  Wave rift;
  rift.kind = WaveKind::rift;
  const Vec2 a = run.player_pos + Vec2{20, 40}, b = a + Vec2{160, 0};
  rift.paths.push_back({a, b});
  rift.duration = 0.24;
  rift.age = 0.12;
  const Difference band = s.contrast(
      "skill_rift", [&] { run.manifestations->waves = {rift}; }, [&] { run.manifestations->waves.clear(); });
  const Vec2 start = s.world->screen(a), front = s.world->screen(a.lerp(b, 0.5));
  ASSERT_GE(band.count, 60);
  EXPECT_LE(band.box.x + band.box.w, front.x + 4);
  EXPECT_GE(band.box.x, start.x - 2);
  EXPECT_NEAR(band.centroid.y, start.y, 4.0);
  EXPECT_TRUE(s.near(front, Color::hex("ffc9de"), 0.15)) << "a bright dot at the front";

  // The claw skill's aim: a fan toward the aimed heading in the aim's teal, grey once cancelled.
  run.aim->active = true;
  run.aim->solution.ready = true;
  run.aim->solution.direction = {0, 1};
  run.aim->solution.point = run.player_pos + Vec2{0, 85};
  const auto aim_shown = [&](bool canceled) {
    return s.contrast(
        canceled ? "skill_aim_canceled" : "skill_aim",
        [&] {
          run.aim->active = true;
          run.aim->canceled = canceled;
        },
        [&] { run.aim->active = false; });
  };
  const Difference fan = aim_shown(false);
  ASSERT_GE(fan.count, 300);
  EXPECT_GT(fan.centroid.y, s.hero().y + 15) << "toward the south";
  const SkillSnapshot claw = Weapons::skill_snapshot("claw", run.power(), run.progress->stats);
  const Vec2 rim = s.world->screen(run.player_pos + Vec2{0, claw.reach});
  // Its outline, at 0.68 over the dark ground: teal (82d8d0) leans green over red, the cancelled grey (b9a6ad)
  // red over green.
  const Color teal = s.brightest(rim);
  EXPECT_GT(teal.g, teal.r + 0.15) << "its outline in teal";
  EXPECT_GT(teal.b, teal.r + 0.1);
  const Difference grey = aim_shown(true);
  EXPECT_GE(grey.count, 300);
  const Color dull = s.brightest(rim);
  EXPECT_GT(dull.r, dull.g + 0.02) << "its outline in grey";
  EXPECT_GT(dull.r + dull.g + dull.b, 1.0);
  run.aim->active = false;

  // A cast gathering: three strands winding into the hand and a glow there, all about the hand.
  const Difference gather = s.contrast(
      "skill_gathering",
      [&] {
        run.ability->detached = false;
        run.ability->spec = claw;
        run.ability->origin = run.player_pos;
        run.ability->point = run.player_pos + Vec2{claw.reach, 0};
        run.ability->age = claw.commit * 0.7;
      },
      [&] { run.ability->age = -1.0; });
  ASSERT_GE(gather.count, 30);
  const Vec2 hand = s.hero() - Vec2{0, 12};
  EXPECT_GE(gather.share_in(Rect::from(hand - Vec2{30, 24}, {60, 48})), 0.99);

  // The claw skill's impact in play: its textured fan opening along its heading, within its reach.
  Effect impact;
  impact.kind = EffectKind::claw_impact;
  impact.pos = run.player_pos;
  impact.dir = {1, 0};
  impact.size = claw.reach;
  impact.life = 0.3;
  impact.total = 0.4;
  const Difference cone = s.contrast(
      "skill_claw_impact", [&] { run.combat->effects = {impact}; }, [&] { run.combat->effects.clear(); });
  ASSERT_GE(cone.count, 300);
  const Vec2 origin = s.world->screen(run.player_pos);
  EXPECT_GT(cone.centroid.x, origin.x + claw.reach * 0.3);
  EXPECT_GE(cone.share_in(Rect::from(origin - Vec2{2, claw.reach * 0.72 + 2}, {claw.reach + 4, claw.reach * 1.44 + 4})),
            0.99);

  // The whip skill after it commits: the lash from the hand to its focus and the strands sweeping about it.
  run.weapon_id = "whip";
  run.forms->current = 1;
  const SkillSnapshot whip = Weapons::skill_snapshot("whip", run.power(), run.progress->stats);
  run.ability->direction = {1, 0};
  run.ability->form = 1;
  run.ability->spec = whip;
  run.ability->origin = run.player_pos;
  run.ability->point = run.player_pos + Vec2{whip.reach, 0};
  const Difference lash = s.contrast(
      "skill_whip_sweep",
      [&] {
        run.ability->detached = false;
        run.ability->age = 0.42;
      },
      [&] { run.ability->age = -1.0; });
  const Vec2 focus = s.world->screen(run.player_pos + Vec2{whip.reach, 0});
  ASSERT_GE(lash.count, 200);
  EXPECT_GE(lash.share_in(Rect::from(Vec2{hand.x - 8, focus.y - 64}, Vec2{focus.x + 72 - hand.x + 8, 110})), 0.98);
  EXPECT_GE(lash.share_in(Rect::from(focus - Vec2{72, 60}, {144, 100})), 0.6) << "most of it about the focus";
}

TEST(WorldPaintersOnScreen, TheCastFromItsOwnRecordTheWhipsStreamsAndTheAimsMarks) {
  Painted s;
  ::Run& run = s.run();
  run.weapon_id = "whip";
  run.forms->current = 1;
  const SkillSnapshot whip = Weapons::skill_snapshot("whip", run.power(), run.progress->stats);
  ASSERT_EQ(whip.aim_kind, AimKind::point);
  // The cast began 80 units west of where the traveler stands now: it is drawn there, at its own point.
  ChargedSkill& skill = *run.ability;
  skill.form = 1;
  skill.spec = whip;
  skill.direction = {1, 0};
  skill.origin = run.player_pos - Vec2{80, 0};
  skill.point = skill.origin + Vec2{whip.reach, 0};
  skill.detached = true;  // the traveler's own pose stays out of it
  const Vec2 focus = s.world->screen(skill.point);
  const Difference cast = s.contrast(
      "skill_cast_from_its_record", [&] { skill.age = 0.42; }, [&] { skill.age = -1.0; });
  ASSERT_GE(cast.count, 200);
  EXPECT_GE(cast.share_in(Rect::from(focus - Vec2{72, 60}, {144, 100})), 0.6) << "about the cast's own focus";

  // Once committed, a stream from the focus to each living target; a fallen one has none, and none shows once
  // the cast has run out.
  for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;  // any number of one kind
  EnemyUnit& near = s.put("flint_tick", skill.point + Vec2{40, 60});
  EnemyUnit& far = s.put("flint_tick", skill.point + Vec2{-30, -70});
  EnemyUnit& fallen = s.put("flint_tick", skill.point + Vec2{60, -60});
  fallen.alive = false;
  const auto unit = [&](EnemyUnit& u) {
    for (const auto& p : run.enemies->units) {
      if (p.get() == &u) return p;
    }
    return std::shared_ptr<EnemyUnit>{};
  };
  skill.age = whip.duration - 0.5;
  const Difference streams = s.contrast(
      "skill_whip_streams",
      [&] {
        skill.committed = true;
        skill.targets = {unit(near), unit(far), unit(fallen)};
      },
      [&] { skill.targets.clear(); });
  const auto close_to = [&](const Difference& d, Vec2 p, double r) {
    return std::count_if(d.points.begin(), d.points.end(), [&](Vec2 q) { return q.distance_to(p) < r; });
  };
  for (EnemyUnit* u : {&near, &far}) {
    const Vec2 raised = s.world->screen(u->pos) - Vec2{0, 10};
    EXPECT_GE(close_to(streams, raised.lerp(focus - Vec2{0, 10}, 0.5), 12.0), 10) << "half way to a target";
  }
  EXPECT_EQ(close_to(streams, s.world->screen(fallen.pos) - Vec2{0, 10}, 10.0), 0) << "no stream to the fallen";
  skill.age = whip.duration;
  const Difference ended = s.contrast(
      "",
      [&] {
        skill.targets = {unit(near), unit(far)};
      },
      [&] { skill.targets.clear(); });
  EXPECT_EQ(ended.count, 0);
  skill.age = -1.0;

  // The whip's aim at a point a wall moved: a line back to the point asked for and a cross there, in the
  // refused colour (red over green over blue); the enemies it would reach are marked.
  SkillAim& aim = *run.aim;
  aim.active = true;
  aim.solution.ready = true;
  aim.solution.direction = {1, 0};
  aim.solution.point = run.player_pos + Vec2{90, 0};
  aim.solution.requested_point = run.player_pos + Vec2{140, -50};
  const Vec2 asked = s.world->screen(aim.solution.requested_point);
  const Difference blocked = s.contrast(
      "skill_aim_blocked", [&] { aim.solution.blocked = true; }, [&] { aim.solution.blocked = false; });
  ASSERT_GE(blocked.count, 20);
  EXPECT_GE(close_to(blocked, asked, 6.0), 10) << "the cross at the point asked for";
  const Color cross = s.brightest(asked + Vec2{3, 3});
  EXPECT_GT(cross.r, cross.g + 0.05);
  EXPECT_GT(cross.g, cross.b);
  const Difference marked = s.contrast(
      "skill_aim_units", [&] { aim.solution.units = {unit(near)}; }, [&] { aim.solution.units.clear(); });
  ASSERT_GE(marked.count, 10);
  EXPECT_GE(marked.share_in(Rect::from(s.world->screen(near.pos) - Vec2{8, 8}, {16, 12})), 0.95);
  aim.active = false;
}

TEST(WorldPaintersOnScreen, BurrowTrailsAndWardLinksOnTheGround) {
  Painted s;
  ::Run& run = s.run();
  for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;  // any number of one kind
  const auto close_to = [](const Difference& d, Vec2 p, double r) {
    return std::count_if(d.points.begin(), d.points.end(), [&](Vec2 q) { return q.distance_to(p) < r; });
  };
  // Each link against the same field without it: its pixels gather half way along it, and nowhere far from it.
  struct Case {
    const char* name;
    std::function<void(EnemyUnit&, EnemyUnit&)> with;
    std::function<void(EnemyUnit&, EnemyUnit&)> without;
    Vec2 from_lift, to_lift;  // above the first and the second unit's view points
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"link_burrow",
       [](EnemyUnit& a, EnemyUnit& b) {
         a.attack.special = "burrow";
         a.attack.windup = 1.0;
         a.warn = 0.01;  // the head has all but reached its point
         a.attack_point = b.pos;
       },
       [](EnemyUnit& a, EnemyUnit&) { a.warn = 0.0; },
       {0, 0},
       {0, 0},
       true},
      {"link_ward",
       [](EnemyUnit& a, EnemyUnit& b) {
         b.ward = 0.3;
         b.ward_owner = a.id;
       },
       [](EnemyUnit&, EnemyUnit& b) { b.ward = 0.0; },
       {0, -15},
       {0, -10},
       true},
      {"link_boss_pillar",
       [](EnemyUnit& a, EnemyUnit& b) {
         b.tier = EnemyTier::boss;
         b.ward = 0.5;
         b.linked_wards = {a.id};
       },
       [](EnemyUnit&, EnemyUnit& b) { b.ward = 0.0; },
       {0, -18},
       {0, -20},
       true},
      {"link_ward_owner_away",
       [](EnemyUnit& a, EnemyUnit& b) {
         b.ward = 0.3;
         b.ward_owner = a.id;
         a.alive = false;  // no longer among the visible units
       },
       [](EnemyUnit& a, EnemyUnit& b) {
         b.ward = 0.0;
         a.alive = true;
       },
       {0, -15},
       {0, -10},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.enemies->retire_all();
    EnemyUnit& a = s.put("flint_tick", run.player_pos + Vec2{-120, 50});
    EnemyUnit& b = s.put("flint_tick", run.player_pos + Vec2{110, -30});
    // An owner that is not among the visible units (here fallen) ties nothing.
    const bool away = !c.drawn;
    const Difference d = s.contrast(
        c.name, [&] { c.with(a, b); }, [&] { c.without(a, b); });
    const Vec2 from = s.world->screen(a.pos) + c.from_lift, to = s.world->screen(b.pos) + c.to_lift;
    if (away) {
      EXPECT_EQ(close_to(d, from.lerp(to, 0.5), 20.0), 0);
      continue;
    }
    ASSERT_GE(d.count, 40);
    EXPECT_GE(close_to(d, from.lerp(to, 0.5), 20.0), 10) << "half way along the link";
    for (const Vec2 p : d.points) {
      const Vec2 ab = to - from;
      const double k = std::clamp((p - from).dot(ab) / ab.length_squared(), 0.0, 1.0);
      EXPECT_LT(p.distance_to(from + ab * k), 30.0);
    }
  }
}

TEST(WorldPaintersOnScreen, AnElitesBarAndASupportedUnitsStripes) {
  Painted s;
  ::Run& run = s.run();
  const std::string elite_id = Roster::pool("corridor", "elite").front();
  EnemyUnit& elite = s.put(elite_id, run.player_pos + Vec2{80, 40});
  ASSERT_EQ(elite.tier, EnemyTier::elite);
  const double h = s.fixture->spec_of(elite).height;
  // Half its health: above the elite's devour threshold, so the bar is all that shows above it.
  const auto as_elite = [&] {
    elite.tier = EnemyTier::elite;
    elite.hp = elite.max_hp * 0.5;
  };
  const Difference bar = s.contrast("mark_elite_bar", as_elite, [&] {
    elite.tier = EnemyTier::normal;
    elite.hp = elite.max_hp;
  });
  s.contrast("", as_elite, [] {});
  const Vec2 left = s.world->screen(elite.pos) - Vec2{14, h + 3};
  ASSERT_GE(bar.count, 40);
  EXPECT_NEAR(bar.box.w, 28, 2.0);
  EXPECT_NEAR(bar.centroid.y, left.y, 1.5);
  EXPECT_TRUE(s.near(left + Vec2{7, 0}, Color::hex("efb185"), 0.05)) << "filled over the first half";
  EXPECT_TRUE(s.near(left + Vec2{21, 0}, Color::hex("252631"), 0.05)) << "empty over the second";
  EXPECT_FALSE(s.near(left + Vec2{21, 0}, Color::hex("efb185"), 0.2));

  // A unit inside a support aura shows two small strokes at its foot.
  EnemyUnit& helped = s.put("flint_tick", run.player_pos + Vec2{-80, 40});
  const Difference stripes = s.contrast(
      "mark_support", [&] { helped.support_bonus = 0.15; }, [&] { helped.support_bonus = 0.0; });
  const Vec2 foot = s.world->screen(helped.pos);
  ASSERT_GE(stripes.count, 4);
  EXPECT_GE(stripes.share_in(Rect::from(foot - Vec2{5, 4}, {10, 8})), 0.99);
  EXPECT_TRUE(s.near(foot + Vec2{-2, 0}, Color::hex("c9b47a"), 0.15));
}

TEST(WorldPaintersOnScreen, ALampItsShadowAndItsBolt) {
  Painted s;
  Evolution& evolution = s.evolution_at(10.0);
  const Vec2 foot = s.kPlayer + Vec2{70.0, 0.0};
  Lamp lamp = Painted::lamp_at(foot, 2, 5.0, 30.0);  // never fired: last_shot stays at -1000, its idle flicker
  const Vec2 at = s.world->screen(foot);
  const Difference shown = s.contrast(
      "lamp_idle", [&] { evolution.servants = {lamp}; }, [&] { evolution.servants.clear(); });
  ASSERT_GT(shown.count, 40);
  // The lamp floats 20 units over its foot, its shadow on the ground under it, and nothing lies elsewhere.
  EXPECT_GT(shown.share_in({at.x - 20.0, at.y - 40.0, 40.0, 44.0}), 0.98);
  EXPECT_LT(shown.centroid.y, at.y - 8.0);
  EXPECT_NEAR(shown.centroid.x, at.x, 4.0);

  // Out of its life it draws nothing; its shadow alone remains on the ground.
  lamp.ends = 9.0;
  const Difference spent = s.contrast(
      "lamp_spent", [&] { evolution.servants = {lamp}; }, [&] { evolution.servants.clear(); });
  EXPECT_GT(spent.share_in({at.x - 12.0, at.y - 4.0, 24.0, 8.0}), 0.95);

  // A shot heading left: the bolt and its glow sit 20 units over the shot's ground point.
  LampBolt shot;
  shot.pos = shot.previous = foot + Vec2{-40.0, 0.0};
  shot.dir = {-1.0, 0.0};
  const Vec2 bolt_at = s.world->screen(shot.pos);
  const Difference bolt = s.contrast(
      "lamp_bolt", [&] { evolution.bolts = {shot}; }, [&] { evolution.bolts.clear(); });
  ASSERT_GT(bolt.count, 20);
  EXPECT_GT(bolt.share_in({bolt_at.x - 22.0, bolt_at.y - 30.0, 44.0, 20.0}), 0.98);
  EXPECT_NEAR(bolt.centroid.y, bolt_at.y - 20.0, 3.0);
}

TEST(WorldPaintersOnScreen, ACorrosionFieldLiesFlatOnTheGround) {
  Painted s;
  ::Run& run = s.run();
  if (!run.evolution) run.evolution = std::make_unique<Evolution>();
  Evolution& evolution = *run.evolution;
  evolution.clock = 4.0;
  DevourField field;
  field.pos = s.kPlayer + Vec2{-80.0, 30.0};
  field.radius = 40.0;
  field.start = 3.0;
  field.ends = 8.0;
  const Vec2 at = s.world->screen(field.pos);
  const Difference shown = s.contrast(
      "corrosion_field", [&] { evolution.fields = {field}; }, [&] { evolution.fields.clear(); });
  ASSERT_GT(shown.count, 100);
  // A square of twice the radius laid on the squashed ground: 80 wide, 80 x 0.72 high.
  EXPECT_GT(shown.share_in({at.x - 41.0, at.y - 30.0, 82.0, 60.0}), 0.98);
  EXPECT_GT(shown.box.w, 40.0);
  EXPECT_LT(shown.box.h, shown.box.w);
  // Faded out once it ends.
  field.ends = 3.9;
  const Difference ended = s.contrast(
      "corrosion_field_ended", [&] { evolution.fields = {field}; }, [&] { evolution.fields.clear(); });
  EXPECT_EQ(ended.count, 0);
}

// A build's corrosion trail: a point trail is one patch, a line trail the patch stretched along its length, lying
// on the squashed ground in its direction.
TEST(WorldPaintersOnScreen, CorrosionTrailsLieAlongTheirLength) {
  Painted s;
  ::Run& run = s.run();
  CorrosionTrail trail;
  trail.id = "mix_wheel_corrosion";
  trail.start = run.elapsed;
  trail.ends = run.elapsed + 1.5;
  BuildRuntime& builds = *run.builds;
  struct Case {
    const char* name;
    double length;
    Vec2 direction;
  };
  const Case cases[] = {
      {"corrosion_trail_point", 0.0, {1.0, 0.0}},
      {"corrosion_trail_across", 120.0, {1.0, 0.0}},
      {"corrosion_trail_down", 120.0, {0.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trail.pos = s.kPlayer + Vec2{-110.0, -50.0};
    trail.length = c.length;
    trail.direction = c.direction;
    const Vec2 at = s.world->screen(trail.centre());
    const Difference shown = s.contrast(
        c.name, [&] { builds.patches = {trail}; }, [&] { builds.patches.clear(); });
    ASSERT_GT(shown.count, 50);
    EXPECT_TRUE(shown.box.contains(at)) << "around the trail's middle";
    // Inside 48 across the trail and 48 + its length along it, the ground squashing the upright axis by 0.72;
    // a line trail is stretched along its direction, a point trail about as wide as it is deep.
    const double along = 48.0 + c.length;
    const double wide = c.direction.x > 0.5 ? along : 48.0;
    const double high = (c.direction.x > 0.5 ? 48.0 : along) * 0.72;
    EXPECT_LE(shown.box.w, wide + 2.0);
    EXPECT_LE(shown.box.h, high + 2.0);
    const double aspect = shown.box.w / std::max(1.0, shown.box.h);
    if (c.length <= 0.0) {
      EXPECT_GT(aspect, 0.6);
      EXPECT_LT(aspect, 2.0);
    } else if (c.direction.x > 0.5) {
      EXPECT_GT(aspect, 2.5);
    } else {
      EXPECT_LT(aspect, 0.5);
    }
  }
  // Gone once it ends.
  trail.ends = run.elapsed;
  const Difference ended = s.contrast(
      "corrosion_trail_ended", [&] { builds.patches = {trail}; }, [&] { builds.patches.clear(); });
  EXPECT_EQ(ended.count, 0);
}

TEST(WorldPaintersOnScreen, StageEventsOnTheGround) {
  Painted s;
  ::Run& run = s.run();
  if (!run.events) run.events = std::make_unique<Events>();
  Events& events = *run.events;
  const auto clear = [&] {
    events.current.reset();
    events.rifts.clear();
  };
  struct Case {
    const char* name;
    int index;
    EventStatus status;
    double extent;  // half the width the drawing spans: the area circle, or only the 26-unit icon
  };
  const Case cases[] = {
      {"event_lantern", 0, EventStatus::active, 72.0},
      {"event_hunt", 1, EventStatus::active, 13.0},
      {"event_ritual", 2, EventStatus::active, 140.0},
  };
  const Vec2 site = s.kPlayer + Vec2{0.0, -20.0};
  const Vec2 p = s.world->screen(site);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageEvent event;
    event.index = c.index;
    event.pos = site;
    event.status = c.status;
    event.progress = 5.0;
    const Difference d = s.contrast(
        c.name, [&] { events.current = event; }, clear);
    ASSERT_GT(d.count, 20);
    // The ritual's circle runs past the view's edges; the others span their width about the site.
    const double left = std::max(0.0, p.x - c.extent), right = std::min(s.kView.x, p.x + c.extent);
    // (The icon's picture has a clear margin of a few units.)
    EXPECT_NEAR(d.box.x, left, 4.0);
    EXPECT_NEAR(d.box.x + d.box.w, right, 4.0);
  }

  // On offer within reach: the prompt above the icon, but never on touch controls.
  StageEvent offer;
  offer.index = 0;
  offer.pos = run.player_pos + Vec2{10.0, 0.0};
  const Rect prompt{p.x - 30.0, s.world->screen(offer.pos).y - 46.0, 60.0, 14.0};
  const Difference keys = s.contrast(
      "event_offer", [&] { events.current = offer; }, clear);
  EXPECT_GT(keys.share_in(prompt), 0.2);
  run.touch_controls = true;
  const Difference touch = s.contrast(
      "event_offer_touch", [&] { events.current = offer; }, clear);
  EXPECT_LT(touch.share_in(prompt), 0.02);
  run.touch_controls = false;

  // A rift closes in: an orange ring of 11 + left x 7.
  EventRift rift;
  rift.pos = s.kPlayer + Vec2{-90.0, 20.0};
  rift.left = 0.65;
  const Vec2 r = s.world->screen(rift.pos);
  const Difference ring = s.contrast(
      "event_rift", [&] { events.rifts = {rift}; }, clear);
  ASSERT_GT(ring.count, 20);
  EXPECT_NEAR(ring.box.w, 2.0 * (11.0 + 0.65 * 7.0), 3.0);
  EXPECT_NEAR(ring.centroid.x, r.x, 1.5);
}

TEST(WorldPaintersOnScreen, ACinderFieldOnTheGroundUnderEitherEngine) {
  Painted s;
  ::Run& run = s.run();
  CinderField field;
  field.pos = s.kPlayer + Vec2{-80.0, 30.0};
  field.radius = 36.0;
  field.ends = 100.0;
  const Vec2 at = s.world->screen(field.pos);
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current engine" : "older engine");
    if (current) {
      run.relics = std::make_unique<RelicRuntime>();
    } else {
      run.relics = std::make_unique<RelicLegacy>();
    }
    std::vector<CinderField>& fields = run.relics->fields;
    const Difference shown = s.contrast(
        current ? "cinder_field" : "cinder_field_older", [&] { fields = {field}; }, [&] { fields.clear(); });
    ASSERT_GT(shown.count, 100);
    // A square of twice the radius laid on the squashed ground: 72 wide, 72 x 0.72 high, centred on the field.
    EXPECT_GT(shown.share_in({at.x - 37.0, at.y - 27.0, 74.0, 54.0}), 0.98);
    EXPECT_GT(shown.box.w, 36.0);
    EXPECT_LT(shown.box.h, shown.box.w);
    EXPECT_NEAR(shown.centroid.x, at.x, 6.0);
  }
  // A field of no size covers nothing.
  CinderField empty = field;
  empty.radius = 0.0;
  std::vector<CinderField>& fields = run.relics->fields;
  const Difference none = s.contrast(
      "", [&] { fields = {empty}; }, [&] { fields.clear(); });
  EXPECT_EQ(none.count, 0);
}

TEST(WorldPaintersOnScreen, TheMirrorLampStandsAfterTheShadowLamps) {
  Painted s;
  ::Run& run = s.run();
  // A shadow lamp of the evolution stays in both frames: the mirror lamp comes after it in the lamp list.
  s.evolution_at(10.0).servants = {Painted::lamp_at(s.kPlayer + Vec2{-70.0, 0.0}, 1, 5.0, 30.0)};
  auto& engine = dynamic_cast<RelicRuntime&>(*run.relics);
  const MirrorLamp mirror = Painted::mirror_at(s.kPlayer + Vec2{70.0, -10.0});
  const Vec2 at = s.world->screen(mirror.pos);
  const Difference shown = s.contrast(
      "mirror_lamp", [&] { engine.mirror = mirror; }, [&] { engine.mirror.reset(); });
  ASSERT_GT(shown.count, 40);
  // The lantern's picture fills 22 x 29 units from 37 units over its foot, its shadow lies on the ground at the
  // foot, and nothing lies elsewhere.
  const Rect picture{at.x - 12.0, at.y - 38.0, 24.0, 31.0};
  EXPECT_GT(shown.share_in(picture) + shown.share_in({at.x - 10.0, at.y - 3.0, 20.0, 8.0}), 0.99);
  const Difference lantern = shown.only(picture);
  EXPECT_NEAR(lantern.centroid.x, at.x, 4.0);
  EXPECT_NEAR(lantern.centroid.y, at.y - 22.5, 5.0);
  EXPECT_GT(lantern.box.h, 18.0);
  // Tinted pale cyan: over the drawn pixels red stays under green.
  double red = 0.0, green = 0.0;
  for (const Vec2 p : lantern.points) {
    red += s.at(p).r;
    green += s.at(p).g;
  }
  EXPECT_LT(red, green * 0.9);
}

// The mirror lantern's lamp stands in the sprite layer by its foot point like every figure: a unit standing lower
// on the screen covers it, a unit standing higher is covered by it. Under its foot it casts the shadow lamps' own
// shadow.
TEST(WorldPaintersOnScreen, TheMirrorLampInDepthOrderOverItsShadow) {
  Painted s;
  ::Run& run = s.run();
  for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;
  Evolution& evolution = s.evolution_at(10.0);
  auto& engine = dynamic_cast<RelicRuntime&>(*run.relics);
  const MirrorLamp mirror = Painted::mirror_at(s.kPlayer + Vec2{70.0, -10.0});
  const Vec2 at = s.world->screen(mirror.pos);
  const auto pixels_of = [](const Rect& r, const std::function<void(int, int)>& each) {
    for (int y = static_cast<int>(r.y * kScale); y < (r.y + r.h) * kScale; ++y) {
      for (int x = static_cast<int>(r.x * kScale); x < (r.x + r.w) * kScale; ++x) each(x, y);
    }
  };

  // Its shadow: the ground under it is exactly the ground under a spent shadow lamp at the same foot point (whose
  // lantern is gone and whose shadow remains).
  const Lamp spent = Painted::lamp_at(mirror.pos, 0, 1.0, 5.0);
  const Shot bare = s.render();
  evolution.servants = {spent};
  const Shot under_servant = s.render("mirror_lamp_servant_shadow");
  evolution.servants.clear();
  engine.mirror = mirror;
  const Shot under_mirror = s.render("mirror_lamp_shadow");
  int shaded = 0, same = 0;
  pixels_of({at.x - 10.0, at.y - 3.0, 20.0, 8.0}, [&](int x, int y) {
    if (same_colour(bare.at(x, y), under_servant.at(x, y), 0.01)) return;
    ++shaded;
    if (same_colour(under_mirror.at(x, y), under_servant.at(x, y), 0.01)) ++same;
  });
  ASSERT_GE(shaded, 20);
  EXPECT_EQ(same, shaded);

  // A unit's foot 5 units lower or higher than the lamp's: where the two drawings overlap, the scene shows the one
  // in front (the lantern is see-through a little: closer to it than to the unit is enough).
  struct Case {
    const char* name;
    double lower;  // world units the unit's foot stands below the lamp's
    bool unit_in_front;
  };
  const Case cases[] = {{"mirror_lamp_unit_in_front", 5.0, true}, {"mirror_lamp_unit_behind", -5.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.enemies->retire_all();
    engine.mirror.reset();
    const Shot ground = s.render();
    engine.mirror = mirror;
    const Shot lamp_alone = s.render();
    s.put("iron_shell", mirror.pos + Vec2{0.0, c.lower});
    const Shot both = s.render(c.name);
    engine.mirror.reset();
    const Shot unit_alone = s.render();
    int overlap = 0, unit_shows = 0;
    pixels_of({at.x - 12.0, at.y - 38.0, 24.0, 31.0}, [&](int x, int y) {
      if (same_colour(ground.at(x, y), lamp_alone.at(x, y), 0.08) ||
          same_colour(ground.at(x, y), unit_alone.at(x, y), 0.08)) {
        return;
      }
      ++overlap;
      const Color b = both.at(x, y), u = unit_alone.at(x, y), l = lamp_alone.at(x, y);
      const auto gap = [](Color p, Color q) {
        return std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      };
      if (gap(b, u) < gap(b, l)) ++unit_shows;
    });
    ASSERT_GE(overlap, 60);
    if (c.unit_in_front) {
      EXPECT_GE(unit_shows, overlap * 9 / 10);
    } else {
      EXPECT_LE(unit_shows, overlap / 10);
    }
  }
}

// A shadow lamp shows its firing frames (brightened, leaning toward its shot) only from the moment it fires to
// just before 0.27 s later. A lamp that never fired (its shot time at -1000, its shot age huge), one whose shot is
// 0.27 s old or older, and one whose shot is stamped after the clock are drawn exactly as the idle lamp.
TEST(WorldPaintersOnScreen, ALampShowsItsFiringFramesOnlyJustAfterItsShot) {
  Painted s;
  // 0.54 is exactly twice 0.27: a shot at 0.27 is exactly 0.27 s old.
  Evolution& evolution = s.evolution_at(0.54);
  ASSERT_EQ(evolution.clock - 0.27, 0.27);
  Lamp idle = Painted::lamp_at(s.kPlayer + Vec2{70.0, 0.0}, 2, 0.0, 30.0);
  idle.shot_dir = {1.0, 0.0};
  ASSERT_EQ(idle.last_shot, LampLook::NEVER_SHOT);
  const Vec2 at = s.world->screen(idle.pos);
  struct Case {
    const char* name;
    double last_shot;
    bool firing;
  };
  const Case cases[] = {
      {"lamp_shot_now", 0.54, true},  // shot age 0: the first firing frame at full flash
      {"lamp_shot_0_05", 0.49, true},
      {"lamp_shot_0_10", 0.44, true},  // the second firing frame
      {"lamp_shot_0_20", 0.34, true},  // the third, leaning most
      {"lamp_shot_0_26", 0.28, true},
      {"lamp_shot_0_27", 0.27, false},
      {"lamp_shot_0_50", 0.04, false},
      {"lamp_never_fired", LampLook::NEVER_SHOT, false},
      {"lamp_shot_after_the_clock", 0.6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lamp lamp = idle;
    lamp.last_shot = c.last_shot;
    const Difference d = s.contrast(
        c.name, [&] { evolution.servants = {lamp}; }, [&] { evolution.servants = {idle}; }, 0.01);
    if (!c.firing) {
      EXPECT_EQ(d.count, 0);
      continue;
    }
    // The lamp itself changes, about 20 units over its foot, and nothing else.
    ASSERT_GE(d.count, 40);
    EXPECT_GE(d.share_in({at.x - 18.0, at.y - 36.0, 36.0, 34.0}), 0.99);
  }
}

// The portal's caption, the short name of the run's side room and "入口" in the interface font, centred 30 units
// over the portal, clear above its glowing mouth.
TEST(WorldPaintersOnScreen, ThePortalsCaptionCentredOverIt) {
  Painted s;
  if (s.art->ui_font() == nullptr) {
    GTEST_SKIP() << "the interface font the game ships is missing from the build's assets: build the asset target";
  }
  ::Run& run = s.run();
  const Vec2 site = s.kPlayer + Vec2{-90.0, 40.0};
  const Vec2 p = s.world->screen(site);
  // The line's glyphs stand on a baseline 30 units over the portal; its mouth and glow stay within 29 units.
  const Rect line_band{p.x - 60.0, p.y - 48.0, 120.0, 19.0};
  const Color cream = Color::hex("ffe1ab");
  std::vector<Shot> shots;
  for (const char* kind : {"parkour", "catch", "pinball"}) {
    SCOPED_TRACE(kind);
    run.room_kind = kind;
    const std::string caption =
        std::string(SideRoom::SHORT_NAMES[static_cast<size_t>(SideRoom::kind_index(kind))]) + "入口";
    const Difference d = s.contrast(
        std::string("portal_") + kind,
        [&] {
          run.portal = Portal{site, 30.0};
        },
        [&] { run.portal.reset(); });
    const Difference line = d.only(line_band);
    ASSERT_GE(line.count, 40);
    const double width = s.art->ui_font()->measure(caption, 13);
    EXPECT_NEAR(line.box.x + line.box.w / 2.0, p.x, 1.5);
    EXPECT_NEAR(line.box.w, width, 2.5);
    EXPECT_GE(line.box.y, p.y - 30.0 - 14.0);  // no taller than the size
    EXPECT_LE(line.box.y, p.y - 30.0 - 8.0);
    // In its cream colour where a stroke is solid.
    Color best{0, 0, 0, 1};
    for (const Vec2 q : line.points) {
      const Color c = s.at(q);
      if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
    EXPECT_TRUE(same_colour(best, cream, 0.08)) << best.r << "," << best.g << "," << best.b;
    // The other kinds' captions differ from this one only in that line.
    run.portal = Portal{site, 30.0};
    shots.push_back(s.render());
    run.portal.reset();
  }
  int differ = 0, outside = 0;
  for (int y = 0; y < static_cast<int>(Painted::kView.y * kScale); ++y) {
    for (int x = 0; x < static_cast<int>(Painted::kView.x * kScale); ++x) {
      if (same_colour(shots[0].at(x, y), shots[1].at(x, y), 0.03) &&
          same_colour(shots[0].at(x, y), shots[2].at(x, y), 0.03)) {
        continue;
      }
      ++differ;
      if (!Rect{p.x - 30.0, p.y - 46.0, 60.0, 19.0}.contains({(x + 0.5) / kScale, (y + 0.5) / kScale})) ++outside;
    }
  }
  EXPECT_GE(differ, 40);
  EXPECT_EQ(outside, 0);
}
