#pragma once
// One live enemy on the field: its identity, body, numbers, attack state and the timers of its lifecycle (there
// is no state field: the first timer that runs says what it is doing). The crowd creates it (`spawn`) and steps
// it; hit resolution, the traveler's combat, growth, relics, drawing and the pages read it and write the keys
// their rules name. Shared by reference (`std::shared_ptr`) and never copied in play, and still readable after it
// retires (`alive` false), so a step that removes a unit never leaves another part holding a dangling index.
// Times are seconds, distances world pixels; ids of other units are `id`s, -1 for none.
//
// The fields are laid out by how often they are read, not by topic: the crowd steps every unit every fixed step,
// so what that step reads comes first and fills a few cache lines (the timers it counts down side by side); what
// only an attack, a hit or a page reads follows, and the records and lists come last.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vec2.h"
#include "enemies/AttackProfile.h"
#include "enemies/EnemyTraits.h"
#include "enemies/QueuedVolley.h"
#include "run/FieldSlows.h"

struct EnemySpec;

struct EnemyUnit {
  // --- Read by every step: identity, body and walking -------------------------------------------------------
  int id = -1;   // unique within the crowd, never reused
  int kind = 0;  // index of its entry in the run's enemy table
  EnemyTier tier = EnemyTier::normal;
  Behavior behavior = Behavior::chase;
  Movement movement = Movement::none;  // the entry's walking kind, kept here for the step
  bool alive = true;
  bool encountered = false;
  bool sight = true;
  bool stationary_link = false;  // a linked pillar: never moves
  // `id % 6`, set with the id by the spawn (ids never change): the step of six in which the crowd refreshes its
  // sight, steering and separation; -1, never, for a unit made by hand.
  int8_t refresh_phase = -1;
  int last_dir = 1;
  int side = 1;  // preferred side for flanking and orbiting
  Vec2 pos;
  Vec2 previous_pos;  // `pos` at the start of the step (drawing interpolation)
  double radius = 8.0;
  double arrival = 0.0;  // still arriving: outside the grids, untouchable
  double outside = 0.0;  // continuously off the grown view
  Vec2 knock;            // knockback velocity, px/s
  Vec2 separate;         // push away from neighbours, px/s
  Vec2 nav_dir;          // path-field heading without sight
  double walk_distance = 0.0;
  double moving_distance = 0.0;          // walked this step
  double base_speed = 0.0;               // px/s before every factor
  double wave_bonus = 0.0;               // speed share added by the endless wave at spawn
  double support_bonus = 0.0;            // 0.15 inside a support unit's aura
  double speed = 0.0;                    // px/s now, refreshed every step
  double damage = 0.0;                   // contact damage and the base of every attack
  FieldSlows field_slows;                // by the name of the field that slows it
  std::vector<QueuedVolley> shot_queue;  // later volleys of a multi-volley shot, due in turn

  // --- Read by every step: attack state and exclusive movement ----------------------------------------------
  double age = 0.0;
  double cooldown = 0.0;  // until an attack may start (may run below 0)
  double warn = 0.0;      // windup left
  double dash = 0.0;
  double retreat = 0.0;
  double hop_left = 0.0;
  double hazard_left = 0.0;  // a running area attack
  double awake = 0.0;
  double stutter = 0.0;
  double stutter_cooldown = 0.0;
  double snare_strength = 0.0;

  // --- Read by every step: the timers it counts down, kept side by side -------------------------------------
  double recover = 0.0;
  double mechanic_vulnerable = 0.0;
  double snare_left = 0.0;
  double source_flash = 0.0;  // it just hurt the traveler
  double stun = 0.0;
  double flash = 0.0;
  double visual_hit_left = 0.0;
  double react = 0.0;
  double cast = 0.0;
  double broken = 0.0;
  double guard_flash = 0.0;
  double guard = 0.0;

  // --- Identity and numbers read when something happens -----------------------------------------------------
  int family = 0;
  int source_facing = 1;
  std::optional<bool> force_flip;  // drawn mirrored or not whatever it faces (a figure posed by a page)
  Vec2 motion_velocity;            // smoothed velocity, written by the fixed step
  double hp = 1.0;
  double max_hp = 1.0;
  int support_owner = -1;
  bool aura_active = false;  // a support unit's aura is on
  double ward = 0.0;         // share of damage a ward or linked pillars take off
  int ward_owner = -1;
  int xp_reward = 0;
  bool reward_eligible = true;
  int summoned_by = -1;
  std::optional<double> height_override;  // drawn height instead of the entry's

  // --- Attack details ---------------------------------------------------------------------------------------
  Vec2 aim{1.0, 0.0};
  int64_t action = 0;  // index of the next attack of its cycle
  std::shared_ptr<const AttackProfile> queued_attack;
  Vec2 attack_point;
  RecoveryKind recovery_kind = RecoveryKind::final;
  bool return_pending = false;  // a boss's return dash is owed
  double hazard_age = 0.0;
  int hazard_pulses = 0;
  bool roster_effect_done = false;
  Vec2 guard_dir{1.0, 0.0};
  double hop_age = 0.0;
  double air_height = 0.0;
  // The template of its cycle the step last looked up, for the row and index it was looked up for: a ready unit
  // out of range asks for its range every step, and a row's templates never change (storage only, not state).
  const EnemySpec* due_row = nullptr;
  int64_t due_at = 0;
  const EnemyAction* due_template = nullptr;

  // --- A thief's target and loot ----------------------------------------------------------------------------
  int steal_target = -1;
  Vec2 steal_point;
  int stolen_value = 0;
  int stolen_count = 0;
  int stolen_reward_value = 0;

  // --- Hits taken and control -------------------------------------------------------------------------------
  double flash_strength = 0.65;
  Vec2 visual_hit_dir;
  double visual_hit_scale = 0.0;
  double weak_since = -1.0;
  double snare_bind_next = 0.0;                 // run time before which the whip's bind does not take again
  double control_immune_until = 0.0;            // run time before which an elite ignores the traveler's stuns
  std::optional<double> capture_grace_started;  // run time its devour grace began (once, never reset)

  // --- Records and lists ----------------------------------------------------------------------------------------
  // Kept last, so that the numbers above, which every step reads, share a few cache lines instead of being spread
  // around the attack record's kilobyte.
  std::string enemy_id;
  std::string appearance_id;  // drawn look; "candle_pillar" for a boss's linked pillar
  AttackProfile attack;
  std::vector<int> sequence_spent;  // sequenced points already fired
  std::vector<int> audio_beats;     // beat stamps already voiced in this attack
  // Volleys already fired, kept with their room for the next multi-volley shot (storage only, not state).
  std::vector<QueuedVolley> spare_volleys;
  std::vector<int> linked_wards;              // ids of a boss's candle pillars
  std::map<std::string, int> stolen_members;  // a thief's loot
};

// The crowd's step reads the windup and the dash, the retreat and the hop, and the age and the cooldown as pairs of
// neighbours: they stay side by side. The unit is not a plain aggregate, but its fields' places are fixed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(EnemyUnit, dash) == offsetof(EnemyUnit, warn) + sizeof(double) &&
              offsetof(EnemyUnit, hop_left) == offsetof(EnemyUnit, retreat) + sizeof(double) &&
              offsetof(EnemyUnit, cooldown) == offsetof(EnemyUnit, age) + sizeof(double));
#pragma GCC diagnostic pop
