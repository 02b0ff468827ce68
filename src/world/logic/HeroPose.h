#pragma once
// The traveler's pose rules: turn a heading, a walk clock, a moving flag and an optional gesture (an attack, the
// charged skill or a dodge) into the frame of the 16-frame hero sheet to draw, its mirroring, the growth stage and
// the two hand points. Stateless. The world view asks `for_game` every frame; the run stores `for_game` in each
// dodge afterimage; the side-room board and poster use `resolve`.

#include <optional>

#include "base/Vec2.h"

class Run;

struct HeroPoseRecord {
  int frame = 0;     // 0..15
  bool flip = false; // mirror horizontally
  int stage = 0;     // growth stage 0..3
  Vec2 left_hand;    // view units from the foot, mirrored with the frame
  Vec2 right_hand;
  Vec2 foot;         // always (0, 0)

  bool operator==(const HeroPoseRecord&) const = default;
};

// An action the pose shows: its direction, how far it has run (0..1), and whether it is heavy or a dodge.
struct HeroGesture {
  Vec2 direction;
  double phase = 0.0;
  bool heavy = false;
  bool dodge = false;
};

class HeroPose {
 public:
  // The pose for a heading, a walk clock (frames), moving or standing, an optional gesture and a growth stage.
  static HeroPoseRecord resolve(Vec2 heading, double clock, bool moving, const std::optional<HeroGesture>& gesture,
                                int stage = 0);
  // The pose of the run's traveler at this moment.
  static HeroPoseRecord for_game(const Run& game);
  // The hand point of a frame (clamped to 0..15), side 0 left or 1 right, its x negated when mirrored.
  static Vec2 socket(int frame, int side, bool flip = false);
};
