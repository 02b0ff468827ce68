#pragma once
// The timed numbers of one of the traveler's actions: one step of a weapon's normal attack (`AttackDefinition`)
// or a devour (`CaptureDefinition`). `Definition` builds them from the weapon table, the power and the run's
// statistics; the action machine adds its keys when it starts the step (serial, attack group, the shared hit
// budget, the wheel's walking values) and the devour routes when the step commits. The pages and the move
// previews build the same records. Times are seconds from the action's start, distances world pixels, angles
// radians, damage before the enemy's factors.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "combat/ScheduleEvents.h"
#include "growth/BuildRanks.h"
#include "run/HitContext.h"

class Group;

struct AttackDefinition {
  int form = 0;
  std::string weapon_id = "claw";
  int step = 1;  // combo step passed in (1..3 claw, 1..2 whip, 1 otherwise)
  double duration = 0.0;
  double active_from = 0.0;  // the hit window
  double active_to = 0.0;
  double reach = 0.0;  // swing reach, arrow travel, the wheel's outer reach
  double arc = 0.0;    // sweep width
  double damage = 0.0;
  double outer_damage = 0.0;  // a hit by an outer capsule (the whip's outer blade); `damage` for the others
  double outer_start = 0.0;   // distance from the anchor beyond which whip capsules are outer
  int targets = 0;            // most distinct enemies the step may hit
  bool heavy = false;         // the claw's third step
  double stun = 0.0;
  double push = 0.0;
  double fissure_reach = 0.0;  // the claw finisher's rift: length (third step only), damage share, rank
  double fissure_power = 0.0;
  int fissure_rank = 0;
  bool snare_bind = false;  // the whip's outer hits also bind normal enemies
  double entangle = 0.0;    // slow of the whip's outer hits
  int split = 0;            // arrow split rank
  int return_rank = 0;      // wheel return cut: rank and damage share
  double return_power = 0.0;
  double speed = 0.0;   // arrow speed, px/s
  double radius = 0.0;  // arrow body radius
  double inner = 0.0;   // wheel blade distance at its closest and at its widest
  double outer = 0.0;
  int weapon_tier = 0;  // the growth look
  int weapon_total = 0;
  Color accent_color;
  double accent_strength = 0.0;
  int growth_revision = 1;
  BuildRanks build_ranks;  // copy of the advanced upgrade ranks
  double body_scale = 1.0;
  double hit_radius = 12.0;    // the claw blade capsule
  FollowupSchedule followups;  // arrow only
  double return_from = 0.0;    // wheel only: after it the return cut may hit
  int detonate = 0;            // an arrow's blast rank (follow-up arrows: 0)
  double visual_size = 1.0;    // drawing size of an arrow (follow-ups 0.65)
  bool follow = false;         // a follow-up arrow
  bool defer_commit = false;   // wheel only: the step commits at its first hit
  bool group_committed = false;

  // Added by the action machine when the step begins.
  double normal_base = 0.0;          // the damage as built, before any commit bonus
  bool manual = false;               // the automatic-attack setting is off
  std::optional<double> wheel_axis;  // smoothed walking heading, refreshed every sample (absent: the aim's)
  double wheel_moving = 1.0;         // smoothed walking flag 0..1, refreshed every sample
  std::optional<int> serial;         // the action serial
  std::shared_ptr<Group> root_group;
  // The machine's list of distinct enemies hit by the step in any phase, shared with the step's return cut.
  std::shared_ptr<std::vector<int>> budget_ids;
  HitPhase phase = HitPhase::normal;  // "normal_return" on the wheel's return-cut copy
  // Added when the step commits (the devour routes and relics).
  bool blood_bite = false;
  bool blood_last = false;
  double blood_bonus = 0.0;
  double relic_bonus = 0.0;
  bool routes_snapshot_applied = false;  // the devour routes' commit has raised this definition
};

struct CaptureDefinition {
  int form = 0;
  double duration = 0.36;
  double confirm = 0.0;  // when the devour is confirmed
  double reach = 128.0;  // live enemies
  double remnant_reach = 180.0;
  double arc = 6.283185307179586;  // a full turn
  int targets = 6;
  double cooldown = 4.0;
  double normal_threshold = 0.5;  // health shares at or below which normal and elite enemies can be devoured
  double elite_threshold = 0.2;
  double heal_base = 6.0;
  double heal_cap = 10.0;
};
