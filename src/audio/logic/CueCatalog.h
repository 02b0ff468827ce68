#pragma once
// The sound-effect catalogue: the entries read from the `sfx` list of assets/audio/credits.json, and the defaults
// by cue name for what an entry leaves out. The audio service reads it once at start and asks it, for every cue
// it plays, whether it exists, which files it has, and its priority, rate limit, volume, ducking and kind.

#include <array>
#include <optional>
#include <string_view>

#include "audio/logic/CueEntry.h"
#include "audio/logic/Cues.h"

class CueCatalog {
 public:
  // Whether a file name from the catalogue may be opened (the asset path rule).
  using PathCheck = bool (*)(std::string_view path);

  // Reads the catalogue text. Anything that is not a JSON object gives an empty catalogue; an item without a known
  // `id` or without a `files` list is skipped, as are files that are not plain asset paths and settings of the
  // wrong type or out of range (the default holds). A later item of the same id replaces an earlier one.
  static CueCatalog read(std::string_view text, PathCheck valid_path);

  // The entry of a cue; null when the catalogue has none (the cue then plays nothing).
  const CueEntry* entry(CueName cue) const;

  // The settings of a cue: its entry's, else the defaults below.
  int priority(CueName cue) const;
  int gap_ms(CueName cue) const;
  double gain_db(CueName cue) const;
  double duck(CueName cue) const;
  bool interface_sound(CueName cue) const;

  // The defaults by cue name.
  static int default_priority(CueName cue);
  static int default_gap_ms(CueName cue);
  static double default_gain_db(CueName cue, int priority);
  static double default_duck(CueName cue);
  // `ui`, `level`, `unlock`, `win` and `lose` are interface sounds whatever their entry says.
  static bool interface_by_name(CueName cue);

 private:
  std::array<std::optional<CueEntry>, Cues::COUNT> entries_{};
};
