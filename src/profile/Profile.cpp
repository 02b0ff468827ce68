/*
 * Keeps the player's saved record and moves it between memory and its JSON document.
 * `load_profile` picks the profile file or its last-good copy and has `apply_data` reset the
 * record and fill it section by section, then saves if a migration, a recovery or a moved setting
 * changed something. Purchases and record methods edit the fields in place: some save at once and
 * roll back on failure, others set `dirty` and leave the writing to a later `save`. A failed load
 * turns `storage_valid` off, and `save` then writes nothing, so the defaults held in memory do not
 * replace the file on disk.
 */
#include "profile/Profile.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "base/Rng.h"
#include "combat/Weapons.h"
#include "enemies/Expedition.h"
#include "growth/Progression.h"
#include "growth/Relics.h"
#include "profile/Checkpoint.h"
#include "profile/FileSystem.h"
#include "profile/LegacyTmpReceipt.h"
#include "profile/ProfileMigrations.h"
#include "rooms/logic/SideRoom.h"

namespace {

using Doc = ProfileDocument;

constexpr int kIntMax = std::numeric_limits<int>::max();

template <typename List, typename T>
bool contains(const List& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads a missing key as 0 without inserting it, which `operator[]` would do.
int value_of(const std::map<std::string, int>& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

// The texts of a list that pass `keep`, without repeats, in saved order; elements that are not texts are
// repairs.
template <typename Keep>
std::vector<std::string> ids_of(JsonReader list, Keep keep, Repairs& repairs) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto id = list[i].text();
    if (!repairs.check(id.has_value())) continue;
    // An unknown or repeated id is dropped without counting as a repair; only a wrong type counts.
    // With "a" accepted, the list "a", 5, "a" gives one "a" and one repair.
    if (keep(*id) && !contains(out, *id)) out.push_back(*id);
  }
  return out;
}

// A rank of a saved map of ranks, clamped; a value that is not a number is a repair and reads as 0.
int rank_of(JsonReader value, int most, Repairs& repairs) {
  // A missing rank is not a repair, and neither is one out of range: with a limit of 5, a saved 9
  // becomes 5 and the count stays as it was.
  if (value.present()) repairs.check(Doc::number(value).has_value());
  return Doc::integer(value, 0, most, 0);
}

// The kinds of value the top-level keys hold.
enum class Kind { number, text, object, list };

bool is_kind(JsonReader value, Kind kind) {
  switch (kind) {
    case Kind::number:
      return Doc::number(value).has_value();
    case Kind::text:
      return value.is_string();
    case Kind::object:
      return value.is_object();
    case Kind::list:
      return value.is_array();
  }
  return false;
}

// The top-level keys that a document of the given version and later is read for, whose values are left at their
// defaults when of another kind. The keys whose wrong kind refuses the document are checked before anything.
struct KeyKind {
  std::string_view key;
  Kind kind;
  // The first version whose document is read for this key. In an older document the value goes
  // unused, so its kind is not judged.
  int since;
};
// This table only counts repairs; the code that takes a key in still checks the kind itself. A key
// newly read by `apply_data` needs a row here, or a value of the wrong kind falls back to its
// default unnoticed and the last-good copy is not considered. The array size must match the rows,
// since missing ones would become rows with an empty key.
constexpr std::array<KeyKind, 25> READ_KEYS = {{
    {"cores", Kind::number, 3},
    {"selected_weapon", Kind::text, 4},
    {"bestiary", Kind::object, 3},
    {"records", Kind::object, 3},
    {"settings", Kind::object, 3},
    {"devour_mastery", Kind::object, 3},
    {"economy_samples", Kind::list, 5},
    {"relic_ranks", Kind::object, 5},
    {"relic_blueprints", Kind::list, 5},
    {"equipped_relics", Kind::list, 5},
    {"milestones", Kind::object, 5},
    {"room_records", Kind::object, 5},
    {"map_bag", Kind::list, 5},
    {"last_map", Kind::text, 5},
    {"difficulty", Kind::number, 5},
    {"unlocked_difficulty", Kind::number, 5},
    {"active_run", Kind::object, 5},
    {"migration_refund", Kind::number, 5},
    {"unlock_revision", Kind::number, 3},
    {"unlock_refund", Kind::number, 3},
    {"growth_revision", Kind::number, 3},
    {"economy_revision", Kind::number, 3},
    {"collection_revision", Kind::number, 3},
    {"price_refund", Kind::number, 3},
    {"portal_misses", Kind::number, 3},
}};

// The document's version by the number rules, or 0.
int version_of(JsonReader doc) {
  // A missing version reads as 0, which `apply_data` refuses as below 3.
  return Doc::integer(doc["version"], 0, kIntMax, 0);
}

// Whether the version can be read at all: a number, or text.
bool readable_version(const nlohmann::json& document) {
  const JsonReader version = JsonReader(document)["version"];
  return version.is_finite_number() || version.is_string();
}

// The copy kept before a document of an older format or rule revision is taken in ("" when none is due).
std::string pre_migration_suffix(JsonReader doc) {
  // At most one copy is due, and the oldest difference decides: a version 5 document that lacks
  // both the growth and the unlock revision gets the growth suffix alone. A version outside 3 to 5
  // gets none, because `apply_data` refuses it unchanged.
  const int version = version_of(doc);
  if (version == 3 || version == 4) return ".pre-v5.bak";
  if (version != Doc::VERSION) return "";
  if (Doc::integer(doc["growth_revision"], 0, kIntMax, 0) < 2) return ".pre-growth-r2.bak";
  if (!ProfileMigrations::unlocks_done(doc)) return ".pre-unlocks-r1.bak";
  return "";
}

// The credited recovery trusts only a checkpoint a resume could start from, judged by the run's own rules.
bool resumable_checkpoint(JsonReader checkpoint) {
  // Presence is tested first because `raw()` is dereferenced next.
  return checkpoint.present() && Checkpoint::valid(*checkpoint.raw());
}

}  // namespace

Profile::Profile() { reset(); }

void Profile::attach_storage(FileSystem& fs, std::string directory, SystemSource* source) {
  // Nothing is read until `load_profile`. The file system is handed over by address and later
  // storage calls are given no other, so it must outlive its use by this profile.
  storage_.attach(&fs, std::move(directory), source);
}

std::string Profile::path() const { return storage_.attached() ? storage_.path() : std::string(); }

// ---------------------------------------------------------------------------------------------------------------
// The document

void Profile::reset() {
  // Replaces just the `ProfileData` part. The storage stays attached, which `load_profile` relies
  // on when it resets first and asks for the storage afterwards; the load flags outside that part
  // are put back one by one.
  static_cast<ProfileData&>(*this) = ProfileData{};
  storage_valid = true;
  repairs = 0;
  error.clear();
  storage_.restoring = false;
  storage_.repaired = false;
}

// Answers a copy, a default one for an unknown id. A change to it counts only once it is stored
// back in `bestiary`, as `record_enemy` does.
BestiaryEntry Profile::entry(const std::string& id) const {
  const auto it = bestiary.find(id);
  return it == bestiary.end() ? BestiaryEntry{} : it->second;
}

ProfileDocument Profile::serialized() {
  // Must run before `milestones` is written below, because it stores the growth mirror inside
  // them. This is also why the method is not const.
  mirror_growth_receipts();
  ProfileDocument doc;
  nlohmann::json& d = doc.data;
  d["version"] = ProfileDocument::VERSION;
  d["cores"] = cores;
  d["upgrades"] = upgrades;
  d["selected_weapon"] = selected_weapon;
  d["unlocked_weapons"] = unlocked_weapons;
  d["weapon_upgrades"] = weapon_upgrades;
  d["loot_failures"] = loot_failures;
  d["tutorials"] = tutorials;
  nlohmann::json& seen = d["bestiary"] = nlohmann::json::object();
  for (const auto& [id, e] : bestiary) seen[id] = e.to_json();
  d["records"] = records.to_json();
  d["settings"] = settings.to_json();
  d["devour_mastery"] = devour_mastery.to_json();
  d["relic_ranks"] = relic_ranks;
  d["relic_blueprints"] = relic_blueprints;
  d["equipped_relics"] = equipped_relics;
  d["milestones"] = milestones;
  nlohmann::json& rooms = d["room_records"] = nlohmann::json::object();
  for (const auto& [kind, record] : room_records) rooms[kind] = record.to_json();
  d["map_bag"] = map_bag;
  d["last_map"] = last_map;
  d["difficulty"] = difficulty;
  d["unlocked_difficulty"] = unlocked_difficulty;
  // No run is written as an empty object, and `apply_data` reads an empty object back as no run.
  d["active_run"] = active_run ? active_run->to_json() : nlohmann::json::object();
  d["migration_refund"] = migration_refund;
  d["unlock_revision"] = unlock_revision;
  d["unlock_refund"] = unlock_refund;
  nlohmann::json& samples = d["economy_samples"] = nlohmann::json::array();
  for (const auto& s : economy_samples) samples.push_back(s.to_json());
  d["growth_revision"] = growth_revision;
  d["economy_revision"] = economy_revision;
  d["collection_revision"] = collection_revision;
  nlohmann::json& ledger = d["investments"] = nlohmann::json::object();
  for (const auto& [key, row] : investments) ledger[key] = row.to_json();
  d["price_refund"] = price_refund;
  d["room_bag"] = room_bag;
  d["rooms_seen"] = rooms_seen;
  d["portal_misses"] = portal_misses;
  return doc;
}

// Takes a parsed document in. A false answer comes before the reset and leaves the profile as it
// was; after the reset the document is accepted, and unreadable values are counted as repairs
// instead. The order of sections matters: relic ranks come before the equipped relics, the
// unlocked difficulty before the chosen one, and the bestiary and records before the migrations
// that work on the filled profile.
bool Profile::apply_data(const nlohmann::json& document) {
  const JsonReader doc(document);
  const int version = version_of(doc);
  // 1. Refuse what cannot be a profile of a version we know, before anything changes.
  if (version < 3 || version > Doc::VERSION || !doc["upgrades"].is_object()) return false;
  // A missing key is not wrong; only a present value of another kind is.
  const auto wrong = [&](std::string_view key, Kind kind) {
    const JsonReader v = doc[key];
    return v.present() && !is_kind(v, kind);
  };
  if (wrong("investments", Kind::object) || wrong("room_bag", Kind::list) || wrong("rooms_seen", Kind::list)) {
    return false;
  }
  // Version 3 is not read for these keys, as its weapons come from the `whip_unlocked` flag, so
  // their kind cannot refuse it.
  if (version >= 4 && (wrong("unlocked_weapons", Kind::list) || wrong("weapon_upgrades", Kind::object) ||
                       wrong("loot_failures", Kind::object) || wrong("tutorials", Kind::object))) {
    return false;
  }

  // 2.
  reset();
  Repairs fixed;
  for (const auto& [key, kind, since] : READ_KEYS) {
    if (version >= since && wrong(key, kind)) fixed.check(false);
  }

  // 3. Older formats are refunded their growth in cores, to buy it again at today's prices.
  cores = Doc::count(doc["cores"]);
  if (version < 5) {
    // The refund is added to the saved cores: 120 saved and 300 refunded give 420. Setting `dirty`
    // makes `load_profile` save the result in the current format, so the refund is not worked out
    // again at the next load.
    migration_refund = ProfileMigrations::legacy_refund(doc);
    cores = Doc::add_count(cores, migration_refund);
    dirty = true;
  }

  // 4. Versions 3 and 4 priced growth differently: their ranks are not carried.
  if (version == 5) {
    // Walks the known upgrades rather than the saved ones, so an id no longer in the limits is
    // dropped, and one missing from the document reads as 0.
    for (const auto& [id, most] : Progression::META_LIMITS) {
      upgrades[std::string(id)] = rank_of(doc["upgrades"][id], most, fixed);
    }
  }

  // 5. Weapons, training, the old loot counter and the flags.
  if (version == 3) {
    set_whip_unlocked(Doc::is_true(doc["whip_unlocked"]));
  } else {
    const auto weapon_ids = ids_of(
        doc["unlocked_weapons"], [](const std::string& w) { return Weapons::is_weapon(w); }, fixed);
    // Saved weapons are added to the defaults left by the reset, so a list that omits a default
    // weapon does not lock it.
    for (const auto& id : weapon_ids) {
      if (!weapon_unlocked(id)) unlocked_weapons.push_back(id);
    }
    selected_weapon = doc["selected_weapon"].text_or("claw");
    // Checked after the unlocked list is complete; a selection that is unknown or still locked
    // falls back to the claw.
    if (!weapon_unlocked(selected_weapon)) selected_weapon = "claw";
    if (version == 5 && doc["weapon_upgrades"].is_object()) {
      // The defaults decide which weapons and keys exist, and saved extras are ignored. A weapon
      // without a saved object keeps its default ranks, while a key missing inside a saved object
      // reads as 0.
      for (auto& [weapon, ranks] : weapon_upgrades) {
        const JsonReader saved = doc["weapon_upgrades"][weapon];
        if (!saved.is_object()) continue;
        for (auto& [key, rank] : ranks) rank = rank_of(saved[key], Weapons::TRAINING_MAX, fixed);
      }
    }
    if (doc["loot_failures"].is_object()) loot_failures["whip"] = rank_of(doc["loot_failures"]["whip"], 2, fixed);
    // Kept whole, with keys this code does not know, so they survive the next save.
    if (doc["tutorials"].is_object()) tutorials = *doc["tutorials"].raw();
  }

  // 6.-9.
  const JsonReader saved_bestiary = doc["bestiary"];
  for (const auto& id : saved_bestiary.keys()) {
    // An entry that is not an object is left out and counted; the other entries are still taken
    // in.
    if (fixed.check(saved_bestiary[id].is_object())) {
      bestiary[id] = BestiaryEntry::from_json(saved_bestiary[id], &fixed);
    }
  }
  if (doc["records"].is_object()) records = LifetimeRecords::from_json(doc["records"], &fixed);
  if (doc["settings"].is_object()) {
    bool moved = false;
    settings = Settings::from_json(doc["settings"], moved, &fixed);
    if (moved) dirty = true;
  }
  if (doc["devour_mastery"].is_object()) devour_mastery = DevourMastery::from_json(doc["devour_mastery"], &fixed);

  // 10. What only the current format carries.
  if (version == 5) {
    const JsonReader samples = doc["economy_samples"];
    // Only the newest 100 samples are kept: of 130, reading starts at index 30. A sample without a
    // positive duration is skipped and is not counted as a repair.
    for (size_t i = samples.size() > 100 ? samples.size() - 100 : 0; i < samples.size(); ++i) {
      if (fixed.check(samples[i].is_object()) && Doc::number(samples[i]["seconds"]).value_or(0.0) > 0.0) {
        economy_samples.push_back(EconomySample::from_json(samples[i], &fixed));
      }
    }
    if (doc["relic_ranks"].is_object()) {
      for (auto& [id, rank] : relic_ranks) rank = rank_of(doc["relic_ranks"][id], Relics::MAX_RANK, fixed);
    }
    relic_blueprints = ids_of(
        doc["relic_blueprints"], [](const std::string& id) { return Relics::is_relic(id); }, fixed);
    // Relies on the ranks read just above: a relic still at rank 0 cannot be equipped. If more
    // than two pass, the first two in saved order stay.
    equipped_relics = ids_of(
        doc["equipped_relics"], [&](const std::string& id) { return Relics::is_relic(id) && relic_ranks[id] > 0; },
        fixed);
    if (equipped_relics.size() > 2) equipped_relics.resize(2);
    if (doc["milestones"].is_object()) milestones = *doc["milestones"].raw();
    const JsonReader rooms = doc["room_records"];
    for (const auto& kind : rooms.keys()) {
      if (fixed.check(rooms[kind].is_object())) room_records[kind] = RoomRecord::from_json(rooms[kind], &fixed);
    }
    if (doc["active_run"].is_object() && doc["active_run"].size() > 0) {
      active_run = ActiveRun::from_json(*doc["active_run"].raw());
    }
    map_bag = ids_of(
        doc["map_bag"], [](const std::string& id) { return Expedition::is_map(id); }, fixed);
    last_map = doc["last_map"].text_or("");
    unlocked_difficulty = Doc::integer(doc["unlocked_difficulty"], 0, 5, 0);
    // The unlocked difficulty is read first because it caps this one: a saved 4 with 2 unlocked
    // becomes 2.
    difficulty = Doc::integer(doc["difficulty"], 0, unlocked_difficulty, 0);
    migration_refund = Doc::count(doc["migration_refund"]);
  }

  // 11. Older formats kept no best stage: the bosses they saw fall tell it.
  if (version < 5) {
    const std::array<std::pair<const char*, double>, 3> bosses = {{{"binder", 1}, {"colossus", 2}, {"keeper", 3}}};
    for (const auto& [boss, stage] : bosses) {
      // Takes the highest stage: with only the colossus defeated it is 2, and a higher saved
      // record stands.
      if (entry(boss).defeated) records.best_stage = std::max(records.best_stage, stage);
    }
  }

  // 12.-13. The unlock rules, then what the records earn under today's rules.
  ProfileMigrations::take_in_unlocks(*this, doc);
  ProfileMigrations::backfill(*this);
  // 14.
  ProfileMigrations::take_in_growth(*this, doc);
  // 15. A load never announces unlocks.
  refresh_relic_blueprints();
  relic_unlock_events.clear();
  // Set at the end because `reset` zeroed it and the section readers kept adding to `fixed` until
  // now.
  repairs = fixed.count;
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Storage

void Profile::block_load(std::string_view text, int code) {
  // Comes first because it clears `error` and turns `storage_valid` on; the lines below must have
  // the last word.
  reset();
  dirty = false;
  storage_valid = false;
  error = std::string(text);
  ProfileStorage::log(format("PROFILE_LOAD_FAILED code=%d", code));
}

namespace {

// How a parsed document would be taken in: refused, or accepted with a number of repairs.
struct Judgement {
  bool accepted = false;
  int repairs = 0;
};

// Tries the document on a throwaway profile without storage, so the live profile is untouched and
// nothing is written.
Judgement judge(const nlohmann::json& document) {
  Profile trial;
  const bool accepted = trial.apply_data(document);
  return {accepted, trial.repairs};
}

}  // namespace

// Loads in order: choose a source, keep a copy of an older format, take the document in, recover
// an interrupted save, then save if anything changed. `allow_create` matters only when both the
// profile and its last-good copy are missing; without it that case is a failed load.
void Profile::load_profile(bool allow_create) {
  reset();
  dirty = false;
  if (!storage_.attached()) {
    // With no storage the save has nothing to write: it succeeds, clears `dirty` and emits
    // `changed`.
    save();  // a profile in memory starts new
    return;
  }

  // 2.-3. The profile file, or its last-good copy when it is missing or unreadable as JSON. A file that parses
  // but needed repairs gives way to a last-good copy that needs none, as an unreadable one would: taking the
  // damaged one in and saving would put its defaults over the good copy.
  ProfileStorage::Read primary = storage_.read(path());
  ProfileStorage::Read backup;
  bool from_last_good = false;
  bool repaired = false;
  bool taken = false;  // `primary` is already taken in
  // Only a missing or unparsable file turns to the copy here. Another read error falls through to
  // `block_load` with its own code, since the profile may be intact and readable later.
  if (primary.code == ProfileStorage::NOT_FOUND || primary.code == ProfileStorage::PARSE_ERROR) {
    backup = storage_.read(storage_.path(".last-good"));
    if (backup.code == 0) {
      from_last_good = true;
    } else if (allow_create && primary.code == ProfileStorage::NOT_FOUND &&
               backup.code == ProfileStorage::NOT_FOUND) {
      // A new profile is written only when neither file exists. A copy that is present but
      // unreadable blocks the load instead, so it is not buried under a fresh start.
      save();
      return;
    }
  } else if (primary.code == 0 && readable_version(primary.document)) {
    // Taken in here in memory only (nothing is written before the pre-migration copy below).
    taken = apply_data(primary.document);
    if (taken && repairs > 0) {
      backup = storage_.read(storage_.path(".last-good"));
      // The copy must be accepted with no repairs at all. If the profile needed two and the copy
      // needs one, the profile stays.
      from_last_good = backup.code == 0 && readable_version(backup.document) && [&] {
        const Judgement copy = judge(backup.document);
        return copy.accepted && copy.repairs == 0;
      }();
      repaired = !from_last_good;
      // When the copy wins, the profile's values already in memory no longer count, and
      // `apply_data` runs again below on the copy.
      taken = !from_last_good;
    }
  }
  const ProfileStorage::Read& used = from_last_good ? backup : primary;
  if (used.code != 0) {
    // A missing profile explains nothing: then the last-good copy's trouble is the one to report.
    block_load(LOAD_FAILED, primary.code == ProfileStorage::NOT_FOUND ? backup.code : primary.code);
    return;
  }

  // 4.
  const JsonReader doc(used.document);
  if (!readable_version(used.document)) {
    block_load(LOAD_FAILED, ProfileStorage::CORRUPT);
    return;
  }
  // 5. The bytes as read are kept once before an older document is changed by taking it in.
  const std::string suffix = pre_migration_suffix(doc);
  if (!suffix.empty() && !storage_.exists(storage_.path(suffix))) {
    // Failing to keep this copy stops the load, because the save at the end would replace the
    // older document with the new format.
    if (const int code = storage_.staged_write(storage_.path(suffix), used.bytes, false)) {
      block_load(BACKUP_FAILED, code);
      return;
    }
  }
  // 6.
  if (!taken && !apply_data(used.document)) {
    block_load(LOAD_FAILED, ProfileStorage::CORRUPT);
    return;
  }
  // 7.
  const int version = version_of(doc);
  int64_t credited = 0;
  // Both storage flags are set after the document is taken in, because the reset inside
  // `apply_data` clears them.
  storage_.restoring = from_last_good;
  // A repaired file is not a good copy: the next save moves it aside under a damaged name.
  storage_.repaired = repaired;
  if (from_last_good) {
    ProfileStorage::log("PROFILE_RECOVERED source=last_good");
  } else if (version == Doc::VERSION) {
    credited = recover_legacy_tmp(primary);
  }
  // 8.
  if (from_last_good || version < Doc::VERSION || dirty) {
    // The recovery is logged only once it is on disk. If this save fails, the credit exists in
    // memory alone, with `dirty` still set.
    if (save() && credited > 0) {
      ProfileStorage::log(format("PROFILE_LEGACY_TMP_RECOVERED cores=%lld", static_cast<long long>(credited)));
    }
  }
}

// Credits cores left in an interrupted temporary file and answers how many, or 0. Every condition
// is tested before the first field changes, so a refusal leaves the profile as loaded.
int64_t Profile::recover_legacy_tmp(const ProfileStorage::Read& primary) {
  // The receipt stored under this key is what stops a second credit at a later load.
  if (JsonReader(tutorials)["legacy_tmp_reward_r1"].present()) return 0;
  const std::string tmp = storage_.path(".tmp");
  if (!storage_.exists(tmp)) return 0;
  const int64_t primary_time = storage_.modified_time(path());
  // An unknown time of the profile refuses the recovery, and so does a temporary file older than
  // it, which a later save has overtaken. Equal times pass.
  if (primary_time == 0 || storage_.modified_time(tmp) < primary_time) return 0;
  const ProfileStorage::Read temporary = storage_.read(tmp);
  if (temporary.code != 0) return 0;
  for (const auto key : Doc::KEYS) {
    if (!primary.document.contains(key)) return 0;
  }
  const auto receipt = LegacyTmpReceipt::between(primary.document, temporary.document);
  // Judging the primary's checkpoint is enough, as `between` has already required the temporary
  // one to be equal.
  if (!receipt || !resumable_checkpoint(JsonReader(primary.document)["active_run"]["checkpoint"])) return 0;
  // Nothing taken in may have moved the money the receipt is reckoned from.
  const JsonReader saved_cores = JsonReader(primary.document)["cores"];
  if (!saved_cores.whole(0, Doc::COUNT_MAX) || cores != *saved_cores.whole(0, Doc::COUNT_MAX)) return 0;
  // The run must write back exactly as it was read; otherwise the total paid in memory may not be
  // the one the receipt was compared with.
  if (!active_run || active_run->to_json() != primary.document["active_run"]) return 0;
  // The file must not have changed under us since it was read.
  const ProfileStorage::Read again = storage_.read(path());
  if (again.code != 0 || again.bytes != primary.bytes) return 0;

  // With 500 cores and 40 paid in the profile, and 530 and 70 in the temporary file, the receipt
  // holds 30 cores and 70 paid. The cores rise by the difference to 530, while `paid` is set to
  // the new total.
  cores = Doc::add_count(cores, receipt->cores);
  active_run->paid = receipt->paid;
  flags()["legacy_tmp_reward_r1"] = receipt->to_json();
  dirty = true;
  return receipt->cores;
}

// Writes the whole record and tells the listeners, whatever the outcome. After a failed load it
// refuses and leaves the files alone; without storage it counts as a success.
bool Profile::save() {
  dirty = true;
  if (!storage_valid) {
    changed.emit();
    return false;
  }
  int code = 0;
  if (storage_.attached()) code = storage_.staged_write(path(), serialized().text(), true);
  dirty = code != 0;
  if (code == 0) {
    // Cleared only on success, so a retry after a failed save still knows that the profile came
    // from the last-good copy or was repaired.
    storage_.restoring = false;
    storage_.repaired = false;
    error.clear();
  } else {
    const std::string_view step = ProfileStorage::step_text(storage_.step);
    // Indexed by the storage's step, so the order must follow that enum, and a new step needs its
    // text here.
    static constexpr std::array<std::string_view, 4> STEP_ERRORS = {"目录不可用", "写入失败", "备份失败", "替换失败"};
    error = std::string(SAVE_FAILED) + std::string(STEP_ERRORS[static_cast<size_t>(storage_.step)]);
    ProfileStorage::log(format("PROFILE_SAVE_FAILED step=%s code=%d", std::string(step).c_str(), code));
  }
  changed.emit();
  return code == 0;
}

// After a failed save it saves again; after a failed load it reads the files again, without
// permission to create a new profile. Success means the load was accepted and nothing is left
// unsaved.
bool Profile::retry_save() {
  if (storage_valid) return save();
  load_profile(false);
  changed.emit();
  return storage_valid && !dirty;
}

// ---------------------------------------------------------------------------------------------------------------
// Purchases

int Profile::limit(std::string_view id) {
  for (const auto& [meta, most] : Progression::META_LIMITS) {
    if (meta == id) return most;
  }
  // 0 marks an unknown id, and `purchase` refuses on it.
  return 0;
}

int Profile::upgrade_cost(const std::string& id) const { return Progression::meta_cost(value_of(upgrades, id)); }

// Prices the next rank from the current one; a weapon or key without a rank is priced from 0.
int Profile::training_cost(const std::string& weapon, const std::string& key) const {
  const auto it = weapon_upgrades.find(weapon);
  return Weapons::training_cost(it == weapon_upgrades.end() ? 0 : value_of(it->second, key));
}

// Enters one bought rank in the ledger. Payments stand in rank order, so ranks held without a
// recorded price are filled with 0 first: rank 3 bought for 50 with no earlier row gives payments
// 0, 0, 50 and a net of 50.
void Profile::enter_purchase(const std::string& key, int rank, int amount) {
  const auto it = investments.find(key);
  InvestmentRow row = it != investments.end() ? it->second : InvestmentRow{rank - 1, 0, {}};
  if (row.payments.size() < static_cast<size_t>(rank - 1)) row.payments.resize(static_cast<size_t>(rank - 1), 0);
  row.payments.push_back(amount);
  row.rank = rank;
  // A negative saved net counts as 0 before the payment is added.
  row.net = Doc::add_count(std::max<int64_t>(0, row.net), amount);
  investments[key] = std::move(row);
}

bool Profile::save_or_restore(const ProfileData& before) {
  if (save()) return true;
  // The whole record goes back, so nothing the change touched can be forgotten.
  static_cast<ProfileData&>(*this) = before;
  return false;
}

// The callers have already checked the price and the rank limit. `rank` refers into one of this
// profile's own maps, so the snapshot is taken before anything changes, and the reference must not
// be used after the save, since a restore reassigns those maps.
bool Profile::buy(const std::string& key, int& rank, int price) {
  const ProfileData before = *this;
  enter_purchase(key, rank + 1, price);
  cores -= price;
  rank += 1;
  return save_or_restore(before);
}

bool Profile::purchase(const std::string& id) {
  if (!storage_valid || limit(id) == 0) return false;
  // `operator[]` inserts a missing id, so the limit test above must come first to keep unknown ids
  // out of the saved upgrades.
  int& rank = upgrades[id];
  const int price = upgrade_cost(id);
  if (rank >= limit(id) || cores < price) return false;
  // The prefix keeps ledger keys of upgrades, training and relics apart even where their ids are
  // equal.
  return buy("meta:" + id, rank, price);
}

bool Profile::purchase_weapon(const std::string& id, const std::string& key) {
  if (!storage_valid || !weapon_unlocked(id) || (key != "edge" && key != "skill")) return false;
  int& rank = weapon_upgrades[id][key];
  const int price = training_cost(id, key);
  if (rank >= Weapons::TRAINING_MAX || cores < price) return false;
  return buy("training:" + id + ":" + key, rank, price);
}

bool Profile::purchase_relic(const std::string& id) {
  if (!Relics::is_relic(id)) return false;
  refresh_relic_blueprints();  // its grants stand whatever follows
  int& rank = relic_ranks[id];
  // Rank 1 is granted with the blueprint and not sold, so buying starts from there.
  if (!storage_valid || !contains(relic_blueprints, id) || rank < 1 || rank >= Relics::MAX_RANK) return false;
  // Indexed by the rank held: going from rank 1 to 2 costs `COSTS[1]`.
  const int price = Relics::COSTS[static_cast<size_t>(rank)];
  if (cores < price) return false;
  return buy("relic:" + id, rank, price);
}

// Works as a switch: an equipped relic is taken off, another is put on if one of the two places is
// free and its rank is above 0. False means that this was refused, or that the save failed and the
// change was undone.
bool Profile::equip_relic(const std::string& id) {
  const ProfileData before = *this;
  const auto it = std::find(equipped_relics.begin(), equipped_relics.end(), id);
  if (it != equipped_relics.end()) {
    equipped_relics.erase(it);
  } else if (equipped_relics.size() < 2 && value_of(relic_ranks, id) > 0) {
    equipped_relics.push_back(id);
  } else {
    return false;
  }
  return save_or_restore(before);
}

void Profile::mirror_growth_receipts() {
  GrowthMirror mirror;
  mirror.investments = investments;
  mirror.price_refund = price_refund;
  mirror.collection_revision = collection_revision;
  mirror.ranks = relic_ranks;
  mirror.blueprints = relic_blueprints;
  mirror.room_bag = room_bag;
  mirror.rooms_seen = rooms_seen;
  mirror.portal_misses = portal_misses;
  // Indexing a JSON number, text or list by a key throws, so anything but an object is replaced
  // first.
  if (!milestones.is_object()) milestones = nlohmann::json::object();
  milestones["growth_r2"] = mirror.to_json();
}

// Brings blueprints and ranks into line and may be called repeatedly: once a relic has both,
// neither branch applies. It marks the profile dirty but leaves saving to the caller.
void Profile::refresh_relic_blueprints() {
  if (!storage_valid) return;
  for (const auto id_view : Relics::IDS) {
    const std::string id(id_view);
    int& rank = relic_ranks[id];
    bool blueprint = contains(relic_blueprints, id);
    // A relic with a rank but no blueprint gains the blueprint silently. One whose condition is
    // met at rank 0 passes through both branches and is announced.
    if (!blueprint && (rank > 0 || Relics::condition(id, *this))) {
      relic_blueprints.push_back(id);
      blueprint = true;
      dirty = true;
    }
    if (blueprint && rank == 0) {
      rank = 1;
      enter_purchase("relic:" + id, 1, 0);  // the ledger knows the rank, and that it cost nothing
      relic_unlock_events.push_back(id);
      dirty = true;
    }
  }
}

// Empties the list as it answers, so an unlock is handed out once.
std::vector<std::string> Profile::take_relic_unlocks() { return std::exchange(relic_unlock_events, {}); }

// ---------------------------------------------------------------------------------------------------------------
// Draws, records and run-side services

std::string Profile::draw_map(Rng& rng) {
  if (map_bag.empty()) {
    map_bag = Expedition::shuffled({Expedition::MAP_IDS.begin(), Expedition::MAP_IDS.end()}, rng);
    // Keeps the last map of the old bag from opening the new one: after B, a shuffle of B, A, C
    // becomes A, B, C. This needs at least two maps.
    if (map_bag[0] == last_map) std::swap(map_bag[0], map_bag[1]);
  }
  std::string map = map_bag.front();
  map_bag.erase(map_bag.begin());
  last_map = map;
  dirty = true;
  return map;
}

// Prefers kinds not yet seen, then kinds whose relic reward is still at rank 0, and only then
// draws from a shuffled bag that is used up before it is refilled. The first two draws change
// nothing in the profile; a kind becomes seen through `record_portal`.
std::string Profile::draw_room(Rng& rng) {
  const auto pick = [&](const std::vector<std::string>& kinds) {
    // The upper bound is the last index, so the list must not be empty; both callers test that.
    return kinds[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(kinds.size()) - 1))];
  };
  std::vector<std::string> unseen;
  for (const auto kind : ROOM_ORDER) {
    if (!contains(rooms_seen, kind)) unseen.emplace_back(kind);
  }
  if (!unseen.empty()) return pick(unseen);
  std::vector<std::string> unrewarded;
  for (const auto kind : ROOM_ORDER) {
    if (value_of(relic_ranks, std::string(SideRoom::reward_of(kind))) == 0) unrewarded.emplace_back(kind);
  }
  if (!unrewarded.empty()) return pick(unrewarded);
  if (room_bag.empty()) room_bag = Expedition::shuffled({ROOM_ORDER.begin(), ROOM_ORDER.end()}, rng);
  std::string kind = room_bag.front();
  room_bag.erase(room_bag.begin());
  dirty = true;
  return kind;
}

void Profile::record_enemy(const std::string& id, std::string_view event) {
  if (id.empty() || (event != "encountered" && event != "defeated" && event != "absorbed")) return;
  BestiaryEntry e = entry(id);
  const bool already = event == "encountered" ? e.encountered : event == "defeated" ? e.defeated : e.absorbed;
  // Leaves early when nothing is new, so repeated meetings do not mark the profile dirty.
  if (already) return;
  e.encountered = true;
  // A stronger event implies the weaker ones: absorbed also sets defeated and encountered.
  if (event != "encountered") e.defeated = true;
  if (event == "absorbed") e.absorbed = true;
  bestiary[id] = e;
  dirty = true;
}

std::vector<std::string> Profile::record_devour(int live, int remnants, bool elite) {
  DevourMastery& m = devour_mastery;
  // Negative counts are taken as 0, so a total cannot be lowered here.
  m.live_total = Doc::add_count(m.live_total, std::max(0, live));
  m.remnant_total = Doc::add_count(m.remnant_total, std::max(0, remnants));
  if (elite) m.elite_absorbed = true;
  dirty = true;
  std::vector<std::string> unlocked;
  // Ten remnants in total open corrosion: 8 held and 3 new make 11 and unlock it. Five live ones
  // or a single elite open the servant. Both can come from one call, and a route already open is
  // not reported again.
  if (m.remnant_total >= 10 && !m.unlocked("corrosion")) unlocked.emplace_back("corrosion");
  if ((m.live_total >= 5 || m.elite_absorbed) && !m.unlocked("servant")) unlocked.emplace_back("servant");
  if (!unlocked.empty()) {
    m.unlocked_routes.insert(m.unlocked_routes.end(), unlocked.begin(), unlocked.end());
    save();
  }
  return unlocked;
}

void Profile::record_stat(const std::string& key, double value, bool maximum) {
  const double current = counter(key);
  if (!milestones.is_object()) milestones = nlohmann::json::object();
  // With 7 stored and 5 given, `maximum` keeps 7, and otherwise the sum 12 is stored. A stored
  // value that is not a number counts as 0.
  milestones[key] = maximum ? std::max(current, value) : current + value;
  dirty = true;
}

void Profile::record_portal(const std::string& kind) {
  if (!contains(rooms_seen, kind)) rooms_seen.push_back(kind);
  portal_misses = 0;
  dirty = true;
}

void Profile::record_portal_run(bool stage_one, bool seen) {
  if (!stage_one) return;
  // Counts misses in a row up to 2, so three runs without a portal give 1, 2, 2. Seeing one sets
  // it back to 0.
  portal_misses = seen ? 0 : std::min(2, portal_misses + 1);
  dirty = true;
}

StageLoot Profile::resolve_stage_loot(int stage, double roll) {
  (void)roll;
  if (stage < 0 || stage > 2 || !storage_valid) return {};
  // The weapon follows from the stage alone: stage 0 gives the second weapon in the list and stage
  // 2 the fourth. The range check above keeps the index valid.
  const std::string weapon(Weapons::IDS[static_cast<size_t>(stage) + 1]);
  if (weapon_unlocked(weapon)) return {};
  unlocked_weapons.push_back(weapon);
  dirty = true;
  return {weapon, true};
}

MetaIntroState Profile::meta_intro() const { return MetaIntroState::from_json(JsonReader(tutorials)["meta_intro_r1"]); }

// Without `persist` the new state stays in memory as unsaved and the answer is true; with it, a
// failed save brings the old state back. The step is held to 0..3.
bool Profile::update_meta_intro(MetaIntroStatus status, int step, bool persist) {
  const ProfileData before = *this;
  flags()["meta_intro_r1"] = MetaIntroState{status, std::clamp(step, 0, 3)}.to_json();
  dirty = true;
  return !persist || save_or_restore(before);
}

void Profile::arm_meta_intro() {
  // Moves on only from waiting for a result, so a repeated call cannot restart an introduction
  // that is ready or further along.
  if (meta_intro().status != MetaIntroStatus::waiting_result) return;
  flags()["meta_intro_r1"] = MetaIntroState{MetaIntroStatus::ready, 0}.to_json();
  dirty = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Views

bool Profile::weapon_unlocked(const std::string& id) const { return contains(unlocked_weapons, id); }

// Makes the list agree with the flag in either direction, without adding a second entry.
void Profile::set_whip_unlocked(bool unlocked) {
  const auto it = std::find(unlocked_weapons.begin(), unlocked_weapons.end(), "whip");
  if (unlocked && it == unlocked_weapons.end()) unlocked_weapons.emplace_back("whip");
  if (!unlocked && it != unlocked_weapons.end()) unlocked_weapons.erase(it);
}

// The way in for writing a flag: a value that is not an object is replaced by an empty one, so
// callers can index the result by key.
nlohmann::json& Profile::flags() {
  if (!tutorials.is_object()) tutorials = nlohmann::json::object();
  return tutorials;
}

// Only the boolean true counts, so a record stored under a key, such as the recovery receipt,
// reads as false.
bool Profile::tutorial(const std::string& key) const { return Doc::is_true(JsonReader(tutorials)[key]); }

void Profile::set_tutorial(const std::string& key) {
  flags()[key] = true;
  dirty = true;
}

double Profile::counter(const std::string& key) const {
  return Doc::number(JsonReader(milestones)[key]).value_or(0.0);
}
