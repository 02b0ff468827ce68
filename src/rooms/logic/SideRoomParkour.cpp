// The parkour course of `SideRoom`: three stone bridges joined by two pillars, walked from the lower left to the
// upper right against a 90 s clock. Gaps need a dash, crumbling tiles fall under a lingering traveler, three
// blades swing across the bridges and a fire vent burns on the right pillar. A fall sends the traveler back to
// the last checkpoint and costs 4 s.

#include <cmath>

#include "base/Geometry.h"
#include "rooms/logic/SideRoom.h"

namespace {

// A blade is a disc this wide around its centre; a token and a waypoint are reached within these distances of
// the traveler's path over the step, so a dash cannot skip them.
constexpr double kBladeReach = 17.0;
constexpr double kWaypointReach = 27.0;
constexpr double kTokenReach = 18.0;
constexpr double kTileDelay = 0.7;    // seconds from the first touch to the fall
constexpr double kTileDown = 2.5;     // seconds a fallen tile stays down
constexpr double kFireCycle = 3.2;    // seconds
constexpr double kFireBurning = 1.1;  // seconds of every cycle
constexpr double kFallPenalty = 4.0;  // seconds
constexpr double kFallFreeze = 0.6;   // seconds

bool near_path(Vec2 p, Vec2 from, Vec2 to, double reach) {
  return Geometry::closest_on_segment(p, from, to).distance_squared_to(p) < reach * reach;
}

}  // namespace

double SideRoom::fire_phase() const {
  const double phase_at = std::fmod(clock + 0.7 * variant, kFireCycle);
  return phase_at < 0.0 ? phase_at + kFireCycle : phase_at;
}

bool SideRoom::parkour_footing() const {
  const bool dashing = dodge_left > 0.0;
  bool footing = false;
  for (const Rect& p : platforms) footing = footing || p.contains(player);
  if (!dashing) {
    for (const Rect& g : gaps) footing = footing && !g.contains(player);
    for (const CrumbleTile& t : crumble_tiles) {
      if (t.at >= 0.0 && clock >= t.at && t.rect.contains(player)) footing = false;
    }
  }
  return footing;
}

void SideRoom::parkour_fall() {
  player = checkpoint;
  previous = checkpoint;
  misses += 1;
  time_left = std::max(0.0, time_left - kFallPenalty);
  freeze = kFallFreeze;
  dodge_left = 0.0;
  sound_events.push_back(CueName::room_miss);
  show_feedback(RoomFeedbackKind::fall, checkpoint, -static_cast<int>(kFallPenalty));
}

void SideRoom::update_parkour() {
  // 1. The blades swing across their bridges; the variant shifts the first by a radian.
  blades[0] = {BLADE_X[0], 360.0 + 25.0 * std::sin(1.7 * clock + variant)};
  blades[1] = {BLADE_X[1], 220.0 + 25.0 * std::sin(2.0 * clock)};
  blades[2] = {BLADE_X[2], 80.0 + 25.0 * std::sin(1.4 * clock)};

  // 2-3. Crumbling tiles come back, and arm under the traveler. Footing is judged after they change.
  for (CrumbleTile& t : crumble_tiles) {
    if (t.at >= 0.0 && clock >= t.at + kTileDown) t.at = -1.0;
    if (t.at < 0.0 && t.rect.contains(player)) t.at = clock + kTileDelay;
  }
  const bool dashing = dodge_left > 0.0;
  const bool frozen = freeze > 0.0;

  // 4. Hazards strike only a traveler who is neither dashing nor still shaken from a fall.
  bool hit = false;
  if (!dashing && !frozen) {
    for (const Vec2& b : blades) hit = hit || near_path(b, previous, player, kBladeReach);
    hit = hit || (fire_phase() < kFireBurning && FIRE_ZONE.contains(player));
  }

  // 5. While frozen nothing makes the traveler fall, so two falls are at least 0.6 s apart.
  if (!frozen && (hit || !parkour_footing())) parkour_fall();

  // 6. Waypoints in order; a fast step may pass several.
  while (waypoint_index < static_cast<int>(waypoints.size()) &&
         near_path(waypoints[static_cast<size_t>(waypoint_index)], previous, player, kWaypointReach)) {
    if (waypoint_index == 2 || waypoint_index == 4) {
      checkpoint = waypoints[static_cast<size_t>(waypoint_index)];
      checkpoint_index += 1;
      sound_events.push_back(CueName::room_checkpoint);
      show_feedback(RoomFeedbackKind::checkpoint, checkpoint);
    }
    waypoint_index += 1;
  }

  // 7. Tokens along the way.
  for (RoomToken& t : tokens) {
    if (t.taken || !near_path(t.pos, previous, player, kTokenReach)) continue;
    t.taken = true;
    sound_events.push_back(CueName::room_collect);
    show_feedback(RoomFeedbackKind::token, t.pos);
  }

  // 8. The goal.
  if (waypoint_index >= static_cast<int>(waypoints.size())) finish(true);
}
