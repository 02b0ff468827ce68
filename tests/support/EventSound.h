#pragma once
// A recording sound that voices enemy events itself and remembers them as "event:index".

#include <string>
#include <string_view>
#include <vector>

#include "support/RecordingSound.h"

class EventSound : public RecordingSound {
 public:
  bool has_enemy_event() const override { return true; }
  void enemy_event(std::string_view, const AttackProfile&, std::string_view event, int index) override {
    events.emplace_back(std::string(event) + ":" + std::to_string(index));
  }
  std::vector<std::string> events;
};
