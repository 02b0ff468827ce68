#pragma once
// The traveler's flying arrows and the pending follow-up arrows of a normal shot, kept by `Manifestations`.

#include <memory>
#include <vector>

#include "base/Color.h"
#include "base/Vec2.h"
#include "combat/AttackDefinition.h"
#include "run/HitContext.h"

class Group;

// One flying arrow.
struct PlayerBolt {
  Vec2 pos;
  Vec2 previous;  // position at the start of the last step (drawing between steps)
  Vec2 origin;    // launch point: the origin of its hits
  Vec2 dir;
  double speed = 0.0;  // px/s
  double left = 0.0;   // px still to fly
  double radius = 0.0;
  double damage = 0.0;
  int targets = 1;  // enemies it may pierce before it stops
  int count = 0;    // enemies pierced so far
  // Ids of enemies already hit, shared by the arrows of one volley and by a parent and its split arrows.
  std::shared_ptr<std::vector<int>> hits;
  int group_limit = 100000;  // `hits` may not grow past it
  HitPhase phase = HitPhase::normal;
  bool central = false;
  bool skill = false;
  bool follow = false;
  int split = 0;
  int detonate = 0;
  std::shared_ptr<Group> root_group;
  std::shared_ptr<Group> wave_group;  // a volley's cap on distinct enemies over all its arrows
  int attack_serial = 0;
  int serial = 0;
  bool blood_bite = false;
  double blood_bonus = 0.0;
  double relic_bonus = 0.0;
  int weapon_total = 0;
  int weapon_tier = 0;
  double body_scale = 1.0;
  double visual_size = 1.0;
  Color accent_color;
  double accent_strength = 0.0;
  double first_step = -1.0;  // the rest of the step it was made in; negative once used
  double age = 0.0;
  bool exploded = false;
};

// The pending follow-up arrows of one normal shot.
struct Burst {
  double age = 0.0;
  double first_step = -1.0;
  Vec2 last_position;  // the traveler's position at the end of the previous step, or the launch point
  Vec2 direction;
  AttackDefinition spec;  // the main arrow's definition, with its schedule
  size_t cursor = 0;      // the next follow-up of the schedule
};
