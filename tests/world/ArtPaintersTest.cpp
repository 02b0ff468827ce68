// The sheet painters and the ground shapes on the recording canvas: sizes, flat pieces on the squashed ground,
// mirroring, enemy figures with their lift and shields, the traveler's sheet by growth stage, the map floors, and
// every painter leaving the caller's transform as it found it.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemies/EnemyUnit.h"
#include "platform/RecordingCanvas.h"
#include "run/EnemySpec.h"
#include "support/GeneratedArt.h"
#include "world/Art.h"
#include "world/GroundPaint.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Every picture a sizeless stand-in of its reference size.
std::unique_ptr<Art> stand_in_art() {
  return GeneratedArt(nullptr, {}).make();
}

const DrawCommand& only_picture(const RecordingCanvas& canvas) {
  const auto pictures = canvas.of_kind(DrawCommand::Kind::picture);
  EXPECT_EQ(pictures.size(), 1U);
  return *pictures.front();
}

}  // namespace

TEST(ArtPainters, PiecesUprightAndOnTheGround) {
  auto art = stand_in_art();
  RecordingCanvas canvas;
  canvas.scale(2.0);
  const Transform2D caller = canvas.transform();

  art->atlas_piece(canvas, "shadow_fx", 4, {100, 50}, {0.1, 50});
  art->atlas_piece(canvas, "shadow_fx", 4, {100, 50}, {40, 10}, 0, {1, 1, 1, 0.01});
  EXPECT_TRUE(canvas.commands().empty()) << "too thin or too faint: nothing";

  // Flat at a quarter turn, a 40 x 10 piece covers 40 x 0.72 vertically and 10 across.
  art->atlas_piece(canvas, "shadow_fx", 4, {100, 50}, {40, 10}, kPi / 2, {}, true, true);
  const DrawCommand& flat = only_picture(canvas);
  const Rect on_target = flat.device_rect();
  EXPECT_NEAR(on_target.h, 2 * 28.8, 1e-9);
  EXPECT_NEAR(on_target.w, 2 * 10, 1e-9);
  EXPECT_NEAR(on_target.center().x, 200, 1e-9);
  EXPECT_FALSE(flat.flip_x) << "a flat piece is never mirrored";
  EXPECT_EQ(flat.picture.region, art->region("shadow_fx", 4));
  EXPECT_EQ(canvas.transform(), caller) << "the caller's transform holds";
  // At rotation 0 the flat piece's downward axis points up the screen, squashed.
  canvas.clear();
  art->atlas_piece(canvas, "shadow_fx", 4, {100, 50}, {40, 10}, 0, {}, true);
  const DrawCommand& level = only_picture(canvas);
  EXPECT_NEAR(level.device({0, 1}).y - level.device({0, 0}).y, -2 * 0.72, 1e-9);

  canvas.clear();
  art->fx(canvas, 7, {10, 20}, {30, 8}, 0.0, {}, false);
  art->atlas_piece(canvas, "shadow_fx", 7, {10, 20}, {30, 8}, 0.0, {}, false, true);
  const auto pictures = canvas.of_kind(DrawCommand::Kind::picture);
  ASSERT_EQ(pictures.size(), 2U);
  EXPECT_FALSE(pictures[0]->flip_x);
  EXPECT_TRUE(pictures[1]->flip_x) << "an upright piece mirrors";
  EXPECT_EQ(pictures[1]->device_rect(), (Rect{-10, 32, 60, 16}));
  EXPECT_EQ(canvas.transform(), caller);
}

TEST(ArtPainters, EnemyFigureLiftsAndGuards) {
  auto art = stand_in_art();
  RecordingCanvas canvas;
  EnemySpec spec;
  spec.id = "iron_shell";
  spec.appearance = "iron_shell";
  spec.height = 40;
  EnemyUnit unit;
  unit.air_height = 10;
  art->enemy_body(canvas, spec, unit, {100, 200}, 20);
  const ArtLayout placed = art->sprite_layout("iron_shell", 0, 20);
  EXPECT_NEAR(only_picture(canvas).rect.y, 200 - 5 + placed.layout.offset.y, 1e-9)
      << "in the air at 10 of 40, drawn at 20: lifted by 5";

  spec.behavior = "guard";
  unit.air_height = 0;
  unit.broken = 0.5;
  unit.guard_flash = 0.1;
  canvas.clear();
  const Color tint{0.5, 0.6, 0.7, 1};
  art->enemy_body(canvas, spec, unit, {100, 200}, 20, tint);
  const auto pictures = canvas.of_kind(DrawCommand::Kind::picture);
  ASSERT_EQ(pictures.size(), 2U);
  EXPECT_EQ(pictures[0]->color, tint);
  EXPECT_EQ(pictures[1]->picture.region, art->region("shield_parts", 1)) << "a broken guard";
  EXPECT_EQ(pictures[1]->color, (Color{1.65, 1.45, 1.15, 1})) << "the flash brightens the shield only";
  EXPECT_EQ(canvas.transform(), Transform2D{});
}

TEST(ArtPainters, TheTravelersSheetByGrowthStage) {
  auto full = stand_in_art();
  EXPECT_EQ(full->hero_look(0), "hero");
  EXPECT_EQ(full->hero_look(2), "hero_stage_2");
  EXPECT_EQ(full->hero_look(4), "hero");
  // A stage whose sheet did not load draws the base traveler instead of nothing.
  GeneratedArt partial(nullptr, {});
  partial.resources.textures.erase("assets/art/traveler_full_v19_16.png");
  auto missing = partial.make();
  EXPECT_EQ(missing->hero_look(2), "hero");
  EXPECT_EQ(missing->hero_look(3), "hero_stage_3");

  RecordingCanvas canvas;
  HeroPoseRecord pose;
  pose.frame = 17;  // any frame wraps into the sheet
  pose.stage = 2;
  pose.flip = true;
  full->draw_hero_pose(canvas, pose, {50, 80});
  const DrawCommand& drawn = only_picture(canvas);
  EXPECT_EQ(drawn.picture.region, full->region("traveler_full_v19_16", 1));
  EXPECT_TRUE(drawn.flip_x);
  EXPECT_NEAR(drawn.rect.h, 64, 1e-9) << "39 units of body in a 64-unit cell";
}

TEST(ArtPainters, TheStrokePainterGetsItsSheet) {
  auto art = stand_in_art();
  const Flow& flow = art->flow();
  ASSERT_TRUE(flow.configured());
  EXPECT_EQ(flow.sheet(), art->part("shadow_flow_frames", 0).texture);
  // Frame 6 is the third stroke of row 1: its crop scaled like every region, its extent the row's reference size.
  const Flow::Frame& f = flow.frames()[6];
  EXPECT_EQ(f.crop, art->region("shadow_flow_frames", 6));
  EXPECT_EQ(f.extent, Vec2(326, 151));
  const SheetRecord& record = *art->tables().sheet("shadow_flow_frames");
  EXPECT_EQ(f.pivot, record.pivots[6]);
  EXPECT_EQ(f.size, record.regions[6].size());
}

TEST(ArtPainters, FloorsBoltsAndGroundShapes) {
  auto art = stand_in_art();
  EXPECT_EQ(art->map_floor("corridor").region, art->region("corridor_floor_experience_r2", 0));
  EXPECT_EQ(art->map_floor("nowhere").texture, art->part("courtyard_floor", 0).texture);

  RecordingCanvas canvas;
  canvas.scale(2.0);
  art->enemy_projectile(canvas, {30, 40}, {0, 0});
  for (const DrawCommand& c : canvas.commands()) {
    for (const Vec2 p : {c.device(c.rect.position()), c.device(c.center)}) EXPECT_TRUE(p.is_finite());
  }

  // Ground circles and arcs: squashed by 0.72 about their centre, segments by radius, the transform kept.
  canvas.clear();
  GroundPaint::ground_circle(canvas, {10, 10}, 10, {}, 1.0);
  GroundPaint::ground_circle(canvas, {10, 10}, 100, {}, 1.0);
  GroundPaint::ground_circle(canvas, {10, 10}, 40, {}, 1.0, 0.5);
  GroundPaint::ground_circle(canvas, {10, 10}, 40, {});
  GroundPaint::ground_arc(canvas, {10, 10}, 40, 0, 1, {});
  const auto arcs = canvas.of_kind(DrawCommand::Kind::arc);
  ASSERT_EQ(arcs.size(), 4U);
  EXPECT_EQ(arcs[0]->count, 25) << "24 segments";
  EXPECT_EQ(arcs[1]->count, 65);
  EXPECT_EQ(arcs[2]->count, 37);
  EXPECT_TRUE(arcs[2]->antialiased);
  EXPECT_EQ(arcs[2]->transform, (Transform2D{1.0, 0, 0, 0.72, 20, 20}));
  EXPECT_EQ(arcs[3]->count, 33);
  EXPECT_FALSE(arcs[3]->antialiased);
  EXPECT_EQ(canvas.of_kind(DrawCommand::Kind::circle).size(), 1U) << "a negative width fills";
  EXPECT_EQ(canvas.transform(), Transform2D::scaling({2, 2}));
}
