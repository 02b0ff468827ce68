#pragma once
// The attack group shared by every hit of one action: a normal attack step, a skill cast or one skill volley.
// It caps how many distinct enemies the action may hit (`admit`), grants once-only effects to its first hit
// (`once`: the camera kick, the impact sound, the devour routes' commit, two build effects), and carries the hit
// data that every hit of the action shares (`data`, merged into each hit's context). The action machine, the
// charged skill and the projectiles make one per action; every hit context of that action holds it by
// `shared_ptr`, so an arrow or a rift still flying after its action ended keeps its group.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What made the group.
enum class GroupKind { normal, skill, volley };

// The once-only keys of a group.
enum class GroupFlag : uint8_t { camera, impact_sound, routes, forest, wheel_trail };

// The exact texts of the kinds ("normal", "skill", "volley") and the flags ("camera", "impact_sound", "routes",
// "forest", "wheel_trail").
std::string_view group_kind_text(GroupKind kind);
std::string_view group_flag_text(GroupFlag flag);

// Hit data shared by every hit of a group; a key the hit's context lacks is taken from here (absent here: the
// context keeps its own absence).
struct GroupData {
  std::optional<double> native_budget;        // the cast's total damage budget
  std::optional<bool> skill;                  // the hits are skill hits
  std::optional<std::string> weapon_id;       // the run's weapon
  std::optional<double> outgoing_multiplier;  // how much the route and relic bonuses raised the action's damage
  std::optional<double> normal_base;          // the action's damage before those bonuses
  std::optional<int> step;                    // the combo step
  std::optional<bool> blood_last;
  std::optional<bool> blood_bite;
  std::optional<double> blood_bonus;
  std::optional<double> relic_bonus;
  std::optional<int> sever_used;  // sever strikes the action has spent (whip build)
};

class Group {
 public:
  Group() = default;
  Group(GroupKind kind, int serial, int limit = -1) { reset(kind, serial, limit); }

  // Makes the group new again for another action, keeping the room of its lists.
  void reset(GroupKind kind, int serial, int limit = -1);
  // True for an enemy already admitted; otherwise false when the limit (0 or more) is reached, else admits it.
  bool admit(int enemy_id);
  // True the first time a flag is asked, false ever after.
  bool once(GroupFlag flag);

  GroupKind kind = GroupKind::normal;
  int serial = 0;
  int limit = -1;            // -1: no cap
  std::vector<int> members;  // enemy ids admitted, in order
  uint32_t flags = 0;        // one bit per GroupFlag already used
  GroupData data;
};
