#include "profile/LegacyTmpReceipt.h"

#include <array>
#include <cmath>
#include <string_view>

#include "profile/ProfileDocument.h"
#include "base/JsonReader.h"

namespace {

// A counter: a finite whole number from 0 to 2^53 - 1; anything else is -1.
double counter(JsonReader value) {
  const auto n = value.number();
  if (!n || *n != std::floor(*n) || *n < 0.0 || *n > static_cast<double>(ProfileDocument::COUNT_MAX)) return -1.0;
  return *n;
}

// JSON kinds, with every number one kind (an integer and a fraction are the same type here).
int kind_of(const nlohmann::json& value) {
  return value.is_number() ? -1 : static_cast<int>(value.type());
}

// Keys whose values may differ between the two files: what a run changes while it banks.
constexpr std::array<std::string_view, 14> MAY_DIFFER = {
    "cores", "active_run", "records", "tutorials", "bestiary", "devour_mastery", "milestones",
    "relic_blueprints", "relic_ranks", "room_records", "rooms_seen", "portal_misses", "unlocked_weapons",
    "unlocked_difficulty"};

bool may_differ(const std::string& key) {
  for (const auto k : MAY_DIFFER) {
    if (k == key) return true;
  }
  return false;
}

// The playing seconds of a saved run: its own, else its checkpoint's, else 0; -1 when not a finite number >= 0.
double session_of(JsonReader run) {
  JsonReader value = run["session_seconds"];
  if (!value.present()) value = run["checkpoint"]["session_seconds"];
  if (!value.present()) return 0.0;
  const auto n = value.number();
  return n && *n >= 0.0 ? *n : -1.0;
}

}  // namespace

std::optional<LegacyTmpReceipt> LegacyTmpReceipt::between(const nlohmann::json& primary,
                                                          const nlohmann::json& temporary) {
  const JsonReader p(primary);
  const JsonReader t(temporary);
  // 1. Same shape of document.
  if (counter(p["version"]) != ProfileDocument::VERSION || !t.is_object() || p.size() != t.size()) return {};
  // 2. Same types everywhere, same values outside what banking changes.
  for (const auto& key : p.keys()) {
    if (!t[key].present()) return {};
    const nlohmann::json& pv = *p[key].raw();
    const nlohmann::json& tv = *t[key].raw();
    if (kind_of(pv) != kind_of(tv)) return {};
    if (!may_differ(key) && pv != tv) return {};
  }
  // 3. The records and flags are of the same form, and the temporary file was never credited.
  const JsonReader prun = p["active_run"];
  const JsonReader trun = t["active_run"];
  if (!prun.is_object() || !p["records"].is_object() || !p["tutorials"].is_object()) return {};
  if (t["records"].size() != p["records"].size()) return {};
  for (const auto& key : p["records"].keys()) {
    if (!t["records"][key].present()) return {};
  }
  if (t["tutorials"]["legacy_tmp_reward_r1"].present()) return {};
  // 4. No run was finished in between.
  const double runs = counter(p["records"]["runs"]);
  if (runs < 0.0 || runs != counter(t["records"]["runs"])) return {};
  // 5. The same run from the same checkpoint.
  if (!prun["checkpoint"].is_object() || !trun["checkpoint"].is_object()) return {};
  const std::string run_id = prun["checkpoint"]["run_id"].text_or("");
  if (run_id.empty() || *prun["checkpoint"].raw() != *trun["checkpoint"].raw()) return {};
  // 6. The same side rooms paid and the same loot rolled.
  if (!prun["receipts"].is_object() || !trun["receipts"].is_object()) return {};
  if (!prun["looted_stages"].is_array() || !trun["looted_stages"].is_array()) return {};
  if (*prun["receipts"].raw() != *trun["receipts"].raw()) return {};
  if (*prun["looted_stages"].raw() != *trun["looted_stages"].raw()) return {};
  // 7. The temporary file was written later in the same run.
  const double p_seconds = session_of(prun);
  const double t_seconds = session_of(trun);
  if (p_seconds < 0.0 || t_seconds < 0.0 || t_seconds < p_seconds) return {};
  // 8. A higher banked total, matched core for core.
  const double p_paid = counter(prun["paid"]);
  const double t_paid = counter(trun["paid"]);
  const double p_cores = counter(p["cores"]);
  const double t_cores = counter(t["cores"]);
  if (p_paid < 0.0 || p_cores < 0.0 || t_paid <= p_paid || t_cores <= p_cores) return {};
  if (t_paid - p_paid != t_cores - p_cores) return {};
  return LegacyTmpReceipt{run_id, static_cast<int64_t>(t_paid), static_cast<int64_t>(t_paid - p_paid)};
}

nlohmann::json LegacyTmpReceipt::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["run_id"] = run_id;
  j["paid"] = paid;
  j["cores"] = cores;
  return j;
}
