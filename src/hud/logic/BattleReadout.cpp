/*
 * Turns run state into the overlay's texts, fractions and points without changing the run. Ratios
 * that feed bars are held to 0..1 by one helper, while the skill's charge may exceed 1.
 */
#include "hud/logic/BattleReadout.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "growth/Progression.h"
#include "hud/logic/KitText.h"
#include "rooms/logic/SideRoom.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

// The negated test also catches a not-a-number whole, so 30 of 120 gives 0.25 and 30 of 0 gives 0.
double fraction(double part, double whole) {
  if (!(whole > 0.0) || !std::isfinite(part)) return 0.0;
  return std::clamp(part / whole, 0.0, 1.0);
}

}  // namespace

VitalsReadout BattleReadout::vitals(const Run& game) {
  const Progression& growth = *game.progress;
  const double max_hp = growth.stats.max_hp;
  return {format("%s / %s", Progression::number(game.hp).c_str(), Progression::number(max_hp).c_str()),
          fraction(game.hp, max_hp), format("Lv.%d", growth.level),
          fraction(growth.xp, std::max(1.0, growth.xp_needed()))};
}

StageReadout BattleReadout::stage(const Run& game) {
  StageReadout r;
  // A negative start time means the endless mode has not begun.
  const bool endless = game.endless_start >= 0.0;
  r.title = endless ? format("无尽 · 第%d波", game.endless_wave)
                    : format("%s · %d/3", std::string(Expedition::map_name(game.map_id)).c_str(), game.stage_index + 1);
  if (game.boss_unit != nullptr && game.boss_unit->alive) {
    r.boss = true;
    const auto& specs = game.rules->enemy_specs;
    // Clamped before the cast, since a negative kind would wrap to a huge index; a kind past the
    // table gives an empty name.
    const size_t kind = static_cast<size_t>(std::max(0, game.boss_unit->kind));
    r.boss_name = kind < specs.size() ? specs[kind].name : "";
    r.boss_fraction = fraction(game.boss_unit->hp, game.boss_unit->max_hp);
    return r;
  }
  // With the boss due at 300 and 210.5 elapsed, 89.5 is left and the clock reads 01:29; once
  // overdue it holds at 00:00.
  r.clock = endless ? KitText::clock_text(game.elapsed - game.endless_start)
                    : "首领到来  " + KitText::clock_text(std::max(0.0, game.rules->boss_time - game.stage_elapsed));
  return r;
}

std::optional<std::string> BattleReadout::portal_hint(const Run& game) {
  if (!game.portal || game.portal_used) return std::nullopt;
  const double left = std::max(0.0, std::ceil(game.portal->left));
  return std::string(SideRoom::name_of(game.room_kind)) + "  ·  " + format("%.0f", left) + "秒";
}

Rect BattleReadout::portal_hint_box(const Rect& stage_box) {
  // The 96 is half of the hint's width, which centres it, so the two have to change together.
  return {stage_box.center().x - 96.0, stage_box.y + stage_box.h + PORTAL_GAP, PORTAL_HINT_SIZE.x, PORTAL_HINT_SIZE.y};
}

Vec2 BattleReadout::portal_screen_point(const Run& game, Vec2 view_size) {
  if (!game.portal) return {};
  // The offset from the camera is projected first, then moved by half the view, because the camera
  // looks at the view's centre.
  const Vec2 view = Depth::project(game.portal->pos - game.render_camera()) + view_size / 2.0;
  return view * 2.0;
}

// The comparisons are strict: with an area from 0 to 800 and margin 20, x 780 is still inside and
// 781 is off.
bool BattleReadout::off_screen(Vec2 point, const Rect& area, double margin) {
  return point.x < area.x + margin || point.y < area.y + margin || point.x > area.x + area.w - margin ||
         point.y > area.y + area.h - margin;
}

// Not capped above: 150 energy at a price of 100 gives 1.5.
double BattleReadout::charge(double energy, double cost) {
  if (!(cost > 0.0)) return 1.0;
  return std::isfinite(energy) ? std::max(0.0, energy / cost) : 0.0;
}
