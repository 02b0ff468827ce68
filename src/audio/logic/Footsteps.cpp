#include "audio/logic/Footsteps.h"

#include "run/Run.h"

std::optional<CueName> Footsteps::update(const Run& game, double delta) {
  // Only the map's own ground: `moving` keeps its last value through a transition and a side room.
  const bool walking = game.state == RunState::play && game.area_mode == AreaMode::main &&
                       game.display_area == Area::main && game.moving && game.dodge_time <= 0.0;
  if (!walking) return std::nullopt;
  foot_clock -= delta;
  if (foot_clock > 0.0) return std::nullopt;
  foot_clock = INTERVAL;
  return cue_of(game.map_id);
}

CueName Footsteps::cue_of(std::string_view map) {
  if (map == "courtyard") return CueName::step_leaves;
  if (map == "corridor") return CueName::step_stone;
  if (map == "well") return CueName::step_water;
  return CueName::step;
}
