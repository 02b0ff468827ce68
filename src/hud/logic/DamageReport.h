#pragma once
// The result page's damage report: the run's damage totals as seven rows, one per source (the weapon's normal
// attack, its skill, the three devour routes, the relics, the advanced builds), each with its share of the total
// and its colour, sorted by amount (equal amounts keep the sources' order); and the percent and amount texts the
// page prints. Made anew at every build of the page from `damage_breakdown` of the run; pure data.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"

struct DamageBreakdown;

struct DamageRow {
  std::string id;    // the source's key
  std::string name;  // what the page prints
  double amount = 0.0;
  double share = 0.0;  // of the total; 0 when the total is 0
  Color color;
  int order = 0;  // the source's place, 0..6
};

struct DamageReportSource {
  std::string_view id;
  Color color;
};

struct DamageReport {
  // The sources in their order, with their colours.
  static constexpr std::array<DamageReportSource, 7> SOURCES = {{
      {"attack", Color::hex("e4b978")},
      {"skill", Color::hex("84d6e1")},
      {"predator", Color::hex("e095a1")},
      {"corrosion", Color::hex("b5a0e0")},
      {"servant", Color::hex("85c8ab")},
      {"relic", Color::hex("e7d5a5")},
      {"linked", Color::hex("94b4e9")},
  }};

  double total = 0.0;
  std::vector<DamageRow> rows;
  bool partial = false;  // a resumed run lacks the advanced builds' damage from before its checkpoint

  // The report of a run's totals with the weapon of a form (its names head the first two rows).
  static DamageReport of(const DamageBreakdown& damage, int form, bool partial);
  // A share as a percent: "<0.1%" above 0 and below 0.001, else snapped to 0.1 with the decimal only when it is
  // not whole ("25%", "12.3%", "0%").
  static std::string percent(double share);
  // An amount: below 10,000,000 with at most two decimals, trailing zeros dropped; from there in 万 or 亿.
  static std::string amount_text(double value);
};
