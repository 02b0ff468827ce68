#pragma once
// How far the world view is shaken this frame, in view units: the run's screen shake (a hit on the traveler, a
// devour, the charged skill) as a quick wobble, plus the camera kick of the latest impact, a short jolt against
// the impact's direction. Both only while the player's screen-shake setting is on. Pure: the world view asks it
// at every sync and adds it to every point it draws.

#include "base/Vec2.h"

class Run;
struct Effect;

class ViewShake {
 public:
  // The longest a camera kick may move the view, in view units.
  static constexpr double KICK_LIMIT = 3.0;

  // The whole offset of the view for the run as it stands.
  static Vec2 offset(const Run& game);
  // The jolt of one camera-kick effect: against its projected direction, growing and fading over its life,
  // at most KICK_LIMIT long; zero for a direction without length.
  static Vec2 kick(const Effect& effect);
};
