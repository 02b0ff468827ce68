/*
 * Derives a lamp's whole look from the clock and its stored times, keeping no state between calls.
 */
#include "world/logic/LampLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

LampLook LampLook::at(double clock, double born, double ends, double last_shot, Vec2 shot_dir, int id, int index) {
  LampLook look;
  const double age = clock - last_shot;
  const bool firing = age >= 0.0 && age < 0.27;
  look.bob = std::sin(clock * 3.0 + id) * 1.4;
  // The two ramps multiply, so a lamp living under 0.85 s never reaches full brightness.
  look.fade = std::clamp((ends - clock) / 0.7, 0.0, 1.0) * std::clamp((clock - born) / 0.15, 0.0, 1.0);
  if (firing) {
    look.frame = age < 0.07 ? 4 : age < 0.14 ? 5 : 7;
  } else {
    const long long flicker = static_cast<long long>(std::floor(clock * 5.0)) + index;
    look.frame = static_cast<int>(((flicker % 4) + 4) % 4);
  }
  look.flash = firing ? std::clamp(1.0 - age / 0.16, 0.0, 1.0) : 0.0;
  const Vec2 heading = shot_dir.length_squared() > 0.0 ? shot_dir : Vec2{1.0, 0.0};
  look.mirrored = heading.x < 0.0;
  if (firing) {
    const double side = heading.x < 0.0 ? -1.0 : 1.0;
    // Half a sine wave: the lean starts at zero, peaks at 0.07 midway through the shot and returns
    // to zero.
    look.lean = std::sin(std::clamp(age / 0.27, 0.0, 1.0) * std::numbers::pi) * 0.07 * side;
  }
  return look;
}
