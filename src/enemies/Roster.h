#pragma once
// The normal and elite monsters of the three maps: the 59 roster rows, the 67 attack templates they name, each
// map's ordered pools of 16 normal and 9 elite ids, the owner map of every enemy and boss id, each map's basic
// monster, the roster normals introduced over a run, and the content revision that checkpoints carry. Stateless
// constant tables; every lookup hands out a copy that the caller may fill in.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyAction.h"
#include "run/EnemySpec.h"

class Roster {
 public:
  // The content revision that checkpoints carry.
  static constexpr std::string_view REVISION = "exclusive_v1";
  // The 37 roster normals in the order in which a run introduces them.
  static constexpr std::array<std::string_view, 37> NEW_NORMAL_IDS = {
      "shard_flea",    "thorn_bud",     "wax_slug",      "paper_moth",    "root_lancer",   "ember_wisp",  "seed_nest",
      "flint_tick",    "shard_thrower", "dust_drill",    "iron_shell",    "echo_crystal",  "track_saw",   "tide_skater",
      "silt_spitter",  "brine_sac",     "pulse_lantern", "tether_eel",    "hollow_crab",   "leaf_weasel", "twig_hopper",
      "briar_tumbler", "ash_crow",      "leaf_ambusher", "wind_seed",     "offset_pebble", "rust_porter", "wall_gecko",
      "return_wheel",  "bent_prism",    "lane_stele",    "sinker_weight", "drift_tangle",  "tail_shrimp", "silt_clam",
      "leaking_cup",   "tide_quill"};

  // Copies of all 59 roster rows, in table order (by map, normals then elites, in pool order).
  static std::vector<EnemySpec> specs();
  // The map's normal pool for tier "normal", else its elite pool; empty for an unknown map.
  static std::vector<std::string> pool(std::string_view map_id, std::string_view tier);
  // The map's normal pool as a list kept for the program's life (the director reads it at every arrival without
  // copying it); empty for an unknown map.
  static const std::vector<std::string>& normal_pool(std::string_view map_id);
  // How many normals each map's pool holds.
  static constexpr size_t NORMAL_POOL_SIZE = 16;
  // The 27 elite ids: the elite pools of the three maps joined in map order.
  static std::vector<std::string> elite_ids();
  // The owner map of an enemy or boss id: the map whose normal, elite or boss pool holds it; "" for none.
  static std::string map_for(std::string_view enemy_id);
  // The map's basic monster ("" for an unknown map).
  static std::string basic(std::string_view map_id);
  // An elite order for a resumed run: the saved ids that belong to the map's elite pool, each once and in saved
  // order, then the fallback's ids not yet listed.
  static std::vector<std::string> restored_order(const std::vector<std::string>& saved, std::string_view map_id,
                                                 const std::vector<std::string>& fallback);

  // The attack a row makes at an action index of any sign: its templates in turn, or the contact attack for a
  // row without templates. The templates are constant and live as long as the program.
  static const EnemyAction& attack(const EnemySpec& row, int64_t action_index);
  // A copy of the template of a key; empty for an unknown key.
  static std::optional<EnemyAction> action(std::string_view key);
  // The exclusive follow-up template of a combo key: the template "x_" followed by the key (no text is built).
  static std::optional<EnemyAction> combo_action(std::string_view combo);
  // Every template key, in table order.
  static std::vector<std::string> action_keys();
  // The attack of a row without templates: it hurts by touch only ("接触").
  static const EnemyAction& contact();
};
