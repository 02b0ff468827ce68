/*
 * Reads and writes a run through one table of rows, each joining a key to a writer and a reader.
 * `from_json` fills the fields and keeps its source; `to_json` reads that source again and
 * overwrites only the keys whose fields now differ from that reading. What a reader skips or
 * limits therefore does not count as a change by itself.
 */
#include "profile/ActiveRun.h"

#include <array>
#include <limits>

#include "profile/FieldRows.h"
#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

constexpr int kIntMax = std::numeric_limits<int>::max();

// A side-room receipt in its saved form. Scores and rewards stay within an int, far beyond any room's.
const std::array<FieldRow<RoomResult>, 8> RECEIPT_ROWS = {
    fields::text("uid", &RoomResult::uid),
    fields::text("room", &RoomResult::room),
    fields::whole("variant", &RoomResult::variant, 0, 1),
    fields::whole("grade", &RoomResult::grade, 0, 3),
    fields::whole("score", &RoomResult::score, -kIntMax, kIntMax),
    fields::whole("reward", &RoomResult::reward, -kIntMax, kIntMax),
    fields::whole("misses", &RoomResult::misses, 0, kIntMax),
    fields::real("seconds", &RoomResult::seconds, 0.0, static_cast<double>(Doc::COUNT_MAX)),
};

const std::array<FieldRow<ActiveRun>, 5> ROWS = {
    FieldRow<ActiveRun>{"checkpoint", [](const ActiveRun& r) { return r.checkpoint; },
                        [](ActiveRun& r, JsonReader v) {
                          // Copied whole and unjudged, whatever its JSON type.
                          r.checkpoint = *v.raw();
                          return true;
                        }},
    // Kept as saved, either sign: the run that resumes judges it.
    FieldRow<ActiveRun>{"paid", [](const ActiveRun& r) { return nlohmann::json(r.paid); },
                        [](ActiveRun& r, JsonReader v) {
                          r.paid = Doc::count(v, 0, -Doc::COUNT_MAX);
                          return Doc::number(v).has_value();
                        }},
    FieldRow<ActiveRun>{"receipts",
                        [](const ActiveRun& r) {
                          nlohmann::json out = nlohmann::json::object();
                          for (const auto& [uid, result] : r.receipts) out[uid] = write_rows(RECEIPT_ROWS, result);
                          return out;
                        },
                        [](ActiveRun& r, JsonReader v) {
                          for (const auto& uid : v.keys()) {
                            // An entry that is not an object is skipped here yet survives in
                            // `saved`. Once any receipt changes, the whole key is rewritten from
                            // the map and such entries go.
                            if (v[uid].is_object()) r.receipts[uid] = read_rows(RECEIPT_ROWS, v[uid]);
                          }
                          return v.is_object();
                        }},
    FieldRow<ActiveRun>{"looted_stages", [](const ActiveRun& r) { return nlohmann::json(r.looted_stages); },
                        [](ActiveRun& r, JsonReader v) {
                          for (size_t i = 0; i < v.size(); ++i) {
                            // A non-number is skipped, not replaced by a default: [1, "x", 3]
                            // gives two entries.
                            if (Doc::number(v[i])) r.looted_stages.push_back(Doc::integer(v[i], -1000, 1000, 0));
                          }
                          return v.is_array();
                        }},
    fields::real("session_seconds", &ActiveRun::session_seconds, 0.0, static_cast<double>(Doc::COUNT_MAX)),
};

}  // namespace

ActiveRun ActiveRun::from_json(const nlohmann::json& saved) {
  ActiveRun run = read_rows(ROWS, JsonReader(saved));
  // Kept even when it is not an object; `to_json` then ignores it and writes all the rows.
  run.saved = saved;
  return run;
}

nlohmann::json ActiveRun::to_json() const {
  if (!saved.is_object()) return write_rows(ROWS, *this);
  // Only what the game changed since the load is written over the saved object.
  nlohmann::json out = saved;
  // The comparison is with a fresh reading, not the raw JSON. A saved [1, "x", 3] reads as two
  // stages, so comparing raw values would see a change that the game never made and overwrite the
  // list.
  const ActiveRun as_read = read_rows(ROWS, JsonReader(saved));
  for (const auto& row : ROWS) {
    nlohmann::json now = row.write(*this);
    // A key absent from the saved object stays absent while its field keeps the value read for it,
    // and keys without a row are left alone.
    if (now != row.write(as_read)) out[row.key] = std::move(now);
  }
  return out;
}
