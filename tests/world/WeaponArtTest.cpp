// The weapon painters on the recording canvas: which pieces each draws from which sheet, the whip's blades
// guarded by the length of its path, grown looks against accents, the stream's pieces at each detail, and the
// cases that draw nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "combat/AttackDefinition.h"
#include "combat/Pose.h"
#include "combat/SkillRecords.h"
#include "platform/RecordingCanvas.h"
#include "support/GeneratedArt.h"
#include "world/Art.h"
#include "world/WeaponArt.h"

namespace {

std::unique_ptr<Art> stand_in_art() {
  return GeneratedArt(nullptr, {}).make();
}

// The pictures drawn from a sheet.
std::vector<const DrawCommand*> from_sheet(const RecordingCanvas& canvas, Art& art, std::string_view key) {
  const TexturePtr sheet = art.part(key, 0).texture;
  std::vector<const DrawCommand*> out;
  for (const DrawCommand* c : canvas.of_kind(DrawCommand::Kind::picture)) {
    if (c->picture.texture == sheet) out.push_back(c);
  }
  return out;
}

Pose whip_pose(size_t points) {
  Pose p;
  p.anchor = {100, 100};
  p.progress = 0.5;
  p.extension = 1.0;
  for (size_t k = 0; k < points; ++k) p.path.push_back({100.0 + 8.0 * k, 100.0 + 2.0 * k});
  p.tip = p.path.empty() ? p.anchor : p.path.back();
  return p;
}

}  // namespace

TEST(WeaponArt, TheWhipsBladesAreGuardedByItsPath) {
  auto art = stand_in_art();
  AttackDefinition info;
  info.form = 1;
  info.duration = 0.4;
  struct Case {
    size_t points;
    size_t blades;  // at points 4, 7 and 10, each needing the point after it
  };
  const Case cases[] = {{13, 3}, {12, 3}, {11, 2}, {9, 2}, {8, 1}, {6, 1}, {5, 0}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    RecordingCanvas canvas;
    WeaponArt::weapon(canvas, *art, whip_pose(c.points), info, {});
    // Each blade and the tip are pieces of the blade sheet.
    EXPECT_EQ(from_sheet(canvas, *art, "whip_blades").size(), c.blades + 1);
  }
}

TEST(WeaponArt, GrownLooksAndAccents) {
  auto art = stand_in_art();
  Pose pose;
  pose.anchor = {100, 100};
  pose.progress = 0.9;
  pose.extension = 1.0;
  pose.path.push_back({100, 100});
  pose.path.push_back({140, 100});
  pose.tip = {140, 100};
  struct Case {
    const char* what;
    int tier;
    int total;
    double accent;
    const char* sheet;  // where the blade comes from
    int region;
    bool accented;
  };
  // The claw (form 0) at progress 0.9: flow frame 3 without growth.
  const Case cases[] = {
      {"plain", 0, 0, 0.0, "shadow_flow_frames", 3, false},
      {"accented", 0, 0, 0.5, "shadow_flow_frames", 3, true},
      {"grown by training", 0, 2, 0.5, "weapon_growth_v19", 0, false},
      {"tier 2", 2, 0, 0.5, "weapon_growth_v19", 8, false},
      {"tier 3", 3, 0, 0.0, "weapon_end_v19", 0, false},
      {"tier 3 with training", 3, 7, 0.0, "weapon_end_v19", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttackDefinition info;
    info.form = 0;
    info.reach = 50;
    info.duration = 0.3;
    info.weapon_tier = c.tier;
    info.weapon_total = c.total;
    info.accent_strength = c.accent;
    info.accent_color = Color::hex("79c9ef");
    RecordingCanvas canvas;
    WeaponArt::weapon(canvas, *art, pose, info, {});
    const auto blade = from_sheet(canvas, *art, c.sheet);
    ASSERT_EQ(blade.size(), 1U);
    if (std::string_view(c.sheet) == "shadow_flow_frames") {
      EXPECT_EQ(blade[0]->picture.region, art->flow().frames()[static_cast<size_t>(c.region)].crop);
    } else {
      EXPECT_EQ(blade[0]->picture.region, art->region(c.sheet, c.region));
    }
    const auto glints = from_sheet(canvas, *art, "shadow_fx");
    EXPECT_EQ(glints.size(), c.accented ? 1U : 0U);
    if (c.accented) {
      EXPECT_NEAR(glints[0]->color.a, 0.56 + 0.2 * 0.5, 1e-9);
    }
  }
}

TEST(WeaponArt, StreamPiecesAtEachDetail) {
  auto art = stand_in_art();
  const std::vector<Vec2> path = {{0, 0}, {100, 0}, {200, 0}};
  for (const bool high : {true, false}) {
    art->flow().high_detail = high;
    RecordingCanvas canvas;
    art->flow().stream(canvas, path, 6.0, 0.0);
    const auto pieces = canvas.of_kind(DrawCommand::Kind::picture);
    // 200 units: three pieces of about 67 at high detail, two of 100 at low.
    ASSERT_EQ(pieces.size(), high ? 3U : 2U);
    const Flow::Frame& f = art->flow().frames()[4];
    const double length = 200.0 / static_cast<double>(pieces.size());
    EXPECT_NEAR(pieces[0]->rect.w, length * 1.35 * f.size.x / f.extent.x, 1e-6);
  }
  art->flow().high_detail = true;
  RecordingCanvas canvas;
  art->flow().stream(canvas, std::vector<Vec2>{{0, 0}, {0.5, 0}}, 6.0, 0.0);
  art->flow().stream(canvas, std::vector<Vec2>{{0, 0}}, 6.0, 0.0);
  art->flow().stream(canvas, path, 0.05, 0.0);
  art->flow().stream(canvas, path, 6.0, 0.0, 0.01);
  EXPECT_TRUE(canvas.commands().empty()) << "too short, one point, too thin, too faint";
}

TEST(WeaponArt, WhatDrawsNothing) {
  auto art = stand_in_art();
  RecordingCanvas canvas;
  // A rift that has not started yet.
  Wave rift;
  rift.kind = WaveKind::rift;
  rift.paths.push_back({{0, 0}, {100, 0}});
  rift.age = 0.0;
  WeaponArt::travelling_wave(canvas, *art, rift, {});
  // A claw skill shown in play: its impact is an effect of its own.
  SkillSnapshot claw;
  claw.reach = 90;
  claw.arc = 140;
  claw.duration = 0.5;
  claw.commit = 0.1;
  claw.world_impact = true;
  WeaponArt::skill_effect(canvas, *art, 0, 0.3, {50, 50}, {1, 0}, claw, {50, 50});
  // A fan whose footprint collapsed onto its origin.
  const std::vector<Vec2> collapsed(5, Vec2{});
  WeaponArt::skill_fan(canvas, *art, {50, 50}, {1, 0}, 90, 140, 1.0, 1.0, collapsed);
  EXPECT_TRUE(canvas.commands().empty());
  // The same rift a little later, the same claw skill in a preview and the fan without a footprint do draw.
  rift.age = 0.1;
  WeaponArt::travelling_wave(canvas, *art, rift, {});
  EXPECT_FALSE(canvas.commands().empty());
  canvas.clear();
  claw.world_impact = false;
  WeaponArt::skill_effect(canvas, *art, 0, 0.3, {50, 50}, {1, 0}, claw, {50, 50});
  EXPECT_EQ(canvas.of_kind(DrawCommand::Kind::textured_polygon).size(), 1U);
}
