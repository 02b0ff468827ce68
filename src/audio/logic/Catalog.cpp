/*
 * Converts between music track keys, their names and their files, and turns the text of the loop
 * file into a map of seconds per track. Names are read back through the same table that writes
 * them, so the two directions agree. Nothing is kept between calls: the caller holds the map that
 * `read_loops` returns and passes it to `loop_offset`.
 */
#include "audio/logic/Catalog.h"

#include "base/JsonReader.h"
#include "base/TextTable.h"

namespace {

constexpr TextTable<TrackKey, 13> TEXTS = {{
    {TrackKey::title, "title"},
    {TrackKey::courtyard_early, "courtyard_early"},
    {TrackKey::courtyard_late, "courtyard_late"},
    {TrackKey::courtyard_boss, "courtyard_boss"},
    {TrackKey::corridor_early, "corridor_early"},
    {TrackKey::corridor_late, "corridor_late"},
    {TrackKey::corridor_boss, "corridor_boss"},
    {TrackKey::well_early, "well_early"},
    {TrackKey::well_late, "well_late"},
    {TrackKey::well_boss, "well_boss"},
    {TrackKey::side_parkour, "side_parkour"},
    {TrackKey::side_catch, "side_catch"},
    {TrackKey::side_pinball, "side_pinball"},
}};

// A loop point far beyond any track is damage; the mixer also keeps a loop point inside its track.
constexpr double kMaxLoopOffset = 86400.0;

}  // namespace

std::string_view Catalog::text(TrackKey key) {
  return text_of(TEXTS, key);
}

std::optional<TrackKey> Catalog::track(std::string_view text) {
  for (const auto& [key, name] : TEXTS) {
    if (name == text) return key;
  }
  return std::nullopt;
}

std::string_view Catalog::file(TrackKey key) {
  return text_of(TRACK_FILES, key);
}

std::string_view Catalog::ambience_file(std::string_view map) {
  for (const auto& [id, file] : AMBIENCE_FILES) {
    if (id == map) return file;
  }
  return "";
}

LoopPoints Catalog::read_loops(std::string_view text) {
  LoopPoints loops;
  const std::optional<nlohmann::json> parsed = JsonReader::parse(text);
  if (!parsed) return loops;
  const JsonReader root(*parsed);
  // Each record is judged alone, so one bad name or offset costs only that track its loop point.
  for (const std::string& name : root.keys()) {
    const std::optional<TrackKey> key = track(name);
    const std::optional<double> offset = root[name]["loop_offset"].number(0.0, kMaxLoopOffset);
    // An offset of 0 is stored yet answers like a missing one, since `loop_offset` gives 0.0 for
    // both.
    if (key && offset) loops[*key] = *offset;
  }
  return loops;
}

double Catalog::loop_offset(const LoopPoints& loops, TrackKey key) {
  const auto it = loops.find(key);
  return it == loops.end() ? 0.0 : it->second;
}
