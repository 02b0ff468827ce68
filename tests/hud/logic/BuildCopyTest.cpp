// The advanced builds' card texts and requirement sentences, row by row against the stated table: the build's
// name, minimum level and prerequisites come from the upgrade table, so a change on either side breaks a row.

#include "hud/logic/BuildCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth/Builds.h"

namespace {

// What one build should show, written out by hand. The level and prerequisite names are the parts
// from which the expected requirement sentence is put together.
struct Row {
  const char* id;
  const char* name;
  int level;
  std::vector<std::pair<const char*, const char*>> prerequisites;  // id, name; each needs rank 2
  const char* text;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Row order is part of the expectation, since the ids are later compared in sequence;
// a new build needs its row at the same place as in the builds' own list. Rows whose id starts
// with mix_ ask for level 8, the others for level 6.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"claw_fan",
       "裂路",
       6,
       {{"long_claw", "延爪"}, {"fissure", "裂隙"}},
       "裂隙朝三路撕开\n裂隙伤害＋10%\n同一只敌人只受一次\n仍共用原命中上限"},
      {"claw_break",
       "崩山",
       6,
       {{"rend", "裂爪"}, {"aftershock", "余震"}},
       "第三击＋10%，留印2.5秒\n重击命中时引爆印记\n再造成30%重击伤害\n半径40 · 最多4只"},
      {"whip_net",
       "收网",
       6,
       {{"wide_whip", "展刃"}, {"entangle", "缠影"}},
       "外刃命中后0.16秒补扫\n造成25%外刃伤害\n拉近普通敌人18\n最多4只 · 冷却0.8秒"},
      {"whip_sever",
       "断潮",
       6,
       {{"swift_whip", "疾刃"}, {"return_blade", "回刃"}},
       "技能回扫留印1.8秒\n普攻外刃命中引爆45%伤害\n最多留6印\n一组普攻最多引爆3印"},
      {"arrow_forest",
       "穿林",
       6,
       {{"pierce", "贯矢"}, {"split", "分影"}},
       "主矢打到第二只时分裂\n两枚35%伤害短矢\n各飞96 · 各命中1只\n短矢不再分裂"},
      {"arrow_seek",
       "追影",
       6,
       {{"arrow_power", "锋矢"}, {"detonate", "聚灭"}},
       "主矢与中央技能箭留印\n追矢伤害＋50%\n发射时修正最多30°\n不绕墙追踪"},
      {"wheel_anchor",
       "驻潮",
       6,
       {{"orbit", "展轨"}, {"linger", "留蚀"}},
       "技能驻留反复切同一敌人\n后续每次＋8%，最高24%\n每秒把普通敌人拉近\n精英减速"},
      {"wheel_return",
       "回锋",
       6,
       {{"wheel_power", "轮刃"}, {"reaping", "回旋"}},
       "回切短波，45%普攻伤害\n飞90·最多3只·冷却1.8秒\n驻留短0.5秒，切割更密\n飞出回收速度＋25%"},
      {"mix_claw_predator",
       "裂宴回响",
       8,
       {{"fissure", "裂隙"}, {"bloodthirst", "噬血"}},
       "噬血充能时，第三击补咬\n伤害为普攻主击的30%\n最多3只 · 冷却2秒"},
      {"mix_claw_corrosion",
       "蚀路",
       8,
       {{"fissure", "裂隙"}, {"corrosion", "蚀种"}},
       "裂隙在爪尖留下1.5秒蚀痕\n每0.5秒伤害为半次蚀域\n最多6只 · 冷却3秒"},
      {"mix_claw_servant",
       "破阵共猎",
       8,
       {{"aftershock", "余震"}, {"servitude", "借影"}},
       "技能主击命中后\n场上影灯补击，须无遮挡\n伤害为基础灯射的250%\n最多3只 · 冷却3秒"},
      {"mix_whip_predator",
       "饥鞭",
       8,
       {{"swift_whip", "疾刃"}, {"bloodthirst", "噬血"}},
       "噬血充能时，外刃再回扫\n30%外刃伤害\n最多3只 · 冷却1.5秒"},
      {"mix_whip_corrosion",
       "收刃入蚀",
       8,
       {{"return_blade", "回刃"}, {"corrosion", "蚀种"}},
       "技能回扫命中蚀域内敌人\n让蚀域追加一次脉冲\n普通敌人向域心移24\n最多6只 · 冷却3秒"},
      {"mix_whip_servant",
       "引灯索",
       8,
       {{"entangle", "缠影"}, {"servitude", "借影"}},
       "外刃给敌人作个记号\n下一发自行灯射增伤20%\n穿透一只，后者60%灯射\n冷却1.2秒"},
      {"mix_arrow_predator",
       "血贯",
       8,
       {{"pierce", "贯矢"}, {"bloodthirst", "噬血"}},
       "噬血最后一击再射一矢\n40%普通主击伤害\n飞160 · 最多2只\n冷却2秒"},
      {"mix_arrow_corrosion",
       "蚀矢",
       8,
       {{"split", "分影"}, {"corrosion", "蚀种"}},
       "分影短矢命中留下蚀痕\n击中蚀域内敌人则追加脉冲\n冷却3秒"},
      {"mix_arrow_servant",
       "伴星",
       8,
       {{"arrow_power", "锋矢"}, {"servitude", "借影"}},
       "追矢标记下一自然灯射\n副矢对第二目标60%灯射\n无第二目标则原目标30%\n冷却2秒"},
      {"mix_wheel_predator",
       "逐血",
       8,
       {{"reaping", "回旋"}, {"bloodthirst", "噬血"}},
       "噬血充能时，回切带起血环\n伤害为普攻主击的30%\n半径36 · 最多4只\n冷却1.5秒"},
      {"mix_wheel_corrosion",
       "携蚀回环",
       8,
       {{"linger", "留蚀"}, {"corrosion", "蚀种"}},
       "技能回收命中留下蚀痕\n持续1.5秒，最长180\n每0.5秒半次蚀域脉冲"},
      {"mix_wheel_servant",
       "环灯阵",
       8,
       {{"orbit", "展轨"}, {"servitude", "借影"}},
       "双轮驻留时带动已有影灯\n最多两盏环绕，灯射增伤20%\n保持原射击时机"},
      {"mix_predator_corrosion",
       "血蚀",
       8,
       {{"bloodthirst", "噬血"}, {"corrosion", "蚀种"}},
       "噬血最后一击打中域内敌人\n产生两次脉冲伤害爆发\n最多4只 · 冷却3秒"},
      {"mix_predator_servant",
       "饥灯",
       8,
       {{"bloodthirst", "噬血"}, {"servitude", "借影"}},
       "噬血最后一击，叫影灯齐射\n每盏150%基础灯射\n每盏穿透2只 · 冷却3秒"},
      {"mix_corrosion_servant",
       "蚀灯",
       8,
       {{"corrosion", "蚀种"}, {"servitude", "借影"}},
       "自行灯射打中域内敌人\n爆发一次脉冲＋50%灯射\n最多3只 · 共享冷却2秒"},
  };
  return table;
}

}  // namespace

// Each row is checked on two sides: the name against the upgrade table, and the text, the sentence
// and their combination against the card copy. The ids are gathered on the way for the final
// comparison.
TEST(BuildCopy, EveryAdvancedBuildHasItsCardTextAndTheSentenceOfItsUpgradeRow) {
  std::vector<std::string> ids;
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.id);
    ids.push_back(r.id);
    const UpgradeDefinition* row = Builds::find(r.id);
    // This must be fatal because the pointer is read on the next line. A missing build therefore
    // ends the whole test, and the later rows and the order check do not run.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, r.name);
    EXPECT_EQ(BuildCopy::text(r.id), r.text);
    std::string needs;
    // The separator goes before each name but the first: claw_fan gives 延爪2级, then 、裂隙2级. The
    // first operand has to be a std::string, since two plain character pointers cannot be added.
    for (const auto& [id, name] : r.prerequisites) needs += std::string(needs.empty() ? "" : "、") + name + "2级";
    const std::string sentence = "旅人达到" + std::to_string(r.level) + "级，并学会" + needs + "。";
    EXPECT_EQ(BuildCopy::requirements(r.id), sentence);
    // The details are the card text, one line break and the sentence, with nothing after the
    // closing 。.
    EXPECT_EQ(BuildCopy::details(r.id), std::string(r.text) + "\n" + sentence);
  }
  // Comparing whole vectors catches a missing, extra or misplaced id, including a build that was
  // added to the game's list without a row here.
  EXPECT_EQ(ids, Builds::EXTRA_IDS) << "one text per advanced build, in the table's order";
}

TEST(BuildCopy, TheStatedSentenceAndABaseUpgrade) {
  // The loop above builds its sentence from parts; this one is spelled out in full, so the wording
  // can be read and checked as a player sees it.
  EXPECT_EQ(BuildCopy::requirements("claw_fan"), "旅人达到6级，并学会延爪2级、裂隙2级。");
  // The answer for such an id is an empty text and not a failure, so a caller can test for it.
  EXPECT_TRUE(BuildCopy::text("power").empty()) << "a base upgrade has no card text of its own";
}
