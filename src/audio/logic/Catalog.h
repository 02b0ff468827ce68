#pragma once
// The music and ambience tables: every music track by its key, the ambience of each map, and the loop points read
// from assets/audio/music/loops.json. All are Ogg Vorbis streams under the asset folder, played looped. The audio
// service's per-frame step picks keys from the run's situation and looks their files up here.

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

enum class TrackKey {
  title,
  courtyard_early,
  courtyard_late,
  courtyard_boss,
  corridor_early,
  corridor_late,
  corridor_boss,
  well_early,
  well_late,
  well_boss,
  side_parkour,
  side_catch,
  side_pinball,
};

// Where each track loops back to after its end, in seconds; a track without one loops from 0.
using LoopPoints = std::map<TrackKey, double>;

class Catalog {
 public:
  // Each key's text and file. The courtyard's tracks keep their plain names ("early.ogg").
  static constexpr std::array<std::pair<TrackKey, std::string_view>, 13> TRACK_FILES = {{
      {TrackKey::title, "assets/audio/music/title.ogg"},
      {TrackKey::courtyard_early, "assets/audio/music/early.ogg"},
      {TrackKey::courtyard_late, "assets/audio/music/late.ogg"},
      {TrackKey::courtyard_boss, "assets/audio/music/boss.ogg"},
      {TrackKey::corridor_early, "assets/audio/music/corridor_early.ogg"},
      {TrackKey::corridor_late, "assets/audio/music/corridor_late.ogg"},
      {TrackKey::corridor_boss, "assets/audio/music/corridor_boss.ogg"},
      {TrackKey::well_early, "assets/audio/music/well_early.ogg"},
      {TrackKey::well_late, "assets/audio/music/well_late.ogg"},
      {TrackKey::well_boss, "assets/audio/music/well_boss.ogg"},
      {TrackKey::side_parkour, "assets/audio/music/side_parkour.ogg"},
      {TrackKey::side_catch, "assets/audio/music/side_catch.ogg"},
      {TrackKey::side_pinball, "assets/audio/music/side_pinball.ogg"},
  }};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> AMBIENCE_FILES = {{
      {"courtyard", "assets/audio/ambience/courtyard.ogg"},
      {"corridor", "assets/audio/ambience/corridor.ogg"},
      {"well", "assets/audio/ambience/well.ogg"},
  }};
  static constexpr std::string_view LOOPS_FILE = "assets/audio/music/loops.json";

  // The key's text ("courtyard_early").
  static std::string_view text(TrackKey key);
  // The key of a text, if it is one.
  static std::optional<TrackKey> track(std::string_view text);
  static std::string_view file(TrackKey key);
  // The ambience file of a map; empty for a map without one.
  static std::string_view ambience_file(std::string_view map);

  // Reads loops.json: an object keyed by track key whose records carry `loop_offset` in seconds. A file that is
  // not an object counts as empty; unknown keys and offsets that are not finite numbers of 0 or more are skipped.
  static LoopPoints read_loops(std::string_view text);
  // Where a track loops back to (0 without a loop point).
  static double loop_offset(const LoopPoints& loops, TrackKey key);
};
