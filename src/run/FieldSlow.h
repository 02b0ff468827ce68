#pragma once
// A named slow on an enemy unit, kept in its `field_slows` (a `FieldSlows`) under the name of what slows it. The
// crowd's step counts `left` down and applies the strongest one.

struct FieldSlow {
  double strength = 0.0;  // share of speed removed, 0..0.9
  double left = 0.0;      // s
};
