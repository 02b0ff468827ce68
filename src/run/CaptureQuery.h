#pragma once
// What a devour would take right now (`Run::capture_query`): the weak units in reach and sight, best first, the
// remnants in reach, a marker for every weak unit near the traveler, and why nothing can be taken when nothing
// can. The action machine keeps the query of a running devour as `locked` and confirms it; the step condenses one
// into the `CapturePreview` every step.

#include <memory>
#include <string_view>
#include <vector>

#include "base/Vec2.h"

struct EnemyUnit;

// How a weak unit near the traveler stands toward a devour.
enum class CaptureMark { blocked, distant, cooldown, ready };

// Why a devour would take nothing (`none` when it would take something).
enum class CaptureReason { none, blocked, out_of_range, no_target };

// The exact texts ("blocked", "distant", "cooldown", "ready"; "", "blocked", "out_of_range", "no_target").
std::string_view capture_mark_text(CaptureMark mark);
std::string_view capture_reason_text(CaptureReason reason);

// One weak unit's marker.
struct CaptureMarker {
  int unit_id = -1;
  CaptureMark mark = CaptureMark::ready;
  bool operator==(const CaptureMarker&) const = default;
};

struct CaptureQuery {
  bool valid = false;                             // at least one unit or remnant can be taken
  std::vector<std::shared_ptr<EnemyUnit>> units;  // weak units in reach and sight, best first
  std::vector<int> remnants;                      // ids of every remnant in remnant reach and sight
  std::vector<CaptureMarker> markers;             // every weak unit near the traveler, in the crowd's scan order
  int primary_id = -1;                            // the first unit
  int primary_remnant = -1;                       // the nearest remnant when there is no unit
  Vec2 primary_pos;                               // the first unit's, else the nearest remnant's, else the traveler's
  CaptureReason reason = CaptureReason::none;
  Vec2 origin;     // the traveler's position
  Vec2 direction;  // toward `primary_pos`; the asked direction when not valid (the facing when too short)
  int form = 0;
  bool consumed = false;  // a devour has used it

  // The marker of a unit, or null.
  const CaptureMarker* marker(int unit_id) const {
    for (const CaptureMarker& m : markers) {
      if (m.unit_id == unit_id) return &m;
    }
    return nullptr;
  }
};
