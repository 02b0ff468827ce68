/*
 * Pairs a fixed text table with a sentence computed from the upgrade table. The two are joined
 * only by the build id, so an id changed in one place has to change in the other, or the lookup
 * here comes back empty.
 */
#include "hud/logic/BuildCopy.h"

#include <array>
#include <utility>

#include "base/Format.h"
#include "growth/Builds.h"

namespace {

// Build id and card text, in the table's order. The plus signs are full-width (＋) as the cards print them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> TEXT = {{
    {"claw_fan", "裂隙朝三路撕开\n裂隙伤害＋10%\n同一只敌人只受一次\n仍共用原命中上限"},
    {"claw_break", "第三击＋10%，留印2.5秒\n重击命中时引爆印记\n再造成30%重击伤害\n半径40 · 最多4只"},
    {"whip_net", "外刃命中后0.16秒补扫\n造成25%外刃伤害\n拉近普通敌人18\n最多4只 · 冷却0.8秒"},
    {"whip_sever", "技能回扫留印1.8秒\n普攻外刃命中引爆45%伤害\n最多留6印\n一组普攻最多引爆3印"},
    {"arrow_forest", "主矢打到第二只时分裂\n两枚35%伤害短矢\n各飞96 · 各命中1只\n短矢不再分裂"},
    {"arrow_seek", "主矢与中央技能箭留印\n追矢伤害＋50%\n发射时修正最多30°\n不绕墙追踪"},
    {"wheel_anchor", "技能驻留反复切同一敌人\n后续每次＋8%，最高24%\n每秒把普通敌人拉近\n精英减速"},
    {"wheel_return", "回切短波，45%普攻伤害\n飞90·最多3只·冷却1.8秒\n驻留短0.5秒，切割更密\n飞出回收速度＋25%"},
    {"mix_claw_predator", "噬血充能时，第三击补咬\n伤害为普攻主击的30%\n最多3只 · 冷却2秒"},
    {"mix_claw_corrosion", "裂隙在爪尖留下1.5秒蚀痕\n每0.5秒伤害为半次蚀域\n最多6只 · 冷却3秒"},
    {"mix_claw_servant", "技能主击命中后\n场上影灯补击，须无遮挡\n伤害为基础灯射的250%\n最多3只 · 冷却3秒"},
    {"mix_whip_predator", "噬血充能时，外刃再回扫\n30%外刃伤害\n最多3只 · 冷却1.5秒"},
    {"mix_whip_corrosion", "技能回扫命中蚀域内敌人\n让蚀域追加一次脉冲\n普通敌人向域心移24\n最多6只 · 冷却3秒"},
    {"mix_whip_servant", "外刃给敌人作个记号\n下一发自行灯射增伤20%\n穿透一只，后者60%灯射\n冷却1.2秒"},
    {"mix_arrow_predator", "噬血最后一击再射一矢\n40%普通主击伤害\n飞160 · 最多2只\n冷却2秒"},
    {"mix_arrow_corrosion", "分影短矢命中留下蚀痕\n击中蚀域内敌人则追加脉冲\n冷却3秒"},
    {"mix_arrow_servant", "追矢标记下一自然灯射\n副矢对第二目标60%灯射\n无第二目标则原目标30%\n冷却2秒"},
    {"mix_wheel_predator", "噬血充能时，回切带起血环\n伤害为普攻主击的30%\n半径36 · 最多4只\n冷却1.5秒"},
    {"mix_wheel_corrosion", "技能回收命中留下蚀痕\n持续1.5秒，最长180\n每0.5秒半次蚀域脉冲"},
    {"mix_wheel_servant", "双轮驻留时带动已有影灯\n最多两盏环绕，灯射增伤20%\n保持原射击时机"},
    {"mix_predator_corrosion", "噬血最后一击打中域内敌人\n产生两次脉冲伤害爆发\n最多4只 · 冷却3秒"},
    {"mix_predator_servant", "噬血最后一击，叫影灯齐射\n每盏150%基础灯射\n每盏穿透2只 · 冷却3秒"},
    {"mix_corrosion_servant", "自行灯射打中域内敌人\n爆发一次脉冲＋50%灯射\n最多3只 · 共享冷却2秒"},
}};

}  // namespace

// A linear scan is enough for so short a table. The returned view points at string literals, so it
// stays valid for the whole program.
std::string_view BuildCopy::text(std::string_view id) {
  for (const auto& [build, copy] : TEXT) {
    if (build == id) return copy;
  }
  return {};
}

// An id without a row does not fail: it reads as level 1 with an empty list of needs.
std::string BuildCopy::requirements(std::string_view id) {
  const UpgradeDefinition* row = Builds::find(id);
  const int level = row != nullptr ? row->min_level : 1;
  std::string needs;
  if (row != nullptr) {
    for (const auto& [prerequisite, rank] : row->requires_all) {
      // A prerequisite without its own row is printed by its raw id.
      const UpgradeDefinition* other = Builds::find(prerequisite);
      // The separator goes in front of each item but the first, so none trails. Prerequisites
      // named X at rank 3 and Y at rank 2 give "X3级、Y2级".
      if (!needs.empty()) needs += "、";
      needs += (other != nullptr ? other->name : prerequisite) + std::to_string(rank) + "级";
    }
  }
  // `needs` has to outlive this call, as the format reads its characters through a plain pointer.
  return format("旅人达到%d级，并学会%s。", level, needs.c_str());
}

// For an id without card text the result starts with the line break, followed by the requirement
// sentence.
std::string BuildCopy::details(std::string_view id) {
  return std::string(text(id)) + "\n" + requirements(id);
}
