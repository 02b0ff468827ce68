#pragma once
// The saved run in progress inside the profile: the run's checkpoint as written, the cores already paid, the
// side-room receipts by uid, the stages whose loot was rolled, and the playing seconds at the last banking.
// The run writes it whole at each checkpoint and updates its money fields when banking; the profile stores it
// as it is (`Checkpoint::valid` judges the checkpoint before a resume, and before the profile's recovery of an
// older build's temporary file trusts it).
//
// A saved run is kept faithfully: `saved` holds the object exactly as it was read from the document, and
// writing it back starts from that object and replaces only the fields whose values have changed since. So a
// damaged or older run in progress (a receipt that is not a record, a paid total written as text, keys of an
// older build) survives any number of loads and saves untouched until the run writes a new one, and whoever
// validates it can still see it as saved. A run written in this session has no `saved` object.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rooms/logic/RoomResult.h"
#include "base/JsonReader.h"

struct ActiveRun {
  nlohmann::json checkpoint = nlohmann::json::object();
  int64_t paid = 0;
  std::map<std::string, RoomResult> receipts;
  std::vector<int> looted_stages;
  double session_seconds = 0.0;
  // The object this run was read from, or null.
  nlohmann::json saved;

  // Reads a saved run; the fields take what they can of it (receipts that are records, whole stage numbers).
  static ActiveRun from_json(const nlohmann::json& saved);
  // The object to save: `saved` with the changed fields replaced, or all fields for a run of this session.
  nlohmann::json to_json() const;
  bool operator==(const ActiveRun&) const = default;
};
