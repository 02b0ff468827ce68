// The sound of a menu button's press follows its key by the first rule that fits.

#include <gtest/gtest.h>

#include "audio/logic/Cues.h"

// Runs button keys through Cues::ui_cue, where the order of the rules matters because a key can
// resemble several. For example, tab_back must give ui_select although it ends like back, and
// confirm_upgrade must give no cue although confirm_end gives ui_confirm. An empty optional means
// that ui_cue names no sound for the press.
TEST(UiCue, TheFirstRuleThatFitsPicksTheSound) {
  struct Case {
    const char* key;
    std::optional<CueName> cue;
  };
  const Case cases[] = {
      {"tab_relics", CueName::ui_select},      {"group_weapons", CueName::ui_select},
      {"tab_back", CueName::ui_select},        {"buy_power", std::nullopt},
      {"relic_buy_fang", std::nullopt},        {"confirm_upgrade", std::nullopt},
      {"choice_power", std::nullopt},          {"back", CueName::ui_back},
      {"return_battle", CueName::ui_back},     {"save_exit_back", CueName::ui_back},
      {"close_demo", CueName::ui_back},        {"cancel", CueName::ui_back},
      {"confirm_end", CueName::ui_confirm},    {"start", CueName::ui_confirm},
      {"resume", CueName::ui_confirm},         {"side_begin", CueName::ui_confirm},
      {"resume_expedition", CueName::ui_page}, {"settings", CueName::ui_page},
  };
  for (const Case& c : cases) EXPECT_EQ(Cues::ui_cue(c.key), c.cue) << c.key;
}
