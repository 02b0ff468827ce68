#pragma once
// What a devour would take now, condensed from the capture query once per step for the HUD's devour button, the
// world view's markers and the hints. Its lists keep their room from step to step.

#include <vector>

#include "run/CaptureQuery.h"

struct CapturePreview {
  std::vector<int> unit_ids;     // ids of the query's units
  std::vector<int> remnant_ids;  // ids of its remnants
  int live_count = 0;            // number of unit ids
  int remnant_count = 0;         // enemies those remnants hold
  bool valid = false;
  std::vector<CaptureMarker> markers;  // every weak unit near the traveler
  int primary_id = -1;
  int primary_remnant = -1;
  CaptureReason reason = CaptureReason::none;

  // The marker of a unit, or null.
  const CaptureMarker* marker(int unit_id) const {
    for (const CaptureMarker& m : markers) {
      if (m.unit_id == unit_id) return &m;
    }
    return nullptr;
  }
};
