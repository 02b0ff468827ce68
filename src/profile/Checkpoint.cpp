/*
 * Turns a checkpoint into JSON and back by walking one table of fields with different visitors.
 * `Writer` fills an object, `Reader` fills the fields, and small lambdas collect key names. The
 * `take` overloads hold the reading rules, chosen by each field's C++ type. Reading does not stop
 * at a bad value: the key is noted as missing or malformed, the field keeps its default and the
 * walk goes on, so the caller gets a full account and decides what to accept.
 */
#include "profile/Checkpoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/JsonReader.h"

namespace {

// A missing required key is reported in `missing`; a missing optional one silently leaves the
// default. A new field marked required is thus reported for every checkpoint saved before it
// existed.
enum class Need { required, optional };

// The one table of the saved keys, in the saved order. `row(key, field, need)` is called for every field; the
// same walk writes, reads and lists the keys, with `Self` const or not.
template <typename Self, typename Row>
void rows(Self& c, Row&& row) {
  constexpr Need req = Need::required;
  constexpr Need opt = Need::optional;
  row("run_id", c.run_id, req);
  row("seed", c.seed, req);
  row("rng_state", c.rng_state, req);
  row("map_id", c.map_id, req);
  row("boss_order", c.boss_order, req);
  row("weapon", c.weapon, req);
  row("difficulty", c.difficulty, req);
  row("state", c.state, req);
  row("stage", c.stage, req);
  row("session_seconds", c.session_seconds, opt);
  row("environment_cycle", c.environment_cycle, opt);
  row("elite_index", c.elite_index, opt);
  row("elapsed", c.elapsed, req);
  row("stage_elapsed", c.stage_elapsed, req);
  row("level", c.level, req);
  row("xp", c.xp, req);
  row("total_value", c.total_value, req);
  row("ranks", c.ranks, req);
  row("pending_choices", c.pending_choices, opt);
  row("choices_taken", c.choices_taken, req);
  row("rerolls", c.rerolls, req);
  row("meta", c.meta, req);
  row("training", c.training, req);
  row("routes", c.routes, req);
  row("relics", c.relics, req);
  // Key and member differ in name here. Saved data is matched by the key, so the member can be
  // renamed but the key cannot without losing the saved value.
  row("skill_cooldown", c.devour_cooldown, opt);
  row("dodge_cooldown", c.dodge_cooldown, opt);
  row("invincible", c.invincible, opt);
  row("ritual_time", c.ritual_time, opt);
  row("relic_runtime", c.relic_runtime, opt);
  row("ability_casts", c.ability_casts, opt);
  row("attack_serial", c.attack_serial, opt);
  row("evolution_totals", c.evolution_totals, opt);
  row("hp", c.hp, req);
  row("energy", c.energy, req);
  row("kills", c.kills, req);
  row("devoured", c.devoured, req);
  row("absorbed", c.absorbed, req);
  row("elite_kills", c.elite_kills, req);
  row("cleared_bosses", c.cleared_bosses, req);
  row("event_cores", c.event_cores, req);
  row("event_next", c.event_next, req);
  row("event_completed", c.event_completed, req);
  row("side_cores", c.side_cores, req);
  row("portal_enabled", c.portal_enabled, req);
  row("portal_stage", c.portal_stage, req);
  row("portal_at", c.portal_at, req);
  row("portal_seen", c.portal_seen, req);
  row("portal_used", c.portal_used, req);
  row("room_kind", c.room_kind, req);
  row("room_seed", c.room_seed, req);
  row("elite_order", c.elite_order, opt);
  row("introduced", c.introduced, opt);
  row("content_revision", c.content_revision, opt);
  row("balance_revision", c.balance_revision, opt);
  row("reward_kills", c.reward_kills, opt);
  row("reward_essence", c.reward_essence, opt);
  row("evolution_serial", c.evolution_serial, opt);
  row("linked_damage", c.linked_damage, opt);
  row("growth_revision", c.growth_revision, opt);
  row("elite_core_total", c.elite_core_total, opt);
  row("advanced_queue", c.advanced_queue, opt);
  row("advanced_seen", c.advanced_seen, opt);
  row("advanced_wait", c.advanced_wait, opt);
  row("ceasefire", c.ceasefire, opt);
  row("fleet_seen", c.fleet_seen, opt);
  row("route_misses", c.route_misses, opt);
  row("new_routes", c.new_routes, opt);
}

// The nested records' own rows (all optional inside their key).
template <typename Self, typename Row>
void rows_of(Self& e, Row&& row) requires std::is_same_v<std::remove_const_t<Self>, EvolutionTotals> {
  row("damage", e.damage, Need::optional);
  row("live", e.live, Need::optional);
  row("remnants", e.remnants, Need::optional);
  row("captures", e.captures, Need::optional);
  row("attempts", e.attempts, Need::optional);
}

// The constraint strips `const` before comparing, so one definition serves both the writer's const
// record and the reader's mutable one.
template <typename Self, typename Row>
void rows_of(Self& d, Row&& row) requires std::is_same_v<std::remove_const_t<Self>, LinkedDamage> {
  row("amount", d.amount, Need::optional);
  row("partial", d.partial, Need::optional);
}

// A type named here needs its own `rows_of`, since `Writer` and `Reader` descend into it instead
// of treating it as a single value.
template <typename T>
constexpr bool kNested = std::is_same_v<T, EvolutionTotals> || std::is_same_v<T, LinkedDamage>;

// The 64-bit integers: written as decimal text, since a JSON number is not sure to keep 64 bits everywhere.
template <typename T>
constexpr bool kDecimalText = std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>;

struct Writer {
  nlohmann::json& out;

  template <typename T>
  void operator()(std::string_view key, const T& field, Need) {
    // The slot is created in place and filled through the reference; a nested `Writer` takes it as
    // its own `out`.
    nlohmann::json& slot = out[std::string(key)];
    if constexpr (kNested<T>) {
      slot = nlohmann::json::object();
      rows_of(field, Writer{slot});
    } else if constexpr (kDecimalText<T>) {
      // As a number, 9007199254740993 would come back as 9007199254740992 from a parser that holds
      // numbers as doubles.
      slot = std::to_string(field);
    } else {
      slot = field;
    }
  }
};

// A whole field from a whole number, held to the type's range.
template <typename T>
T whole_of(double value) {
  // Clamped before the cast because converting a double outside the type's range is undefined. For
  // a 32-bit int, 3000000000 becomes 2147483647; for an unsigned type, -5 becomes 0.
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  const double hi = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(value, lo, hi));
}

// Each `take` returns false for a value it cannot accept and leaves `field` untouched, so the
// default survives.
bool take(const JsonReader& value, std::string& field) {
  const auto text = value.text();
  if (text) field = *text;
  return text.has_value();
}

bool take(const JsonReader& value, bool& field) {
  const auto flag = value.boolean();
  if (flag) field = *flag;
  return flag.has_value();
}

bool take(const JsonReader& value, double& field) {
  const auto number = value.number();
  if (number) field = *number;
  return number.has_value();
}

// The 64-bit types are kept out so that they go to the decimal text overload, and `bool` because
// it counts as integral too.
template <typename T>
bool take(const JsonReader& value,
          T& field) requires(std::is_integral_v<T> && !kDecimalText<T> && !std::is_same_v<T, bool>) {
  const auto number = value.number();
  // 2.0 is accepted as 2, while 2.5 is refused, not rounded. A whole number beyond the type's
  // range is accepted and clamped, so it is not reported as malformed.
  if (!number || std::trunc(*number) != *number) return false;
  field = whole_of<T>(*number);
  return true;
}

// The whole text has to be one number in range: "", "12x", " 12" and "+12" are refused, and so is
// "-1" for an unsigned field. Overflow is an error here, not clamped as it is for the smaller
// integers.
template <typename T>
bool take(const JsonReader& value, T& field) requires kDecimalText<T> {
  const auto text = value.text();
  if (!text) return false;
  T parsed = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, parsed);
  if (error != std::errc() || stop != end || text->empty()) return false;
  field = parsed;
  return true;
}

// All or nothing: the list is built aside, so one entry that is not text refuses it whole and no
// half-read list reaches the field.
bool take(const JsonReader& value, std::vector<std::string>& field) {
  if (!value.is_array()) return false;
  std::vector<std::string> out;
  for (size_t i = 0; i < value.size(); ++i) {
    const auto text = value[i].text();
    if (!text) return false;
    out.push_back(*text);
  }
  field = std::move(out);
  return true;
}

// Each entry goes through the `take` for its own type and follows that type's rules. As with
// lists, a single bad entry refuses the whole map.
template <typename T>
bool take(const JsonReader& value, std::map<std::string, T>& field) {
  if (!value.is_object()) return false;
  std::map<std::string, T> out;
  for (const std::string& key : value.keys()) {
    T entry{};
    if (!take(value[key], entry)) return false;
    out[key] = entry;
  }
  field = std::move(out);
  return true;
}

// Only an object is accepted, and its contents are copied unchecked; an array or a plain value
// counts as malformed.
bool take(const JsonReader& value, nlohmann::json& field) {
  if (!value.is_object()) return false;
  field = *value.raw();
  return true;
}

// `prefix` is empty at the top level and "linked_damage." inside that record, so nested keys are
// reported under dotted names such as "linked_damage.amount". All levels report into the same
// `out`.
struct Reader {
  JsonReader in;
  std::string prefix;
  CheckpointReading& out;

  template <typename T>
  void operator()(std::string_view key, T& field, Need need) {
    const std::string name = prefix + std::string(key);
    const JsonReader value = in[key];
    if (!value.present()) {
      if (need == Need::required) out.missing.push_back(name);
      return;
    }
    // Noted before the value is judged, so a malformed key stands in both `present` and
    // `malformed`.
    out.present.push_back(name);
    bool taken = false;
    if constexpr (kNested<T>) {
      taken = value.is_object();
      // A bad field inside a record marks only its own dotted name; the record itself is malformed
      // only when it is not an object. The other fields of the record are still read.
      if (taken) rows_of(field, Reader{value, name + ".", out});
    } else {
      taken = take(value, field);
    }
    if (!taken) out.malformed.push_back(name);
  }
};

}  // namespace

nlohmann::json Checkpoint::to_json() const {
  nlohmann::json out = nlohmann::json::object();
  rows(*this, Writer{out});
  return out;
}

CheckpointReading Checkpoint::read(const nlohmann::json& saved) {
  CheckpointReading reading;
  // `reading` is both the target of the fields and the log of the keys, so a single walk fills
  // both.
  rows(reading.checkpoint, Reader{JsonReader(saved), "", reading});
  return reading;
}

std::vector<std::string> Checkpoint::keys() {
  std::vector<std::string> out;
  // A default checkpoint serves only to walk the table; its values are not looked at. Nested
  // records are not entered, so the list holds top-level keys alone.
  const Checkpoint none;
  rows(none, [&](std::string_view key, const auto&, Need) { out.emplace_back(key); });
  return out;
}

std::vector<std::string> Checkpoint::required_keys() {
  std::vector<std::string> out;
  const Checkpoint none;
  rows(none, [&](std::string_view key, const auto&, Need need) {
    // The same walk as `keys`, filtered by `need`, so the two lists keep the same order and cannot
    // drift apart.
    if (need == Need::required) out.emplace_back(key);
  });
  return out;
}

// True for a malformed key as well, since it only asks whether the key was there. A field of a
// nested record is asked for by its dotted name.
bool CheckpointReading::has(const std::string& key) const {
  return std::find(present.begin(), present.end(), key) != present.end();
}
