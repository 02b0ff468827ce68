#pragma once
// The records the charged skill and the weapons' extra hits work with, built by the static operations of
// `Weapons`: the skill's numbers for a power and the run's statistics (`SkillSnapshot`), the wheel skill's blade
// field (`SkillField`) and the claw's expanding hit fronts (`Wave`: the finisher's rift and the skill's
// aftershock). The charged skill and the projectiles own them once built; the pages, the move previews and the
// world view read them. Times seconds, distances world pixels; a snapshot's `arc` stays in degrees like its row's,
// a wave's is in radians.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/InlineList.h"
#include "base/Vec2.h"
#include "combat/HitGroups.h"
#include "combat/Pose.h"
#include "combat/ScheduleEvents.h"
#include "combat/WeaponRow.h"
#include "growth/BuildRanks.h"
#include "run/HitContext.h"

class Group;

// A weapon row (every key, with the `attack` table) with the skill's numbers for the current power and
// statistics. `damage` is the damage of one skill hit; `reach`, `area_radius`, `wave_interval`, `flight_speed`,
// `radius`, `field_radius`, `field_duration` and `tick` are the row's as growth changed them.
struct SkillSnapshot : WeaponRow {
  std::string weapon_id = "claw";
  bool final_burst = false;  // the wheel field's return cut spreads wide
  double bind_time = 0.8;    // s the whip skill binds normal enemies
  int weapon_tier = 0;
  int weapon_total = 0;
  double accent_strength = 0.0;
  double body_scale = 1.0;
  Color accent_color;
  double skill_repeat = 0.0;  // share of the skill damage dealt by repeats
  int repeat_rank = 0;
  int detonate = 0;  // arrow: the blast rank
  int growth_revision = 1;
  BuildRanks build_ranks;
  RepeatSchedule repeats;
  double native_budget = 0.0;  // the skill's nominal full damage on one enemy
  // Added by the charged skill when it casts.
  double cost = 0.0;
  int serial = 0;
  std::shared_ptr<Group> root_group;
  bool world_impact = false;
};

// The wheel skill's blade field: flung from the cast origin to a point, dwelling there and cutting every tick,
// then flying back to wherever the traveler stands when the dwell ends. Its hits are grouped: once on arrival
// (group 0), once per dwell tick (1..n), once on the return (1000).
struct SkillField {
  Vec2 pos;        // where the field dwells
  Vec2 origin;     // where the flight starts
  Vec2 return_to;  // where the blades return; the cast origin until the return is fixed
  double flight = 0.0;
  double dwell = 0.0;
  double return_time = 0.0;
  bool return_locked = false;
  double return_expand = 0.12;  // s the blades spread before travelling back
  double flight_speed = 560.0;
  double duration = 0.0;  // flight + dwell + spread + return
  double damage = 0.0;    // of each cut
  double radius = 0.0;
  bool final_burst = false;
  double tick = 0.5;  // s between dwelling cuts
  double age = 0.0;
  int targets = 0;  // most enemies per hit group
  int sampled = -1;
  HitGroups hit_groups;  // enemy ids cut in each hit group
  std::optional<Pose> previous_pose;
  int weapon_tier = 0;
  double body_scale = 1.0;
  int weapon_total = 0;
  Color accent_color;
  double accent_strength = 0.0;
  std::shared_ptr<Group> root_group;
  // Added by the projectiles.
  int serial = 0;
  double first_step = -1.0;
  // Kept for the wheel-anchor build: its next pull instant on the run clock, and the dwelling cuts per enemy.
  double pull_next = 0.0;
  std::map<int, int> anchor_hits;
};

// What a wave is.
enum class WaveKind { rift, aftershock };

// An expanding hit front: the claw finisher's rift running along one to three paths, or the claw skill's
// aftershock growing through a cone. Each enemy is hit at most once, at most `limit` in all.
struct Wave {
  struct Path {
    Vec2 a;
    Vec2 b;
  };

  WaveKind kind = WaveKind::rift;
  Vec2 origin;
  Vec2 direction;
  InlineList<Path, 3> paths;  // rift
  double reach = 0.0;         // aftershock
  double arc = 0.0;           // aftershock, radians
  double age = 0.0;
  double fraction = 0.0;  // how far the front has come, 0..1
  double duration = 0.24;
  int sampled = -1;
  double radius = 8.0;
  double damage = 0.0;
  std::vector<int> hits;  // enemy ids hit
  int count = 0;
  int limit = 4;
  double body_scale = 1.0;
  Color accent_color;
  // Added by the projectiles.
  double first_step = -1.0;
  HitContext context;  // given to every hit
};
