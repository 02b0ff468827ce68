#pragma once
// One row of the weapon table: a shadow weapon's names and texts, the numbers of its charged skill and, in
// `attack`, the numbers of its normal attack per combo step. Distances are world pixels, times seconds, angles
// degrees. Keys that only some weapons have are optional: absent means the weapon has no such part.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a skill is aimed: along a heading, or at a ground point within reach.
enum class AimKind { direction, point };

// The exact text of an aim kind ("direction", "point").
std::string_view aim_kind_text(AimKind kind);

// The normal attack, one entry per combo step in each list; a step beyond a list reads its last entry.
struct WeaponAttack {
  std::vector<double> damages;
  std::optional<double> outer_damage;  // the whip's outer blade
  std::vector<double> reaches;         // empty for the wheel, whose reach comes from `outer`
  std::vector<double> periods;
  std::vector<double> arcs;
  std::vector<int> targets;
  std::optional<double> speed;   // arrow, px/s
  std::optional<double> radius;  // arrow body
  std::optional<double> inner;   // wheel blade radius at its closest
  std::optional<double> outer;   // wheel blade radius at its widest

  // The entry of a list for a combo step (1-based; beyond the list the last entry, an empty list 0).
  template <typename T>
  static T at(const std::vector<T>& list, int step) {
    if (list.empty()) return T{};
    const size_t index = step <= 1 ? 0 : static_cast<size_t>(step - 1);
    return list[index < list.size() ? index : list.size() - 1];
  }
};

struct WeaponRow {
  std::string name;
  std::string role;
  std::string description;
  std::string skill;
  std::string skill_text;
  std::string edge_name;   // title of the attack-training line
  std::string skill_name;  // title of the skill-training line
  AimKind aim_kind = AimKind::direction;
  double damage = 0.0;                   // skill damage per hit before power
  double reach = 0.0;                    // cone radius (claw), farthest aim point (whip, wheel), arrow travel (arrow)
  double arc = 0.0;                      // skill cone width
  double duration = 0.0;                 // length of the skill action
  double commit = 0.0;                   // time after the cast at which the skill commits
  int targets = 0;                       // most enemies hit (arrow: pierced by one skill arrow)
  std::optional<double> area_radius;     // whip: harvest circle
  std::optional<double> strike_at;       // whip: harvest strike time
  std::optional<int> wave_targets;       // arrow: most enemies of one volley
  std::optional<int> waves;              // arrow: volleys per cast
  std::optional<double> wave_interval;   // arrow: time between volleys
  std::vector<double> angles;            // arrow: headings of one volley from the aim
  std::optional<double> speed;           // arrow: skill arrow speed, px/s
  std::optional<double> radius;          // arrow: skill arrow body
  std::optional<double> field_radius;    // wheel: blade field
  std::optional<double> field_duration;  // wheel: dwell time
  std::optional<double> flight_speed;    // wheel: flight and return speed, px/s
  std::optional<double> tick;            // wheel: time between dwelling cuts
  WeaponAttack attack;
};
