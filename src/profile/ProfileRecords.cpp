/*
 * Turns the profile's record structs into JSON and back through tables that hold one row per key.
 * A row joins the key with a writer and a reader, and the reader's answer tells whether the value
 * had the expected form. `from_json` and `to_json` of each type hand the same table to `read_rows`
 * and `write_rows`, so a field without a row is neither saved nor loaded. The tables nest: the
 * ledger in `GrowthMirror` is built from `InvestmentRow`, which has a table of its own.
 */
#include "profile/ProfileRecords.h"

#include <algorithm>
#include <limits>

#include "growth/Routes.h"
#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Indexed by the value of `MetaIntroStatus`, so the order must be that of the enum. These texts
// are what a save contains; changing one makes older saves fall back to `waiting_result`.
constexpr std::array<std::string_view, 5> STATUS_TEXTS = {"waiting_result", "ready", "active", "completed",
                                                          "skipped"};

// A whole number of either sign (ledger values stay as saved).
int64_t signed_count(JsonReader value) {
  // The default lower bound of `count` is 0 and would turn a saved -50 into 0; this one keeps it.
  return Doc::count(value, 0, -Doc::COUNT_MAX);
}

// A list of texts as saved, its other elements dropped (a repair).
template <typename R>
FieldRow<R> text_list(std::string_view key, std::vector<std::string> R::*member) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member](R& r, JsonReader v) {
            // A value that is no list leaves the member untouched. Texts are appended, so the
            // member must start out empty.
            if (!v.is_array()) return false;
            bool clean = true;
            for (size_t i = 0; i < v.size(); ++i) {
              // ["a", 5, "b"] yields "a" and "b" and answers false.
              if (v[i].is_string()) {
                (r.*member).push_back(*v[i].text());
              } else {
                clean = false;
              }
            }
            return clean;
          }};
}

// Serves as the upper bound of real fields too, since 2^53 - 1 converts to a double without
// rounding.
constexpr int64_t LIFETIME_MAX = Doc::COUNT_MAX;

const std::array<FieldRow<BestiaryEntry>, 3> BESTIARY_ROWS = {
    fields::flag("encountered", &BestiaryEntry::encountered),
    fields::flag("defeated", &BestiaryEntry::defeated),
    fields::flag("absorbed", &BestiaryEntry::absorbed),
};

// Held as reals, counts such as `runs` included; `backfill` compares `best_stage` as a double.
const std::array<FieldRow<LifetimeRecords>, 5> LIFETIME_ROWS = {
    fields::real("best_stage", &LifetimeRecords::best_stage, 0.0, LIFETIME_MAX),
    fields::real("best_time", &LifetimeRecords::best_time, 0.0, LIFETIME_MAX),
    fields::real("best_wave", &LifetimeRecords::best_wave, 0.0, LIFETIME_MAX),
    fields::real("boss_clears", &LifetimeRecords::boss_clears, 0.0, LIFETIME_MAX),
    fields::real("runs", &LifetimeRecords::runs, 0.0, LIFETIME_MAX),
};

// The first three rows and the routes are also what `backfill` reads to decide which routes are
// due, so their keys must stay as older saves have them.
const std::array<FieldRow<DevourMastery>, 4> MASTERY_ROWS = {
    fields::count("live_total", &DevourMastery::live_total),
    fields::count("remnant_total", &DevourMastery::remnant_total),
    fields::flag("elite_absorbed", &DevourMastery::elite_absorbed),
    FieldRow<DevourMastery>{"unlocked_routes", [](const DevourMastery& m) { return nlohmann::json(m.unlocked_routes); },
                            [](DevourMastery& m, JsonReader v) {
                              if (!v.is_array()) return false;
                              bool clean = true;
                              for (size_t i = 0; i < v.size(); ++i) {
                                // Only an element that is not text spoils the answer. An unknown
                                // route or a repeat is left out silently: ["servant", "servant",
                                // 7] keeps one "servant" and answers false because of the 7.
                                clean = clean && v[i].is_string();
                                const std::string id = v[i].text_or("");
                                if (Routes::is_route(id) && !m.unlocked(id)) m.unlocked_routes.push_back(id);
                              }
                              return clean;
                            }},
};

const std::array<FieldRow<RoomRecord>, 4> ROOM_ROWS = {
    fields::whole("attempts", &RoomRecord::attempts, 0, kIntMax),
    fields::whole("clears", &RoomRecord::clears, 0, kIntMax),
    fields::whole("best_score", &RoomRecord::best_score, 0, kIntMax),
    fields::whole("best_grade", &RoomRecord::best_grade, 0, 3),
};

// `take_in_growth` later reads `stages` and `difficulty` of these samples to find the highest
// difficulty cleared, so the range 0..5 here also bounds what a sample can contribute there.
const std::array<FieldRow<EconomySample>, 10> SAMPLE_ROWS = {
    fields::count("cores", &EconomySample::cores),
    fields::real("seconds", &EconomySample::seconds, 0.0, LIFETIME_MAX),
    fields::real("combat_seconds", &EconomySample::combat_seconds, 0.0, LIFETIME_MAX),
    fields::text("map", &EconomySample::map),
    fields::text("weapon", &EconomySample::weapon),
    fields::whole("difficulty", &EconomySample::difficulty, 0, 5),
    fields::whole("stages", &EconomySample::stages, 0, kIntMax),
    fields::whole("level", &EconomySample::level, 0, kIntMax),
    fields::count("side_cores", &EconomySample::side_cores),
    fields::flag("dead", &EconomySample::dead),
};

// A negative rank is kept as saved. `reprice` only asks whether an index lies below it, so it acts
// like a row that knows no rank.
const std::array<FieldRow<InvestmentRow>, 3> LEDGER_ROWS = {
    fields::whole("rank", &InvestmentRow::rank, -kIntMax, kIntMax),
    FieldRow<InvestmentRow>{"net", [](const InvestmentRow& row) { return nlohmann::json(row.net); },
                            [](InvestmentRow& row, JsonReader v) {
                              // A value that is no number still sets `net`, to 0, and the answer
                              // reports it.
                              row.net = signed_count(v);
                              return Doc::number(v).has_value();
                            }},
    FieldRow<InvestmentRow>{"payments", [](const InvestmentRow& row) { return nlohmann::json(row.payments); },
                            [](InvestmentRow& row, JsonReader v) {
                              bool clean = v.is_array();
                              for (size_t i = 0; i < v.size(); ++i) {
                                clean = clean && Doc::number(v[i]).has_value();
                                // Every element keeps its place, because the position is the rank
                                // index `reprice` looks up. [120, "x", 300] becomes 120, 0, 300;
                                // dropping the "x" would credit the 300 to the wrong rank.
                                row.payments.push_back(signed_count(v[i]));
                              }
                              return clean;
                            }},
};

// A ledger by key: rows that are objects.
template <typename R>
FieldRow<R> ledger(std::string_view key, std::map<std::string, InvestmentRow> R::*member) {
  return {key,
          [member](const R& r) {
            // Starting from an object makes an empty ledger save as {} and not as null, which the
            // reader below would refuse.
            nlohmann::json j = nlohmann::json::object();
            for (const auto& [line, row] : r.*member) j[line] = row.to_json();
            return j;
          },
          [member](R& r, JsonReader v) {
            if (!v.is_object()) return false;
            bool clean = true;
            for (const auto& line : v.keys()) {
              // One bad row does not cost the others: it is skipped and the answer becomes false,
              // while the remaining rows are still read. The answer covers only whether rows are
              // objects, not what had to be mended inside them.
              if (clean && !v[line].is_object()) clean = false;
              if (v[line].is_object()) (r.*member)[line] = InvestmentRow::from_json(v[line]);
            }
            return clean;
          }};
}

// These rows are the second copy of the growth fields, from which `take_in_growth` fills in what a
// document lost. `portal_misses` has the same range as in the profile itself.
const std::array<FieldRow<GrowthMirror>, 8> MIRROR_ROWS = {
    ledger("investments", &GrowthMirror::investments),
    fields::count("price_refund", &GrowthMirror::price_refund),
    fields::whole("collection_revision", &GrowthMirror::collection_revision, 0, kIntMax),
    FieldRow<GrowthMirror>{"ranks", [](const GrowthMirror& m) { return nlohmann::json(m.ranks); },
                           [](GrowthMirror& m, JsonReader v) {
                             if (!v.is_object()) return false;
                             // A rank of 5 becomes 3 and one that is no number becomes 0; neither
                             // changes the answer. Ids are not checked here, as `take_in_growth`
                             // looks up only those of `Relics`.
                             for (const auto& id : v.keys()) m.ranks[id] = Doc::integer(v[id], 0, 3, 0);
                             return true;
                           }},
    text_list("blueprints", &GrowthMirror::blueprints),
    text_list("room_bag", &GrowthMirror::room_bag),
    text_list("rooms_seen", &GrowthMirror::rooms_seen),
    fields::whole("portal_misses", &GrowthMirror::portal_misses, 0, 2),
};

const std::array<FieldRow<MetaIntroState>, 2> META_INTRO_ROWS = {
    FieldRow<MetaIntroState>{
        "status",
        [](const MetaIntroState& s) { return nlohmann::json(std::string(MetaIntroState::status_text(s.status))); },
        [](MetaIntroState& s, JsonReader v) {
          // Text that names no status gives `waiting_result` and still counts as well formed; only
          // a value that is not text answers false.
          s.status = MetaIntroState::status_of(v.text_or(""));
          return v.is_string();
        }},
    fields::whole("step", &MetaIntroState::step, 0, 3),
};

}  // namespace

BestiaryEntry BestiaryEntry::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(BESTIARY_ROWS, value, repairs);
}

nlohmann::json BestiaryEntry::to_json() const {
  return write_rows(BESTIARY_ROWS, *this);
}

LifetimeRecords LifetimeRecords::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(LIFETIME_ROWS, value, repairs);
}

nlohmann::json LifetimeRecords::to_json() const {
  return write_rows(LIFETIME_ROWS, *this);
}

DevourMastery DevourMastery::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(MASTERY_ROWS, value, repairs);
}

nlohmann::json DevourMastery::to_json() const {
  return write_rows(MASTERY_ROWS, *this);
}

bool DevourMastery::unlocked(std::string_view route) const {
  // The reader of "unlocked_routes" calls this while it fills the list, which is how repeats are
  // kept out.
  return std::find(unlocked_routes.begin(), unlocked_routes.end(), route) != unlocked_routes.end();
}

RoomRecord RoomRecord::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(ROOM_ROWS, value, repairs);
}

nlohmann::json RoomRecord::to_json() const {
  return write_rows(ROOM_ROWS, *this);
}

EconomySample EconomySample::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(SAMPLE_ROWS, value, repairs);
}

nlohmann::json EconomySample::to_json() const {
  return write_rows(SAMPLE_ROWS, *this);
}

InvestmentRow InvestmentRow::from_json(JsonReader value, Repairs* repairs) {
  return read_rows(LEDGER_ROWS, value, repairs);
}

nlohmann::json InvestmentRow::to_json() const {
  return write_rows(LEDGER_ROWS, *this);
}

GrowthMirror GrowthMirror::from_json(JsonReader value, Repairs* repairs) {
  // A mirror that was never saved holds nothing, not the defaults of a new one.
  GrowthMirror empty;
  // `take_in_growth` uses the larger of this revision and the document's, so a default left here
  // could hide that the older collection goals are still to be granted.
  empty.collection_revision = 0;
  return read_rows(MIRROR_ROWS, value, repairs, empty);
}

nlohmann::json GrowthMirror::to_json() const {
  return write_rows(MIRROR_ROWS, *this);
}

std::string_view MetaIntroState::status_text(MetaIntroStatus status) {
  // The lookup is unchecked: `status` must be one of the five values that have a text.
  return STATUS_TEXTS[static_cast<size_t>(status)];
}

MetaIntroStatus MetaIntroState::status_of(std::string_view text) {
  // The inverse of `status_text`: "ready" is found at index 1 and becomes the status with the
  // value 1.
  for (size_t i = 0; i < STATUS_TEXTS.size(); ++i) {
    if (STATUS_TEXTS[i] == text) return static_cast<MetaIntroStatus>(i);
  }
  return MetaIntroStatus::waiting_result;
}

MetaIntroState MetaIntroState::from_json(JsonReader value, Repairs* repairs) {
  // A value that is no object gives the default state at once, with nothing noted in `repairs`.
  if (!value.is_object()) return {};
  return read_rows(META_INTRO_ROWS, value, repairs);
}

nlohmann::json MetaIntroState::to_json() const {
  return write_rows(META_INTRO_ROWS, *this);
}
