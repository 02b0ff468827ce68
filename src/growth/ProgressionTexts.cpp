// The upgrade texts of `Progression`: the level-up card's preview of the next rank and the attributes page's
// detail of an owned weapon upgrade. Every number is computed from the definitions combat itself plays with (the
// attack step, the skill snapshot, the devour, the movement snapshot, the route summaries), so a card can never
// promise what play does not do.

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/Definition.h"
#include "combat/WeaponGrowth.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "growth/Routes.h"

namespace {

// The attack's `arc` is held in radians and the cards print degrees, so an arc of pi/2 shows as
// 90.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

std::string N(double value) {
  return Progression::number(value);
}
// Whole figure for the `%d` slots, which need an int argument. Rounding comes before the cast
// because a cast alone truncates: 0.29 * 100 is a hair under 29 in binary and would print 28.
int R(double value) {
  return static_cast<int>(round_to_int(value));
}

// A figure with a fixed count of decimals ("0.64"), rounded half away from zero first so that printf's rounding
// of the binary value never decides the last digit.
std::string fixed(double value, int places) {
  const double scale = std::pow(10.0, places);
  // For 0.125 at two places this rounds 12.5 to 13 and gives 0.13, where printf alone would give
  // 0.12. An infinite or NaN value prints as zero.
  const double rounded = std::isfinite(value) ? round_half_away(value * scale) / scale : 0.0;
  // The comparison also matches negative zero, so a tiny negative value never prints as "-0.00".
  return format("%.*f", places, rounded == 0.0 ? 0.0 : rounded);
}

// The attack the texts describe: the run weapon's third step (its last one when it has fewer).
AttackDefinition step_three(int form, double power_scale, const RunStats& stats) {
  return Definition::attack(form, 3, stats.power * power_scale, stats);
}

SkillSnapshot skill_of(int form, double power_scale, const RunStats& stats) {
  // `form` indexes the table unchecked, so it must lie in 0..3, the range to which the constructor
  // clamps the run's weapon.
  return Weapons::skill_snapshot(Weapons::IDS[static_cast<size_t>(form)], stats.power * power_scale, stats);
}

// The texts print one damage figure for all repeats of a skill, and it is the first one's. A skill
// without repeats gives 0 instead of reading an empty list.
double first_repeat(const SkillSnapshot& s) {
  return s.repeats.empty() ? 0.0 : s.repeats[0].factor;
}

// The rift of a third step laid from the zero point along +x: its paths, damage and shared target limit.
Wave fissure_of(const AttackDefinition& info) {
  return Weapons::fissure_wave({0.0, 0.0}, {1.0, 0.0}, info);
}

template <typename T, size_t Size>
T at_rank(const std::array<T, Size>& table, int rank) {
  // A rank outside the table takes the nearest end: in a table of five entries, rank 6 reads entry
  // 4 and rank -1 reads entry 0.
  return table[static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(Size) - 1))];
}

}  // namespace

std::string Progression::preview(std::string_view id, double power_scale) const {
  // An id the table lacks is never owned, so passing this check also guarantees that the `find`
  // below returns a row.
  if (!owns_upgrade(id) || effective_rank(id) >= max_rank(id)) return {};
  const UpgradeDefinition& row = *Builds::find(id);
  // Route cards leave before the model is built: their text depends on the id and the next rank,
  // not on the run's statistics or `power_scale`.
  if (row.route) return Routes::summary(id, effective_rank(id) + 1, "\n");

  // The model of the next rank: the same run with this upgrade one rank higher.
  Progression model(meta, weapon, training, unlocked_routes, revision);
  // The constructor takes neither level nor ranks, so both are copied afterwards and the model's
  // statistics stay stale until the `rebuild` below.
  model.level = level;
  model.ranks = ranks;
  // Counts from the effective rank, as `choose` does, so the card shows the rank that taking it
  // really gives.
  model.ranks[std::string(id)] = effective_rank(id) + 1;
  model.rebuild();
  const RunStats& now = stats;
  const RunStats& next = model.stats;
  // `A` is the third step as it stands and `F` the same step one rank later. Both get the same
  // `power_scale`, so the difference between them comes from the upgrade alone.
  const AttackDefinition A = step_three(weapon, power_scale, now);
  const AttackDefinition F = step_three(weapon, power_scale, next);

  if (id == "fleet") {
    // Both snapshots use the default factors of 1.0, which keeps route and relic speed out of the
    // card. The percentage is the difference of the two bonuses: 0.05 rising to 0.10 prints 5.
    const MovementSnapshot a = movement_snapshot();
    const MovementSnapshot b = model.movement_snapshot();
    return format("常驻移速 %s → %s\n增加基础移速的%s%%", N(a.permanent).c_str(), N(b.permanent).c_str(),
                  N((b.permanent_bonus - a.permanent_bonus) * 100.0).c_str());
  }
  if (id == "soul_reach") {
    return format("活吞距离 %d → %d\n残影距离 %d → %d", R(now.capture_reach), R(next.capture_reach),
                  R(now.remnant_reach), R(next.remnant_reach));
  }
  if (id == "devour_mark") {
    return format("可活吞的生命上限\n普通%d%% · 精英%d%%\n一次最多%d只", R(next.normal_threshold * 100.0),
                  R(next.elite_threshold * 100.0), next.capture_targets);
  }
  if (id == "power") {
    // `power` is a multiplier, so 1.15 prints as 15%. The passing bonus in `power_scale` is left
    // out here.
    return format("基础伤害加成\n＋%s%% → ＋%s%%", N((now.power - 1.0) * 100.0).c_str(),
                  N((next.power - 1.0) * 100.0).c_str());
  }
  if (id == "rend") {
    return format("普攻增伤，第三击更宽\n第三击伤害 %s → %s\n宽度 %s → %s", N(A.damage).c_str(), N(F.damage).c_str(),
                  N(A.hit_radius * 2.0).c_str(), N(F.hit_radius * 2.0).c_str());
  }
  if (id == "arrow_power") {
    return format("主矢伤害 %s → %s\n每次追射 %d → %d 矢", N(A.damage).c_str(), N(F.damage).c_str(),
                  static_cast<int>(A.followups.size()), static_cast<int>(F.followups.size()));
  }
  if (id == "wheel_power") return format("普攻切割伤害\n%s → %s", N(A.damage).c_str(), N(F.damage).c_str());
  if (id == "long_claw") {
    return format("第三击距离 %s → %s\n最多命中 %d → %d 只", N(A.reach).c_str(), N(F.reach).c_str(), A.targets,
                  F.targets);
  }
  if (id == "wide_whip") {
    return format("鞭刃距离 %s → %s\n横扫角度 %d° → %d°", N(A.reach).c_str(), N(F.reach).c_str(), R(A.arc * kDegrees),
                  R(F.arc * kDegrees));
  }
  if (id == "swift_whip") {
    return format("鞭刃挥收更快\n%s → %s 秒", fixed(A.duration, 2).c_str(), fixed(F.duration, 2).c_str());
  }
  if (id == "mend") {
    // The second line is the heal that `choose` returns for this card, separate from the change of
    // the maximum.
    return format("生命上限 %s → %s\n立即恢复%s生命", N(now.max_hp).c_str(), N(next.max_hp).c_str(),
                  N(MEND_HP).c_str());
  }
  if (id == "hunger") {
    return format("吞噬冷却\n%s → %s 秒", fixed(now.cooldown, 2).c_str(), fixed(next.cooldown, 2).c_str());
  }
  if (id == "renew") {
    // Each capture is computed with its own statistics and their cooldown, and the text shows
    // healing as a range from base to cap.
    const CaptureDefinition a = Definition::capture(weapon, now.cooldown, now);
    const CaptureDefinition b = Definition::capture(weapon, next.cooldown, next);
    return format("活吞恢复\n%s～%s → %s～%s", N(a.heal_base).c_str(), N(a.heal_cap).c_str(), N(b.heal_base).c_str(),
                  N(b.heal_cap).c_str());
  }
  if (id == "energy")
    return format("每点精华获得影力\n%s → %s", N(now.energy_gain).c_str(), N(next.energy_gain).c_str());

  // Built from `next`, so the skill cards below describe the state after the pick; `linger` builds
  // a second snapshot for its present duration.
  const SkillSnapshot S = skill_of(weapon, power_scale, next);
  if (id == "aftershock" || id == "return_blade") {
    return format("%s后追加%s\n%d次 · 每次伤害%s", S.skill.c_str(), id == "aftershock" ? "余震" : "回扫",
                  static_cast<int>(S.repeats.size()), N(S.damage * first_repeat(S)).c_str());
  }
  if (id == "fissure") {
    const Wave W = fissure_of(F);
    return format("第三击后追击漏打的敌人\n%d道 · 长%s · 伤害%s\n合计最多%d只", static_cast<int>(W.paths.size()),
                  N(F.fissure_reach).c_str(), N(W.damage).c_str(), W.limit);
  }
  if (id == "entangle") {
    std::string text = format("外刃减速%d%%\n持续0.8秒 · 首领免疫", R(next.entangle * 100.0));
    // The binding lines appear only when the next rank's attack carries the bind.
    if (F.snare_bind) text += "\n普通敌人短缚0.15秒\n同一敌人间隔2秒";
    return text;
  }
  if (id == "pierce") return format("主矢最多命中\n%d → %d 只", A.targets, F.targets);
  if (id == "split") {
    const int s = next.split;
    return format("主矢达到射程或命中上限\n分出%d枚短矢，各命中1只\n每枚伤害%s",
                  static_cast<int>(Weapons::split_sides(s).size()),
                  N(F.damage * at_rank(Weapons::SPLIT_FACTORS, s)).c_str());
  }
  if (id == "detonate") {
    const int b = S.detonate;
    return format("每轮中央箭在终点影爆\n伤害%s · 半径%s\n每次最多6只",
                  N(S.damage * at_rank(Weapons::BLAST_FACTORS, b)).c_str(),
                  N(at_rank(Weapons::BLAST_RADIUS, b) * S.body_scale).c_str());
  }
  if (id == "orbit") return format("最大回旋半径\n%s → %s", N(A.outer).c_str(), N(F.outer).c_str());
  if (id == "reaping") {
    // The last rank splits the return damage over two sweeps. With damage 50 and a return power of
    // 0.8, one sweep prints 40 and two print 20 each.
    const int sweeps = F.return_rank == 4 ? 2 : 1;
    return format("普攻双轮内收时回切\n%d次 · 每次伤害%s", sweeps, N(F.damage * F.return_power / sweeps).c_str());
  }
  if (id == "linger") {
    const SkillSnapshot S0 = skill_of(weapon, power_scale, now);
    const double dwell = S.field_duration.value_or(0.0);
    std::string text =
        format("留影回环切割更久\n驻留 %s → %s 秒\n驻留中切割%d次", fixed(S0.field_duration.value_or(0.0), 1).c_str(),
               fixed(dwell, 1).c_str(), R(dwell / S.tick.value_or(0.5)));
    if (S.final_burst) text += "\n回收时切割范围扩大";
    return text;
  }
  // An owned row whose id matches no branch above gets no preview text.
  return {};
}

std::string Progression::upgrade_detail(std::string_view id, double power_scale) const {
  const int r = effective_rank(id);
  // Unknown and unowned ids have an effective rank of 0 and end here, so the row looked up next
  // exists.
  if (r <= 0) return {};
  const UpgradeDefinition& row = *Builds::find(id);
  // Tested before the weapon, so an advanced row tied to a weapon shows its fixed text and not
  // figures.
  if (row.category != UpgradeCategory::none) return row.text;
  if (row.weapon < 0) return {};
  const RunStats& now = stats;
  const AttackDefinition A = step_three(weapon, power_scale, now);
  const SkillSnapshot S = skill_of(weapon, power_scale, now);

  if (id == "rend") return format("普攻伤害%s · 重击宽度%s", N(A.damage).c_str(), N(A.hit_radius * 2.0).c_str());
  if (id == "arrow_power") {
    // The total is the main arrow plus all its followers: a main arrow of 100 with two followers
    // at a ratio of 0.25 prints 100, 25×2 and 150.
    const int count = static_cast<int>(Weapons::followup_schedule(r).size());
    const double follow = A.damage * at_rank(Weapons::FOLLOW_RATIOS, r);
    return format("主矢%s · 追矢%s×%d · 整次%s", damage_number(A.damage).c_str(), damage_number(follow).c_str(), count,
                  damage_number(A.damage + follow * count).c_str());
  }
  if (id == "wheel_power") return "每周期基础切割 " + N(A.damage);
  if (id == "long_claw") return format("距离%s · 最多%d目标", N(A.reach).c_str(), A.targets);
  if (id == "wide_whip") return format("距离%s · 横扫%d°", N(A.reach).c_str(), R(A.arc * kDegrees));
  if (id == "swift_whip") return format("完整挥收周期 %s秒", fixed(A.duration, 2).c_str());
  if (id == "fissure") {
    const Wave W = fissure_of(A);
    return format("%d道裂隙 · 长度%s · 伤害%s · 共用%d个目标上限", static_cast<int>(W.paths.size()),
                  N(A.fissure_reach).c_str(), N(W.damage).c_str(), W.limit);
  }
  if (id == "aftershock" || id == "return_blade") {
    return format("%d次%s · 每次伤害%s · 每次最多%d个目标", static_cast<int>(S.repeats.size()),
                  id == "aftershock" ? "余震" : "回扫", N(S.damage * first_repeat(S)).c_str(), S.targets);
  }
  if (id == "entangle") return format("外刃减速%d%% · 0.8秒", R(now.entangle * 100.0));
  if (id == "pierce") return format("主矢穿透%d目标 · 追矢各1目标", A.targets);
  if (id == "split") {
    // The count is written out here while `preview` takes it from `split_sides`, so a change to
    // the number of short arrows must reach both.
    return format("%d枚短矢 · 每枚%s", r == 4 ? 3 : 2, N(A.damage * at_rank(Weapons::SPLIT_FACTORS, r)).c_str());
  }
  if (id == "detonate") {
    return format("两轮中央主箭 · 各%s影爆 · 半径%s", N(S.damage * at_rank(Weapons::BLAST_FACTORS, r)).c_str(),
                  N(at_rank(Weapons::BLAST_RADIUS, r) * WeaponGrowth::scale_of(now)).c_str());
  }
  if (id == "orbit") return format("最大轮刃轨道半径%s · 保留贴身内收", N(A.outer).c_str());
  if (id == "reaping") {
    const int cuts = r == 4 ? 2 : 1;
    // The stagger grows by 25% a rank, so rank 3 prints 75%. The return damage is shared among the
    // cuts, as in the preview.
    return format("普攻轨道交错%d%% · %d次内收回切 · 每次%s", r * 25, cuts,
                  N(A.damage * now.wheel_return / cuts).c_str());
  }
  if (id == "linger") {
    const double dwell = S.field_duration.value_or(0.0);
    return format("驻留%s秒 · 驻留%d次 · 另有切入与回收", fixed(dwell, 1).c_str(), R(dwell / S.tick.value_or(0.5)));
  }
  return {};
}
