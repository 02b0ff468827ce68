/*
 * Fixed tables and small lookups turn ids into icon numbers; relics and events can have no match,
 * while stats and actions fall back to a default.
 */
#include "world/logic/IconTables.h"

#include <array>

namespace {

// The position is the returned index, so reordering changes icons: "decoy_seal" is entry 12, the
// first past the twelve of `relics_v0120`.
constexpr std::array<std::string_view, 18> RELIC_IDS = {
    "fang",   "stitch", "embryo",     "cinder",       "knot",         "shard",
    "wick",   "bell",   "return_core", "boots",       "armor",        "pendant",
    "decoy_seal", "breach_spike", "drift_stone", "mirror_lantern", "vow_seal", "echo_hourglass",
};

struct EventIcon {
  std::string_view kind;
  int region;
};
constexpr std::array<EventIcon, 3> EVENT_ICONS = {{{"lantern", 4}, {"ritual", 8}, {"hunt", 26}}};

}  // namespace

std::span<const std::string_view> IconTables::relic_ids() { return RELIC_IDS; }

std::optional<int> IconTables::relic_index(std::string_view id) {
  for (size_t i = 0; i < RELIC_IDS.size(); ++i) {
    if (RELIC_IDS[i] == id) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> IconTables::event_region(std::string_view kind) {
  for (const auto& e : EVENT_ICONS) {
    if (e.kind == kind) return e.region;
  }
  return std::nullopt;
}

int IconTables::stat_region(std::string_view kind) {
  if (kind == "mend") return 6;
  if (kind == "renew") return 2;
  return 5;
}

// An unknown or empty kind also gives 0, the "devour" symbol.
int IconTables::action_index(std::string_view kind) { return kind == "dodge" ? 1 : 0; }
