#pragma once
// The small records the profile keeps, each with its file form: what the player has seen of each enemy,
// lifetime records, the lifetime devour record, one side-room kind's record, one settled run's economy sample,
// one line of the purchase ledger, the copy of the growth receipts kept among the milestones, and the state of
// the one-time growth guide. Each record's keys are spelled once, in its table of field rows (`FieldRows.h`):
// `to_json` writes them, `from_json` reads a saved value back by the document's number rules (anything missing
// or of the wrong type takes the default, and a wrong type is counted in `repairs` when given).

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/JsonReader.h"
#include "profile/FieldRows.h"

struct BestiaryEntry {
  bool encountered = false;
  bool defeated = false;
  bool absorbed = false;

  // Each flag true only for the boolean true.
  static BestiaryEntry from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const BestiaryEntry&) const = default;
};

// Real numbers, as saved: nothing here is rounded.
struct LifetimeRecords {
  double best_stage = 0.0;   // highest stage cleared
  double best_time = 0.0;    // longest run, seconds
  double best_wave = 0.0;    // highest endless wave
  double boss_clears = 0.0;  // third-stage bosses defeated
  double runs = 0.0;         // runs finished

  // Each record at least 0 (and at most COUNT_MAX).
  static LifetimeRecords from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const LifetimeRecords&) const = default;
};

struct DevourMastery {
  // The devour routes (`ROUTES` of `Routes`) in the order they unlocked; "predator" is always held.
  std::vector<std::string> unlocked_routes{"predator"};
  int64_t live_total = 0;
  int64_t remnant_total = 0;
  bool elite_absorbed = false;

  // Totals at least 0; saved route ids appended after "predator", without repeats.
  static DevourMastery from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const DevourMastery&) const = default;
  bool unlocked(std::string_view route) const;
};

// Counts within the range of an int, which no player comes near.
struct RoomRecord {
  int attempts = 0;
  int clears = 0;
  int best_score = 0;
  int best_grade = 0;  // 0 no medal, 1 bronze, 2 silver, 3 gold

  static RoomRecord from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const RoomRecord&) const = default;
};

struct EconomySample {
  int64_t cores = 0;
  double seconds = 0.0;
  double combat_seconds = 0.0;
  std::string map;
  std::string weapon;
  int difficulty = 0;
  int stages = 0;
  int level = 1;
  int64_t side_cores = 0;
  bool dead = false;

  static EconomySample from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const EconomySample&) const = default;
};

// One line of the purchase ledger: the rank it reached, the cores paid for it in total, and the price paid for
// each rank in order (entry 0 for rank 1; 0 for a rank that cost nothing).
struct InvestmentRow {
  int rank = 0;
  int64_t net = 0;
  std::vector<int64_t> payments;

  // Values are kept as saved, negative ones too; whoever prices a line reads them with their own floor.
  static InvestmentRow from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const InvestmentRow&) const = default;
};

// A copy of the growth receipts kept inside `milestones` under "growth_r2", so that a document whose top-level
// keys were lost still carries them.
struct GrowthMirror {
  std::map<std::string, InvestmentRow> investments;
  int64_t price_refund = 0;
  int collection_revision = 2;
  std::map<std::string, int> ranks;  // relic ranks, 0..3
  std::vector<std::string> blueprints;
  std::vector<std::string> room_bag;
  std::vector<std::string> rooms_seen;
  int portal_misses = 0;  // 0..2

  // The mirror as saved: its lists of texts as they stand (ids are judged by whoever takes them back), ledger
  // rows that are objects. A missing key reads as empty, or 0.
  static GrowthMirror from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
};

// Where the one-time growth guide stands.
enum class MetaIntroStatus { waiting_result, ready, active, completed, skipped };

struct MetaIntroState {
  MetaIntroStatus status = MetaIntroStatus::waiting_result;
  int step = 0;  // the guide's page, 0..3

  // The saved text of a status ("waiting_result", "ready", "active", "completed", "skipped").
  static std::string_view status_text(MetaIntroStatus status);
  // A status read from its text; waiting_result for anything else.
  static MetaIntroStatus status_of(std::string_view text);
  // An object read by those rules, a step that is not a number as 0, clamped to 0..3.
  static MetaIntroState from_json(JsonReader value, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const MetaIntroState&) const = default;
};
