/*
 * Pins down what StartupLoadList returns: the exact order of a small list, the size and table
 * boundaries of the full sheet keys, and the sound files picked from a credits text. The credits
 * tests go through one helper that isolates the entries a text adds.
 */
#include "shell/logic/StartupLoadList.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "world/logic/CombatArtSheets.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/Regions.h"

namespace {

const std::vector<std::string> kSheets = {"hero_v1", "title_logo", "boss"};

// Builds the list with and without the credits and returns what lies past the shorter one's
// length. With the three sheets above the bare list has 14 entries, so the result starts at index
// 14. This relies on cue files being appended last.
std::vector<std::string> cue_files(std::string_view credits) {
  const std::vector<std::string> list = StartupLoadList::build(kSheets, credits);
  const std::vector<std::string> bare = StartupLoadList::build(kSheets, "");
  return {list.begin() + static_cast<std::ptrdiff_t>(bare.size()), list.end()};
}

}  // namespace

TEST(StartupLoadList, FixedPartsInTheirOrder) {
  const std::vector<std::string> list = StartupLoadList::build(kSheets, "");
  const std::vector<std::string> expected = {
      "scenes/main/main",
      "assets/fonts/NotoSansCJKsc-Regular.otf",
      "assets/fonts/NotoSerifCJKsc-Regular.otf",
      "assets/art/startup_controls.png",
      "assets/art/ui_modular_background.png",
      "assets/art/ui_action_symbols.png",
      "assets/art/hero_v1.png",
      "assets/art/title_logo.png",
      "assets/art/boss.png",
      "assets/art/ui_paint_experience_r2.png",
      "assets/art/ui_traveler_reference.png",
      "assets/art/ui_shadow_core.png",
      "assets/art/ui_growth_icons_experience_r1.png",
      "assets/audio/music/title.ogg",
  };
  EXPECT_EQ(list, expected);
}

TEST(StartupLoadList, HoldsEverySheetOfTheTablesInTableOrder) {
  const std::vector<std::string> keys = StartupLoadList::sheet_keys();
  // This must stop the test on a mismatch, because the lookups below reach keys[81] and would run
  // past a shorter list.
  ASSERT_EQ(keys.size(), 83u);
  EXPECT_EQ(StartupLoadList::build(keys, "").size(), 83u + 11u) << "the sheets and the eleven fixed entries";
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 83u) << "no sheet twice";
  // Table by table: the 32 general sheets, 4 of the combat art, 19 enemy, 26 experience, and the 2 growth last.
  EXPECT_EQ(keys.front(), std::string(Regions::sheets().front().key));
  // Each index is the sum of the tables before it: 32, then 32 + 4 = 36, 36 + 19 = 55 and 55 + 26
  // = 81.
  EXPECT_EQ(keys[32], std::string(CombatArtSheets::sheets().front().key));
  EXPECT_EQ(keys[36], std::string(EnemyArt::sheets().front().key));
  EXPECT_EQ(keys[55], std::string(ExperienceArt::sheets().front().key));
  EXPECT_EQ(keys[81], std::string(GrowthArt::sheets().front().key));
}

TEST(StartupLoadList, TakesTheFilesOfTheFourInterfaceCuesOnce) {
  // ui_0.ogg appears under two cues but is expected once, at its first place. The hit cue, the
  // non-string file, the entries lacking a file, files or id, and the bare string must add
  // nothing.
  const std::string credits = R"({"sfx": [
    {"id": "hit", "files": [{"file": "assets/audio/sfx/hit_0.ogg"}]},
    {"id": "ui_select", "files": [{"file": "assets/audio/sfx/ui_select_0.ogg"}, {"file": "assets/audio/sfx/ui_0.ogg"}]},
    {"id": "ui", "files": [{"file": "assets/audio/sfx/ui_0.ogg"}, {"file": 7}, {"name": "x"}]},
    {"id": "skill_prepare", "files": [{"file": "assets/audio/sfx/skill_prepare_0.ogg"}]},
    {"id": "ui_confirm"},
    "not an item",
    {"files": [{"file": "assets/audio/sfx/nameless.ogg"}]}
  ]})";
  EXPECT_EQ(cue_files(credits), (std::vector<std::string>{"assets/audio/sfx/ui_select_0.ogg",
                                                          "assets/audio/sfx/ui_0.ogg",
                                                          "assets/audio/sfx/skill_prepare_0.ogg"}));
}

TEST(StartupLoadList, SkipsACatalogueThatIsNotAnObject) {
  // The last text is a valid object, but its sfx is an object instead of an array, which must also
  // yield no files.
  for (const char* credits : {"[1, 2]", "\"sfx\"", "{not json", "{\"sfx\": {\"id\": \"ui\"}}"}) {
    EXPECT_TRUE(cue_files(credits).empty()) << credits;
  }
}
