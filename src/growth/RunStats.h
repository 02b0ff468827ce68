#pragma once
// The run's derived statistics, rebuilt by the progression from levels, upgrade ranks, training and routes; the
// run, combat, the pages and the world view read them.

struct RunStats {
  double power = 1.0;
  double max_hp = 100.0;
  double cooldown = 4.0;        // devour cooldown, s
  double energy_gain = 5.0;
  double capture_reach = 128.0;
  double remnant_reach = 180.0;
  int capture_targets = 6;
  int hero_stage = 0;           // 0..3
};
