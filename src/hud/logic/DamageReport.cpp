/*
 * Gathers the damage totals into rows, works out their shares, then sorts them, and formats the
 * numbers for print.
 */
#include "hud/logic/DamageReport.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "run/DamageBreakdown.h"

DamageReport DamageReport::of(const DamageBreakdown& damage, int form, bool partial) {
  // The names are matched to `SOURCES` by index, so both lists have to keep the same order.
  const WeaponRow weapon = Weapons::row(form);
  const std::array<std::string, 7> names = {weapon.name + "普攻", weapon.skill, "猎食", "蚀域", "役影", "遗物",
                                            "高阶与联动"};
  DamageReport report;
  report.partial = partial;
  for (size_t i = 0; i < SOURCES.size(); ++i) {
    const double amount = damage.value(SOURCES[i].id);
    report.rows.push_back({std::string(SOURCES[i].id), names[i], amount, 0.0, SOURCES[i].color, static_cast<int>(i)});
    report.total += amount;
  }
  // A second pass, because the total is complete only after the first.
  for (DamageRow& row : report.rows) row.share = report.total > 0.0 ? row.amount / report.total : 0.0;
  std::stable_sort(report.rows.begin(), report.rows.end(),
                   [](const DamageRow& a, const DamageRow& b) { return a.amount > b.amount; });
  return report;
}

std::string DamageReport::percent(double share) {
  if (share > 0.0 && share < 0.001) return "<0.1%";
  // A share of 0.1234 becomes 123 tenths and prints "12.3%"; 0.9996 rounds up to 1000 tenths and
  // prints "100%".
  const double tenths = round_half_away(share * 1000.0) / 10.0;
  if (tenths == std::floor(tenths)) return format("%.0f%%", tenths);
  return format("%.1f%%", tenths);
}

std::string DamageReport::amount_text(double value) {
  return value < 10000000.0 ? Progression::damage_number(value) : Progression::number(value);
}
