/*
 * Answers lookups over the route table and builds the text that describes a route upgrade at a
 * rank. summary() clamps the rank, picks its lines by upgrade id, fills in numbers from the tables
 * in Routes.h and has joined() put them together. Unknown ids give false or an empty string, and
 * no state is kept.
 */
#include "growth/Routes.h"

#include <algorithm>
#include <vector>

#include "growth/Progression.h"
#include "base/Format.h"
#include "base/Numbers.h"

namespace {

// Whole numbers in the texts are the table values rounded half away from zero.
int whole(double value) { return static_cast<int>(round_to_int(value)); }

// A share shown as a whole percentage.
int percent(double share) { return whole(share * 100.0); }

std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

}  // namespace

bool Routes::is_route(std::string_view id) {
  return std::any_of(ROUTES.begin(), ROUTES.end(), [&](const DevourRoute& route) { return route.id == id; });
}

std::string_view Routes::name(std::string_view route) {
  for (const auto& r : ROUTES) {
    if (r.id == route) return r.name;
  }
  return "";
}

std::string_view Routes::core(std::string_view route) {
  for (const auto& r : ROUTES) {
    if (r.id == route) return r.core;
  }
  return "";
}

int Routes::field_limit(int rank) { return rank >= 4 ? 2 : 1; }

std::string Routes::summary(std::string_view id, int rank, std::string_view separator) {
  std::vector<std::string> lines;
  // Cores go to rank 6, the second rows to rank 4.
  const int core_rank = std::clamp(rank, 1, 6);
  // The clamps keep both indices inside their tables and off entry 0, so rank 0 is described as
  // rank 1.
  const size_t c = static_cast<size_t>(core_rank);
  const int second_rank = std::clamp(rank, 1, 4);
  const size_t s = static_cast<size_t>(second_rank);
  if (id == "bloodthirst") {
    lines.push_back(format("吞噬后，前%d次普攻", BLOOD_CHARGES[c]));
    // The percentage follows BLOOD_BONUS, but the 8 seconds here, like the 10% and 3 seconds
    // below, are fixed text that must be edited by hand.
    lines.push_back(format("增伤%d%% · 最长8秒", percent(BLOOD_BONUS[c])));
    if (core_rank >= 4) lines.emplace_back("活吞后移速＋10% · 3秒");
    if (core_rank >= 6) lines.emplace_back("末次增伤命中追加影咬");
  } else if (id == "feast") {
    lines.emplace_back("吞噬后震击身边敌人");
    lines.push_back(format("基础伤害%d · 半径%d", whole(FEAST_DAMAGE[s]), whole(FEAST_RADIUS[s])));
    lines.push_back(format("最多%d只", FEAST_TARGETS[s]));
    if (second_rank >= 4) lines.emplace_back("一次活吞3只以上再震击");
  } else if (id == "corrosion") {
    lines.emplace_back("吞噬后在目标处留下蚀域");
    // The damage has half steps: rank 2 is 2.5, which whole() would show as 3.
    lines.push_back(format("每0.5秒基础伤害%s", Progression::number(FIELD_DAMAGE[c]).c_str()));
    lines.push_back(
        format("半径%d · 持续%s秒", whole(FIELD_RADIUS[c]), Progression::number(FIELD_DURATION[c]).c_str()));
    // At rank 4 this reads 8 enemies per field and 2 fields.
    lines.push_back(format("每片最多%d只 · 上限%d片", FIELD_TARGETS[c], field_limit(core_rank)));
  } else if (id == "surge") {
    lines.push_back(format("蚀域内普通与精英减速%d%%", percent(SURGE_SLOW[s])));
    lines.push_back(format("结束时爆发，基础伤害%d", whole(SURGE_DAMAGE[s])));
    if (second_rank >= 4) lines.emplace_back("爆发前拉近普通敌人");
  } else if (id == "servitude") {
    lines.emplace_back("吞噬后生成影灯，自动攻击");
    lines.push_back(format("最多%d盏 · 持续%d秒", SERVANT_LIMIT[c], whole(SERVANT_DURATION[c])));
    lines.push_back(format("每0.9秒一发 · 基础伤害%d", whole(SERVANT_DAMAGE[c])));
    if (core_rank >= 6) lines.emplace_back("活吞精英时生成两盏");
  } else if (id == "hunt") {
    lines.emplace_back("普攻时，一盏影灯协射");
    // Rounded half away first, so that printf's own rounding of the binary value never decides the digit.
    const double interval = round_half_away(HUNT_INTERVAL[s] * 10.0) / 10.0;
    // The one decimal matters here: rank 1 shows 1.2 seconds, where a whole number would show 1.
    lines.push_back(format("基础伤害%d · 冷却%.1f秒", whole(HUNT_DAMAGE[s]), interval));
    // Rank lines add up rather than replace one another, so rank 4 shows this one and the next.
    if (second_rank >= 3) lines.emplace_back("施放技能延长影灯寿命");
    if (second_rank >= 4) lines.emplace_back("施放技能时影灯齐射");
  }
  // An id that matched no branch has left the list empty, which joins to "".
  return joined(lines, separator);
}
