/*
 * Builds the table of all upgrades once at start-up and answers look-ups by id from it. Small row
 * builders fill in what a group of rows has in common, so `table` states only what differs, and
 * `ids_of` splits the finished rows by category into base and advanced ids. `find` goes through an
 * index of row positions, and the two predicates below it judge the row it returns. A row's weapon
 * number is a position in `kWeaponIds`, or -1 when it is tied to no weapon.
 */
#include "growth/Builds.h"

#include <string>
#include <utility>

#include "base/KeyIndex.h"

// The views point at literals and stay valid for good. With no default in the switch, a compiler
// can warn about a kind that has no text yet; the return after it only serves a value outside the
// enum.
std::string_view upgrade_kind_text(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::attack: return "普攻";
    case UpgradeKind::coverage: return "覆盖";
    case UpgradeKind::move: return "招式";
    case UpgradeKind::skill: return "技能";
    case UpgradeKind::rhythm: return "节奏";
    case UpgradeKind::general: return "通用";
    case UpgradeKind::survival: return "生存";
    case UpgradeKind::movement: return "移动";
    case UpgradeKind::devour: return "吞噬";
    case UpgradeKind::charge: return "蓄能";
    case UpgradeKind::predator: return "猎食";
    case UpgradeKind::corrosion: return "蚀域";
    case UpgradeKind::servant: return "役影";
    case UpgradeKind::augment: return "改造";
    case UpgradeKind::bridge: return "联动";
  }
  return "通用";
}

std::string_view upgrade_category_text(UpgradeCategory category) {
  switch (category) {
    // Base rows read as an empty text, the same answer as for a value outside the enum, so the
    // text alone does not tell the two apart.
    case UpgradeCategory::none: return "";
    case UpgradeCategory::augment: return "augment";
    case UpgradeCategory::bridge: return "bridge";
  }
  return "";
}

namespace {

using K = UpgradeKind;

// The order is the weapon number of the rows, and the names become part of the bridge ids. Moving
// or renaming an entry changes both.
constexpr const char* kWeaponIds[] = {"claw", "whip", "arrow", "wheel"};

// What is not set here keeps the default of `UpgradeDefinition`. The category is one of these, and
// it must stay `none` for the row to be listed among the base ids.
UpgradeDefinition basic(const char* id, const char* name, const char* text, int weapon, UpgradeKind kind) {
  UpgradeDefinition row;
  row.id = id;
  row.name = name;
  row.text = text;
  row.weapon = weapon;
  row.kind = kind;
  return row;
}

// A route's core: set off by every devour, up to rank 6.
UpgradeDefinition core(const char* id, const char* name, const char* text, UpgradeKind kind, const char* route) {
  // Made from a basic row, so a core is listed with the base ids; the bridges name it in their
  // requirements like a weapon's base row.
  UpgradeDefinition row = basic(id, name, text, -1, kind);
  row.route = route;
  row.max_rank = 6;
  return row;
}

// A route's second row, offered once the core has rank 2.
UpgradeDefinition second(const char* id, const char* name, const char* text, UpgradeKind kind, const char* route,
                         const char* core_id) {
  UpgradeDefinition row = basic(id, name, text, -1, kind);
  row.route = route;
  // The trailing underscore is needed because `requires` is a keyword since C++20. This holds a
  // single id, unlike the list of id and rank pairs in `requires_all`.
  row.requires_ = core_id;
  return row;
}

// Common to augments and bridges. The category passed in must not be `none`, since it alone puts
// the row among the advanced ids.
UpgradeDefinition advanced_row(std::string id, const char* name, const char* text, int weapon, UpgradeKind kind,
                               UpgradeCategory category, int min_level,
                               std::vector<std::pair<std::string, int>> requires_all,
                               std::vector<std::string> routes) {
  UpgradeDefinition row;
  row.id = std::move(id);
  row.name = name;
  row.text = text;
  row.weapon = weapon;
  row.kind = kind;
  // Such an upgrade is either taken or not, so the run-time rules need only ask whether its rank
  // is above 0.
  row.max_rank = 1;
  row.category = category;
  row.min_level = min_level;
  row.requires_all = std::move(requires_all);
  row.routes = std::move(routes);
  return row;
}

// A weapon augment: needs two of the weapon's base rows at rank 2, from level 6.
UpgradeDefinition augment(const char* id, const char* name, const char* text, int weapon, const char* first,
                          const char* other) {
  // The route list stays empty, because both requirements are base rows of the weapon itself.
  return advanced_row(id, name, text, weapon, K::augment, UpgradeCategory::augment, 6, {{first, 2}, {other, 2}}, {});
}

// A bridge of one weapon and one route: one base row of the weapon and the route's core at rank 2, from level 8.
UpgradeDefinition weapon_bridge(int weapon, const char* route, const char* core_id, const char* name,
                                const char* text, const char* base_id) {
  // Weapon 0 with the route predator gives `mix_claw_predator`. The run-time rules spell these ids
  // out as literals, so a new name has to change there too. The weapon must be 0 to 3; -1 would
  // read outside the array.
  std::string id = std::string("mix_") + kWeaponIds[weapon] + "_" + route;
  // Route and core are passed separately because their names can differ: the route servant has the
  // core `servitude`, while `corrosion` is the name of both.
  return advanced_row(std::move(id), name, text, weapon, K::bridge, UpgradeCategory::bridge, 8,
                      {{base_id, 2}, {core_id, 2}}, {route});
}

// A bridge of two routes: both cores at rank 2, from level 8.
UpgradeDefinition route_bridge(const char* route_a, const char* core_a, const char* route_b, const char* core_b,
                               const char* name, const char* text) {
  // The order of the two routes is part of the id: predator before corrosion gives
  // `mix_predator_corrosion`, and swapping them would make an id that no run-time rule asks for.
  std::string id = std::string("mix_") + route_a + "_" + route_b;
  return advanced_row(std::move(id), name, text, -1, K::bridge, UpgradeCategory::bridge, 8,
                      {{core_a, 2}, {core_b, 2}}, {route_a, route_b});
}

// The row order carries over to `UPGRADES` and to both id lists, and `BuildRanks` keeps its ranks
// by it. Its 32 places hold the 23 advanced rows here (8 augments, 12 weapon bridges, 3 route
// bridges), so there is room for 9 more. The percentages, target counts and cooldowns in the texts
// are typed by hand and must be kept in step with the rules that apply them.
std::vector<UpgradeDefinition> table() {
  return {
      // Claw.
      basic("rend", "裂爪", "影爪普攻更加锋利", 0, K::attack),
      basic("long_claw", "延爪", "影爪探得更远，每级多命中1个目标", 0, K::coverage),
      basic("fissure", "裂隙", "第三击后裂开地隙，追击漏打的敌人", 0, K::move),
      basic("aftershock", "余震", "裂地重击后，再掀起一道余震", 0, K::skill),
      // Whip.
      basic("wide_whip", "展刃", "影鞭甩得更远，横扫角度更宽", 1, K::coverage),
      basic("swift_whip", "疾刃", "影鞭挥收更快，出手节奏更紧", 1, K::rhythm),
      basic("entangle", "缠影", "外刃命中时减速敌人，满级短缚普通敌人", 1, K::move),
      basic("return_blade", "回刃", "缚影收割后，影鞭回扫追击", 1, K::skill),
      // Arrow.
      basic("arrow_power", "锋矢", "影矢更加锋利，并追射短矢", 2, K::attack),
      basic("pierce", "贯矢", "主矢每级多穿透1个目标", 2, K::coverage),
      basic("split", "分影", "主矢达到射程或命中上限时分出短矢", 2, K::move),
      basic("detonate", "聚灭", "贯夜齐射的中央箭在终点影爆", 2, K::skill),
      // Wheel.
      basic("wheel_power", "轮刃", "影轮切割更加锋利", 3, K::attack),
      basic("orbit", "展轨", "影轮外展更远，切割范围更大", 3, K::coverage),
      basic("reaping", "回旋", "双轮内收时交错回切，追加切割", 3, K::move),
      basic("linger", "留蚀", "留影回环驻留更久，满级回收时向外展开", 3, K::skill),
      // Every weapon.
      basic("power", "噬力", "基础伤害提高，作用于所有攻击与技能", -1, K::general),
      basic("mend", "补衣", "生命上限增加15，并立即恢复15生命", -1, K::survival),
      basic("fleet", "轻步", "常驻移速每级提高4%，四级累计16%；不影响闪避与攻速", -1, K::movement),
      basic("hunger", "饥影", "吞噬冷却缩短，最短2秒", -1, K::devour),
      basic("renew", "回生", "活吞恢复的生命每级增加2", -1, K::devour),
      basic("energy", "蓄影", "每点精华获得的影力每级提高10%", -1, K::charge),
      basic("soul_reach", "摄魂", "活吞距离每级增加12，残影回收距离每级增加20", -1, K::devour),
      basic("devour_mark", "噬印", "可活吞的生命线提高，每两级一次多吞1只", -1, K::devour),
      // Devour routes.
      core("bloodthirst", "噬血", "吞噬后获得强化普攻充能", K::predator, "predator"),
      second("feast", "裂宴", "成功活吞或回收残影后，向自身周围释放噬影冲击", K::predator, "predator", "bloodthirst"),
      core("corrosion", "蚀种", "吞噬后在目标处留下蚀域，每0.5秒侵蚀域内敌人", K::corrosion, "corrosion"),
      second("surge", "蚀涌", "蚀域减速域内敌人，消散时爆发伤害", K::corrosion, "corrosion", "corrosion"),
      core("servitude", "借影", "吞噬后生成影灯，跟随旅人并自动射击", K::servant, "servant"),
      second("hunt", "共猎", "普攻时影灯协同射击，高级时呼应技能", K::servant, "servant", "servitude"),
      // Augments.
      augment("claw_fan", "裂路", "裂隙展开三束，伤害提高10%；三束共享原目标上限", 0, "long_claw", "fissure"),
      augment("claw_break", "崩山", "第三击伤害提高10%并留下崩印；重击命中崩印追加30%冲击，4目标", 0, "rend",
              "aftershock"),
      augment("whip_net", "收网", "外刃命中后收网，追加25%冲击并拉近敌人，4目标，冷却0.8秒", 1, "wide_whip",
              "entangle"),
      augment("whip_sever", "断潮", "回扫留下潮印，外刃引爆造成45%伤害；每次挥鞭最多引爆3个", 1, "swift_whip",
              "return_blade"),
      augment("arrow_forest", "穿林", "主矢命中第二个敌人时分出两道35%侧矢，各1目标", 2, "pierce",
              "split"),
      augment("arrow_seek", "追影", "普攻与中央箭标记敌人，追矢偏向标记且伤害提高50%", 2, "arrow_power",
              "detonate"),
      augment("wheel_anchor", "驻潮", "技能驻留时每秒拉近敌人，同一敌人连续切割伤害递增，最多24%", 3, "orbit",
              "linger"),
      augment("wheel_return", "回锋", "普攻回切追加45%直线斩击，3目标，冷却1.8秒；技能驻留更短、切割更密", 3,
              "wheel_power", "reaping"),
      // Weapon bridges.
      weapon_bridge(0, "predator", "bloodthirst", "裂宴回响", "充能第三击追加30%影咬，3目标，冷却2秒", "fissure"),
      weapon_bridge(0, "corrosion", "corrosion", "蚀路", "裂隙命中处留下蚀痕，侵蚀1.5秒，冷却3秒", "fissure"),
      weapon_bridge(0, "servant", "servitude", "破阵共猎", "重击命中时影灯追加2.5倍灯伤冲击，3目标，冷却3秒",
                    "aftershock"),
      weapon_bridge(1, "predator", "bloodthirst", "饥鞭", "充能外刃追加30%冲击，3目标，冷却1.5秒", "swift_whip"),
      weapon_bridge(1, "corrosion", "corrosion", "收刃入蚀", "回扫命中域内敌人时蚀域收拢爆发，6目标，冷却3秒",
                    "return_blade"),
      weapon_bridge(1, "servant", "servitude", "引灯索", "外刃为影灯引路，灯矢命中后再贯穿一道，冷却1.2秒",
                    "entangle"),
      weapon_bridge(2, "predator", "bloodthirst", "血贯", "末次充能的主矢追加40%贯穿，2目标，冷却2秒", "pierce"),
      weapon_bridge(2, "corrosion", "corrosion", "蚀矢", "短矢命中留下蚀痕，域内改为蚀爆，4目标，冷却3秒", "split"),
      weapon_bridge(2, "servant", "servitude", "伴星", "追矢为影灯标记，灯矢命中后折向近旁敌人，冷却2秒",
                    "arrow_power"),
      weapon_bridge(3, "predator", "bloodthirst", "逐血", "充能回切追加30%冲击，4目标，冷却1.5秒", "reaping"),
      weapon_bridge(3, "corrosion", "corrosion", "携蚀回环", "留影回环回收时沿途留下蚀痕，每次施放一道",
                    "linger"),
      weapon_bridge(3, "servant", "servitude", "环灯阵", "技能驻留时两盏影灯环绕轮场，灯矢伤害提高20%", "orbit"),
      // Route bridges.
      route_bridge("predator", "bloodthirst", "corrosion", "corrosion", "血蚀",
                   "末次充能在域内引发双脉冲爆发，4目标，冷却3秒"),
      route_bridge("predator", "bloodthirst", "servant", "servitude", "饥灯",
                   "末次充能命中时影灯齐射1.5倍灯伤，各2目标，冷却3秒"),
      route_bridge("corrosion", "corrosion", "servant", "servitude", "蚀灯",
                   "灯矢命中域内敌人时引发蚀爆，3目标，冷却2秒"),
  };
}

std::vector<std::string> ids_of(const std::vector<UpgradeDefinition>& rows, bool advanced) {
  std::vector<std::string> ids;
  for (const auto& row : rows) {
    // Comparing the two truth values lets one loop serve both lists: with `advanced` false it
    // keeps the rows whose category is `none`. Each row lands in exactly one list, in table order.
    if ((row.category != UpgradeCategory::none) == advanced) ids.push_back(row.id);
  }
  return ids;
}

}  // namespace

// Defined in this order: the id lists are read from the table, which the same file builds first.
const std::vector<UpgradeDefinition> Builds::UPGRADES = table();
const std::vector<std::string> Builds::BASE_IDS = ids_of(UPGRADES, false);
const std::vector<std::string> Builds::EXTRA_IDS = ids_of(UPGRADES, true);

const UpgradeDefinition* Builds::find(std::string_view id) {
  // Built at the first look-up, after every static table exists; the run and the relics ask per hit.
  static const KeyIndex index = [] {
    std::vector<std::string_view> ids;
    // The views point into the ids of the table, which is constant and never reallocates, so they
    // stay valid as long as it lives. The ids go in by row order, so a position in the index is
    // also a row number.
    for (const auto& row : UPGRADES) ids.push_back(row.id);
    return KeyIndex(std::move(ids));
  }();
  const int at = index.find(id);
  // An unknown id gives null, so callers must test the result. A row's address does not change
  // while the program runs and may be kept.
  return at < 0 ? nullptr : &UPGRADES[static_cast<size_t>(at)];
}

bool Builds::advanced(std::string_view id) {
  const UpgradeDefinition* row = find(id);
  // An unknown id answers false as well, so a no here does not prove that the id is a base row.
  return row != nullptr && row->category != UpgradeCategory::none;
}

bool Builds::weapon_basic(std::string_view id) {
  const UpgradeDefinition* row = find(id);
  // True for `rend`, false for `claw_fan`, which has a weapon but is an augment, and false for
  // `power`, which has none. The test is `>= 0` because 0 is a real weapon.
  return row != nullptr && row->category == UpgradeCategory::none && row->weapon >= 0;
}
