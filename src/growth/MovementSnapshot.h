#pragma once
// The traveler's walking speed and how it is made (all px/s): the base, the permanent bonus, the devour-route and
// relic factors and the cap. The run moves by `final`; the attributes page shows the parts.

struct MovementSnapshot {
  double base = 110.0;
  double permanent_bonus = 0.0;
  double permanent = 110.0;
  double predator = 1.0;
  double boots = 1.0;
  double temporary = 1.0;
  double uncapped = 110.0;
  double cap = 154.0;
  double final = 110.0;
};
