// The devour: who is weak, what the query takes and marks, why it refuses (with the feedback line's texts), what
// a confirmed devour pays, and what the preview counts.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "base/Rng.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "enemies/Roster.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "support/CrowdFixture.h"

namespace {

// A weak normal unit (at its threshold) at an offset from the traveler.
std::shared_ptr<EnemyUnit> weak(CrowdFixture& f, const std::string& id, Vec2 offset) {
  auto unit = f.place(id, f.run.player_pos + offset);
  if (unit) unit->hp = unit->max_hp * 0.5;
  return unit;
}

Remnant remnant_at(Vec2 pos, int value, int count) {
  Remnant r;
  r.pos = pos;
  r.value = value;
  r.reward_value = value;
  r.count = count;
  r.members["thorn_bud"] = count;
  return r;
}

// A point beyond the first obstacle of the corridor from the traveler, the traveler moved beside it.
Vec2 behind_a_wall(CrowdFixture& f, double gap) {
  const Obstacle& wall = f.run.arena->obstacles.front();
  const Vec2 centre = (wall.a + wall.b) * 0.5;
  const Vec2 side = (wall.b - wall.a).normalized().perpendicular();
  f.run.player_pos = centre + side * (wall.radius + gap);
  f.run.enemies->rebuild_grid();
  return centre - side * (wall.radius + gap);
}

// The weak units a walk of the lookup grid over the whole search box finds, in its scan order.
std::vector<int> walked(Run& run) {
  const RunStats& st = run.progress->stats;
  const double search = Definition::capture(0, st.cooldown, st).reach + 132.0;
  std::vector<int> ids;
  run.enemies->visit_nearby(run.player_pos, search, [&](const std::shared_ptr<EnemyUnit>& unit) {
    if (run.is_weak(*unit)) ids.push_back(unit->id);
  });
  return ids;
}

std::vector<int> marked(const CaptureQuery& q) {
  std::vector<int> ids;
  for (const CaptureMarker& m : q.markers) ids.push_back(m.unit_id);
  return ids;
}

}  // namespace

TEST(Devour, WhoIsWeak) {
  CrowdFixture f;
  auto unit = f.place("thorn_bud", f.run.player_pos + Vec2{60, 0});
  unit->hp = unit->max_hp * 0.5;
  EXPECT_TRUE(f.run.is_weak(*unit)) << "exactly at the share counts";
  unit->hp += 0.001;
  EXPECT_FALSE(f.run.is_weak(*unit));
  auto elite = f.place(Roster::pool("courtyard", "elite")[0], f.run.player_pos + Vec2{-60, 0});
  elite->hp = elite->max_hp * 0.25;
  EXPECT_FALSE(f.run.is_weak(*elite)) << "elites at 0.2";
  elite->hp = elite->max_hp * 0.2;
  EXPECT_TRUE(f.run.is_weak(*elite));
  elite->arrival = 0.1;
  EXPECT_FALSE(f.run.is_weak(*elite));
  auto boss = f.place(f.run.boss_order[0], f.run.player_pos + Vec2{0, 150});
  boss->hp = 1.0;
  EXPECT_FALSE(f.run.is_weak(*boss));
}

// Eight weak units in reach: the six best are taken, touching units and elites first, and every weak unit near
// the traveler is marked, also one beyond reach.
TEST(Devour, TheQueryTakesTheBestAndMarksEveryWeakUnit) {
  CrowdFixture f;
  const std::vector<std::string> normals = Roster::pool("courtyard", "normal");
  std::vector<std::shared_ptr<EnemyUnit>> units;
  for (int i = 0; i < 8; ++i) {
    units.push_back(weak(f, normals[static_cast<size_t>(i)], Vec2::from_angle(i * 0.785) * (28.0 + 12.0 * i)));
    ASSERT_NE(units.back(), nullptr);
  }
  auto far = weak(f, normals[8], Vec2{0.0, 200.0});
  auto elite = f.place(Roster::pool("courtyard", "elite")[0], f.run.player_pos + Vec2{-115.0, 0.0});
  elite->hp = elite->max_hp * 0.1;
  const CaptureQuery q = f.run.capture_query(0, {1, 0});
  ASSERT_TRUE(q.valid);
  ASSERT_EQ(q.units.size(), 6U);
  EXPECT_EQ(q.units[0]->id, units[0]->id) << "touching the traveler first";
  EXPECT_EQ(q.units[1]->id, elite->id) << "then the elite, though farther";
  EXPECT_EQ(q.primary_id, units[0]->id);
  EXPECT_EQ(q.markers.size(), 10U);
  ASSERT_NE(q.marker(far->id), nullptr);
  EXPECT_EQ(q.marker(far->id)->mark, CaptureMark::distant);
  EXPECT_EQ(q.marker(units[7]->id)->mark, CaptureMark::ready);
  EXPECT_EQ(q.reason, CaptureReason::none);
  EXPECT_NEAR(q.direction.x, (units[0]->pos - f.run.player_pos).normalized().x, 1e-12);

  f.run.devour_cooldown = 1.0;
  EXPECT_EQ(f.run.capture_query(0, {1, 0}).marker(units[7]->id)->mark, CaptureMark::cooldown)
      << "the query marks the cooldown but does not refuse for it";
}

// Each refusal with its reason, and the line the feedback shows for it.
TEST(Devour, RefusalsAndTheirTexts) {
  struct Case {
    std::string name;
    std::string map;
    std::function<void(CrowdFixture&)> setup;
    CaptureReason reason;  // the preview's
    std::string text;
  };
  const Case cases[] = {
      {"nothing near", "courtyard", [](CrowdFixture&) {}, CaptureReason::no_target, "附近没有可吞噬的残弱目标或残影"},
      {"only far", "courtyard",
       [](CrowdFixture& f) {
         weak(f, "thorn_bud", {200.0, 0.0});
       },
       CaptureReason::out_of_range, "可吞目标距离不足"},
      {"behind a wall", "corridor",
       [](CrowdFixture& f) {
         const Vec2 there = behind_a_wall(f, 20.0);
         auto unit = f.place("thorn_bud", there);
         unit->hp = unit->max_hp * 0.5;
       },
       CaptureReason::blocked, "目标被墙体阻挡"},
      {"cooling down", "courtyard",
       [](CrowdFixture& f) {
         weak(f, "thorn_bud", {40.0, 0.0});
         f.run.devour_cooldown = 2.0;
       },
       CaptureReason::none, "吞噬冷却中"},
      {"cooling down with nothing near", "courtyard", [](CrowdFixture& f) { f.run.devour_cooldown = 2.0; },
       CaptureReason::no_target, "吞噬冷却中"},
      {"while dodging", "courtyard",
       [](CrowdFixture& f) {
         weak(f, "thorn_bud", {40.0, 0.0});
         f.run.dodge_time = 0.1;
       },
       CaptureReason::none, "当前动作进行中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f(c.map);
    c.setup(f);
    f.run.refresh_capture_preview();
    EXPECT_EQ(f.run.capture_preview.reason, c.reason);
    EXPECT_FALSE(f.run.devour({1.0, 0.0}));
    EXPECT_EQ(f.run.forms->action, FormAction::none);
    f.run.action_feedback("devour");
    EXPECT_EQ(f.run.feedback, c.text);
    EXPECT_DOUBLE_EQ(f.run.feedback_time, 2.0);
  }
  // A second refusal within the second keeps the first reason.
  CrowdFixture f;
  f.run.refresh_capture_preview();
  f.run.action_feedback("devour");
  f.run.devour_cooldown = 1.0;
  f.run.feedback_time = 1.5;
  f.run.action_feedback("devour");
  EXPECT_EQ(f.run.feedback, "附近没有可吞噬的残弱目标或残影");
  EXPECT_EQ(capture_reason_text(CaptureReason::out_of_range), "out_of_range");
  EXPECT_EQ(capture_mark_text(CaptureMark::distant), "distant");
}

// A devour of two live units and two remnants: both units fall devoured, the remnants are taken; it heals the
// base plus one for the second unit, pays their essence and five energy each, starts the cooldown and shows it.
TEST(Devour, WhatADevourPays) {
  CrowdFixture f;
  auto a = weak(f, "thorn_bud", {40.0, 0.0});
  auto b = weak(f, "wax_slug", {0.0, 50.0});
  f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{-60.0, 0.0}, 3, 2));
  f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{-60.0, 80.0}, 4, 1));
  f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{0.0, -190.0}, 9, 1));  // beyond 180 px
  f.run.hp = 50.0;
  f.run.refresh_capture_preview();
  EXPECT_EQ(f.run.capture_preview.live_count, 2);
  EXPECT_EQ(f.run.capture_preview.remnant_count, 3) << "enemies the two remnants in reach hold";
  EXPECT_EQ(f.run.capture_preview.remnant_ids.size(), 2U);
  EXPECT_EQ(f.run.capture_preview.primary_id, a->id);
  EXPECT_EQ(f.run.capture_preview.primary_remnant, -1) << "no primary remnant beside a unit";

  const int essence = f.spec_of(*a).essence + f.spec_of(*b).essence + 3 + 4;
  ASSERT_TRUE(f.run.devour({1.0, 0.0}));
  EXPECT_FALSE(a->alive);
  EXPECT_FALSE(b->alive);
  EXPECT_EQ(f.run.forms->action, FormAction::capture);
  EXPECT_TRUE(f.run.forms->confirmed);
  const CaptureResult& r = f.run.last_capture_result;
  EXPECT_EQ(r.live, 2);
  EXPECT_EQ(r.remnants, 3);
  EXPECT_EQ(r.value, essence);
  EXPECT_DOUBLE_EQ(r.healed, 7.0);
  EXPECT_DOUBLE_EQ(r.energy, essence * 5.0);
  EXPECT_DOUBLE_EQ(f.run.hp, 57.0);
  EXPECT_EQ(f.run.devoured, 2 + 3);
  EXPECT_EQ(f.run.combat->remnants.size(), 1U) << "the far one stays";
  EXPECT_DOUBLE_EQ(f.run.devour_cooldown, f.run.progress->stats.cooldown);
  EXPECT_EQ(f.run.evolution->captures, 1);
  EXPECT_EQ(f.run.combat->captures.size(), 2U) << "a silhouette per unit";
  EXPECT_EQ(f.run.combat->capture_feedback.size(), 1U);
  EXPECT_EQ(f.run.combat->impact_token, "capture:1");
  EXPECT_EQ(f.sound.count(CueName::grasp), 1);
  EXPECT_EQ(f.sound.count(CueName::harvest), 1);
  ASSERT_FALSE(f.run.combat->floaters.empty());
  EXPECT_EQ(f.run.combat->floaters.back().text, "吞噬 ×5 · 生命 +7 · 影力 +" + Progression::number(essence * 5.0));
}

// The preview counts the enemies held by every remnant whose id the query took, whatever order the list's ids
// stand in: rising as handed out, falling, or one id on two remnants (the one out of reach counts as well).
TEST(Devour, ThePreviewCountsTheTakenRemnantsInAnyIdOrder) {
  struct Case {
    const char* name;
    std::array<int, 3> ids;  // of a remnant in reach holding 2, one out of reach holding 5, one in reach holding 1
    int count;
  };
  const Case cases[] = {{"rising", {4, 7, 9}, 3}, {"falling", {9, 7, 4}, 3}, {"one id twice", {4, 4, 9}, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f;
    f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{-60.0, 0.0}, 3, 2));
    f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{0.0, -190.0}, 9, 5));
    f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{60.0, 0.0}, 4, 1));
    ASSERT_EQ(f.run.combat->remnants.size(), 3U);
    for (size_t i = 0; i < 3; ++i) f.run.combat->remnants[i].id = c.ids[i];
    f.run.refresh_capture_preview();
    EXPECT_EQ(f.run.capture_preview.remnant_ids.size(), 2U);
    EXPECT_EQ(f.run.capture_preview.remnant_count, c.count);
  }
}

// The confirmation judges again: a unit healed or felled since the query is not taken; remnants alone heal
// nothing; a query used once gives nothing the second time; a devour that took nothing costs no cooldown.
TEST(Devour, TheConfirmationJudgesAgain) {
  CrowdFixture f;
  auto healed = weak(f, "thorn_bud", {40.0, 0.0});
  auto felled = weak(f, "wax_slug", {0.0, 40.0});
  f.run.combat->put_back(remnant_at(f.run.player_pos + Vec2{-60.0, 0.0}, 3, 1));
  CaptureQuery q = f.run.capture_query(0, {1, 0});
  ASSERT_EQ(q.units.size(), 2U);
  healed->hp = healed->max_hp;
  f.run.damage_enemy(felled, 1000.0, "attack", {1, 0});
  f.run.hp = 50.0;
  const CaptureDefinition info = Definition::capture(0, 4.0, f.run.progress->stats);
  const CaptureResult r = f.run.confirm_capture(q, info);
  EXPECT_EQ(r.live, 0);
  EXPECT_EQ(r.remnants, 1);
  EXPECT_DOUBLE_EQ(r.healed, 0.0);
  EXPECT_DOUBLE_EQ(f.run.hp, 50.0);
  EXPECT_TRUE(healed->alive);
  const CaptureResult again = f.run.confirm_capture(q, info);
  EXPECT_EQ(again.live + again.remnants + again.value, 0);

  // Remnants alone: the nearest is the primary, and the devour heads toward it.
  CrowdFixture h;
  h.run.combat->put_back(remnant_at(h.run.player_pos + Vec2{0.0, 100.0}, 3, 1));
  h.run.combat->put_back(remnant_at(h.run.player_pos + Vec2{-60.0, 0.0}, 3, 1));
  const CaptureQuery remnants = h.run.capture_query(0, {1, 0});
  EXPECT_EQ(remnants.primary_id, -1);
  EXPECT_EQ(remnants.primary_remnant, h.run.combat->remnants[1].id);
  EXPECT_EQ(remnants.direction, (Vec2{-1.0, 0.0}));

  // A devour whose confirmation took no unit and no essence (a remnant worth nothing) starts no cooldown.
  CrowdFixture g;
  g.run.combat->put_back(remnant_at(g.run.player_pos + Vec2{-60.0, 0.0}, 0, 1));
  ASSERT_TRUE(g.run.devour({1.0, 0.0}));
  EXPECT_DOUBLE_EQ(g.run.devour_cooldown, 0.0);
  EXPECT_TRUE(g.run.combat->floaters.empty()) << "nor shows anything";
}

// The marks are those of the grid's walk over the whole search box, in its order, also when units moved to other
// cells or arrived since its rebuild, or stand outside the arena.
TEST(Devour, MarksFollowTheGridsWalk) {
  CrowdFixture f;
  const std::vector<std::string> normals = Roster::pool("courtyard", "normal");
  Rng random{7};
  std::vector<std::shared_ptr<EnemyUnit>> weak_ones;
  for (int i = 0; i < 48; ++i) {
    const Vec2 offset = Vec2::from_angle(random.randf() * 6.283) * random.randf_range(10.0, 300.0);
    auto unit = f.place(normals[static_cast<size_t>(i) % normals.size()], f.run.player_pos + offset);
    if (!unit) continue;  // a kind at its quota
    unit->arrival = 0.0;
    if (i % 2 == 0) {
      unit->hp = unit->max_hp * 0.5;
      weak_ones.push_back(unit);
    }
  }
  f.run.enemies->rebuild_grid();
  const std::vector<int> filed = walked(f.run);
  ASSERT_GE(filed.size(), 12U);
  EXPECT_EQ(marked(f.run.capture_query(0, {1, 0})), filed) << "each where it stands";

  weak_ones[0]->pos += Vec2{70.0, 70.0};
  weak_ones[1]->pos -= Vec2{0.0, 70.0};
  EXPECT_EQ(marked(f.run.capture_query(0, {1, 0})), walked(f.run)) << "moved since the rebuild";
  f.run.enemies->rebuild_grid();
  const CrowdGrid& grid = f.run.enemies->grid;
  const auto cell = [&](const EnemyUnit& u) { return std::pair{grid.cell_of(u.pos.x), grid.cell_of(u.pos.y)}; };
  ASSERT_NE(cell(*weak_ones[5]), cell(*weak_ones[6]));
  std::swap(weak_ones[5]->pos, weak_ones[6]->pos);
  EXPECT_EQ(marked(f.run.capture_query(0, {1, 0})), walked(f.run)) << "each standing in the other's cell";

  auto late = f.run.enemies->spawn_id(Roster::basic("courtyard"), f.run.player_pos + Vec2{40.0, 0.0}, f.run);
  ASSERT_NE(late, nullptr);
  late->arrival = 0.0;
  late->hp = late->max_hp * 0.5;
  EXPECT_EQ(marked(f.run.capture_query(0, {1, 0})), walked(f.run)) << "arrived since the rebuild, not filed";

  f.run.player_pos = {30.0, 30.0};
  weak_ones[2]->pos = {-20.0, 40.0};
  weak_ones[3]->pos = {60.0, -10.0};
  weak_ones[4]->pos = {80.0, 50.0};
  f.run.enemies->rebuild_grid();
  ASSERT_EQ(walked(f.run).size(), 3U);
  EXPECT_EQ(marked(f.run.capture_query(0, {1, 0})), walked(f.run)) << "beyond the arena's edge";
}
