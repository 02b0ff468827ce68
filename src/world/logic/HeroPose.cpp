/*
 * Picks a walk frame from heading and clock, lets a gesture replace it, then looks up the hand
 * points for the final frame and mirroring. `for_game` reduces the run's state to one gesture and
 * hands it to `resolve`, which ends in `socket`.
 */
#include "world/logic/HeroPose.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/ChargedSkill.h"
#include "combat/Forms.h"
#include "growth/Progression.h"
#include "run/Run.h"

namespace {

// Hand points per frame (left; right), in view units from the foot, unmirrored.
constexpr std::array<std::array<Vec2, 2>, 16> HANDS = {{
    {{{-6.8, -8.0}, {12.0, -8.8}}},   {{{-8.0, -11.0}, {11.0, -11.4}}}, {{{-6.7, -8.3}, {12.5, -9.2}}},
    {{{-8.7, -11.2}, {10.5, -11.8}}}, {{{-10.0, -8.4}, {11.0, -9.2}}},  {{{-10.7, -10.9}, {10.0, -11.0}}},
    {{{-10.2, -8.3}, {11.5, -9.9}}},  {{{-10.8, -10.1}, {11.5, -11.5}}}, {{{-5.7, -8.2}, {8.1, -9.2}}},
    {{{-2.0, -10.0}, {12.8, -14.1}}}, {{{-5.0, -8.4}, {8.8, -9.1}}},    {{{4.0, -13.8}, {14.0, -11.6}}},
    {{{-8.5, -13.0}, {11.5, -12.0}}}, {{{-8.6, -8.4}, {17.0, -16.5}}},  {{{-9.1, -8.7}, {12.2, -9.0}}},
    {{{-2.1, -4.1}, {13.4, -4.0}}},
}};

}  // namespace

Vec2 HeroPose::socket(int frame, int side, bool flip) {
  const int f = std::clamp(frame, 0, 15);
  Vec2 p = HANDS[static_cast<size_t>(f)][side == 0 ? 0 : 1];
  if (flip) p.x = -p.x;
  return p;
}

// A zero heading falls in the sideways row, unmirrored. The stage is passed through unchanged and
// affects neither frame nor hands.
HeroPoseRecord HeroPose::resolve(Vec2 heading, double clock, bool moving, const std::optional<HeroGesture>& gesture,
                                 int stage) {
  // Rows of the sheet: 0 facing down, 1 facing up, 2 sideways. Exactly -0.5 is still sideways.
  const int row = heading.y < -0.5 ? 1 : (heading.y > 0.5 ? 0 : 2);
  int step = 0;
  if (moving) {
    // Flooring before the remainder keeps the cycle even below zero: clock 6.7 gives step 2, and
    // -0.5 floors to -1, which wraps to 3.
    const auto k = static_cast<long long>(std::floor(clock)) % 4;
    step = static_cast<int>(k < 0 ? k + 4 : k);
  }
  HeroPoseRecord pose;
  pose.frame = row * 4 + step;
  pose.flip = heading.x < -0.2 && row == 2;
  if (gesture && gesture->dodge) {
    // A dodge shows whether walking or not.
    pose.frame = gesture->direction.y < -0.55 ? 4 : 15;
    pose.flip = pose.frame == 15 && gesture->direction.x < 0.0;
  } else if (gesture && !moving) {
    // A walking traveler keeps the walk cycle during attacks; a standing one strikes.
    if (gesture->direction.y < -0.55) {
      pose.frame = 4;
      pose.flip = false;
    } else {
      // Light and heavy strikes share windup frame 12 until phase 0.18. Mirroring then follows the
      // strike's direction, replacing the one taken from the heading.
      pose.frame = gesture->phase < 0.18 ? 12 : (gesture->heavy ? 14 : 13);
      pose.flip = gesture->direction.x < 0.0;
    }
  }
  pose.stage = stage;
  // Hands come last because a gesture may have changed both frame and mirroring.
  pose.left_hand = socket(pose.frame, 0, pose.flip);
  pose.right_hand = socket(pose.frame, 1, pose.flip);
  return pose;
}

// The order sets priority: a dodge hides the charged skill, which hides an attack. Durations are
// held to at least 0.01 so that the phase never divides by zero.
HeroPoseRecord HeroPose::for_game(const Run& game) {
  const Vec2 heading = game.moving ? game.move_facing : game.facing;
  std::optional<HeroGesture> gesture;
  if (game.dodge_time > 0.0) {
    gesture = HeroGesture{game.dodge_dir, 0.0, false, true};
  } else if (game.ability && game.ability->active()) {
    gesture = HeroGesture{game.ability->direction, game.ability->age / std::max(0.01, game.ability->duration()),
                          true, false};
  } else if (game.forms && game.forms->action == FormAction::attack && game.forms->age >= 0.0) {
    gesture = HeroGesture{game.forms->direction, game.forms->age / std::max(0.01, game.forms->duration()),
                          game.forms->heavy(), false};
  }
  const int stage = game.progress ? game.progress->stats.hero_stage : 0;
  return resolve(heading, game.walk_clock, game.moving, gesture, stage);
}
