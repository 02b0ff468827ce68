#pragma once
// The saved run in progress inside the profile: the run's checkpoint as written (kept as JSON so that a damaged
// or older checkpoint survives untouched until a new run replaces it), the cores already paid, the side-room
// receipts and the stages whose loot was rolled.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rooms/RoomResult.h"

struct ActiveRun {
  nlohmann::json checkpoint = nlohmann::json::object();
  int paid = 0;
  std::map<std::string, RoomResult> receipts;
  std::vector<int> looted_stages;
  double session_seconds = 0.0;
};
