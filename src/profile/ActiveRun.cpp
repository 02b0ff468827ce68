#include "profile/ActiveRun.h"

#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

// The typed fields as they would be read from `saved` (without `saved` itself).
ActiveRun fields_of(const nlohmann::json& saved) {
  ActiveRun run;
  const JsonReader r(saved);
  if (const JsonReader cp = r["checkpoint"]; cp.present()) run.checkpoint = *cp.raw();
  run.paid = Doc::integer(r["paid"], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0);
  const JsonReader receipts = r["receipts"];
  for (const auto& uid : receipts.keys()) {
    if (receipts[uid].is_object()) run.receipts[uid] = room_result_from(receipts[uid]);
  }
  const JsonReader looted = r["looted_stages"];
  for (size_t i = 0; i < looted.size(); ++i) {
    if (Doc::number(looted[i])) run.looted_stages.push_back(Doc::integer(looted[i], -1000, 1000, 0));
  }
  run.session_seconds = Doc::real(r["session_seconds"], 0.0, 1e12, 0.0);
  return run;
}

nlohmann::json receipts_json(const std::map<std::string, RoomResult>& receipts) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [uid, result] : receipts) out[uid] = room_result_json(result);
  return out;
}

}  // namespace

nlohmann::json room_result_json(const RoomResult& result) {
  nlohmann::json j = nlohmann::json::object();
  j["uid"] = result.uid;
  j["room"] = result.room;
  j["variant"] = result.variant;
  j["grade"] = result.grade;
  j["score"] = result.score;
  j["reward"] = result.reward;
  j["misses"] = result.misses;
  j["seconds"] = result.seconds;
  return j;
}

RoomResult room_result_from(JsonReader value) {
  RoomResult r;
  r.uid = value["uid"].text_or("");
  r.room = value["room"].text_or("");
  r.variant = Doc::integer(value["variant"], 0, 1, 0);
  r.grade = Doc::integer(value["grade"], 0, 3, 0);
  r.score = Doc::integer(value["score"], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0);
  r.reward = Doc::integer(value["reward"], -Doc::COUNT_MAX, Doc::COUNT_MAX, 0);
  r.misses = Doc::integer(value["misses"], 0, Doc::COUNT_MAX, 0);
  r.seconds = Doc::real(value["seconds"], 0.0, 1e12, 0.0);
  return r;
}

ActiveRun ActiveRun::from_json(const nlohmann::json& saved) {
  ActiveRun run = fields_of(saved);
  run.saved = saved;
  return run;
}

nlohmann::json ActiveRun::to_json() const {
  if (!saved.is_object()) {
    nlohmann::json j = nlohmann::json::object();
    j["checkpoint"] = checkpoint;
    j["paid"] = paid;
    j["receipts"] = receipts_json(receipts);
    j["looted_stages"] = looted_stages;
    j["session_seconds"] = session_seconds;
    return j;
  }
  // Only what the game changed since the load is written over the saved object.
  nlohmann::json out = saved;
  const ActiveRun as_read = fields_of(saved);
  if (checkpoint != as_read.checkpoint) out["checkpoint"] = checkpoint;
  if (paid != as_read.paid) out["paid"] = paid;
  if (receipts != as_read.receipts) out["receipts"] = receipts_json(receipts);
  if (looted_stages != as_read.looted_stages) out["looted_stages"] = looted_stages;
  if (session_seconds != as_read.session_seconds) out["session_seconds"] = session_seconds;
  return out;
}
