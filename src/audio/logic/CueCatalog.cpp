/*
 * Turns the catalogue text into one optional entry per cue, then answers questions about a cue
 * from that entry or from fixed defaults. Reading drops bad parts one at a time, so a damaged
 * setting leaves the rest of its entry in force. The lookups change nothing, and gain depends on
 * the resolved priority, so an entry that sets only a priority can also change how loud its cue
 * is.
 */
#include "audio/logic/CueCatalog.h"

#include "base/JsonReader.h"

namespace {

// Cue values index `entries_` directly, so they must run from 0 to below `Cues::COUNT`.
size_t slot(CueName cue) {
  return static_cast<size_t>(cue);
}

// Settings outside these bounds are damage, not intent: the default holds.
constexpr int64_t kMaxPriority = 1000;
constexpr int64_t kMaxGapMs = 600000;
constexpr double kMaxGainDb = 24.0;
constexpr double kMinGainDb = -80.0;
constexpr double kMaxDuck = 60.0;

}  // namespace

CueCatalog CueCatalog::read(std::string_view text, PathCheck valid_path) {
  CueCatalog catalog;
  const std::optional<nlohmann::json> parsed = JsonReader::parse(text);
  if (!parsed) return catalog;
  const JsonReader root(*parsed);
  if (!root.is_object()) return catalog;
  const JsonReader sfx = root["sfx"];
  for (size_t i = 0; i < sfx.size(); ++i) {
    const JsonReader item = sfx[i];
    const std::optional<CueName> cue = Cues::from_text(item["id"].text_or(""));
    const JsonReader files = item["files"];
    // An empty `files` list passes this test and gives an entry without variants, so a non-null
    // entry doesn't promise a file to play.
    if (!cue || !files.is_array()) continue;
    CueEntry entry;
    entry.id = cue.value();
    for (size_t k = 0; k < files.size(); ++k) {
      const std::optional<std::string> file = files[k]["file"].text();
      if (file && valid_path(*file)) entry.files.push_back(*file);
    }
    // The bounds also keep the narrowing to `int` lossless.
    if (const auto p = item["priority"].whole(-kMaxPriority, kMaxPriority)) entry.priority = static_cast<int>(*p);
    entry.ui_bus = item["bus"].text_or("") == "UI";
    if (const auto gap = item["gap_ms"].whole(0, kMaxGapMs)) entry.gap_ms = static_cast<int>(*gap);
    entry.gain_db = item["gain_db"].number(kMinGainDb, kMaxGainDb);
    entry.duck = item["duck"].number(0.0, kMaxDuck);
    // The whole entry is replaced, not merged: settings given only by an earlier item of the same
    // id are lost.
    catalog.entries_[slot(entry.id)] = std::move(entry);
  }
  return catalog;
}

// The pointer leads into this catalogue, so it is good only while the catalogue lives and isn't
// assigned over.
const CueEntry* CueCatalog::entry(CueName cue) const {
  const std::optional<CueEntry>& e = entries_[slot(cue)];
  return e ? &*e : nullptr;
}

int CueCatalog::priority(CueName cue) const {
  const CueEntry* e = entry(cue);
  return e != nullptr && e->priority ? *e->priority : default_priority(cue);
}

// A gap of 0 in the entry counts as set: it gives 0, where a cue such as `dash` would otherwise
// get 90.
int CueCatalog::gap_ms(CueName cue) const {
  const CueEntry* e = entry(cue);
  return e != nullptr && e->gap_ms ? *e->gap_ms : default_gap_ms(cue);
}

double CueCatalog::gain_db(CueName cue) const {
  const CueEntry* e = entry(cue);
  // The default follows the priority the cue really plays at, an entry's own included.
  return e != nullptr && e->gain_db ? *e->gain_db : default_gain_db(cue, priority(cue));
}

double CueCatalog::duck(CueName cue) const {
  const CueEntry* e = entry(cue);
  return e != nullptr && e->duck ? *e->duck : default_duck(cue);
}

bool CueCatalog::interface_sound(CueName cue) const {
  const CueEntry* e = entry(cue);
  return interface_by_name(cue) || (e != nullptr && e->ui_bus);
}

int CueCatalog::default_priority(CueName cue) {
  switch (cue) {
    case CueName::warning:
    case CueName::boss:
    case CueName::hurt:
      return 3;
    case CueName::grasp:
    case CueName::bind:
    case CueName::harvest:
    case CueName::win:
    case CueName::lose:
    case CueName::unlock:
    case CueName::level:
    case CueName::shield_break:
    case CueName::skill_prepare:
    case CueName::skill_claw:
    case CueName::skill_bind:
    case CueName::skill_whip:
    case CueName::skill_arrow:
    case CueName::skill_wheel:
    case CueName::skill_echo:
    case CueName::charged:
      return 2;
    case CueName::ui:
    case CueName::step:
      return 0;
    default:
      return 1;
  }
}

int CueCatalog::default_gap_ms(CueName cue) {
  switch (cue) {
    case CueName::claw:
    case CueName::whip:
    case CueName::hit:
      return 55;
    case CueName::warning:
    case CueName::boss:
      return 300;
    default:
      return 90;
  }
}

// For `hit` the default priority 1 gives -8.0 dB; an entry raising it to 2 gives -4.0. `step`
// stays at -16.0 whatever its priority.
double CueCatalog::default_gain_db(CueName cue, int priority) {
  if (cue == CueName::step) return -16.0;
  return priority >= 2 ? -4.0 : -8.0;
}

double CueCatalog::default_duck(CueName cue) {
  return cue == CueName::win || cue == CueName::lose || cue == CueName::unlock ? 1.4 : 0.0;
}

bool CueCatalog::interface_by_name(CueName cue) {
  return cue == CueName::ui || cue == CueName::level || cue == CueName::unlock || cue == CueName::win ||
         cue == CueName::lose;
}
