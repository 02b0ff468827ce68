// The enemy warnings on the recording canvas: every attack of every enemy and boss shows its warning in the frame
// before it strikes; the colours of harmless attacks; what each sweep draws; a dash cut at a wall; the sequenced
// hazard's timeline; and the aura and source cue.

#include "world/Threat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyDemoFrame.h"
#include "platform/RecordingCanvas.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"
#include "run/RunRules.h"
#include "support/GeneratedArt.h"
#include "world/Art.h"
#include "world/logic/ThreatShape.h"

namespace {

using Kind = DrawCommand::Kind;

bool same_rgb(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-9 && std::fabs(a.g - b.g) < 1e-9 && std::fabs(a.b - b.b) < 1e-9;
}

// Commands drawn in a colour (its red, green and blue), any alpha above zero.
int drawn_in(const RecordingCanvas& canvas, Color colour) {
  int n = 0;
  for (const DrawCommand& c : canvas.commands()) {
    if (c.kind != Kind::picture && same_rgb(c.color, colour) && c.color.a > 0.0) ++n;
  }
  return n;
}

// The view point a command's local origin lands on (ground circles are drawn round their centre).
Vec2 origin_of(const DrawCommand& c) {
  return c.device(c.center);
}

}  // namespace

// Every entry of the enemy table (normals, elites, bosses with their signature moves at every stage), every move of
// its cycle: in the last frame of its windup, the warning's outline is drawn in the warning's own colour, and an
// area's rings stand on its hit points. Only attacks that never strike the ground (contact, guard, aura, rouse)
// may show none.
TEST(Threat, EveryAttackIsWarnedInTheFrameBeforeItStrikes) {
  const RunRules rules;
  std::unique_ptr<Art> art = GeneratedArt(nullptr, {}).make();
  const Vec2 at{320, 180};
  std::map<std::string, int> warned;  // by attack kind
  std::set<std::string> silent;
  for (const EnemySpec& spec : rules.enemy_specs) {
    for (int stage = 0; stage <= 2; ++stage) {
      for (int64_t move = 0; move < 5; ++move) {
        SCOPED_TRACE(spec.id + " stage " + std::to_string(stage) + " move " + std::to_string(move));
        // The demonstration plays the move as the crowd would, in local space; step it as the game steps.
        std::optional<EnemyDemoFrame> last;
        for (int step = 0; step < 600; ++step) {
          EnemyDemoFrame f = EnemyActions::preview(spec, step / 60.0, move, stage);
          if (f.unit.warn <= 0.0) {
            if (last) break;
            continue;
          }
          last = std::move(f);
        }
        const AttackProfile& declared = EnemyActions::preview_profile(spec, move, stage);
        const std::string kind(EnemyAction::kind_text(declared.kind));
        if (!last) {
          EXPECT_TRUE(declared.kind == ActionKind::contact || declared.kind == ActionKind::aura ||
                      declared.kind == ActionKind::guard)
              << kind;
          silent.insert(kind);
          continue;
        }
        const EnemyUnit& u = last->unit;
        AttackProfile local;
        ThreatShape::local_data(u.attack, u.pos, local);
        const Vec2 target = at + Depth::project(u.attack_point - u.pos);
        RecordingCanvas fills, edges;
        Threat::warning(fills, local, at, u.aim, target, u.radius, false, 1.0, u.warn, art.get());
        Threat::warning(edges, local, at, u.aim, target, u.radius, true, 1.0, u.warn, art.get());
        const double phase = ThreatShape::progress(local, u.warn);
        EXPECT_GT(phase, 0.9) << "the last frame of the windup";
        if (u.attack.kind == ActionKind::guard || u.attack.kind == ActionKind::rouse) {
          EXPECT_TRUE(edges.commands().empty());
          silent.insert(kind);
          continue;
        }
        const Color line = Threat::line_color(local, ThreatShape::urgency(phase));
        EXPECT_GE(drawn_in(edges, line), 1) << kind << " is outlined in its warning colour";
        if (u.attack.kind == ActionKind::area || u.attack.kind == ActionKind::hop ||
            u.attack.kind == ActionKind::steal) {
          const PointList centres = ThreatShape::area_centers(local, at, target);
          int rings = 0;
          for (const DrawCommand& c : edges.commands()) {
            if (c.kind != Kind::arc || !same_rgb(c.color, line)) continue;
            const Vec2 o = origin_of(c);
            const bool on_point =
                std::any_of(centres.begin(), centres.end(), [&](Vec2 p) { return p.distance_to(o) < 1e-6; });
            if (on_point) ++rings;
          }
          EXPECT_EQ(rings, static_cast<int>(centres.size())) << "one ring on every hit point";
          EXPECT_GE(drawn_in(fills, Threat::AREA), static_cast<int>(centres.size()));
        }
        if (u.attack.kind == ActionKind::dash && u.attack.full_route.empty()) {
          EXPECT_GE(drawn_in(fills, Threat::ROUTE), 1);
          EXPECT_GE(drawn_in(fills, Threat::SURGE), 1);
        }
        ++warned[kind];
      }
    }
  }
  // Each kind that strikes was met and warned.
  for (const char* kind : {"dash", "area", "projectile", "ring", "hop", "steal"}) {
    EXPECT_GT(warned[kind], 0) << kind;
  }
}

TEST(Threat, HarmlessAttacksAndSilentKinds) {
  AttackProfile p;
  p.kind = ActionKind::area;
  p.radius = 30;
  p.windup = 1.0;
  p.damage_scale = 0.0;
  RecordingCanvas c;
  Threat::warning(c, p, {100, 100}, {1, 0}, {100, 100}, 10, true, 1.0, 0.5);
  EXPECT_GE(drawn_in(c, Threat::HARMLESS), 1);
  EXPECT_EQ(drawn_in(c, Threat::WARM), 0);
  for (const ActionKind k : {ActionKind::contact, ActionKind::guard, ActionKind::aura, ActionKind::rouse}) {
    p.kind = k;
    RecordingCanvas none;
    Threat::warning(none, p, {100, 100}, {1, 0}, {100, 100}, 10, true);
    Threat::warning(none, p, {100, 100}, {1, 0}, {100, 100}, 10, false);
    EXPECT_TRUE(none.commands().empty()) << EnemyAction::kind_text(k);
  }
}

TEST(Threat, SweepsDrawTheirOwnParts) {
  std::unique_ptr<Art> art = GeneratedArt(nullptr, {}).make();
  // A reflected bolt with a known route: its line in the edge sweep only, a dot at every corner.
  AttackProfile shot;
  shot.kind = ActionKind::projectile;
  shot.windup = 1.0;
  shot.route = {{0, 0}, {80, 0}, {80, 60}};
  RecordingCanvas fill, edge;
  Threat::warning(fill, shot, {100, 100}, {1, 0}, {180, 100}, 8, false, 1.0, 0.5, art.get());
  Threat::warning(edge, shot, {100, 100}, {1, 0}, {180, 100}, 8, true, 1.0, 0.5, art.get());
  EXPECT_TRUE(fill.commands().empty());
  ASSERT_EQ(edge.of_kind(Kind::polyline).size(), 2u);
  EXPECT_EQ(edge.of_kind(Kind::polyline)[1]->points.back(), (Vec2{180, 100 + 60 * 0.72}));
  EXPECT_EQ(edge.of_kind(Kind::arc).size(), 3u);

  // A fan of three: three chevrons along each heading in the edge sweep (under-stroke and line), one streak
  // along each in the fill sweep, fading with distance.
  AttackProfile fan;
  fan.kind = ActionKind::projectile;
  fan.windup = 1.0;
  fan.count = 3;
  fan.spacing = 0.3;
  RecordingCanvas fan_fill, fan_edge;
  Threat::warning(fan_fill, fan, {100, 100}, {1, 0}, {}, 8, false, 1.0, 0.5, art.get());
  Threat::warning(fan_edge, fan, {100, 100}, {1, 0}, {}, 8, true, 1.0, 0.5, art.get());
  EXPECT_EQ(fan_fill.of_kind(Kind::picture).size(), 3u);
  const auto chevrons = fan_edge.of_kind(Kind::polyline);
  ASSERT_EQ(chevrons.size(), 18u);
  EXPECT_GT(chevrons[1]->color.a, chevrons[3]->color.a) << "nearer chevrons are brighter";
  EXPECT_NEAR(chevrons[1]->points[1].distance_to({100, 100}), 23.0, 4.0);
}

TEST(Threat, DashIsCutAtAWallOnlyWhenALimitIsGiven) {
  AttackProfile dash;
  dash.kind = ActionKind::dash;
  dash.windup = 1.0;
  dash.reach = 200.0;
  const auto far_end = [&](double limit) {
    RecordingCanvas c;
    Threat::warning(c, dash, {100, 100}, {1, 0}, {}, 10, true, 1.0, 0.5, nullptr, limit);
    double far = 0.0;
    for (const Vec2 p : c.of_kind(Kind::polyline).front()->points) far = std::max(far, p.x - 100);
    return far;
  };
  EXPECT_NEAR(far_end(-1.0), 216.0, 1e-9);  // reach + radius + 6
  EXPECT_NEAR(far_end(60.0), 76.0, 1e-9);
  // The growing core runs to the reach times the windup done.
  RecordingCanvas c;
  Threat::warning(c, dash, {100, 100}, {1, 0}, {}, 10, false, 1.0, 0.75, nullptr, 60.0);
  const auto polys = c.of_kind(Kind::polygon);
  ASSERT_EQ(polys.size(), 2u);
  double core = 0.0;
  for (const Vec2 p : polys[1]->points) core = std::max(core, p.x - 100);
  EXPECT_NEAR(core, 60.0 * 0.25 + 16.0 * 0.76, 1e-9);
}

TEST(Threat, SequencedHazardRingsThenBurnsThenGoes) {
  // Three points along the aim, 0.2 s apart: each is a thin ring until its turn, burns for 0.18 s, then goes.
  AttackProfile p;
  p.kind = ActionKind::area;
  p.pattern = AreaPattern::line_points;
  p.radius = 20;
  p.sequence = 0.2;
  struct Case {
    double age;
    int announced, live;
  };
  for (const Case k : {Case{0.0, 2, 1}, Case{0.1, 2, 1}, Case{0.19, 2, 0}, Case{0.21, 1, 1}, Case{0.39, 1, 0},
                       Case{0.45, 0, 1}, Case{0.6, 0, 0}}) {
    RecordingCanvas c;
    Threat::hazard(c, p, {200, 200}, {300, 200}, 1.0, nullptr, k.age);
    int announced = 0, live = 0;
    for (const DrawCommand& d : c.commands()) {
      if (d.kind == Kind::arc && same_rgb(d.color, Threat::WARM)) ++announced;
      if (d.kind == Kind::circle && same_rgb(d.color, Threat::LIVE)) ++live;
    }
    EXPECT_EQ(announced, k.announced) << k.age;
    EXPECT_EQ(live, k.live) << k.age;
  }
  // Unsequenced, every point burns, with a pulse at each half second.
  p.sequence = 0.0;
  RecordingCanvas c;
  Threat::hazard(c, p, {200, 200}, {300, 200}, 1.0, nullptr, 0.5);
  EXPECT_EQ(drawn_in(c, Threat::LIVE), 3);
  EXPECT_EQ(drawn_in(c, Threat::WARM), 3);
}

TEST(Threat, AuraAndSourceCue) {
  RecordingCanvas c;
  Threat::aura(c, {50, 50}, 10.0, 0.5);
  const auto arcs = c.of_kind(Kind::arc);
  ASSERT_EQ(arcs.size(), 12u);
  EXPECT_NEAR(arcs[0]->start, 1.2, 1e-9);
  EXPECT_NEAR(arcs[0]->end - arcs[0]->start, 0.16, 1e-9);
  EXPECT_NEAR(arcs[0]->radius, 96.0, 1e-9);
  EXPECT_TRUE(same_rgb(arcs[0]->color, Threat::GOLD));

  std::unique_ptr<Art> art = GeneratedArt(nullptr, {}).make();
  AttackProfile p;
  p.windup = 1.0;
  RecordingCanvas cue;
  Threat::source_cue(cue, p, {50, 50}, {1, 0}, 30, 0.0, *art);
  ASSERT_EQ(cue.of_kind(Kind::picture).size(), 1u);
  const DrawCommand& arrow = *cue.of_kind(Kind::picture).front();
  EXPECT_NEAR(arrow.color.a, 0.95, 1e-9) << "full brightness at the strike";
  EXPECT_NEAR(arrow.device({0, 0}).y, 30.0, 1e-9) << "20 units over the attacker at most";
}
