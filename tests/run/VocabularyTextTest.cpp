/*
 * Walks enums from 0 to their last named value, collects the texts in sets and compares the set
 * sizes with the expected counts. Two values sharing a text make a set too small; an empty text
 * needs its own check, since it still counts as one entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/Effect.h"
#include "combat/Group.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"

// Every value of a closed vocabulary has its own text; a value added without its row would read as "".
TEST(VocabularyText, EveryValueHasADistinctText) {
  std::set<std::string> states;
  // The loop ends at lose, so a state added after it needs this bound moved as well as the count
  // below.
  for (int i = 0; i <= static_cast<int>(RunState::lose); ++i) states.insert(std::string(Run::state_text(RunState(i))));
  EXPECT_EQ(states.size(), 8U);
  EXPECT_EQ(Run::state_text(RunState::side_offer), "side_offer");

  std::set<std::string> modes;
  for (int i = 0; i <= static_cast<int>(AreaMode::return_ready); ++i) {
    modes.insert(std::string(Run::area_mode_text(AreaMode(i))));
  }
  EXPECT_EQ(modes.size(), 4U);

  std::set<std::string> kinds;
  for (int i = 0; i <= static_cast<int>(EffectKind::evolution_burst); ++i) {
    kinds.insert(std::string(effect_kind_text(EffectKind(i))));
  }
  EXPECT_EQ(kinds.size(), 15U);
  EXPECT_EQ(effect_kind_text(EffectKind::capture_pulse), "capture_pulse");

  std::set<std::string> phases;
  for (int i = 0; i <= static_cast<int>(RoomPhase::result); ++i) {
    phases.insert(std::string(SideRoom::phase_text(RoomPhase(i))));
  }
  EXPECT_EQ(phases.size(), 4U);
  // One value without a text would leave the size right, as "" is distinct too, so it is looked
  // for by name.
  for (const auto* set : {&states, &modes, &kinds, &phases}) EXPECT_EQ(set->count(""), 0U);

  std::set<std::string> hit_phases;
  for (int i = 0; i <= static_cast<int>(HitPhase::wheel_return); ++i) {
    hit_phases.insert(std::string(hit_phase_text(HitPhase(i))));
  }
  EXPECT_EQ(hit_phases.size(), 10U);
  EXPECT_EQ(hit_phase_text(HitPhase::normal_return), "normal_return");
  // Four vocabularies share this set. The prefixes keep equal words from different ones apart, so
  // the total is the plain sum, 15.
  std::set<std::string> combat_words;
  for (int i = 0; i <= static_cast<int>(SkillPhase::explosion); ++i) {
    combat_words.insert("skill:" + std::string(skill_phase_text(SkillPhase(i))));
  }
  for (int i = 0; i <= static_cast<int>(GroupKind::volley); ++i) {
    combat_words.insert("kind:" + std::string(group_kind_text(GroupKind(i))));
  }
  for (int i = 0; i <= static_cast<int>(GroupFlag::wheel_trail); ++i) {
    combat_words.insert("flag:" + std::string(group_flag_text(GroupFlag(i))));
  }
  for (int i = 0; i <= static_cast<int>(CaptureMark::ready); ++i) {
    combat_words.insert("mark:" + std::string(capture_mark_text(CaptureMark(i))));
  }
  EXPECT_EQ(combat_words.size(), 3U + 3U + 5U + 4U);
  // With a prefix in front, a missing text shows as a word that ends in the colon, such as
  // "skill:".
  for (const std::string& word : combat_words) EXPECT_NE(word.back(), ':') << word;
  EXPECT_EQ(hit_phases.count(""), 0U);
  // Here the empty text is intended: none has no reason to tell.
  EXPECT_EQ(capture_reason_text(CaptureReason::none), "");
  EXPECT_EQ(capture_reason_text(CaptureReason::no_target), "no_target");
}
