// The world view's ground marks on the recording canvas: the map's flat marks, every warning's fill under every
// outline, a dash cut at the wall it runs into, map and burst hazards (a gapped ring, a closed one), the portal,
// the remnants and each unit's own marks.

#include "world/WorldGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "combat/Combat.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "platform/RecordingCanvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/EnvironmentHazard.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "world/GroundVisual.h"
#include "world/Threat.h"
#include "world/World.h"
#include "world/logic/ThreatShape.h"

namespace {

using Kind = DrawCommand::Kind;
constexpr double kPi = std::numbers::pi;

// Alpha is left out on purpose: marks of one colour are drawn at different opacities, so tests
// that care about opacity check color.a on their own.
bool same_rgb(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-9 && std::fabs(a.g - b.g) < 1e-9 && std::fabs(a.b - b.b) < 1e-9;
}

// Joins a run on one map to a World painting on a recording canvas, so a test sets up units or
// hazards, calls ground() and reads back the commands. The art is made in the initializer list
// because the World built in the body needs it, and as world is declared after art it is also
// destroyed first. Player and camera start at one point, with their previous positions equal to
// it.
struct Ground : CrowdFixture {
  explicit Ground(const std::string& map = "courtyard") : CrowdFixture(map), art(GeneratedArt(nullptr, {}).make()) {
    world = std::make_unique<World>(run, *art);
    world->view_size = {640, 360};
    run.player_pos = run.previous_player_pos = run.camera = run.previous_camera = {640, 480};
  }
  // A unit of an id at a point, arrived, winding up an attack of its own table.
  EnemyUnit& winding(const std::string& id, Vec2 at, Vec2 aim, double warn) {
    auto unit = place(id, at);
    EXPECT_NE(unit, nullptr) << id;
    unit->arrival = 0.0;
    unit->pos = unit->previous_pos = at;
    // The profile is assigned whole, so a test that wants another kind, reach or radius must
    // change those fields after this call.
    unit->attack = EnemyActions::profile(spec_of(*unit), 0);
    unit->aim = aim;
    // The target lies 60 units along the aim: a unit at {600, 470} aiming {1, 0} gets {660, 470}.
    unit->attack_point = at + aim * 60.0;
    unit->warn = warn;
    return *unit;
  }
  // Syncs before painting so that changes made to the run since the last call show up. The result
  // refers to the canvas's own list, which the next call clears and refills; a test comparing
  // frames must copy what it wants to keep.
  const std::vector<DrawCommand>& ground() {
    world->sync_visuals();
    canvas.clear();
    world->paint_ground(canvas);
    return canvas.commands();
  }
  std::unique_ptr<Art> art;
  std::unique_ptr<World> world;
  RecordingCanvas canvas;
};

// The texture alone would not do, since one sheet holds many pictures; the region tells them
// apart.
bool same_picture(const Picture& a, const Picture& b) {
  return a.texture == b.texture && a.region == b.region;
}

int count_rgb(const std::vector<DrawCommand>& all, Color colour, Kind kind) {
  return static_cast<int>(std::count_if(
      all.begin(), all.end(), [&](const DrawCommand& c) { return c.kind == kind && same_rgb(c.color, colour); }));
}

}  // namespace

TEST(WorldGround, EveryWarningFillLiesUnderEveryOutline) {
  Ground g;
  // Two warnings over each other: a dash through an area attack's circle.
  EnemyUnit& dash = g.winding("thorn_bud", {600, 470}, {1, 0}, 0.3);
  // Both units share an id and differ only in these overridden fields, which make one warning a
  // route and the other a circle.
  dash.attack.kind = ActionKind::dash;
  dash.attack.reach = 120.0;
  EnemyUnit& area = g.winding("thorn_bud", {660, 480}, {-1, 0}, 0.3);
  area.attack.kind = ActionKind::area;
  area.attack.pattern = AreaPattern::single;
  area.attack.radius = 40;
  area.attack.windup = 0.8;
  const auto& all = g.ground();
  // Keeping the last fill and the first outline is enough to order them all: if the last fill
  // comes before the first outline, no fill can cover any outline. -1 stands for not found.
  long last_fill = -1, first_edge = -1;
  for (size_t i = 0; i < all.size(); ++i) {
    const Color c = all[i].color;
    if (same_rgb(c, Threat::ROUTE) || same_rgb(c, Threat::AREA) || same_rgb(c, Threat::CORE)) {
      last_fill = static_cast<long>(i);
    }
    if (first_edge < 0 && same_rgb(c, Threat::INK)) first_edge = static_cast<long>(i);
  }
  // Without these two checks a missing fill would leave last_fill at -1 and the comparison below
  // would pass with nothing drawn.
  ASSERT_GE(last_fill, 0);
  ASSERT_GE(first_edge, 0);
  EXPECT_LT(last_fill, first_edge);
  EXPECT_EQ(count_rgb(all, Threat::INK, Kind::polyline), 1) << "the dash's under-stroke";
  EXPECT_EQ(count_rgb(all, Threat::INK, Kind::arc), 1) << "the area's under-stroke";

  // Still arriving, or with the windup done, a unit shows no warning.
  area.arrival = 0.2;
  dash.warn = 0.0;
  EXPECT_EQ(count_rgb(g.ground(), Threat::INK, Kind::arc) + count_rgb(g.canvas.commands(), Threat::INK, Kind::polyline),
            0);
}

TEST(WorldGround, ADashIsDrawnOnlyUpToTheWall) {
  Ground g;
  const Obstacle& o = g.run.arena->obstacles.front();
  const Vec2 centre = o.a.lerp(o.b, 0.5);
  // The start is asked for 120 units beyond the obstacle's radius, to its left. resolve may move
  // that point, so the aim below is worked out from its result.
  const Vec2 from = g.run.arena->resolve(centre - Vec2{o.radius + 120, 0}, 12);
  g.run.player_pos = g.run.previous_player_pos = g.run.camera = g.run.previous_camera = from;
  EnemyUnit& u = g.winding("thorn_bud", from, (centre - from).normalized(), 0.3);
  u.attack.kind = ActionKind::dash;
  u.attack.reach = 400.0;
  const double limit = ThreatShape::dash_reach(u, g.run.arena.get());
  // The dash asks for 400 units, so a limit under 200 proves that the wall really cuts it;
  // otherwise the test would say nothing about walls.
  ASSERT_LT(limit, 200.0);
  const auto& all = g.ground();
  const auto ink = std::find_if(all.begin(), all.end(), [](const DrawCommand& c) {
    return c.kind == Kind::polyline && same_rgb(c.color, Threat::INK);
  });
  ASSERT_NE(ink, all.end());
  double far = 0.0;
  const Vec2 at = g.world->screen(from);
  // Each point is made relative to the unit's screen position and then unprojected, because the
  // depth projection distorts lengths and the limit is in world units.
  for (const Vec2 p : ink->points) far = std::max(far, Depth::unproject(p - at).length());
  // The outline reaches past the limit by the unit's radius plus 6: with a limit of 100 and a
  // radius of 10, the farthest point would be 116 away.
  EXPECT_NEAR(far, limit + u.radius + 6.0, 1e-6);
}

TEST(WorldGround, HazardWarnings) {
  Ground g;
  // A ring with a quarter-turn gap facing right: outer points then inner points back, the gap left open.
  EnvironmentHazard ring;
  ring.kind = "annulus";
  ring.pos = {640, 480};
  ring.inner = 60;
  ring.radius = 100;
  ring.gap_angle = 0.0;
  // A quarter turn centred on angle 0 puts the edges of the gap at plus and minus 45 degrees,
  // which the first and last outer points must hit.
  ring.gap_arc = kPi / 2;
  // Half of the time is left, so the fill's alpha is expected at 0.12 + 0.5 * 0.13 = 0.185.
  ring.left = 0.75;
  ring.total = 1.5;
  g.run.environment_hazards = {ring};
  auto all = g.ground();
  // The 98 points are 49 outer ones, indices 0 to 48, followed by 49 inner ones from index 49. The
  // size also picks this polygon out from the others in the frame.
  auto polygon = std::find_if(all.begin(), all.end(),
                              [](const DrawCommand& c) { return c.kind == Kind::polygon && c.points.size() == 98; });
  ASSERT_NE(polygon, all.end());
  const Vec2 centre = g.world->screen(ring.pos);
  const Vec2 first = Depth::unproject(polygon->points.front() - centre);
  EXPECT_NEAR(first.angle(), kPi / 4, 1e-9);
  EXPECT_NEAR(first.length(), 100, 1e-9);
  EXPECT_NEAR(Depth::unproject(polygon->points[48] - centre).angle(), -kPi / 4, 1e-9);
  EXPECT_NEAR(Depth::unproject(polygon->points[49] - centre).length(), 60, 1e-9);
  EXPECT_NEAR(polygon->color.a, 0.12 + 0.5 * 0.13, 1e-9);
  for (const Vec2 p : polygon->points) {
    const Vec2 w = Depth::unproject(p - centre);
    // The small tolerance lets points sit exactly on the gap's edges, where rounding could put
    // them a hair inside.
    EXPECT_FALSE(std::fabs(wrap_angle(w.angle())) < kPi / 4 - 1e-9) << "nothing inside the gap";
  }

  // No gap at all (and a gap of nothing but rounding): the whole ring, never a polygon touching itself.
  for (const double gap : {0.0, 1e-9, -0.5, std::nan("")}) {
    // A negative or NaN gap must end up as the closed ring too; the finite check below catches a
    // NaN that leaks into any point.
    g.run.environment_hazards.front().gap_arc = gap;
    all = g.ground();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const DrawCommand& c) { return c.kind == Kind::ring; }), 1);
    for (const DrawCommand& c : all) {
      for (const Vec2 p : c.points) ASSERT_TRUE(p.is_finite());
      EXPECT_FALSE(c.kind == Kind::polygon && c.points.size() == 98);
    }
  }
  std::vector<Vec2> points;
  WorldGround::annulus(points, {}, 10, 20, 0.0, 2 * kPi);
  EXPECT_TRUE(points.empty()) << "a gap of the whole turn leaves nothing";

  // A line hazard: a capsule from a to b; a burst (no kind, no total): a disc counting down from 0.9 s, full
  // once it has gone off.
  EnvironmentHazard line;
  line.kind = "line";
  line.a = {600, 480};
  line.b = {700, 480};
  line.radius = 20;
  g.run.environment_hazards = {line};
  Hazard burst;
  burst.pos = {640, 520};
  burst.left = -0.2;
  g.run.combat->enemy_hazards = {burst};
  all = g.ground();
  const auto capsule = std::find_if(
      all.begin(), all.end(), [](const DrawCommand& c) { return c.kind == Kind::polygon && c.points.size() == 18; });
  ASSERT_NE(capsule, all.end());
  double right = -1e9;
  for (const Vec2 p : capsule->points) right = std::max(right, p.x);
  // The capsule's rounded end reaches one radius past b: 700 + 20 = 720 in world units.
  EXPECT_NEAR(right, g.world->screen({720, 480}).x, 1e-9);
  const auto disc = std::find_if(all.begin(), all.end(), [&](const DrawCommand& c) {
    // The burst keeps its default radius, so the disc is found by that value instead of a literal.
    return c.kind == Kind::circle && std::fabs(c.radius - burst.radius) < 1e-9;
  });
  ASSERT_NE(disc, all.end());
  EXPECT_NEAR(disc->color.a, 0.25, 1e-9);
}

TEST(WorldGround, PortalAndRemnants) {
  Ground g;
  g.run.portal = Portal{{640, 480}, 30.0};
  g.run.room_kind = "pinball";
  g.run.elapsed = 0.0;
  auto all = g.ground();
  const Vec2 p = g.world->screen({640, 480});
  // The centre goes through the command's own transform before it is compared, as marks may be
  // drawn under a translated canvas. The lambda reads whatever all holds when it is called.
  const auto at_portal = [&](double radius, Kind kind) {
    return std::count_if(all.begin(), all.end(), [&](const DrawCommand& c) {
      return c.kind == kind && std::fabs(c.radius - radius) < 1e-9 && c.device(c.center).distance_to(p) < 1e-9;
    });
  };
  EXPECT_EQ(at_portal(33.0, Kind::circle), 1);
  EXPECT_EQ(at_portal(30.0, Kind::arc), 1);
  // The label can only be checked where a font was loaded; the shapes above are checked either
  // way.
  if (g.art->ui_font()) {
    EXPECT_EQ(g.canvas.texts("弹珠入口").size(), 1u);
  }

  g.run.portal.reset();
  Remnant plain;
  plain.id = 7;
  plain.pos = {600, 480};
  plain.life = 10.0;
  Remnant elite = plain;
  elite.id = 8;
  elite.pos = {680, 480};
  elite.elite = true;
  // One second of life puts the elite in its blink, giving alpha 0.6 * 0.65 = 0.39 below, while
  // the plain one with ten seconds stays at full alpha.
  elite.life = 1.0;
  g.run.combat->remnants = {plain, elite};
  g.run.elapsed = 0.0;  // the blink at sin 0: 0.45 + 0.4 x 0.5
  g.run.capture_preview.remnant_ids = {7};
  g.run.devour_cooldown = 0.0;
  all = g.ground();
  // Remnants are recognised as the polygons with four points. The pointers go into the canvas's
  // list, so they must not be used after the next ground() call.
  const auto diamonds = [&] {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : g.canvas.commands()) {
      if (c.kind == Kind::polygon && c.points.size() == 4) out.push_back(&c);
    }
    return out;
  };
  auto d = diamonds();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(same_rgb(d[0]->color, Color::hex("c9e4dc")));
  EXPECT_NEAR(d[0]->color.a, 1.0, 1e-9);
  EXPECT_TRUE(same_rgb(d[1]->color, Color::hex("f3c781")));
  EXPECT_NEAR(d[1]->color.a, 0.6 * 0.65, 1e-9);
  EXPECT_EQ(count_rgb(all, Color::hex("f3c781"), Kind::arc), 1) << "the elite's ring";
  const Picture glow = g.art->part("shadow_fx", 5);
  // Reads the canvas afresh at each call, so the same count serves before and after the cooldown
  // changes.
  const auto lit = [&] {
    return std::count_if(g.canvas.commands().begin(), g.canvas.commands().end(), [&](const DrawCommand& c) {
      return c.kind == Kind::picture && same_picture(c.picture, glow);
    });
  };
  EXPECT_EQ(lit(), 1) << "the remnant a devour would take now";
  g.run.devour_cooldown = 0.5;
  g.ground();
  EXPECT_EQ(lit(), 0) << "not while the devour recovers";
}

TEST(WorldGround, UnitMarksOnlyOnceArrived) {
  Ground g;
  // With warn at zero there is no windup warning, so the marks counted below come from the aura,
  // dash and hazard state set next.
  EnemyUnit& u = g.winding("thorn_bud", {640, 480}, {1, 0}, 0.0);
  u.aura_active = true;
  u.dash = 0.2;
  u.hazard_left = 0.3;
  u.attack.kind = ActionKind::area;
  u.attack.pattern = AreaPattern::single;
  u.attack.radius = 30;
  auto all = g.ground();
  EXPECT_EQ(count_rgb(all, Threat::GOLD, Kind::arc), 12);
  EXPECT_EQ(count_rgb(all, Threat::LIVE, Kind::circle), 1);
  const Picture streak = g.art->part("threat_ground_v1", 2);
  EXPECT_EQ(
      std::count_if(all.begin(), all.end(),
                    [&](const DrawCommand& c) { return c.kind == Kind::picture && same_picture(c.picture, streak); }),
      1);
  // Nothing else changes, so the aura, dash and hazard are all still active and arrival alone must
  // hide the marks.
  u.arrival = 0.3;
  all = g.ground();
  EXPECT_EQ(count_rgb(all, Threat::GOLD, Kind::arc), 0);
  EXPECT_EQ(count_rgb(all, Threat::LIVE, Kind::circle), 0);
}

TEST(GroundVisual, EachMapsFlatMarks) {
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    SCOPED_TRACE(map);
    Ground g(map);
    const auto& all = g.ground();
    // Every ruin casts a long shadow, a foot shadow and a highlight.
    const Picture cast = g.art->part("threat_ground_v1", 5);
    const auto shadows = std::count_if(all.begin(), all.end(), [&](const DrawCommand& c) {
      return c.kind == Kind::picture && same_picture(c.picture, cast);
    });
    // One cast shadow for each obstacle, no more and no fewer; the loop below also holds its width
    // to 114 units however long the ruin is.
    EXPECT_EQ(static_cast<size_t>(shadows), g.run.arena->obstacles.size());
    for (const DrawCommand& c : all) {
      if (c.kind == Kind::picture && same_picture(c.picture, cast)) {
        EXPECT_LE(c.rect.w, 114.0 + 1e-9);
      }
    }
    // Only the red, green and blue of these two colours are compared, so their alphas are not
    // checked here.
    const Color ripple{0.42, 0.7, 0.68, 0.13};
    const Color scratch{0.74, 0.66, 0.47, 0.12};
    EXPECT_EQ(count_rgb(all, ripple, Kind::arc), map == "well" ? 3 : 0);
    EXPECT_EQ(count_rgb(all, scratch, Kind::polyline), map == "corridor" ? 26 : 0);
  }
  // The courtyard's motes: none in the first stage, three, five from half a stage, seven from one and a half.
  Ground g;
  const Picture mote = g.art->part("shadow_fx", 5);
  // Each pair is a stage light and the motes expected at it; 0.5 sits right on a threshold and
  // must already give five.
  for (const auto& [light, motes] : {std::pair{0.0, 0}, std::pair{0.3, 3}, std::pair{0.5, 5}, std::pair{1.6, 7}}) {
    g.world->stage_light = light;
    const auto& all = g.ground();
    const auto n = std::count_if(all.begin(), all.end(), [&](const DrawCommand& c) {
      // The width limit keeps out larger uses of the same picture, such as the glow on a remnant,
      // so only motes are counted.
      return c.kind == Kind::picture && same_picture(c.picture, mote) && c.rect.w < 4.0;
    });
    EXPECT_EQ(n, motes) << light;
  }
}
