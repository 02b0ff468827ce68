// The pinball room of `SideRoom`: the traveler grabs a shadow ball, aims and shoots it; the ball flies without
// friction, loses 6 % of its speed at each wall, glances off two bumpers and breaks the targets it passes. A
// shot's later targets score more (a chain), and a cleared board is followed at once by the next.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Geometry.h"
#include "base/Numbers.h"
#include "rooms/logic/SideRoom.h"
#include "run/RunCommand.h"

namespace {

constexpr double kGrabReach = 110.0;
constexpr double kGrabCooldown = 0.4;
constexpr double kGrabFlash = 0.2;
constexpr double kShotSpeed = 400.0;
constexpr double kShotOffset = 18.0;
constexpr double kWallDamping = 0.94;
constexpr double kSubStepsPerSecond = 120.0;
constexpr double kBallLifetime = 8.0;  // seconds after a shot before the ball stops dead
constexpr double kRestSpeed = 10.0;    // below this a ball is picked up by walking onto it
constexpr double kPickUpReach = 19.0;
constexpr double kTargetReach = 18.0;
constexpr int kTargetPoints = 10;
constexpr int kGoldPoints = 25;
constexpr int kChainBonusLimit = 10;
// How far outside a bumper's edge a ball that started inside it is set down.
constexpr double kPushOut = 1e-6;
// Components this small count as no direction along that axis.
constexpr double kAxisEpsilon = 0.0001;

constexpr double kLow = SideRoom::BALL_PADDING;
constexpr double kRight = SideRoom::SIZE.x - SideRoom::BALL_PADDING;
constexpr double kBottom = SideRoom::SIZE.y - SideRoom::BALL_PADDING;

bool inside_bounds(Vec2 p) {
  return p.x >= kLow && p.x <= kRight && p.y >= kLow && p.y <= kBottom;
}

// Keeps the ball within one pair of walls along an axis; true when it hit one.
bool bounce_between(double& position, double& velocity, double low, double high) {
  if (position >= low && position <= high) return false;
  position = std::clamp(position, low, high);
  velocity = -velocity * kWallDamping;
  return true;
}

// The parameter along o + d t at which the ray crosses the line x = edge (or y = edge) within [from, to] on the
// other axis, or infinity.
double crossing(double o_axis, double d_axis, double edge, double o_other, double d_other, double from, double to) {
  if (std::abs(d_axis) <= kAxisEpsilon) return kInfinity;
  const double t = (edge - o_axis) / d_axis;
  const double other = o_other + d_other * t;
  return t >= 0.0 && other >= from && other <= to ? t : kInfinity;
}

}  // namespace

void SideRoom::load_targets() {
  targets.clear();
  board += 1;
  for (int row = 0; row < 3; ++row) {
    const double shift = (row + variant) % 2 == 1 ? 20.0 : -20.0;
    for (int column = 0; column < 4; ++column) {
      const bool gold = (4 * row + column + board) % 5 == 0;
      targets.push_back({{135.0 + 150.0 * column + shift, 55.0 + 44.0 * row}, gold, true});
    }
  }
}

void SideRoom::grab_ball() {
  ball_held = true;
  ball_velocity = {};
  show_feedback(RoomFeedbackKind::held, player);
  sound_events.push_back(CueName::grasp);
}

Vec2 SideRoom::shot_direction() const {
  const Vec2 aimed = aim_direction.normalized();
  return aim_chosen && aimed.length_squared() > 0.0 ? aimed : facing;
}

Vec2 SideRoom::shot_origin() const {
  return player + shot_direction() * kShotOffset;
}

Vec2 SideRoom::first_contact() const {
  const Vec2 o = shot_origin();
  const Vec2 d = shot_direction();
  if (!inside_bounds(o) || d.length_squared() == 0.0) {
    return {std::clamp(o.x, kLow, kRight), std::clamp(o.y, kLow, kBottom)};
  }
  // The wall ahead: the nearer of the two walls the direction points at.
  const auto wall = [](double from, double toward, double low, double high) {
    if (toward > kAxisEpsilon) return (high - from) / toward;
    if (toward < -kAxisEpsilon) return (low - from) / toward;
    return kInfinity;
  };
  double t = std::min(wall(o.x, d.x, kLow, kRight), wall(o.y, d.y, kLow, kBottom));
  for (size_t i = 0; i < bumpers.size(); ++i) {
    const Rect g = grown_bumper(i);
    if (g.contains(o)) return o;
    const Vec2 e = g.end();
    t = std::min({t, crossing(o.x, d.x, g.x, o.y, d.y, g.y, e.y), crossing(o.x, d.x, e.x, o.y, d.y, g.y, e.y),
                  crossing(o.y, d.y, g.y, o.x, d.x, g.x, e.x), crossing(o.y, d.y, e.y, o.x, d.x, g.x, e.x)});
  }
  return o + d * t;
}

void SideRoom::update_pinball(double delta, const RunCommand& command) {
  // 1. The grab key, with or without the ball in reach.
  if (command.devour && absorb_cd <= 0.0) {
    absorb_cd = kGrabCooldown;
    absorb_flash = kGrabFlash;
    if (!ball_held && ball.distance_squared_to(player) < kGrabReach * kGrabReach) grab_ball();
  }

  // 2. The held ball rides in front of the traveler until it is shot.
  if (ball_held) {
    ball = shot_origin();
    if (command.skill) {
      ball_held = false;
      ball_velocity = shot_direction() * kShotSpeed;
      ball_age = 0.0;
      ball_chain = 0;
      sound_events.push_back(CueName::pinball_shoot);
      show_feedback(RoomFeedbackKind::launch, ball);
    }
  }

  // 3-4. The free ball flies; a spent or slow one waits to be picked up.
  if (!ball_held) {
    ball_age += delta;
    move_ball(delta);
    if (ball_age > kBallLifetime) ball_velocity = {};
    if (ball_velocity.length_squared() < kRestSpeed * kRestSpeed &&
        ball.distance_squared_to(player) < kPickUpReach * kPickUpReach) {
      grab_ball();
    }
  }
}

void SideRoom::move_ball(double delta) {
  // Sub-steps of 1/120 s keep a 400 units/s ball from passing through an 18-unit target or a 28-unit bumper.
  const int n = std::max(1, static_cast<int>(std::lround(kSubStepsPerSecond * delta)));
  const double sub = delta / n;
  for (int s = 0; s < n; ++s) {
    const Vec2 before = ball;
    ball += ball_velocity * sub;
    const bool wall_x = bounce_between(ball.x, ball_velocity.x, kLow, kRight);
    const bool wall_y = bounce_between(ball.y, ball_velocity.y, kLow, kBottom);
    for (const bool wall : {wall_x, wall_y}) {
      if (!wall) continue;
      sound_events.push_back(CueName::pinball_bounce);
      show_feedback(RoomFeedbackKind::bounce, ball);
    }
    for (size_t i = 0; i < bumpers.size(); ++i) {
      const Rect g = grown_bumper(i);
      if (!g.contains(ball)) continue;
      sound_events.push_back(CueName::pinball_bounce);
      show_feedback(RoomFeedbackKind::bounce, ball);
      bounce_off_bumper(g, before);
    }
    for (PinballTarget& t : targets) {
      if (!t.alive ||
          Geometry::closest_on_segment(t.pos, before, ball).distance_squared_to(t.pos) >= kTargetReach * kTargetReach) {
        continue;
      }
      t.alive = false;
      ball_chain += 1;
      const int points = (t.gold ? kGoldPoints : kTargetPoints) + std::min(kChainBonusLimit, 2 * (ball_chain - 1));
      score += points;
      sound_events.push_back(t.gold ? CueName::pinball_gold : CueName::pinball_target);
      show_feedback(t.gold ? RoomFeedbackKind::gold : RoomFeedbackKind::score, t.pos, points);
    }
    if (std::none_of(targets.begin(), targets.end(), [](const PinballTarget& t) { return t.alive; })) load_targets();
  }
}

void SideRoom::bounce_off_bumper(const Rect& g, Vec2 before) {
  // The ball leaves by the side it is least deep behind, whichever way it came in: a ball that slips into the
  // padding from the side is turned back sideways instead of skating along the bumper, flipping its vertical
  // speed at every sub-step. Its speed along that axis points out of the bumper. It goes back to where it was
  // along that axis when that was outside; a ball that was already inside (shot from a traveler standing on the
  // bumper) is set down just past the edge, so it can never be pinned.
  const Vec2 e = g.end();
  const double left = ball.x - g.x;
  const double right = e.x - ball.x;
  const double top = ball.y - g.y;
  const double bottom = e.y - ball.y;
  if (std::min(top, bottom) <= std::min(left, right)) {
    const bool up = top <= bottom;
    ball_velocity.y = up ? -std::abs(ball_velocity.y) : std::abs(ball_velocity.y);
    const bool was_outside = before.y < g.y || before.y >= e.y;
    ball.y = was_outside ? before.y : (up ? g.y - kPushOut : e.y);
  } else {
    const bool back = left <= right;
    ball_velocity.x = back ? -std::abs(ball_velocity.x) : std::abs(ball_velocity.x);
    const bool was_outside = before.x < g.x || before.x >= e.x;
    ball.x = was_outside ? before.x : (back ? g.x - kPushOut : e.x);
  }
}
