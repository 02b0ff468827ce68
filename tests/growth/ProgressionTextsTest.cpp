// The upgrade texts: every row at every rank reads as a finished sentence, the stated cases read exactly, and the
// numbers written into the texts are the ones combat plays with.

#include <gtest/gtest.h>

#include <string>

#include "base/Format.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "growth/Routes.h"

namespace {

// Ranks are written straight into the map, so nothing checks whether this form may own them.
// Derived statistics are computed only by rebuild(), which is why it comes last, after both the
// level and the ranks are in place. The permanent ranks in meta go in through the constructor
// instead.
Progression model(int form, std::map<std::string, int> taken, int level = 1, std::map<std::string, int> meta = {}) {
  Progression p(meta, form);
  p.level = level;
  for (const auto& [id, rank] : taken) p.ranks[id] = rank;
  p.rebuild();
  return p;
}

// A text shown to the player: no unfilled placeholder and no number that is not one.
void expect_finished(const std::string& text, const std::string& where) {
  // These are expectations rather than assertions, so one run reports each bad text with its row
  // and rank. A lone percent sign is allowed, because finished texts hold values such as 35%; only
  // format remnants like %d or %% are rejected. The pattern -0 also rejects a value such as -0.5.
  EXPECT_FALSE(text.empty()) << where;
  for (const char* bad : {"%s", "%d", "%.", "%%", "nan", "inf", "∞", "-0"}) {
    EXPECT_EQ(text.find(bad), std::string::npos) << where << ": " << text;
  }
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(ProgressionTexts, EveryRowAtEveryRankReadsAsAFinishedText) {
  // A plain start and a strong late run (permanent ranks, a high level, a passing power bonus).
  const std::map<std::string, int> strong = {{"power", 10}, {"vitality", 10}, {"appetite", 10}, {"reach", 10}};
  for (int form = 0; form < 4; ++form) {
    // The tables are walked for each of the four forms, including rows that belong to another
    // weapon, because those must answer with empty texts rather than fail.
    for (const auto& row : Builds::UPGRADES) {
      for (int rank = 0; rank <= row.max_rank; ++rank) {
        for (const bool late : {false, true}) {
          Progression p = late ? model(form, {}, 40, strong) : model(form, {});
          // At rank 0 this still creates a map entry, so an entry holding zero has to read as not
          // taken. The second rebuild is needed because model() rebuilt before this rank was
          // written.
          p.ranks[row.id] = rank;
          p.rebuild();
          const double scale = late ? 1.2 : 1.0;
          const std::string where = Weapons::id(form) + " " + row.id + " rank " + std::to_string(rank);
          const bool owned = p.owns_upgrade(row.id);
          const std::string preview = p.preview(row.id, scale);
          // At the maximum there is no next rank to show, and a foreign row has nothing to offer,
          // so both previews are empty. Advanced rows are left out of the check in the other
          // branch; their detail text is checked further down.
          if (!owned || rank == row.max_rank) {
            EXPECT_EQ(preview, "") << where << " (another weapon's, or at its maximum)";
          } else if (!Builds::advanced(row.id)) {
            expect_finished(preview, where + " preview");
          }
          const std::string detail = p.upgrade_detail(row.id, scale);
          // A detail describes what is already held, so it needs an owned row above rank 0.
          // General rows, those with a negative weapon that are not advanced, have no detail even
          // when taken.
          const bool described = owned && rank > 0 && (Builds::advanced(row.id) || row.weapon >= 0);
          if (described) {
            expect_finished(detail, where + " detail");
          } else {
            EXPECT_EQ(detail, "") << where;
          }
        }
      }
    }
  }
}

TEST(ProgressionTexts, StatedCasesReadExactly) {
  struct Case {
    const char* what;
    int form;
    std::map<std::string, int> taken;
    std::string id;
    bool detail;
    std::string expected;
  };
  // A preview speaks of the rank after the one taken, a detail of the rank itself. That is why
  // entangle taken at 3 previews the bind of rank 4, and why reaping shows 9.9 per cut both in the
  // preview from rank 3 and in the detail at rank 4.
  const Case cases[] = {
      {"mend at 100 health", 0, {}, "mend", false, "生命上限 100 → 115\n立即恢复15生命"},
      {"a route row: the summary of the next rank",
       0,
       {{"bloodthirst", 2}},
       "bloodthirst",
       false,
       "吞噬后，前4次普攻\n增伤25% · 最长8秒"},
      {"fleet", 0, {}, "fleet", false, "常驻移速 110 → 114.4\n增加基础移速的4%"},
      {"power", 0, {}, "power", false, "基础伤害加成\n＋0% → ＋12%"},
      {"hunger with two decimals", 0, {}, "hunger", false, "吞噬冷却\n4.00 → 3.60 秒"},
      {"soul reach", 0, {}, "soul_reach", false, "活吞距离 128 → 140\n残影距离 180 → 200"},
      {"devour mark at the next rank", 0, {}, "devour_mark", false, "可活吞的生命上限\n普通53% · 精英22%\n一次最多6只"},
      {"swift whip, rounded half away", 1, {}, "swift_whip", false, "鞭刃挥收更快\n0.64 → 0.59 秒"},
      {"entangle reaching its top rank binds",
       1,
       {{"entangle", 3}},
       "entangle",
       false,
       "外刃减速35%\n持续0.8秒 · 首领免疫\n普通敌人短缚0.15秒\n同一敌人间隔2秒"},
      {"entangle below it does not", 1, {}, "entangle", false, "外刃减速15%\n持续0.8秒 · 首领免疫"},
      {"reaping at rank 4: two return cuts of half of 0.9",
       3,
       {{"reaping", 4}},
       "reaping",
       true,
       "普攻轨道交错100% · 2次内收回切 · 每次9.9"},
      {"reaping at rank 1", 3, {{"reaping", 1}}, "reaping", true, "普攻轨道交错25% · 1次内收回切 · 每次8.8"},
      {"entangle detail", 1, {{"entangle", 2}}, "entangle", true, "外刃减速25% · 0.8秒"},
      {"split at rank 4 splits into three", 2, {{"split", 4}}, "split", true, "3枚短矢 · 每枚12"},
      {"split below it into two", 2, {{"split", 1}}, "split", true, "2枚短矢 · 每枚8.4"},
      {"reaping reaching rank 4 cuts twice",
       3,
       {{"reaping", 3}},
       "reaping",
       false,
       "普攻双轮内收时回切\n2次 · 每次伤害9.9"},
      {"an advanced upgrade taken: its row's text",
       0,
       {{"claw_fan", 1}},
       "claw_fan",
       true,
       Builds::find("claw_fan")->text},
      {"a general row taken has no detail", 0, {{"mend", 2}}, "mend", true, ""},
      {"an upgrade not taken has no detail", 0, {}, "rend", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Progression p = model(c.form, c.taken);
    // Both calls leave the scale at its default, so the expected numbers carry no passing bonus.
    EXPECT_EQ(c.detail ? p.upgrade_detail(c.id) : p.preview(c.id), c.expected);
  }
}

TEST(ProgressionTexts, CardsShowAPassingPowerBonus) {
  const Progression p = model(0, {});
  const std::string plain = p.preview("rend");
  const std::string boosted = p.preview("rend", 1.2);
  EXPECT_EQ(plain, "普攻增伤，第三击更宽\n第三击伤害 18 → 20.7\n宽度 24 → 26");
  // The bonus multiplies damage before rounding: 18 × 1.2 = 21.6, and 20.7 × 1.2 = 24.84, shown as
  // 24.8. The width is no damage and stays 24 → 26.
  EXPECT_EQ(boosted, "普攻增伤，第三击更宽\n第三击伤害 21.6 → 24.8\n宽度 24 → 26");
  EXPECT_EQ(p.preview("power", 1.2), p.preview("power")) << "the power card states the statistic itself";
}

TEST(ProgressionTexts, NumbersWrittenIntoTextsAreTheTablesCombatPlaysWith) {
  // The whip's outer blade: the slow's length, and at the top rank the bind and its interval on one enemy.
  const std::string entangle = model(1, {{"entangle", 3}}).preview("entangle");
  // The expected fragment is built from the combat constant itself, so changing the constant
  // without the text, or the text without the constant, fails here.
  EXPECT_TRUE(contains(entangle, "持续" + decimal_text(Weapons::ENTANGLE_TIME, 2) + "秒")) << entangle;
  EXPECT_TRUE(contains(entangle, "短缚" + decimal_text(Weapons::SNARE_BIND_TIME, 2) + "秒")) << entangle;
  EXPECT_TRUE(contains(entangle, "间隔" + decimal_text(Weapons::SNARE_BIND_INTERVAL, 2) + "秒")) << entangle;
  const std::string held = model(1, {{"entangle", 1}}).upgrade_detail("entangle");
  EXPECT_TRUE(contains(held, decimal_text(Weapons::ENTANGLE_TIME, 2) + "秒")) << held;

  // The arrow skill's blast: its target limit, and the two volleys of a cast.
  const std::string blast = model(2, {}).preview("detonate");
  EXPECT_TRUE(contains(blast, format("每次最多%d只", Weapons::BLAST_TARGETS))) << blast;
  const std::string volleys = model(2, {{"detonate", 1}}).upgrade_detail("detonate");
  EXPECT_TRUE(contains(volleys, "两轮")) << volleys;
  // The text spells the count as a word, so it cannot be compared with a formatted number; the
  // table value is pinned to 2 instead. A form without waves reads 0 and fails the check.
  EXPECT_EQ(Weapons::DATA[2].waves.value_or(0), 2) << "the detail says two volleys";
}

TEST(ProgressionTexts, DamageNumbersDropTrailingZerosAndThePoint) {
  // At most two decimals are kept, so 1234.567 gives 1234.57 and 0.001 gives 0. Zeros are dropped
  // only behind the point: 12.0 loses its point as well, while 100.0 keeps both of its zeros.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5"},  {12.0, "12"}, {0.05, "0.05"}, {3.1, "3.1"},   {1234.567, "1234.57"},
      {2.345, "2.35"}, {0.001, "0"}, {-2.5, "-2.5"}, {100.0, "100"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Progression::damage_number(value), text) << value;
}
