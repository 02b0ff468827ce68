#pragma once
// One entry of the run's enemy table (`enemy_specs` of `RunRules`): what a kind of enemy is (name, tier, owner
// map, spawn family, behaviour, look) and its base numbers before the stage, difficulty and endless-wave
// factors. Built once per tuning resource from the prototype rows, the boss specs, the extra normals and the
// roster rows; a unit points at its entry by index. No part changes an entry after the table is built.

#include <string>
#include <vector>

struct EnemySpec {
  std::string id{};
  std::string name{};
  int family = 0;               // spawn family 0..3 (also a remnant's family)
  std::string tier = "normal";  // "normal", "elite", "boss" or "object"
  std::string behavior{};       // movement and attack behaviour; "roster" attacks with its templates in turn
  double hp = 20.0;             // base hit points
  double speed = 40.0;          // px/s
  double damage = 8.0;          // base damage of contact and attacks
  double radius = 8.0;          // px, body circle
  int essence = 1;              // value of its remnant or of a devour of it
  int xp_reward = 10;           // experience at stage 1
  double height = 30.0;         // px drawn; the hurt centre sits 7 - height / 2 px from the feet
  int frames = 4;               // body frames of its art: 4 or 8, 1 for the pillar
  double first_at = 0.0;        // s of journey time before a normal may be chosen
  int first_stage = 0;          // earliest stage index at which an elite may be chosen
  int quota = 0;                // most alive at once; 0 means no cap
  std::string map{};            // owner map; a run spawns only enemies of its own map
  std::string appearance{};     // art key of its look; its id unless given
  int source_facing = 1;        // the side its art faces (-1 left)
  int core_reward = 5;          // cores for defeating it as an elite
  bool key_poses = false;       // its body is drawn from attack key poses
  std::string movement{};       // movement kind of a roster row ("" for the others)
  std::vector<std::string> roster_actions{};  // keys of its attack templates, used in turn
  std::vector<std::string> boss_moves{};      // a boss's three move keys
  bool stutter_on_hit = false;                // a hit staggers it briefly
  double closed_reduction = 0.0;              // share taken off hits while it is idle (a closed shell)
};
