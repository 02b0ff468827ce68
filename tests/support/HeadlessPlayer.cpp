#include "support/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/ChargedSkill.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Relics.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kLook = 60.0;  // px to the points the player weighs

// An enemy near enough to matter to any point the player weighs: where it stands, its body and its weight (a
// crowd weighs little; a wind-up about to land weighs much).
struct Threat {
  Vec2 pos;
  double radius;
  double weight;
};

// The enemies within reach of the weighed points, gathered once a step.
void gather(const Run& run, std::vector<Threat>& out) {
  out.clear();
  for (const auto& unit : run.enemies->units) {
    if (!unit->alive) continue;
    const double reach = 220.0 + kLook + unit->radius;
    if (unit->pos.distance_squared_to(run.player_pos) > reach * reach) continue;
    out.push_back({unit->pos, unit->radius, unit->warn > 0.0 ? 3.0 : 0.25});
  }
}

// How dangerous a point is: crowded by near enemies, worse inside a winding-up enemy's reach or a map hazard.
double danger(const Run& run, const std::vector<Threat>& threats, Vec2 p) {
  double d = 0.0;
  for (const Threat& t : threats) {
    const double distance = std::max(8.0, t.pos.distance_to(p) - t.radius);
    if (distance > 220.0) continue;
    d += t.weight / (distance * distance);
  }
  for (const auto& hazard : run.environment_hazards) {
    if (!hazard.spent && hazard.pos.distance_to(p) < hazard.radius + 10.0) d += 1.0;
  }
  return d;
}

// Whom the player closes in on: the boss while it is up, a running hunt's marked elite, else the nearest enemy
// that has arrived.
std::shared_ptr<EnemyUnit> focus(const Run& run) {
  if (run.boss_unit && run.boss_unit->alive && !run.boss_defeated) return run.boss_unit;
  if (run.events->active() && run.events->current->target >= 0) {
    for (const auto& unit : run.enemies->units) {
      if (unit->alive && unit->id == run.events->current->target) return unit;
    }
  }
  std::shared_ptr<EnemyUnit> nearest;
  double best = 0.0;
  for (const auto& unit : run.enemies->units) {
    if (!unit->alive || unit->arrival > 0.0) continue;
    const double d = unit->pos.distance_squared_to(run.player_pos);
    if (!nearest || d < best) {
      nearest = unit;
      best = d;
    }
  }
  return nearest;
}

bool threatened(const Run& run) {
  for (const auto& unit : run.enemies->units) {
    if (unit->alive && unit->warn > 0.0 && unit->pos.distance_to(run.player_pos) < 110.0 + unit->radius) return true;
  }
  for (const auto& hazard : run.environment_hazards) {
    if (!hazard.spent && hazard.pos.distance_to(run.player_pos) < hazard.radius) return true;
  }
  return false;
}

// Where a stage event holds the player: an offered site is walked to (well inside the reach that starts it), a
// running lantern or ritual is kept to the middle of its circle; a hunt, or no event, holds nowhere.
struct Anchor {
  Vec2 pos;
  double radius = -1.0;  // px from `pos` the player may roam; below 0: no anchor
};

Anchor anchor(const Run& run) {
  if (!run.events || !run.events->current) return {};
  const StageEvent& event = *run.events->current;
  if (event.status == EventStatus::available) return {event.pos, Events::START_REACH * 0.5};
  if (event.kind() == EventKind::lantern) return {event.pos, Events::LANTERN_RADIUS * 0.6};
  if (event.kind() == EventKind::ritual) return {event.pos, Events::ALTAR_RADIUS * 0.6};
  return {};
}

}  // namespace

bool HeadlessPlayer::answer_pages(Run& run) {
  switch (run.state) {
    case RunState::upgrade:
      if (!run.progress->offers.empty()) return run.choose_upgrade(run.progress->offers.front());
      return false;
    case RunState::milestone:
      if (run.stage_index < 2) {
        run.continue_stage();
      } else if (go_endless_) {
        run.continue_endless();
      } else {
        run.finish(true, "三阶段通关");
      }
      return true;
    case RunState::side_offer:
      run.decline_side_offer();
      return true;
    default:
      return false;
  }
}

RunCommand HeadlessPlayer::command(const Run& run) {
  steps_ += 1;
  RunCommand c;
  c.attack_held = true;
  c.view_size = run.view_size;

  // The safe point: of eight points round the traveler and the spot itself, the one with the least danger that
  // keeps the nearest enemy (the boss while it is up) at the weapon's working distance, the middle of the arena
  // breaking near ties so the traveler never corners itself.
  const Vec2 here = run.player_pos;
  const Vec2 middle = run.rules->arena_size * 0.5;
  const std::shared_ptr<EnemyUnit> target = focus(run);
  const double keep = std::clamp(Definition::attack(run.forms->current, 1, 1.0, {}).reach * 0.7, 30.0, 170.0);
  static thread_local std::vector<Threat> threats;
  gather(run, threats);
  // An event's pull outweighs the crowd's press (about 0.06 for a 60 px stride) but not a wind-up about to land.
  const Anchor held = anchor(run);
  const auto score = [&](Vec2 p) {
    double s = danger(run, threats, p) + p.distance_to(middle) * 1e-6;
    if (held.radius >= 0.0) s += std::max(0.0, p.distance_to(held.pos) - held.radius) * 1e-3;
    if (target) s += std::abs(p.distance_to(target->pos) - target->radius - keep) * 2e-5;
    return s;
  };
  Vec2 best = here;
  double best_score = score(here);
  for (int i = 0; i < 8; ++i) {
    const Vec2 p = here + Vec2::from_angle(i * M_PI / 4.0) * kLook;
    if (!run.arena->is_clear(p, Run::BODY_RADIUS)) continue;
    const double s = score(p);
    if (s < best_score) {
      best_score = s;
      best = p;
    }
  }
  const Vec2 way = best - here;
  if (way.length() > 1.0) c.move = way.normalized();

  // Now and then a dodge out of a telegraphed area; a devour whenever one is offered.
  if (steps_ % 6 == 0 && threatened(run) && rng_.randf() < 0.35) {
    c.dodge = true;
    if (c.move.length_squared() <= 0.0) c.move = Vec2::from_angle(rng_.randf() * 2.0 * M_PI);
  }
  if (run.capture_preview.valid) c.devour = true;
  if (run.events->can_start(run)) c.interact = true;
  // The skill whenever its gate is open; the cast aims itself.
  if (!c.devour && !c.dodge && run.ability->casting_gate(run).ready) c.skill = true;
  return c;
}

void HeadlessPlayer::carry_relics(Run& run) {
  if (!relics_ || relic_rng_.randf() < 0.5) return;
  const int count = static_cast<int>(Relics::IDS.size());
  const int first = relic_rng_.randi_range(0, count - 1);
  int second = relic_rng_.randi_range(0, count - 2);
  if (second >= first) second += 1;
  run.relics->ranks.clear();
  for (const int index : {first, second}) {
    run.relics->ranks[std::string(Relics::IDS[static_cast<size_t>(index)])] = relic_rng_.randi_range(1, 3);
  }
}

PlayedRun play_run(Run& run, HeadlessPlayer& player, int max_steps, int endless_steps,
                   const std::function<void(Run&)>& before_step) {
  PlayedRun out;
  int endless_played = 0;
  player.carry_relics(run);
  while (out.steps < max_steps) {
    player.answer_pages(run);
    if (run.state == RunState::win || run.state == RunState::lose || run.state == RunState::title) break;
    if (run.endless_start >= 0.0) {
      out.reached_endless = true;
      if (endless_steps > 0 && ++endless_played > endless_steps) break;
    }
    if (before_step) before_step(run);
    run.tick(kStep, player.command(run));
    out.steps += 1;
  }
  out.ended = run.state == RunState::win || run.state == RunState::lose;
  out.victory = run.state == RunState::win;
  out.stage = run.stage_index;
  out.casts = run.ability->casts;
  out.relics = !run.relics->ranks.empty();
  out.hash = run_state_hash(run);
  return out;
}
