#pragma once
// One enemy attack in record form: a roster attack template, a boss move, or a behaviour's built-in attack. The
// tables hand out copies, which the crowd fills in while the attack is readied and runs; the tables themselves
// never change. Keys that a template may leave out carry the default the crowd reads for an absent key, except
// `recovery` and `reach`, whose defaults depend on the record (see `recovery_time` and `reach_length`).
//
// Its texts (the display name, the special rule, the follow-up and signature keys) are held in place, so that
// an attack starting, which copies its record, costs no allocation however long its name.

#include <optional>
#include <string_view>
#include <vector>

#include "base/ShortText.h"

// What an attack does when it strikes.
enum class ActionKind { contact, area, dash, projectile, ring, guard, hop, rouse, aura, steal };

// How an area attack lays out its hit points around its centre; `single` is one point at the centre.
enum class AreaPattern {
  single,
  line,
  sweep,
  pinch,
  triple,
  pair_points,
  line_points,
  tangent_points,
  crossline,
  paired_lanes,
  drift_pair,
  alternate_arcs,
  grid,
  thorn_bands,
  tide_lanes,
  stone_lines,
  tidal_rings,
  burrow_points,
  front_cone,
};

struct EnemyAction {
  ActionKind kind = ActionKind::contact;
  double windup = 0.0;               // s of warning between commitment and the strike
  double active = 0.0;               // s the strike lasts
  double cooldown = 0.0;             // s from the strike until the next attack may be committed
  std::optional<double> recovery{};  // s standing after the strike (plus `active`); absent: see recovery_time
  double speed = 0.0;                // px/s of a dashing body or of each bolt
  double radius = 0.0;               // px around each hit point of an area or the landing of a hop
  int count = 0;                     // bolts per volley
  double spacing = 0.0;              // radians between neighbouring bolts of a fan
  double damage_scale = 1.0;
  bool target_player = false;     // the area is centred on the traveler at commitment
  double trigger_range = 270.0;   // px: committed only while the traveler is nearer
  std::optional<double> reach{};  // px; absent: see reach_length
  ShortText source{};             // the attack's display name
  AreaPattern pattern = AreaPattern::single;
  ShortText special{};                   // an extra rule; a boss move carries its move key here
  double pulse = 0.0;                    // s between pulses of an area; 0: hurts all the time it is live
  double sequence = 0.0;                 // s between sequenced hit points
  bool lock_origin = false;              // the area stays where the monster stood at the strike
  double retreat = 0.0;                  // s of backward walk after a dash
  int spawn_limit = 2;                   // most living children of a summoner
  double arc = 0.0;                      // radians of a guarded front
  double reduction = 0.0;                // share taken off a normal hit within the guarded front
  double broken_time = 0.0;              // s a broken guard stays down
  double gap = 0.0;                      // radians of a ring's opening, centred on the aim
  double parallel_offset = 0.0;          // px: two parallel bolts this far either side of the aim line
  int repeats = 1;                       // volleys per attack (at most 3 are fired)
  double repeat_delay = 0.0;             // s between volleys
  std::vector<double> repeat_times{};    // s after the first volley at which the second and third leave
  std::vector<double> gap_angles{};      // radians each volley's ring opening is turned from the aim
  bool exclusive = false;                // run by the exclusive mechanics
  ShortText combo{};                     // key without "x_" of the exclusive follow-up
  std::optional<double> fixed_damage{};  // a set damage, grown with the unit's own factors (see EnemyActions)
  ShortText signature{};                 // a boss signature variant stamped on a move
  bool variant = false;                  // a signature follow-up or a boss's low-health variant
  ShortText followup_key{};              // boss move key queued as this move's follow-up
  double third_afterglow = 0.0;          // s the last sequenced point stays live beyond its 0.18 s

  // `recovery`, else 1.0 for exclusive attacks and 0.6 for the others.
  double recovery_time() const;
  // `reach`, else the pattern's default: 112 for line and sweep, 43 for pinch, 50 for crossline, 65 for
  // alternate arcs, and 0 for every other layout.
  double reach_length() const;

  // The exact texts of the vocabularies ("area", "pair_points"; the single point is "").
  static std::string_view kind_text(ActionKind kind);
  static std::string_view pattern_text(AreaPattern pattern);
};
