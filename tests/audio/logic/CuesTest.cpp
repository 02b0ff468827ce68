// The cue vocabulary: enemy attack events to cues, sound families, menu button keys to interface cues, and the
// tables of bosses, signatures and specials.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/logic/Cues.h"
#include "enemies/EnemyAction.h"

namespace {

// Checks how cues are named and chosen, from the vocabulary up to whole attack events. The helpers
// build an attack from the fields that matter and turn an optional cue into text, so the tables
// can state each expectation as plain strings. The rules are tried in a fixed order, and many rows
// carry two matching traits at once to show which one wins. The last test pins the boss, signature
// and special tables that the event rows rely on.
EnemyAction attack(ActionKind kind, AreaPattern pattern = AreaPattern::single, std::string special = "",
                   std::string signature = "") {
  EnemyAction a;
  a.kind = kind;
  a.pattern = pattern;
  a.special = std::move(special);
  a.signature = std::move(signature);
  return a;
}

// Silence becomes "-", which lets a table row expect no cue in the same column as a cue's text.
std::string cue_text(std::optional<CueName> cue) {
  return cue ? std::string(Cues::text(*cue)) : "-";
}

}  // namespace

TEST(Cues, EveryNameHasItsOwnTextAndReadsBack) {
  std::set<std::string> seen;
  for (size_t i = 0; i < Cues::COUNT; ++i) {
    const auto cue = static_cast<CueName>(i);
    const std::string text(Cues::text(cue));
    EXPECT_FALSE(text.empty());
    // insert() reports false in second when the text was already there, so two cues sharing a text
    // are caught at the later one.
    EXPECT_TRUE(seen.insert(text).second) << text;
    EXPECT_EQ(Cues::from_text(text), cue);
  }
  // A fixed total, so adding or removing a cue has to be matched here as well.
  EXPECT_EQ(seen.size(), 106U);
  // The warning prefix without a boss behind it is not a cue: the whole text has to match.
  EXPECT_FALSE(Cues::from_text("boss_warn_").has_value());
}

// A special that has a family decides before the kind, so a projectile with "beam" is "line"
// rather than "shot". A special without one, such as "slam", lets the later rules decide. Whatever
// matches no rule ends as "area", as contact does.
TEST(Cues, FamiliesTakeTheFirstRuleThatMatches) {
  const struct {
    EnemyAction attack;
    const char* family;
  } cases[] = {
      {attack(ActionKind::projectile, AreaPattern::single, "beam"), "line"},  // the special before the kind
      {attack(ActionKind::steal, AreaPattern::single, "chain"), "line"},
      {attack(ActionKind::area, AreaPattern::single, "line"), "line"},
      {attack(ActionKind::area, AreaPattern::line), "line"},
      {attack(ActionKind::area, AreaPattern::pinch), "line"},
      {attack(ActionKind::dash, AreaPattern::single, "summon"), "support"},
      {attack(ActionKind::area, AreaPattern::single, "links"), "support"},
      {attack(ActionKind::area, AreaPattern::single, "roster_spawn"), "support"},
      {attack(ActionKind::area, AreaPattern::single, "roster_mend"), "support"},
      {attack(ActionKind::aura), "support"},
      {attack(ActionKind::rouse), "support"},
      {attack(ActionKind::steal), "steal"},
      {attack(ActionKind::guard, AreaPattern::sweep), "guard"},  // the kind before the sweep
      {attack(ActionKind::dash), "dash"},
      {attack(ActionKind::hop), "dash"},
      {attack(ActionKind::projectile), "shot"},
      {attack(ActionKind::ring), "shot"},
      {attack(ActionKind::area, AreaPattern::sweep), "melee"},
      {attack(ActionKind::area, AreaPattern::triple, "slam"), "area"},
      {attack(ActionKind::contact), "area"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cues::family(c.attack), c.family)
        << EnemyAction::kind_text(c.attack.kind) << " " << EnemyAction::pattern_text(c.attack.pattern) << " "
        << c.attack.special;
  }
}

// The family is only a fallback for casts and beats. A hop belongs to the "dash" family yet sounds
// as enemy_ground, because enemy_dash is chosen by the dash kind. A ring has its own enemy_ring
// although its family is "shot". A "beam" on a normal enemy finds no boss special, falls to the
// "line" family and sounds as enemy_chain.
TEST(Cues, EnemyEventsChooseTheirCue) {
  const struct {
    const char* enemy;
    EnemyAction attack;
    // The stage of the attack, as text: "warning", "cast" or "beat".
    const char* event;
    // The beat, counted from 0; warnings and casts pass 0. Without a signature, beat 0 is silent
    // because the cast has sounded already, so an area attack gives "-" at beat 0 while a pinch
    // sounds at beat 1. A signature such as three_burrows does sound at beat 0, its cast being
    // silent.
    int index;
    const char* cue;
  } cases[] = {
      // Contact and auras never sound.
      {"binder", attack(ActionKind::contact), "warning", 0, "-"},
      {"shard_flea", attack(ActionKind::aura), "cast", 0, "-"},
      // Warnings: a boss's own, else the family's.
      {"binder", attack(ActionKind::area), "warning", 0, "boss_warn_binder"},
      {"shard_flea", attack(ActionKind::area), "warning", 0, "warn_area"},
      {"shard_flea", attack(ActionKind::rouse), "warning", 0, "warn_support"},
      {"tide_matron", attack(ActionKind::area, AreaPattern::tidal_rings, "", "tidal_rings"), "warning", 0,
       "boss_warn_tide_matron"},
      // A projectile sounds on its cast, not on the beat that comes with it; later volleys sound again.
      {"shard_flea", attack(ActionKind::projectile), "cast", 0, "enemy_shot"},
      {"shard_flea", attack(ActionKind::projectile), "beat", 0, "-"},
      {"shard_flea", attack(ActionKind::projectile), "beat", 2, "enemy_shot"},
      {"shard_flea", attack(ActionKind::ring), "cast", 0, "enemy_ring"},
      // Signatures sound on their beats, the maw's cone on its cast only.
      {"tide_matron", attack(ActionKind::area, AreaPattern::tidal_rings, "", "tidal_rings"), "cast", 0, "-"},
      {"tide_matron", attack(ActionKind::area, AreaPattern::tidal_rings, "", "tidal_rings"), "beat", 0, "tide_outer"},
      {"tide_matron", attack(ActionKind::area, AreaPattern::tidal_rings, "", "tidal_rings"), "beat", 2, "tide_inner"},
      {"lantern_maw", attack(ActionKind::area, AreaPattern::front_cone, "", "maw_cone"), "cast", 0, "maw_pull"},
      {"lantern_maw", attack(ActionKind::area, AreaPattern::front_cone, "", "maw_cone"), "beat", 1, "-"},
      {"binder", attack(ActionKind::area, AreaPattern::triple, "", "three_lamps"), "beat", 1, "lamp_ignite"},
      {"binder", attack(ActionKind::area, AreaPattern::triple, "", "three_burrows"), "beat", 0, "burrow_erupt"},
      {"binder", attack(ActionKind::area, AreaPattern::triple, "", "stone_lines"), "beat", 3, "stone_line"},
      {"binder", attack(ActionKind::area, AreaPattern::triple, "", "bell_beats"), "beat", 1, "bell_wave"},
      {"binder", attack(ActionKind::area, AreaPattern::triple, "", "unlisted_sign"), "beat", 1, "enemy_ground"},
      // Boss specials come before the kind; the same attack on a normal enemy sounds by kind and family.
      {"brood_lord", attack(ActionKind::area, AreaPattern::single, "summon"), "cast", 0, "brood_spawn"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::single, "summon"), "cast", 0, "enemy_summon"},
      {"executioner", attack(ActionKind::area, AreaPattern::single, "delayed_slam"), "cast", 0, "executioner_slam"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::single, "delayed_slam"), "cast", 0, "enemy_slam"},
      {"courtyard_hunter", attack(ActionKind::dash, AreaPattern::single, "return_dash"), "cast", 0, "hunter_lunge"},
      {"colossus", attack(ActionKind::dash, AreaPattern::single, "wall_dash"), "cast", 0, "colossus_crash"},
      {"well_eye", attack(ActionKind::area, AreaPattern::line, "beam"), "cast", 0, "eye_beam"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::line, "beam"), "cast", 0, "enemy_chain"},
      // By kind, then by family, then the ground.
      {"shard_flea", attack(ActionKind::dash), "cast", 0, "enemy_dash"},
      {"shard_flea", attack(ActionKind::guard), "cast", 0, "enemy_guard"},
      {"shard_flea", attack(ActionKind::steal), "cast", 0, "enemy_steal"},
      {"shard_flea", attack(ActionKind::hop), "cast", 0, "enemy_ground"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::sweep), "cast", 0, "enemy_sweep"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::pinch), "beat", 1, "enemy_chain"},
      {"shard_flea", attack(ActionKind::area, AreaPattern::single, "slam"), "cast", 0, "enemy_slam"},
      {"shard_flea", attack(ActionKind::area), "cast", 0, "enemy_ground"},
      {"shard_flea", attack(ActionKind::area), "beat", 0, "-"},
  };
  for (const auto& c : cases) {
    // The message spells out the inputs, since the rows have no names of their own.
    EXPECT_EQ(cue_text(Cues::enemy_cue(c.enemy, c.attack, c.event, c.index)), c.cue)
        << c.enemy << " " << EnemyAction::kind_text(c.attack.kind) << " " << c.attack.special << " "
        << c.attack.signature << " " << c.event << " " << c.index;
  }
}

// The order of the rules shows in keys that fit two of them. tab_buy_more selects because the tab
// prefix comes before the silence of buying, and confirm_upgrade is silent although confirm_end
// confirms. start counts only as the whole key: restart and start_run fall through to ui_page, the
// sound for keys no rule claims.
TEST(Cues, MenuButtonsFindTheirSoundByKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"group_weapons", "ui_select"},
      {"tab_relics", "ui_select"},
      {"tab_buy_more", "ui_select"},
      {"buy_training", "-"},
      {"relic_buy_rank", "-"},
      {"confirm_upgrade", "-"},
      {"choice_2", "-"},
      {"back", "ui_back"},
      {"return_battle", "ui_back"},
      {"close_dialog", "ui_back"},
      {"cancel_quit", "ui_back"},
      {"confirm_end", "ui_confirm"},
      {"start", "ui_confirm"},
      {"resume", "ui_confirm"},
      {"side_begin", "ui_confirm"},
      {"settings", "ui_page"},
      {"restart", "ui_page"},
      {"start_run", "ui_page"},
  };
  for (const auto& [key, cue] : cases) EXPECT_EQ(cue_text(Cues::ui_cue(key)), cue) << key;
}

TEST(Cues, BossSignatureAndSpecialTablesAreAsWritten) {
  // Every boss has its warning cue in the vocabulary.
  ASSERT_EQ(Cues::BOSSES.size(), 18U);
  for (const std::string_view boss : Cues::BOSSES) {
    EXPECT_TRUE(Cues::from_text("boss_warn_" + std::string(boss)).has_value()) << boss;
  }
  EXPECT_EQ(Cues::BOSSES.front(), "binder");
  EXPECT_EQ(Cues::BOSSES.back(), "well_eye");

  // The table holds one cue for each signature. The change to tide_inner on a later beat of
  // tidal_rings is made by the event rule, not by this table.
  const std::pair<const char*, const char*> signatures[] = {
      {"three_lamps", "lamp_ignite"}, {"bell_beats", "bell_wave"},       {"stone_lines", "stone_line"},
      {"tidal_rings", "tide_outer"},  {"three_burrows", "burrow_erupt"}, {"maw_cone", "maw_pull"},
  };
  // Must stop the test on a mismatch, since the loop indexes both arrays by the length of the
  // local one and would read past the end of a shorter table.
  ASSERT_EQ(Cues::SIGNATURES.size(), std::size(signatures));
  for (size_t i = 0; i < std::size(signatures); ++i) {
    EXPECT_EQ(Cues::SIGNATURES[i].first, signatures[i].first);
    EXPECT_EQ(Cues::text(Cues::SIGNATURES[i].second), signatures[i].second);
  }
  // These cues are for bosses only. The same "summon" on a normal enemy gives enemy_summon in the
  // event test, not brood_spawn.
  const std::pair<const char*, const char*> specials[] = {
      {"return_dash", "hunter_lunge"}, {"thorn_bands", "thorn_erupt"},  {"summon", "brood_spawn"},
      {"links", "candle_link"},        {"wall_dash", "colossus_crash"}, {"delayed_slam", "executioner_slam"},
      {"chain", "chain_throw"},        {"armor", "mirror_guard"},       {"pools", "poison_bloom"},
      {"tide_lanes", "tide_lane"},     {"burrow", "abyss_dive"},        {"beam", "eye_beam"},
  };
  ASSERT_EQ(Cues::SPECIALS.size(), std::size(specials));
  for (size_t i = 0; i < std::size(specials); ++i) {
    // Rows are compared by position, so a reordering fails even when the pairs stay the same.
    EXPECT_EQ(Cues::SPECIALS[i].first, specials[i].first);
    EXPECT_EQ(Cues::text(Cues::SPECIALS[i].second), specials[i].second);
  }
}
