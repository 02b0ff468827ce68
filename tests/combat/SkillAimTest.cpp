#include "combat/SkillAim.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "combat/ChargedSkill.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "run/RunCommand.h"
#include "support/RunFixture.h"

namespace {

// A whip run facing down, aimed by a pointer on a screen of two UI units per dp, as the step's command carries
// the pointer: each call is one step's worth of it.
struct AimRun : RunFixture {
  AimRun() {
    EXPECT_TRUE(run.start(7, "whip"));
    run.facing = {0, 1};
    // Energy for a cast, and one enemy in reach for the smart aim to find.
    run.energy = 100.0;
    run.enemies->retire_all();
    run.allow_foreign_preview = true;
    auto unit = run.enemies->spawn_id("thorn_bud", run.player_pos + Vec2{60, 0}, run);
    if (unit) unit->arrival = 0.0;
    run.enemies->rebuild_grid();
    input.dp_scale = 2.0;
    input.cancel_zone = {200, 200, 112, 112};
  }

  double dp(double length) const { return length * input.dp_scale; }
  SkillAim& aim() { return *run.aim; }

  std::optional<CastRequest> press(int id = 0, bool desktop = false) {
    input.held = true;
    input.began = true;
    input.released = false;
    input.desktop = desktop;
    input.pointer_id = id;
    input.origin_ui = origin;
    input.pointer_ui = origin;
    input.farthest_ui = 0.0;
    return follow();
  }
  // The pointer moved to a point (several motions may land in one step: every point counts for the farthest).
  std::optional<CastRequest> move(std::initializer_list<Vec2> offsets) {
    for (const Vec2 offset : offsets) {
      input.pointer_ui = origin + offset;
      input.farthest_ui = std::max(input.farthest_ui, offset.length());
    }
    return follow();
  }
  std::optional<CastRequest> move(Vec2 offset) { return move({offset}); }
  std::optional<CastRequest> lift(Vec2 offset = {}) {
    input.pointer_ui = origin + offset;
    input.held = false;
    input.released = true;
    return follow();
  }
  std::optional<CastRequest> follow() {
    const std::optional<CastRequest> cast = aim().follow(input, world_point, run);
    input.began = false;
    input.released = false;
    input.pressed_while_aiming = false;
    return cast;
  }

  AimInput input;
  Vec2 origin{1000, 500};
  Vec2 world_point;
  const double reach = Weapons::row("whip").reach;
};

}  // namespace

TEST(SkillAim, ATapCastsSmartly) {
  AimRun f;
  f.press(3);
  ASSERT_TRUE(f.aim().active);
  EXPECT_TRUE(f.aim().solution.ready);
  EXPECT_EQ(f.aim().pointer_id, 3);
  EXPECT_TRUE(f.run.feedback_action.empty());

  // Another pointer pressing the skill control meanwhile is refused, with the skill's feedback.
  f.input.pressed_while_aiming = true;
  f.follow();
  EXPECT_EQ(f.run.feedback_action, "skill");
  EXPECT_EQ(f.aim().pointer_id, 3);

  const std::optional<CastRequest> cast = f.lift();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "auto");
  EXPECT_FALSE(f.aim().active);
  EXPECT_FALSE(f.follow()) << "nothing once the aim has ended";
}

TEST(SkillAim, APressAndReleaseWithinOneStepStillCasts) {
  AimRun f;
  f.input.began = true;
  f.input.released = true;
  f.input.origin_ui = f.origin;
  f.input.pointer_ui = f.origin;
  const std::optional<CastRequest> cast = f.follow();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "auto");
}

TEST(SkillAim, DragBeyondTenDpAimsByHandAndSetsTheReach) {
  AimRun f;
  f.press();
  f.move({f.dp(9), 0});
  EXPECT_FALSE(f.aim().manual);
  f.move({f.dp(11), 0});
  EXPECT_TRUE(f.aim().manual);
  // Half of the full-reach drag aims at half the reach, along the drag taken into the ground plane.
  f.move({0, -f.dp(40)});
  EXPECT_EQ(f.aim().solution.direction, Vec2(0, -1));
  EXPECT_NEAR(f.aim().solution.point.y, f.run.player_pos.y - f.reach / 2, 1e-9);
  f.move({f.dp(300), 0});
  EXPECT_NEAR(f.aim().solution.point.x, f.run.player_pos.x + f.reach, 1e-9) << "never beyond the reach";
  // Back at the press point it stays aimed by hand: the traveler's facing, no distance.
  f.move(Vec2{});
  EXPECT_TRUE(f.aim().manual);
  EXPECT_EQ(f.aim().solution.direction, Vec2(0, 1));
  EXPECT_EQ(f.aim().solution.point, f.run.player_pos);
  const std::optional<CastRequest> cast = f.lift();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");

  // A drag out and back between two steps counts as a drag.
  f.press();
  f.move({Vec2{f.dp(12), 0}, Vec2{}});
  EXPECT_TRUE(f.aim().manual);
}

TEST(SkillAim, ReleasingOverTheCancelZoneCastsNothing) {
  AimRun f;
  const Vec2 cancel = f.input.cancel_zone.center() - f.origin;
  f.press();
  f.move(cancel);
  EXPECT_TRUE(f.aim().canceled);
  EXPECT_FALSE(f.lift(cancel));

  // Leaving the zone again before the release restores the cast.
  f.press();
  f.move(cancel);
  f.move({f.dp(20), 0});
  EXPECT_FALSE(f.aim().canceled);
  EXPECT_TRUE(f.lift({f.dp(20), 0}));
}

TEST(SkillAim, DesktopAimFollowsTheWorldCursor) {
  AimRun f;
  f.world_point = f.run.player_pos + Vec2(-30, 40);
  f.press(-11, true);
  ASSERT_TRUE(f.aim().active);
  EXPECT_TRUE(f.aim().manual) << "a desktop aim is by hand from the start";
  EXPECT_EQ(f.aim().solution.point, f.world_point);
  EXPECT_NEAR(f.aim().solution.direction.x, -0.6, 1e-12);
  EXPECT_NEAR(f.aim().solution.direction.y, 0.8, 1e-12);
  f.world_point = f.run.player_pos + Vec2(0, 50);
  const std::optional<CastRequest> cast = f.lift();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");
  EXPECT_EQ(cast->point, f.world_point) << "the release point aims last";
}

TEST(SkillAim, AnAimNoPointerHoldsEndsWithoutACast) {
  // The touch taken by the system, the input cleared, another pointer holding the control now.
  for (const auto change : {+[](AimInput& in) { in.held = false; }, +[](AimInput& in) { in = {}; },
                            +[](AimInput& in) { in.pointer_id = 5; }}) {
    AimRun f;
    f.press();
    f.move({f.dp(30), 0});
    change(f.input);
    EXPECT_FALSE(f.follow());
    EXPECT_FALSE(f.aim().active);
  }
}

TEST(SkillAim, StopsWhenTheSkillCanNoLongerBeCast) {
  AimRun f;
  f.press();
  f.move({f.dp(30), 0});
  f.run.ability->age = 0.0;  // a cast started elsewhere
  f.aim().update(1.0 / 60.0, f.run);
  EXPECT_FALSE(f.aim().active);
  EXPECT_EQ(f.aim().pointer_id, -1);
  EXPECT_FALSE(f.aim().manual);
  EXPECT_EQ(f.aim().pointer_ui, f.origin + Vec2(f.dp(30), 0)) << "the points stay";
  // The pointer still held does not bring it back, and its release casts nothing.
  f.move({f.dp(40), 0});
  EXPECT_FALSE(f.aim().active);
  EXPECT_FALSE(f.lift());

  // A new press is refused, and the refusal asks for the skill's feedback.
  f.press();
  EXPECT_FALSE(f.aim().active);
  EXPECT_EQ(f.run.feedback_action, "skill");

  f.run.ability->age = -1.0;
  f.run.toggle_pause();
  f.press();
  EXPECT_FALSE(f.aim().active) << "only in play";
}
