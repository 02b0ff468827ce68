#pragma once
// The run's derived statistics, rebuilt as a whole by the progression from the level, the upgrade ranks, the
// permanent ranks, the weapon training and the growth revision; the run, combat, the pages and the world view
// read them. A default record is a record with no statistics: every value is what its readers take for an
// absent one (factors 1, bonuses and ranks 0, base values of a level-1 traveler with nothing owned).
//
// Statistics are their own id space: `wheel_return` here is the share of the wheel's return cut, while the
// upgrade of the same spelling is counted in `build_ranks`; `power` is the damage factor, not the upgrade or the
// permanent rank; `entangle`, `split` and `detonate` are values the upgrades of those names give.

#include <map>
#include <optional>
#include <string>

#include "base/Color.h"

struct RunStats {
  double power = 1.0;            // damage factor
  double max_hp = 100.0;
  double cooldown = 4.0;         // devour cooldown, s
  double claw_power = 1.0;       // factors of the weapons' normal damage
  double claw_reach = 0.0;       // px
  int claw_targets = 0;
  double whip_reach = 0.0;       // px
  double whip_arc = 0.0;         // degrees
  double whip_period = 1.0;      // factor on the whip's step length
  double heal_bonus = 0.0;       // health added to the devour heal base and cap
  double finisher_power = 1.0;   // claw third step
  double claw_first_power = 1.0; // claw steps 1 and 2
  double whip_inner_power = 1.0;
  double outer_power = 1.0;      // whip outer blade, on top of `whip_inner_power`
  double arrow_power = 1.0;
  double wheel_power = 1.0;
  double skill_power = 1.0;
  double bind_bonus = 0.0;       // s added to the whip skill's bind
  double energy_gain = 5.0;      // shadow energy per point of essence
  double skill_repeat = 0.0;     // share of the skill damage dealt again (claw, whip)
  double fissure_reach = 0.0;    // px
  double fissure_power = 0.0;    // share of the third step's damage
  double entangle = 0.0;         // slow share of the whip's outer blade
  int arrow_targets = 0;
  int split = 0;                 // rank
  int detonate = 0;              // rank
  double wheel_reach = 0.0;      // px
  double wheel_return = 0.0;     // share of the wheel's normal damage dealt by its return cut
  double field_duration = 0.0;   // s added to the wheel skill's dwell
  int fissure_rank = 0;
  int repeat_rank = 0;
  int wheel_return_rank = 0;
  bool snare_bind = false;
  bool field_final_burst = false;
  double capture_reach = 128.0;  // px
  double remnant_reach = 180.0;  // px
  double normal_threshold = 0.5; // health share at or below which a normal enemy can be devoured
  double elite_threshold = 0.2;
  int capture_targets = 6;
  // The weapon's growth look. Without a body scale the scale of `weapon_tier` applies; without an accent colour
  // the form's own.
  int weapon_total = 0;
  int weapon_tier = 0;           // 0..3
  std::optional<double> body_scale;
  std::optional<Color> accent_color;
  double accent_strength = 0.0;
  int claw_rank = 0;
  int arrow_power_rank = 0;
  int hero_stage = 0;            // 0..3
  int growth_revision = 1;
  int edge_node = 0;             // 0..3
  int skill_node = 0;            // 0..3
  std::map<std::string, int> build_ranks;  // advanced upgrade id to rank
};
