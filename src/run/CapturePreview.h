#pragma once
// What a devour would take now, refreshed once per step for the HUD, the world view and the input router.

#include <map>
#include <string>
#include <vector>

struct CapturePreview {
  std::vector<int> unit_ids;
  std::vector<int> remnant_ids;
  int live_count = 0;
  int remnant_count = 0;
  bool valid = false;
  std::map<int, std::string> markers;  // unit id to "blocked", "distant", "cooldown" or "ready"
  int primary_id = -1;
  int primary_remnant = -1;
  std::string reason;
};
