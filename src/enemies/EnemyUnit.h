#pragma once
// One live enemy on the field. Shared by reference (`std::shared_ptr`) between the crowd, its lookup grids and
// whoever targets it, and still readable after it retires (`alive` false), so a step that removes a unit never
// leaves another part holding a dangling index.

#include <string>

#include "run/Vec2.h"

struct EnemyUnit {
  int id = -1;  // unique within the run
  std::string enemy_id;
  std::string tier = "normal";
  int spec_index = 0;
  bool alive = true;

  Vec2 pos;
  Vec2 previous_pos;          // `pos` at the start of the step (drawing interpolation)
  Vec2 motion_velocity;       // smoothed velocity for drawing
  double radius = 8.0;
  double height = 30.0;
  double hp = 1.0;
  double max_hp = 1.0;
  double damage = 0.0;
  double speed = 0.0;

  // Attack-cycle timers (seconds; above 0 while running).
  double warn = 0.0;
  double dash = 0.0;
  double hop_left = 0.0;
  double cast = 0.0;
  double hazard_left = 0.0;
  double recover = 0.0;
  double guard = 0.0;
  // Hit reactions.
  double stun = 0.0;
  double react = 0.0;
  Vec2 knock;
  double source_flash = 0.0;  // it just hurt the traveler

  // Walk-cycle inputs.
  double moving_distance = 0.0;  // walked this step
  double walk_distance = 0.0;    // walked in total
  double age = 0.0;
};
