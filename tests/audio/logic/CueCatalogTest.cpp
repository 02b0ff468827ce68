// The sound-effect catalogue: the defaults by cue name, the entries' overrides, and what a damaged catalogue
// leaves of itself.

#include <gtest/gtest.h>

#include <string>

#include "audio/logic/CueCatalog.h"

namespace {

// The asset path rule in miniature: plain relative segments only.
bool plain_path(std::string_view path) {
  // The empty test must come first, because front() on an empty string_view is undefined. The ".."
  // is searched for anywhere, so a name such as "a..b" is refused too.
  return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos;
}

// Wraps bare entries in the sfx array, so an empty string makes a well-formed catalogue with no
// entries. The path rule goes in as a function, and the catalogue asks it which files to keep.
CueCatalog read(const std::string& sfx) {
  return CueCatalog::read("{\"sfx\": [" + sfx + "]}", &plain_path);
}

}  // namespace

// Priority picks the default gain: 2 and 3 give -4 dB, 0 and 1 give -8 dB, with step alone in this
// table at -16 dB. The gap is 90 ms except for the two 300 ms alarms and the 55 ms of claw, whip
// and hit. Being an interface sound does not imply a duck: level and ui have none.
TEST(CueCatalog, DefaultsFollowTheCueName) {
  const struct {
    CueName cue;
    int priority;
    int gap_ms;
    double gain_db;
    double duck;
    bool interface_sound;
  } cases[] = {
      {CueName::warning, 3, 300, -4.0, 0.0, false},     {CueName::boss, 3, 300, -4.0, 0.0, false},
      {CueName::hurt, 3, 90, -4.0, 0.0, false},         {CueName::grasp, 2, 90, -4.0, 0.0, false},
      {CueName::bind, 2, 90, -4.0, 0.0, false},         {CueName::harvest, 2, 90, -4.0, 0.0, false},
      {CueName::win, 2, 90, -4.0, 1.4, true},           {CueName::lose, 2, 90, -4.0, 1.4, true},
      {CueName::unlock, 2, 90, -4.0, 1.4, true},        {CueName::level, 2, 90, -4.0, 0.0, true},
      {CueName::shield_break, 2, 90, -4.0, 0.0, false}, {CueName::skill_prepare, 2, 90, -4.0, 0.0, false},
      {CueName::skill_claw, 2, 90, -4.0, 0.0, false},   {CueName::skill_bind, 2, 90, -4.0, 0.0, false},
      {CueName::skill_whip, 2, 90, -4.0, 0.0, false},   {CueName::skill_arrow, 2, 90, -4.0, 0.0, false},
      {CueName::skill_wheel, 2, 90, -4.0, 0.0, false},  {CueName::skill_echo, 2, 90, -4.0, 0.0, false},
      {CueName::charged, 2, 90, -4.0, 0.0, false},      {CueName::ui, 0, 90, -8.0, 0.0, true},
      {CueName::step, 0, 90, -16.0, 0.0, false},        {CueName::step_leaves, 1, 90, -8.0, 0.0, false},
      {CueName::claw, 1, 55, -8.0, 0.0, false},         {CueName::whip, 1, 55, -8.0, 0.0, false},
      {CueName::hit, 1, 55, -8.0, 0.0, false},          {CueName::hit_heavy, 1, 90, -8.0, 0.0, false},
      {CueName::ui_select, 1, 90, -8.0, 0.0, false},  // an interface sound only by its entry's bus
      {CueName::enemy_ground, 1, 90, -8.0, 0.0, false},
  };
  const CueCatalog empty = read("");
  for (const auto& c : cases) {
    const std::string name(Cues::text(c.cue));
    EXPECT_EQ(empty.priority(c.cue), c.priority) << name;
    EXPECT_EQ(empty.gap_ms(c.cue), c.gap_ms) << name;
    EXPECT_DOUBLE_EQ(empty.gain_db(c.cue), c.gain_db) << name;
    EXPECT_DOUBLE_EQ(empty.duck(c.cue), c.duck) << name;
    EXPECT_EQ(empty.interface_sound(c.cue), c.interface_sound) << name;
    // A null entry shows that the values above came from the cue's name alone.
    EXPECT_EQ(empty.entry(c.cue), nullptr) << name;
  }
}

TEST(CueCatalog, EntriesOverrideTheDefaults) {
  const CueCatalog catalog = read(
      R"({"id": "hit", "files": [{"file": "assets/audio/sfx/hit_0.ogg"}, {"file": "assets/audio/sfx/hit_1.ogg"}],
          "priority": 2, "gap_ms": 10, "duck": 0.5},
         {"id": "claw", "files": [], "priority": 2, "gain_db": -3.5},
         {"id": "ui_select", "files": [{"file": "assets/audio/sfx/ui_select_0.ogg"}], "bus": "UI"},
         {"id": "win", "files": [{"file": "assets/audio/sfx/win_0.ogg"}], "bus": "SFX"})");
  const CueEntry* hit = catalog.entry(CueName::hit);
  // Stops the test before the pointer is dereferenced below.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->files, (std::vector<std::string>{"assets/audio/sfx/hit_0.ogg", "assets/audio/sfx/hit_1.ogg"}));
  // The name alone would give hit priority 1, a gap of 55 ms and no duck, so these three values
  // can only come from the entry.
  EXPECT_EQ(catalog.priority(CueName::hit), 2);
  EXPECT_EQ(catalog.gap_ms(CueName::hit), 10);
  EXPECT_DOUBLE_EQ(catalog.duck(CueName::hit), 0.5);
  // Without a gain of its own, the default follows the priority the entry gives.
  EXPECT_DOUBLE_EQ(catalog.gain_db(CueName::hit), -4.0);
  // Priority 2 alone would raise claw to -4 dB; the entry's own gain wins over the one derived
  // from priority.
  EXPECT_DOUBLE_EQ(catalog.gain_db(CueName::claw), -3.5);
  // An empty files list still makes an entry, so its other fields count. Leaving files out
  // altogether does not, as the hit entry of the next test shows.
  EXPECT_TRUE(catalog.entry(CueName::claw)->files.empty());
  EXPECT_TRUE(catalog.interface_sound(CueName::ui_select));
  // The five interface cues by name stay interface sounds whatever bus their entry names.
  EXPECT_TRUE(catalog.interface_sound(CueName::win));
  EXPECT_EQ(catalog.entry(CueName::whip), nullptr);
}

TEST(CueCatalog, DamageLeavesWhatIsSound) {
  // Each of these fails as a whole and must leave every cue without an entry. In the last one sfx
  // is an object instead of an array, and it is not taken as a single entry.
  for (const char* text : {"", "[]", "{\"sfx\": 3}", "not json", "{\"sfx\": {\"id\": \"hit\"}}"}) {
    const CueCatalog catalog = CueCatalog::read(text, &plain_path);
    for (size_t i = 0; i < Cues::COUNT; ++i) EXPECT_EQ(catalog.entry(static_cast<CueName>(i)), nullptr) << text;
  }
  // Here the outer JSON is sound and the damage lies inside entries, so it is dropped piece by
  // piece: a bad file costs only that file, a bad field only that field.
  const CueCatalog catalog = read(
      R"({"id": "no_such_cue", "files": [{"file": "a.ogg"}]},
         {"id": "hit"},
         {"id": "whip", "files": [{"file": "../../etc/passwd"}, {"file": "/abs.ogg"}, {"file": 7}, {},
                                 {"file": "assets/audio/sfx/whip_0.ogg"}]},
         {"id": "claw", "files": [], "priority": 1.5, "gap_ms": -4, "gain_db": "loud", "duck": -1},
         {"id": "arrow", "files": [], "priority": 1e12, "gain_db": 1e9, "bus": 1})");
  EXPECT_EQ(catalog.entry(CueName::hit), nullptr) << "an entry without files is no entry";
  ASSERT_NE(catalog.entry(CueName::whip), nullptr);
  // Of five items one survives: the others climb with "..", start at the root, hold a number, or
  // have no file at all.
  EXPECT_EQ(catalog.entry(CueName::whip)->files, std::vector<std::string>{"assets/audio/sfx/whip_0.ogg"});
  EXPECT_EQ(catalog.priority(CueName::claw), 1);
  // The refused -4 falls back to claw's own default of 55, not to 0 or to the general 90.
  EXPECT_EQ(catalog.gap_ms(CueName::claw), 55);
  EXPECT_DOUBLE_EQ(catalog.gain_db(CueName::claw), -8.0);
  EXPECT_DOUBLE_EQ(catalog.duck(CueName::claw), 0.0);
  // 1e12 does not fit a 32-bit int, so it must be refused before any conversion. The gain of 1e9
  // is a valid number but out of range, and it falls back to the -8 dB of priority 1.
  EXPECT_EQ(catalog.priority(CueName::arrow), 1);
  EXPECT_DOUBLE_EQ(catalog.gain_db(CueName::arrow), -8.0);
  // A bus that is not a string is ignored and leaves the answer to the cue's name.
  EXPECT_FALSE(catalog.interface_sound(CueName::arrow));
}
