#pragma once
// The one time tolerance of everything that samples hits at 120 samples a second (swings, wheel blades, fronts):
// sample k stands at k / 120 s after its action began, and an age "has reached" an instant when it lies within
// 1e-9 s of it. Ages summed from steps of 1/60 s land a hair off the boundaries (six steps make
// 0.09999999999999999 s); counting and comparing both go through these, so a boundary never slips a sample, a
// commit or an end by one step.

struct Sampling {
  static constexpr double RATE = 120.0;
  static constexpr double SLACK = 1e-9;  // s

  static bool reached(double age, double instant) { return age + SLACK >= instant; }
  // The last sample due at an age.
  static int last_due(double age);
  // The first sample at or after an instant.
  static int first_at(double instant);
};
