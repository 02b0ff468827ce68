/*
 * Answers which normals, elites and bosses belong to which map, from tables whose rows follow the
 * order of MAP_IDS. Lookups by map go through Expedition::map_index and give an empty result for
 * an unknown id, unlike Expedition's own, which fall back to the courtyard. Going the other way,
 * map_for searches the rows for an enemy, and restored_order checks a saved elite order against
 * the map's pool.
 */
#include "enemies/Roster.h"

#include <algorithm>

#include "enemies/Expedition.h"

namespace {

// The array type fixes the row length: an extra id does not compile, but a missing one leaves an
// empty id at the row's end.
constexpr std::array<std::array<std::string_view, Roster::NORMAL_POOL_SIZE>, 3> NORMAL_POOLS = {{
    {"burst_pod", "thorn_bud", "wax_slug", "paper_moth", "root_lancer", "ember_wisp", "seed_nest", "pouncer",
     "root_pod", "lantern", "leaf_weasel", "twig_hopper", "briar_tumbler", "ash_crow", "leaf_ambusher", "wind_seed"},
    {"ward_attendant", "flint_tick", "shard_thrower", "dust_drill", "iron_shell", "echo_crystal", "track_saw",
     "shield_guard", "flanker", "offset_pebble", "rust_porter", "wall_gecko", "return_wheel", "bent_prism",
     "lane_stele", "sinker_weight"},
    {"soul_thief", "tide_skater", "silt_spitter", "brine_sac", "pulse_lantern", "tether_eel", "hollow_crab", "blob",
     "spitter", "shard_flea", "shell", "drift_tangle", "tail_shrimp", "silt_clam", "leaking_cup", "tide_quill"},
}};

constexpr std::array<std::array<std::string_view, 9>, 3> ELITE_POOLS = {{
    {"matron", "branch_marshal", "candle_judge", "nest_sentinel", "briar_duelist", "lantern_mimic", "hunter",
     "hedge_bill", "hedge_mason"},
    {"broken_sentry", "chain_jailer", "mortar_hulk", "mirror_stalker", "bell_crusher", "ore_scholar", "charger",
     "rail_ram", "plumb_overseer"},
    {"keeper_echo", "tide_cantor", "deep_grappler", "silt_queen", "abyss_lurker", "soul_collector", "weaver",
     "counterfin_skiff", "silt_netwalker"},
}};

// Each entry is also in its map's normal pool above.
constexpr std::array<std::string_view, 3> BASIC = {"leaf_weasel", "offset_pebble", "blob"};

template <size_t N>
bool holds(const std::array<std::string_view, N>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Any tier other than "normal" gives the elites; a misspelled tier is not reported.
std::vector<std::string> Roster::pool(std::string_view map_id, std::string_view tier) {
  const int i = Expedition::map_index(map_id);
  if (i < 0) return {};
  if (tier == "normal") {
    const auto& row = NORMAL_POOLS[static_cast<size_t>(i)];
    return {row.begin(), row.end()};
  }
  const auto& row = ELITE_POOLS[static_cast<size_t>(i)];
  return {row.begin(), row.end()};
}

// Hands out a reference to lists built once on the first call, so repeated lookups copy nothing,
// where pool() makes a new list each time.
const std::vector<std::string>& Roster::normal_pool(std::string_view map_id) {
  static const std::array<std::vector<std::string>, 3> pools = [] {
    std::array<std::vector<std::string>, 3> out;
    for (size_t i = 0; i < out.size(); ++i) out[i].assign(NORMAL_POOLS[i].begin(), NORMAL_POOLS[i].end());
    return out;
  }();
  // Static because the function returns a reference, which must still be valid after the call for
  // an unknown map.
  static const std::vector<std::string> none;
  const int i = Expedition::map_index(map_id);
  return i < 0 ? none : pools[static_cast<size_t>(i)];
}

std::vector<std::string> Roster::elite_ids() {
  std::vector<std::string> out;
  for (const auto& row : ELITE_POOLS) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// Covers bosses too, through Expedition::POOLS. An id listed under several maps would get the
// first of them; an id found nowhere gives an empty string.
std::string Roster::map_for(std::string_view enemy_id) {
  for (size_t i = 0; i < Expedition::MAP_IDS.size(); ++i) {
    if (holds(NORMAL_POOLS[i], enemy_id) || holds(ELITE_POOLS[i], enemy_id) || holds(Expedition::POOLS[i], enemy_id)) {
      return std::string(Expedition::MAP_IDS[i]);
    }
  }
  return {};
}

std::string Roster::basic(std::string_view map_id) {
  const int i = Expedition::map_index(map_id);
  return i < 0 ? std::string() : std::string(BASIC[static_cast<size_t>(i)]);
}

// Saved ids come first, in their saved order, less repeats and ids that are not elites of this
// map. For the courtyard, a saved hunter, hunter, charger keeps one hunter, as charger belongs to
// the corridor.
std::vector<std::string> Roster::restored_order(const std::vector<std::string>& saved, std::string_view map_id,
                                                const std::vector<std::string>& fallback) {
  const std::vector<std::string> elites = pool(map_id, "elite");
  std::vector<std::string> out;
  const auto listed = [&](const std::string& id) { return std::find(out.begin(), out.end(), id) != out.end(); };
  for (const auto& id : saved) {
    if (std::find(elites.begin(), elites.end(), id) != elites.end() && !listed(id)) out.push_back(id);
  }
  // Fills in what the saved order lacks. These ids are checked for repeats only, not against the
  // elite pool, so the caller must pass a fallback that suits the map; for an unknown map the
  // result is the fallback alone.
  for (const auto& id : fallback) {
    if (!listed(id)) out.push_back(id);
  }
  return out;
}
