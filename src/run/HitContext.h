#pragma once
// What one hit of the traveler's side carries into `Run::damage_enemy`, and what that answers. Every hit on an
// enemy (a swing, an arrow, the skill, a devour-route effect, a build, a relic, a delayed effect) describes itself
// with a `HitContext`; `damage_enemy` works on its own copy, so the caller's record never changes. Keys whose
// absence means something (the source marks, the shared keys an attack group fills in) are optional; the rest
// hold their "absent" value as the default.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Vec2.h"

class Group;

// Which part of an action a hit belongs to.
enum class HitPhase {
  normal,
  normal_return,
  follow,
  split,
  rift,
  skill_main,
  skill_repeat,
  skill_blast,
  wheel_dwell,
  wheel_return,
};

// Which part of a skill cast a skill hit belongs to.
enum class SkillPhase { main, repeat, explosion };

// The exact texts ("normal", "normal_return", ..., "wheel_return"; "main", "repeat", "explosion").
std::string_view hit_phase_text(HitPhase phase);
std::string_view skill_phase_text(SkillPhase phase);

struct HitContext {
  std::optional<Vec2> origin;         // where the hit comes from; absent: the traveler's position
  std::optional<Vec2> contact_point;  // where a capsule or arrow touched
  std::optional<int> form;            // weapon form 0..3 of the action
  std::optional<int> step;            // combo step of a normal attack
  bool heavy = false;                 // breaks guards, strongest flash and kick
  std::optional<bool> skill;          // a hit of the charged skill or one counted as skill damage
  std::optional<int> serial;          // action serial of a normal attack, or cast count of a skill
  std::optional<int> attack_serial;   // serial of the attack that started the hit; preferred over `serial`
  std::shared_ptr<Group> root_group;  // the action's attack group, or none
  std::optional<HitPhase> phase;
  std::optional<SkillPhase> skill_phase;
  bool light_hit = false;             // follow-up arrows and delayed effects: weak flash, no kick, no impact sound
  bool dot = false;                   // damage over time: weakest flash, erosion effect, no kick, no reaction, silent
  bool central = false;               // the central arrow of a volley
  std::optional<int> projectile_hit;  // this enemy's ordinal among the arrow's hits
  std::shared_ptr<const std::vector<int>> projectile_hits;  // enemy ids the arrow has already hit
  Vec2 direction;                                           // always overwritten with the direction argument
  std::optional<Vec2> field_point;                          // centre of the wheel-skill field that hit
  bool outer_hit = false;                                   // the whip's outer blade touched
  std::optional<bool> blood_bite;
  std::optional<bool> blood_last;
  std::optional<double> blood_bonus;            // predator-route bonus share carried by this hit (0.5 = +50 %)
  std::optional<double> relic_bonus;            // relic attack bonus share carried by this hit
  std::optional<std::string> evolution_source;  // a devour-evolution effect: names its damage bucket
  std::optional<std::string> combo_source;      // an advanced-build effect: the build's or trail's id
  std::optional<std::string> relic_source;      // a relic effect: "relic" or "relic:" and the relic id
  bool terminal = false;                        // the hit may set off nothing further
  // Keys an attack group shares with its hits (filled from its data when the hit lacks them).
  std::optional<double> native_budget;
  std::optional<std::string> weapon_id;
  std::optional<double> outgoing_multiplier;
  std::optional<double> normal_base;
  std::optional<int> sever_used;
  // Set by `damage_enemy`.
  double parent_damage = 0.0;   // the damage as passed in
  double offense_damage = 0.0;  // the same, before the relic offense factor
  double applied_damage = 0.0;  // what was taken off the unit, set before the hooks run
};

// The answer of `damage_enemy`.
struct HitResult {
  double raw = 0.0;          // the damage as passed in, before any factor
  double applied = 0.0;      // taken off the unit: the final damage, never more than the unit had
  bool blocked = false;      // a frontal guard reduced the hit
  bool broke_guard = false;  // this hit broke the unit's guard
};
