// The view's shake: the wobble of the run's shake, the camera kick of an impact, and the setting that turns both off.

#include "world/logic/ViewShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/Combat.h"
#include "support/RunFixture.h"

namespace {

Effect kick(Vec2 dir, double size, double life) {
  Effect e;
  e.kind = EffectKind::camera_kick;
  e.dir = dir;
  e.size = size;
  e.life = life;
  e.total = 0.14;
  return e;
}

}  // namespace

TEST(ViewShake, KicksAreBoundedAndNeverNaN) {
  // Early in its life (ratio 0.8) a kick of size 1 pushes against its direction: sin(0.2 x 2.5 pi) x 0.64.
  const Vec2 small = ViewShake::kick(kick({1, 0}, 1.0, 0.112));
  EXPECT_NEAR(small.x, -0.64, 1e-9);
  EXPECT_NEAR(small.y, 0.0, 1e-12);
  // The direction lies on the ground: straight down is squashed, but a kick still has its full size.
  EXPECT_NEAR(ViewShake::kick(kick({0, 1}, 1.0, 0.112)).y, -0.64, 1e-9);

  const Vec2 strong = ViewShake::kick(kick({1, 1}, 500.0, 0.112));
  EXPECT_NEAR(strong.length(), ViewShake::KICK_LIMIT, 1e-9) << "however strong the impact";

  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Effect& e : {kick({0, 0}, 5.0, 0.1), kick({nan, 1}, 5.0, 0.1), kick({1, 0}, nan, 0.1),
                          kick({1, 0}, 5.0, 0.1), kick({1, 0}, 5.0, 0.0)}) {
    const Vec2 k = ViewShake::kick(e);
    EXPECT_TRUE(k.is_finite()) << e.dir.x << "," << e.dir.y << " size " << e.size;
  }
  EXPECT_EQ(ViewShake::kick(kick({0, 0}, 5.0, 0.1)), Vec2()) << "no direction, no kick";
}

TEST(ViewShake, TheRunsShakeAndTheSetting) {
  RunFixture f;
  ASSERT_TRUE(f.run.start(3, "claw"));
  ::Run& run = f.run;
  run.elapsed = 0.5;
  run.shake = 2.0;
  run.combat->effects.push_back(kick({1, 0}, 1.0, 0.112));
  const Vec2 wobble = Vec2{std::sin(0.5 * 37), std::cos(0.5 * 31)} * 1.2;
  const Vec2 both = ViewShake::offset(run);
  EXPECT_NEAR(both.x, wobble.x - 0.64, 1e-9);
  EXPECT_NEAR(both.y, wobble.y, 1e-9);

  run.shake_enabled = false;
  EXPECT_EQ(ViewShake::offset(run), Vec2()) << "neither shake nor kick with the setting off";
  run.shake_enabled = true;
  run.shake = 0.0;
  run.combat->effects.clear();
  EXPECT_EQ(ViewShake::offset(run), Vec2());
}
