// The relic engine's run state as the checkpoint keeps it: the saved keys written and read over one table of
// rows, type-checked one by one on the way back, since a checkpoint comes from outside.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/JsonReader.h"
#include "growth/RelicRuntime.h"

// Self is deduced as const from snapshot() and as mutable from restore(), so one list serves both
// directions. A field without a row here is neither written nor read back, and renaming a key
// orphans the value stored under the old one.
template <typename Self, typename Row>
void RelicRuntime::saved_rows(Self& s, Row&& row) {
  row("fang_until", s.fang_until);
  row("fang_active", s.fang_active);
  row("fang_next", s.fang_next);
  row("embryo_until", s.embryo_until);
  row("embryo_elite", s.embryo_elite);
  row("embryo_next", s.embryo_next);
  row("boots_until", s.boots_until);
  row("heal_next", s.heal_next);
  row("cinder_next", s.cinder_next);
  row("armor_next", s.armor_next);
  row("overflow", s.overflow);
  row("breach_next", s.breach_next);
  row("breach_until", s.breach_until);
  row("breach_target", s.breach_target);
  row("drift_next", s.drift_next);
  row("mirror_next", s.mirror_next);
  row("hourglass_next", s.hourglass_next);
  row("wax_last_hurt", s.wax_last_hurt);
  row("wax_tail", s.wax_tail);
  row("decoy_next", s.decoy_next);
  row("natural_hits", s.natural_hits);
  row("return_next", s.return_next);
  row("damage_total", s.damage_total);
  row("capture_heal", s.capture_heal);
  row("move_dodges", s.move_dodges);
  row("lamp_shots", s.lamp_shots);
}

nlohmann::json RelicRuntime::snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  saved_rows(*this, [&](const char* key, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    // JSON object keys are text, so an entry 7 → 3 is written as "7": 3; assigned directly, a map
    // with int keys would become an array of pairs.
    if constexpr (std::is_same_v<T, std::map<int, int>>) {
      nlohmann::json shots = nlohmann::json::object();
      for (const auto& [id, count] : field) shots[std::to_string(id)] = count;
      out[key] = std::move(shots);
    } else {
      out[key] = field;
    }
  });
  return out;
}

namespace {

// Counts stay whole, never negative and within an int.
std::optional<int> count_of(const JsonReader& value) {
  // The clamp comes before the cast because converting a double beyond int's range is undefined:
  // 3.9 gives 3 and -2 gives 0.
  const std::optional<double> n = value.number();
  if (!n) return std::nullopt;
  return static_cast<int>(std::floor(std::clamp(*n, 0.0, RelicRuntime::COUNT_LIMIT)));
}

}  // namespace

// Data that is not an object returns before anything is touched, hold_saved() included. Otherwise
// each row stands alone: a value of the wrong type leaves its field as it was.
void RelicRuntime::restore(const nlohmann::json& data, double now) {
  const JsonReader in(data);
  if (!in.is_object()) return;
  saved_rows(*this, [&](const char* key, auto& field) {
    using T = std::decay_t<decltype(field)>;
    const JsonReader value = in[key];
    if constexpr (std::is_same_v<T, bool>) {
      if (const auto b = value.boolean()) field = *b;
    } else if constexpr (std::is_same_v<T, int>) {
      if (const auto n = count_of(value)) field = *n;
    } else if constexpr (std::is_same_v<T, double>) {
      if (const auto n = value.number()) field = *n;
    } else {
      // This return leaves only the current row. The clear comes after the test, so a saved object
      // replaces the map rather than merging into it.
      if (!value.is_object()) return;
      field.clear();
      for (const std::string& name : value.keys()) {
        int id = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be a number: "12a" parses as 12 but stops early and is skipped, as
        // are an empty name and one too large for int.
        if (error != std::errc() || end != name.data() + name.size()) continue;
        if (const auto n = count_of(value[name])) field[id] = *n;
      }
    }
  });
  // The older engine's short keys win over the long ones.
  static constexpr std::pair<const char*, double RelicRuntime::*> kShort[] = {
      {"fang", &RelicRuntime::fang_until},    {"embryo", &RelicRuntime::embryo_until},
      {"boots", &RelicRuntime::boots_until},  {"heal", &RelicRuntime::heal_next},
      {"cinder", &RelicRuntime::cinder_next}, {"armor", &RelicRuntime::armor_next},
  };
  for (const auto& [key, member] : kShort) {
    if (const auto n = in[key].number()) this->*member = *n;
  }
  if (const auto n = in["damage"].number()) damage_total = *n;
  // Runs last, so that it works on the values both sets of keys have left.
  hold_saved(now);
}
