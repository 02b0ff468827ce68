/*
 * Fills the weapon catalogue from four builders and answers lookups over it by form number or
 * weapon id. A form is an index into both `IDS` and `DATA`, so the two must keep the same order.
 * No lookup reports failure: form numbers are clamped and unknown ids get the claw's answer, so a
 * caller that has to tell an unknown id apart asks `is_weapon`.
 */
#include "combat/Weapons.h"

#include <algorithm>

#include "base/Format.h"
#include "growth/GrowthRules.h"

std::string_view aim_kind_text(AimKind kind) {
  switch (kind) {
    case AimKind::direction:
      return "direction";
    case AimKind::point:
      return "point";
  }
  return "direction";
}

namespace {

WeaponRow claw_row() {
  WeaponRow r;
  r.name = "影爪";
  r.role = "近身突破 · 三连开路";
  r.description = "连续出爪，第三击震退敌群并击破护盾。靠近、打出缺口，再吞噬残弱目标。";
  r.skill = "裂地重击";
  r.skill_text = "向前重击，震退普通敌人并可破盾。";
  r.edge_name = "裂爪研习";
  r.skill_name = "震击刻印";
  r.aim_kind = AimKind::direction;
  r.damage = 60.0;
  r.reach = 110.0;
  r.arc = 140.0;
  r.duration = 0.6;
  r.commit = 0.16;
  r.targets = 16;
  // Parallel lists with one entry per combo step, so a step added to one belongs in all five. The
  // third step, for example, deals 18 at reach 72 over an arc of 135 to at most 8 targets.
  r.attack.damages = {12.0, 12.0, 18.0};
  r.attack.reaches = {60.0, 64.0, 72.0};
  r.attack.periods = {0.26, 0.28, 0.36};
  r.attack.arcs = {100.0, 115.0, 135.0};
  r.attack.targets = {6, 6, 8};
  return r;
}

WeaponRow whip_row() {
  WeaponRow r;
  r.name = "影鞭";
  r.role = "中距扫群 · 外刃收割";
  r.description = "左右甩动影鞭，外侧骨刃更加锋利。保持距离，让敌群进入横扫轨迹。";
  r.skill = "缚影收割";
  r.skill_text = "瞄准落点，拉拢普通敌人后挥刃收割。";
  r.edge_name = "外刃研习";
  r.skill_name = "缚影刻印";
  r.aim_kind = AimKind::point;
  r.damage = 45.0;
  r.reach = 150.0;
  r.arc = 165.0;
  r.duration = 0.8;
  r.commit = 0.18;
  r.targets = 16;
  r.area_radius = 64.0;
  r.strike_at = 0.44;
  r.attack.damages = {14.0};
  r.attack.outer_damage = 17.0;
  r.attack.reaches = {110.0};
  r.attack.periods = {0.64};
  r.attack.arcs = {160.0};
  r.attack.targets = {10};
  return r;
}

WeaponRow arrow_row() {
  WeaponRow r;
  r.name = "影矢";
  r.role = "远程穿透 · 扇面齐射";
  r.description = "凝影为矢，预判敌人移动并直线穿透。主动齐射展开五条弹道，清扫前方敌群。";
  r.skill = "贯夜齐射";
  r.skill_text = "向前扇射两轮，每轮同一敌人只受一次箭伤。";
  r.edge_name = "锋矢研习";
  r.skill_name = "贯夜刻印";
  r.aim_kind = AimKind::direction;
  r.damage = 48.0;
  r.reach = 360.0;
  r.arc = 48.0;
  r.duration = 0.6;
  r.commit = 0.2;
  r.targets = 3;
  r.wave_targets = 12;
  r.waves = 2;
  r.wave_interval = 0.16;
  // Five headings 12 degrees apart span 48, the value of `arc` above. `volley_directions` returns
  // a list sized for 8, which bounds how many angles fit.
  r.angles = {-24.0, -12.0, 0.0, 12.0, 24.0};
  r.speed = 720.0;
  r.radius = 6.0;
  r.attack.damages = {24.0};
  r.attack.reaches = {240.0};
  r.attack.periods = {0.72};
  r.attack.arcs = {8.0};
  r.attack.targets = {3};
  r.attack.speed = 640.0;
  r.attack.radius = 4.0;
  return r;
}

WeaponRow wheel_row() {
  WeaponRow r;
  r.name = "影轮";
  r.role = "持续绕身 · 走位切割";
  r.description = "双轮持续外展与内收，边走边切割追兵。贴身交错轨迹与轮刃共用命中路径。";
  r.skill = "留影回环";
  r.skill_text = "双轮飞向落点，反复切割后沿途回收。";
  r.edge_name = "轮刃研习";
  r.skill_name = "回环刻印";
  r.aim_kind = AimKind::point;
  r.damage = 12.0;
  r.reach = 140.0;
  r.arc = 360.0;
  r.duration = 0.5;
  r.commit = 0.2;
  r.targets = 12;
  r.field_radius = 80.0;
  r.field_duration = 2.0;
  r.flight_speed = 560.0;
  r.tick = 0.5;
  r.attack.damages = {22.0};
  r.attack.periods = {0.9};
  r.attack.arcs = {360.0};
  r.attack.targets = {8};
  // No `reaches` are set for this weapon; its normal attack is given an inner and an outer
  // distance instead.
  r.attack.inner = 10.0;
  r.attack.outer = 64.0;
  return r;
}

}  // namespace

const std::array<WeaponRow, 4> Weapons::DATA = {claw_row(), whip_row(), arrow_row(), wheel_row()};

// The first element names its type because a bare `{}` there would be taken as the braces of the
// array's inner storage. Together with `FOLLOW_RATIOS`, rank 3 adds two arrows at 0.125 each, a
// quarter of the main arrow's damage.
const std::array<std::vector<double>, 5> Weapons::FOLLOW_DELAYS = {
    std::vector<double>{}, {0.12}, {0.1}, {0.1, 0.2}, {0.08, 0.16}};

std::string Weapons::id(int form_in) {
  return std::string(IDS[static_cast<size_t>(std::clamp(form_in, 0, 3))]);
}

int Weapons::form(std::string_view id_in) {
  for (size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == id_in) return static_cast<int>(i);
  }
  // 0 is also the claw's real form, so the result alone doesn't show whether the id was found.
  return 0;
}

bool Weapons::is_weapon(std::string_view id_in) {
  return std::find(IDS.begin(), IDS.end(), id_in) != IDS.end();
}

WeaponRow Weapons::row(int form_in) {
  return DATA[static_cast<size_t>(std::clamp(form_in, 0, 3))];
}

int Weapons::unlock_stage(std::string_view id_in) {
  for (const auto& [weapon, stage] : UNLOCK_STAGES) {
    if (weapon == id_in) return stage;
  }
  // The claw has no entry in the table, so it ends here just as an unknown id does.
  return 0;
}

int Weapons::training_cost(int rank) {
  return GrowthRules::cost("training", rank);
}

std::map<std::string, std::map<std::string, int>> Weapons::default_training() {
  std::map<std::string, std::map<std::string, int>> training;
  for (const auto& weapon : IDS) training[std::string(weapon)] = {{"edge", 0}, {"skill", 0}};
  return training;
}

std::string Weapons::unlock_text(std::string_view id_in) {
  switch (unlock_stage(id_in)) {
    case 1:
      return "首次通过第一阶段后获得";
    case 2:
      return "首次通过第二阶段后获得";
    case 3:
      return "首次通过第三阶段后获得";
    default:
      return "旅人最初掌握的影武";
  }
}

std::string Weapons::unlock_progress(std::string_view id_in, int best_stage) {
  const int target = unlock_stage(id_in);
  if (target <= 0) return unlock_text(id_in);
  // A target of at least 1 keeps the clamp's bounds in order. For the arrow (target 2), a best
  // stage of 3 shows 2 / 2 and -1 shows 0 / 2.
  return unlock_text(id_in) + "\n" + format("阶段进度 %d / %d", std::clamp(best_stage, 0, target), target);
}
