#pragma once
// The constant catalogue of the four shadow weapons: their ids in form order (claw 0, whip 1, arrow 2, wheel 3),
// their rows (names, texts, skill and normal-attack numbers), the factor tables indexed by the rank of a weapon's
// in-run upgrades, the training limit and the stage whose first clear unlocks each weapon; and the builders that
// turn a row and the run's statistics into the skill's numbers and the weapons' extra hits (the skill snapshot,
// the repeat and follow-up schedules, volley and split headings, the wheel skill's field and its pose, the claw's
// rift and aftershock, the skill's texts; WeaponSkills.cpp). Static data and operations only; combat, the
// progression, the profile and the pages read it.
//
// The tables are built before `main` and must not be read by other static initialisers.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/InlineList.h"
#include "base/Vec2.h"
#include "combat/AttackDefinition.h"
#include "combat/Pose.h"
#include "combat/ScheduleEvents.h"
#include "combat/SkillRecords.h"
#include "combat/WeaponRow.h"

struct RunStats;

class Weapons {
 public:
  static constexpr std::array<std::string_view, 4> IDS = {"claw", "whip", "arrow", "wheel"};

  // The rows in form order.
  static const std::array<WeaponRow, 4> DATA;

  // Rank tables, indexed by the rank 0..4 of one in-run upgrade (0: not taken).
  // Share dealt again by the claw and whip skill repeats (`aftershock`, `return_blade`), and share of the wheel's
  // normal damage dealt by its return cut (`reaping`).
  static constexpr std::array<double, 5> REPEAT_FACTORS = {0.0, 0.4, 0.6, 0.75, 0.9};
  // Length of the rift past the claw's third step, px (`fissure`).
  static constexpr std::array<double, 5> FISSURE_REACH = {0.0, 36.0, 52.0, 64.0, 80.0};
  // Rift damage as a share of the third step's damage (`fissure`).
  static constexpr std::array<double, 5> FISSURE_FACTORS = {0.0, 0.35, 0.5, 0.65, 0.8};
  // Slow laid by the whip's outer blade (`entangle`).
  static constexpr std::array<double, 5> SNARE_FACTORS = {0.0, 0.15, 0.25, 0.3, 0.35};
  // How long that slow lasts (s); at the top `entangle` rank the outer blade also binds a normal enemy for
  // `SNARE_BIND_TIME`, at most once per `SNARE_BIND_INTERVAL` on the same enemy.
  static constexpr double ENTANGLE_TIME = 0.8;
  static constexpr double SNARE_BIND_TIME = 0.15;
  static constexpr double SNARE_BIND_INTERVAL = 2.0;
  // Damage of each split arrow as a share of the normal arrow's (`split`); rank 4 splits into three, at 0.5.
  static constexpr std::array<double, 5> SPLIT_FACTORS = {0.0, 0.35, 0.5, 0.6, 0.5};
  // Blast at the end of each volley's central skill arrow: share of the skill damage, and radius before the body
  // scale (`detonate`).
  static constexpr std::array<double, 5> BLAST_FACTORS = {0.0, 0.35, 0.5, 0.65, 0.8};
  static constexpr std::array<double, 5> BLAST_RADIUS = {0.0, 36.0, 44.0, 52.0, 60.0};
  // Most enemies one such blast hits.
  static constexpr int BLAST_TARGETS = 6;
  // Delays of the follow-up arrows after a normal arrow, s, and the damage share of each (`arrow_power`).
  static const std::array<std::vector<double>, 5> FOLLOW_DELAYS;
  static constexpr std::array<double, 5> FOLLOW_RATIOS = {0.0, 0.1, 0.15, 0.125, 0.15};

  // Highest rank of each of a weapon's two training lines (`edge`, `skill`).
  static constexpr int TRAINING_MAX = 10;
  // The stage whose first clear unlocks each weapon; the claw is always available.
  static constexpr std::array<std::pair<std::string_view, int>, 3> UNLOCK_STAGES = {
      {{"whip", 1}, {"arrow", 2}, {"wheel", 3}}};

  // The weapon id of a form (clamped to 0..3).
  static std::string id(int form);
  // The form of a weapon id (0 for an unknown id).
  static int form(std::string_view id);
  // Same as `form`; the name the run uses.
  static int form_index(std::string_view id) { return form(id); }
  // Whether an id names a weapon.
  static bool is_weapon(std::string_view id);
  // A copy of the row of a form (clamped to 0..3).
  static WeaponRow row(int form);
  // A copy of the row of a weapon id (the claw's for an unknown id, as `form` says).
  static WeaponRow row(std::string_view id) { return row(form(id)); }
  // The stage whose first clear unlocks a weapon: whip 1, arrow 2, wheel 3; 0 for the claw and unknown ids.
  static int unlock_stage(std::string_view id);
  // Price in cores of raising a training line from `rank` to the next, at the current price revision.
  static int training_cost(int rank);
  // A fresh training record: every weapon id with `edge` 0 and `skill` 0.
  static std::map<std::string, std::map<std::string, int>> default_training();
  // How a weapon is obtained.
  static std::string unlock_text(std::string_view id);
  // The unlock text with, for a weapon that a stage unlocks, a second line of progress toward that stage.
  static std::string unlock_progress(std::string_view id, int best_stage);

  // --- Skill records and extra hits (WeaponSkills.cpp) ------------------------------------------------------------
  // The skill's numbers for a weapon (the claw's for an unknown id), a power and the run's statistics.
  static SkillSnapshot skill_snapshot(std::string_view weapon_id, double power, const RunStats& stats);
  // The same into a snapshot that keeps the room of its texts and lists.
  static void fill_skill_snapshot(std::string_view weapon_id, double power, const RunStats& stats, SkillSnapshot& out);
  // The skill's nominal full damage on one enemy.
  static double native_skill_budget(const SkillSnapshot& snapshot);
  // The repeats of a claw (form 0) or whip (form 1) cast at an upgrade rank, sharing `strength` of the skill
  // damage; empty for the other forms, rank 0 or no strength.
  static RepeatSchedule repeat_schedule(int form, int rank, double strength);
  // The follow-up arrows of a normal shot at the `arrow_power` rank (clamped to 0..4).
  static FollowupSchedule followup_schedule(int rank);
  // A follow-up arrow's definition: the main arrow's, reduced by a ratio.
  static AttackDefinition followup_spec(const AttackDefinition& main, double ratio);
  // The headings of one skill volley: the direction turned by each of the snapshot's angles (degrees), in order.
  static InlineList<Vec2, 8> volley_directions(Vec2 direction, const SkillSnapshot& snapshot);
  // The side factors of split arrows: -1, 0, 1 at rank 4, else -1, 1.
  static InlineList<int, 3> split_sides(int rank);
  // The wheel skill's blade field flung from a cast origin to a point.
  static SkillField field_snapshot(Vec2 point, const SkillSnapshot& snapshot, Vec2 cast_origin);
  // The field's pose at a time after launch: two blade capsules, their points, the centre and the hit group.
  static Pose wheel_manifest_pose(const SkillField& field, double time);
  // The claw finisher's rift from the swing's origin, heading and third-step definition.
  static Wave fissure_wave(Vec2 origin, Vec2 direction, const AttackDefinition& info);
  // A claw-skill aftershock of a damage from the skill's origin along its heading.
  static Wave aftershock_wave(Vec2 origin, Vec2 direction, const SkillSnapshot& snapshot, double damage);
  // The skill's damage label: "48 / 箭 × 2轮", "12 / 切割" or the damage alone.
  static std::string skill_damage_text(const SkillSnapshot& snapshot);
  // The skill's help text, one line per fact, with the energy cost and the controls' hint.
  static std::string skill_notes(const SkillSnapshot& snapshot, double energy_cost, bool touch_controls);
};
