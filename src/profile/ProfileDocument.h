#pragma once
// The profile's file form: one JSON object of 34 keys, written as compact UTF-8 text, version 5. It parses file
// bytes within safe limits and holds the rules every value of a document is read by: numbers are taken as
// numbers (a number written as text counts as that number), whole numbers by truncation toward zero and within
// bounds, anything of another type counts as absent. `Profile` builds a document with `serialized` and takes one
// in with `apply_data`.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/JsonReader.h"

class ProfileDocument {
 public:
  static constexpr int VERSION = 5;
  // The keys of a current document.
  static constexpr std::array<std::string_view, 34> KEYS = {
      "version", "cores", "upgrades", "selected_weapon", "unlocked_weapons", "weapon_upgrades", "loot_failures",
      "tutorials", "bestiary", "records", "settings", "devour_mastery", "relic_ranks", "relic_blueprints",
      "equipped_relics", "milestones", "room_records", "map_bag", "last_map", "difficulty", "unlocked_difficulty",
      "active_run", "migration_refund", "unlock_revision", "unlock_refund", "economy_samples", "growth_revision",
      "economy_revision", "collection_revision", "investments", "price_refund", "room_bag", "rooms_seen",
      "portal_misses"};
  // A profile is a few tens of kilobytes. Larger files, and nesting deeper than any document we write, are
  // refused as unreadable before they are parsed: the parsed tree is copied, compared and written recursively.
  static constexpr size_t MAX_BYTES = 16u << 20u;
  static constexpr int MAX_DEPTH = 64;
  // Counters (cores, refunds, totals) are kept up to the largest whole number a JSON number holds exactly, 2^53 - 1:
  // far beyond any real profile, and far from overflowing a 64-bit integer when added to.
  static constexpr int64_t COUNT_MAX = 9'007'199'254'740'991;

  nlohmann::json data = nlohmann::json::object();

  // The compact UTF-8 text of the document.
  std::string text() const;

  // Parses file bytes: a JSON object within the limits above, else nothing.
  static std::optional<nlohmann::json> parse(std::string_view bytes);

  // A finite number, or text that spells one whole (no spaces, no infinities); else nothing.
  static std::optional<double> number(JsonReader value);
  // `number` truncated toward zero and clamped to [lo, hi]; `fallback` when there is no number.
  static int integer(JsonReader value, int lo, int hi, int fallback);
  // A counter: `number` truncated toward zero and clamped to [lo, COUNT_MAX] (`lo` at least -COUNT_MAX);
  // `fallback` when there is no number.
  static int64_t count(JsonReader value, int64_t fallback = 0, int64_t lo = 0);
  // `total` + `more` (at least 0) for a counter, never past COUNT_MAX.
  static int64_t add_count(int64_t total, int64_t more) {
    return total + std::min(more, COUNT_MAX - std::min(total, COUNT_MAX));
  }
  // `number` clamped to [lo, hi]; `fallback` when there is no number.
  static double real(JsonReader value, double lo, double hi, double fallback);
  // True only for the boolean true.
  static bool is_true(JsonReader value) { return value.boolean().value_or(false); }
  // The boolean when there is one, else `fallback`.
  static bool flag(JsonReader value, bool fallback) { return value.boolean().value_or(fallback); }
};
