/*
 * Derives display strings from a run without changing it; the order of the tests in `title`
 * decides which ending is named when several apply.
 */
#include "hud/logic/ResultTitle.h"

#include "base/Format.h"
#include "combat/Weapons.h"
#include "enemies/Expedition.h"
#include "menus/logic/Loadout.h"
#include "run/Run.h"

bool ResultTitle::dead(const Run& game) {
  return game.hp <= 0.0 || game.state == RunState::lose;
}

std::string ResultTitle::title(const Run& game) {
  // Tested before the fall, so an endless run keeps its wave title even when the traveler died in
  // it.
  if (game.endless_wave > 0) return format("无尽结束 · 第%d波", game.endless_wave);
  if (dead(game)) return "影灯暂熄";
  if (game.result_reason == "主动撤离") return "已撤离遗迹";
  if (game.cleared_bosses.size() >= 3) return "三重影潮已平息";
  return "带着收获归来";
}

std::string ResultTitle::context(const Run& game) {
  return std::string(Expedition::map_name(game.map_id)) + " · " + Loadout::difficulty_text(game.difficulty) + " · " +
         Weapons::row(game.weapon_id).name;
}
