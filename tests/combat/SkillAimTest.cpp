#include "combat/SkillAim.h"

#include <gtest/gtest.h>

#include "combat/ChargedSkill.h"
#include "combat/Weapons.h"
#include "shell/logic/InputRouter.h"
#include "shell/logic/UILayout.h"
#include "support/RunFixture.h"

namespace {

// A whip run on a touch screen of two UI units per dp, whose router's layout the aim measures with.
struct AimRun : RunFixture {
  AimRun() {
    context.configure({1280, 720}, {0, 0, 1280, 720}, 320, true);
    router.mobile = true;
    router.layout.configure(context, "standard", {});
    run.input_router = &router;
    EXPECT_TRUE(run.start(7, "whip"));
    run.facing = {0, 1};
  }

  double dp(double length) const { return context.dp(length); }
  SkillAim& aim() { return *run.aim; }
  Vec2 press() const { return {1000, 500}; }
  void drag_by(Vec2 offset) { aim().drag(run, press() + offset, router.layout); }

  UILayout context;
  InputRouter router;
  const double reach = Weapons::row("whip").reach;
};

}  // namespace

TEST(SkillAim, ATapCastsSmartly) {
  AimRun f;
  ASSERT_TRUE(f.aim().begin(f.run, 3, f.press()));
  EXPECT_TRUE(f.aim().solution.ready);
  EXPECT_FALSE(f.aim().begin(f.run, 4, f.press())) << "a second press while aiming";
  EXPECT_EQ(f.aim().pointer_id, 3);
  const std::optional<CastRequest> cast = f.aim().release(f.run);
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "auto");
  EXPECT_FALSE(f.aim().active);
  EXPECT_FALSE(f.aim().release(f.run)) << "nothing once the aim has ended";
}

TEST(SkillAim, DragBeyondTenDpAimsByHandAndSetsTheReach) {
  AimRun f;
  f.aim().begin(f.run, 0, f.press());
  f.drag_by({f.dp(9), 0});
  EXPECT_FALSE(f.aim().manual);
  f.drag_by({f.dp(11), 0});
  EXPECT_TRUE(f.aim().manual);
  // Half of the full-reach drag aims at half the reach, along the drag taken into the ground plane.
  f.drag_by({0, -f.dp(40)});
  EXPECT_EQ(f.aim().solution.direction, Vec2(0, -1));
  EXPECT_NEAR(f.aim().solution.point.y, f.run.player_pos.y - f.reach / 2, 1e-9);
  f.drag_by({f.dp(300), 0});
  EXPECT_NEAR(f.aim().solution.point.x, f.run.player_pos.x + f.reach, 1e-9) << "never beyond the reach";
  // Back at the press point it stays aimed by hand: the traveler's facing, no distance.
  f.drag_by({});
  EXPECT_TRUE(f.aim().manual);
  EXPECT_EQ(f.aim().solution.direction, Vec2(0, 1));
  EXPECT_EQ(f.aim().solution.point, f.run.player_pos);
  const std::optional<CastRequest> cast = f.aim().release(f.run);
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");
}

TEST(SkillAim, ReleasingOverTheCancelZoneCastsNothing) {
  AimRun f;
  const Vec2 cancel = f.router.layout.skill_cancel_rect.center();
  f.aim().begin(f.run, 0, f.press());
  f.aim().drag(f.run, cancel, f.router.layout);
  EXPECT_TRUE(f.aim().canceled);
  EXPECT_FALSE(f.aim().release(f.run));

  // Leaving the zone again before the release restores the cast.
  f.aim().begin(f.run, 0, f.press());
  f.aim().drag(f.run, cancel, f.router.layout);
  f.drag_by({f.dp(20), 0});
  EXPECT_FALSE(f.aim().canceled);
  EXPECT_TRUE(f.aim().release(f.run));
}

TEST(SkillAim, DesktopAimFollowsTheWorldCursor) {
  AimRun f;
  ASSERT_TRUE(f.aim().begin(f.run, InputRouter::RIGHT_MOUSE, f.press(), true));
  EXPECT_TRUE(f.aim().manual) << "a desktop aim is by hand from the start";
  const Vec2 target = f.run.player_pos + Vec2(-30, 40);
  f.aim().cursor(f.run, target);
  EXPECT_EQ(f.aim().solution.point, target);
  EXPECT_NEAR(f.aim().solution.direction.x, -0.6, 1e-12);
  EXPECT_NEAR(f.aim().solution.direction.y, 0.8, 1e-12);
  const std::optional<CastRequest> cast = f.aim().release(f.run);
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");
  EXPECT_EQ(cast->point, target);
}

TEST(SkillAim, StopsWhenTheSkillCanNoLongerBeCast) {
  AimRun f;
  f.aim().begin(f.run, 0, f.press());
  f.drag_by({f.dp(30), 0});
  f.run.ability->active = true;  // a cast started elsewhere
  f.aim().update(1.0 / 60.0, f.run);
  EXPECT_FALSE(f.aim().active);
  EXPECT_EQ(f.aim().pointer_id, -1);
  EXPECT_FALSE(f.aim().manual);
  EXPECT_EQ(f.aim().pointer_ui, f.press() + Vec2(f.dp(30), 0)) << "the points stay";
  EXPECT_FALSE(f.aim().begin(f.run, 0, f.press())) << "and no new aim starts";

  f.run.ability->active = false;
  f.run.toggle_pause();
  EXPECT_FALSE(f.aim().begin(f.run, 0, f.press())) << "only in play";
}
