#include "enemies/Crowd.h"

#include <algorithm>

#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

std::shared_ptr<EnemyUnit> Crowd::spawn_id(std::string_view enemy_id, Vec2 position, Run& game) {
  const int kind = game.rules->spec_index(enemy_id);
  if (kind < 0 || static_cast<size_t>(kind) >= game.rules->enemy_specs.size()) return nullptr;
  if (game.rules->enemy_specs[static_cast<size_t>(kind)].id != enemy_id) return nullptr;
  return spawn(kind, position, game);
}

std::shared_ptr<EnemyUnit> Crowd::spawn(int kind, Vec2 position, Run& game) {
  if (kind < 0 || static_cast<size_t>(kind) >= game.rules->enemy_specs.size()) return nullptr;
  if (static_cast<int>(units.size()) >= game.rules->enemy_limit) return nullptr;
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(kind)];
  const Vec2 at = game.arena->free_point(position, spec.radius);
  if (at.x < 0.0) return nullptr;
  auto unit = std::make_shared<EnemyUnit>();
  unit->id = next_id_++;
  unit->enemy_id = spec.id;
  unit->tier = spec.tier;
  unit->spec_index = kind;
  unit->pos = at;
  unit->previous_pos = at;
  unit->radius = spec.radius;
  unit->height = spec.height;
  unit->hp = spec.hp;
  unit->max_hp = spec.hp;
  unit->damage = spec.damage;
  unit->speed = spec.speed;
  units.push_back(unit);
  return unit;
}

void Crowd::rebuild_grid() {}

std::vector<std::shared_ptr<EnemyUnit>> Crowd::nearby(Vec2 position, double radius) const {
  std::vector<std::shared_ptr<EnemyUnit>> out;
  for (const auto& unit : units) {
    if (!unit->alive) continue;
    const double reach = radius + unit->radius;
    if (unit->pos.distance_squared_to(position) <= reach * reach) out.push_back(unit);
  }
  return out;
}

void Crowd::update(double delta, Run& game) {
  (void)delta;
  (void)game;
  rebuild_grid();
}

void Crowd::retire(const std::shared_ptr<EnemyUnit>& unit) {
  if (!unit) return;
  unit->alive = false;
  units.erase(std::remove(units.begin(), units.end(), unit), units.end());
}

void Crowd::retire_all() {
  for (const auto& unit : units) unit->alive = false;
  units.clear();
}
