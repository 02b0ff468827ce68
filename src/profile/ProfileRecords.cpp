#include "profile/ProfileRecords.h"

#include <algorithm>

#include "growth/Routes.h"
#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

// A counter of a record: whole, at least 0, bounded.
int count_of(JsonReader value, int fallback = 0) { return Doc::integer(value, 0, Doc::COUNT_MAX, fallback); }

constexpr std::array<std::string_view, 5> STATUS_TEXTS = {"waiting_result", "ready", "active", "completed",
                                                          "skipped"};

}  // namespace

BestiaryEntry BestiaryEntry::from_json(JsonReader value) {
  return {Doc::is_true(value["encountered"]), Doc::is_true(value["defeated"]), Doc::is_true(value["absorbed"])};
}

nlohmann::json BestiaryEntry::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["encountered"] = encountered;
  j["defeated"] = defeated;
  j["absorbed"] = absorbed;
  return j;
}

LifetimeRecords LifetimeRecords::from_json(JsonReader value) {
  LifetimeRecords r;
  r.best_stage = count_of(value["best_stage"]);
  r.best_time = Doc::real(value["best_time"], 0.0, 1e12, 0.0);
  r.best_wave = count_of(value["best_wave"]);
  r.boss_clears = count_of(value["boss_clears"]);
  r.runs = count_of(value["runs"]);
  return r;
}

nlohmann::json LifetimeRecords::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["best_stage"] = best_stage;
  j["best_time"] = best_time;
  j["best_wave"] = best_wave;
  j["boss_clears"] = boss_clears;
  j["runs"] = runs;
  return j;
}

DevourMastery DevourMastery::from_json(JsonReader value) {
  DevourMastery m;
  m.live_total = count_of(value["live_total"]);
  m.remnant_total = count_of(value["remnant_total"]);
  m.elite_absorbed = Doc::is_true(value["elite_absorbed"]);
  const JsonReader routes = value["unlocked_routes"];
  for (size_t i = 0; i < routes.size(); ++i) {
    const std::string id = routes[i].text_or("");
    if (Routes::is_route(id) && !m.unlocked(id)) {
      m.unlocked_routes.push_back(id);
    }
  }
  return m;
}

nlohmann::json DevourMastery::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["live_total"] = live_total;
  j["remnant_total"] = remnant_total;
  j["elite_absorbed"] = elite_absorbed;
  j["unlocked_routes"] = unlocked_routes;
  return j;
}

bool DevourMastery::unlocked(std::string_view route) const {
  return std::find(unlocked_routes.begin(), unlocked_routes.end(), route) != unlocked_routes.end();
}

RoomRecord RoomRecord::from_json(JsonReader value) {
  return {count_of(value["attempts"]), count_of(value["clears"]), count_of(value["best_score"]),
          count_of(value["best_grade"])};
}

nlohmann::json RoomRecord::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["attempts"] = attempts;
  j["clears"] = clears;
  j["best_score"] = best_score;
  j["best_grade"] = best_grade;
  return j;
}

EconomySample EconomySample::from_json(JsonReader value) {
  EconomySample s;
  s.cores = count_of(value["cores"]);
  s.seconds = Doc::real(value["seconds"], 0.0, 1e12, 0.0);
  s.combat_seconds = Doc::real(value["combat_seconds"], 0.0, 1e12, 0.0);
  s.map = value["map"].text_or("");
  s.weapon = value["weapon"].text_or("");
  s.difficulty = Doc::integer(value["difficulty"], 0, 5, 0);
  s.stages = count_of(value["stages"]);
  s.level = count_of(value["level"], 1);
  s.side_cores = count_of(value["side_cores"]);
  s.dead = Doc::is_true(value["dead"]);
  return s;
}

nlohmann::json EconomySample::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["cores"] = cores;
  j["seconds"] = seconds;
  j["combat_seconds"] = combat_seconds;
  j["map"] = map;
  j["weapon"] = weapon;
  j["difficulty"] = difficulty;
  j["stages"] = stages;
  j["level"] = level;
  j["side_cores"] = side_cores;
  j["dead"] = dead;
  return j;
}

InvestmentRow InvestmentRow::from_json(JsonReader value) {
  InvestmentRow row;
  // Ledger values are kept as saved (a damaged negative stays negative); whoever prices a line reads them with
  // their own floor.
  row.rank = Doc::integer(value["rank"], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0);
  row.net = Doc::integer(value["net"], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0);
  const JsonReader payments = value["payments"];
  for (size_t i = 0; i < payments.size(); ++i) {
    row.payments.push_back(Doc::integer(payments[i], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0));
  }
  return row;
}

nlohmann::json InvestmentRow::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["rank"] = rank;
  j["net"] = net;
  j["payments"] = payments;
  return j;
}

nlohmann::json GrowthMirror::to_json() const {
  nlohmann::json ledger = nlohmann::json::object();
  for (const auto& [key, row] : investments) ledger[key] = row.to_json();
  nlohmann::json j = nlohmann::json::object();
  j["investments"] = std::move(ledger);
  j["price_refund"] = price_refund;
  j["collection_revision"] = collection_revision;
  j["ranks"] = ranks;
  j["blueprints"] = blueprints;
  j["room_bag"] = room_bag;
  j["rooms_seen"] = rooms_seen;
  j["portal_misses"] = portal_misses;
  return j;
}

std::string_view MetaIntroState::status_text(MetaIntroStatus status) {
  return STATUS_TEXTS[static_cast<size_t>(status)];
}

MetaIntroStatus MetaIntroState::status_of(std::string_view text) {
  for (size_t i = 0; i < STATUS_TEXTS.size(); ++i) {
    if (STATUS_TEXTS[i] == text) return static_cast<MetaIntroStatus>(i);
  }
  return MetaIntroStatus::waiting_result;
}

MetaIntroState MetaIntroState::from_json(JsonReader value) {
  if (!value.is_object()) return {};
  return {status_of(value["status"].text_or("")), Doc::integer(value["step"], 0, 3, 0)};
}

nlohmann::json MetaIntroState::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["status"] = std::string(status_text(status));
  j["step"] = step;
  return j;
}
