#include "run/Events.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "audio/logic/Sound.h"
#include "base/TextTable.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr TextTable<EventStatus, 2> STATUS_TEXTS = {{
    {EventStatus::available, "available"},
    {EventStatus::active, "active"},
}};

// An offered site is looked for 220-320 px from the traveler, at least 180 px away, 100 px inside the arena, then
// moved to the nearest point with room for the circle and still 140 px from the traveler.
constexpr int kSiteTries = 20;
constexpr double kSiteNear = 220.0;
constexpr double kSiteSpan = 100.0;
constexpr double kSiteMinDistance = 180.0;
constexpr double kSiteInset = 100.0;
constexpr double kSiteClearance = 72.0;
constexpr double kSiteAvoid = 140.0;

// A rift brings nothing while the traveler stands this close to it; a wave's rifts keep 100 px off the traveler,
// 28 px inside the arena and need room for a 16 px body.
constexpr double kRiftBlocked = 70.0;
constexpr double kRiftAvoid = 100.0;
constexpr double kRiftInset = 28.0;
constexpr double kRiftClearance = 16.0;

// The hunt's fresh elite comes this far from the site toward the arena's centre.
constexpr double kHuntSpawnDistance = 125.0;

Vec2 inside(Vec2 p, Vec2 size, double inset) {
  return {std::clamp(p.x, inset, size.x - inset), std::clamp(p.y, inset, size.y - inset)};
}

}  // namespace

std::string_view Events::status_text(EventStatus status) {
  return text_of(STATUS_TEXTS, status);
}

void Events::update(double delta, Run& game) {
  // 1. No event lives beside a boss.
  if (game.boss_spawned && !game.boss_defeated) {
    cancel();
    return;
  }

  // 2.
  if (!rifts.empty()) step_rifts(delta, game);

  // 3. Offers: endless events in turn on their clock, otherwise each stage's own event once.
  if (!current) {
    if (game.endless_start >= 0.0) {
      if (game.elapsed >= next_at) {
        const int index = endless_index % 3;
        endless_index += 1;
        next_at = game.elapsed + ENDLESS_PERIOD;
        offer(index, game);
      }
    } else if (next_index < 3 && next_index <= game.stage_index && game.stage_index < 3 &&
               game.stage_elapsed >= DEFINITIONS[static_cast<size_t>(game.stage_index)].start_at) {
      next_index = game.stage_index + 1;
      offer(game.stage_index, game);
    }
    return;
  }
  update_current(delta, game);
}

void Events::step_rifts(double delta, Run& game) {
  // Due rifts bring a normal of their quarter, unless the traveler stands on them.
  for (EventRift& rift : rifts) {
    rift.left -= delta;
    if (rift.left <= 0.0 && game.player_pos.distance_to(rift.pos) > kRiftBlocked) {
      game.spawn_normal(rift.family, rift.pos, false);
    }
  }
  std::erase_if(rifts, [](const EventRift& rift) { return rift.left <= 0.0; });
}

void Events::update_current(double delta, Run& game) {
  // 4-5. An offer left alone runs out as failed; it makes no progress and opens no rifts before it is started.
  StageEvent& event = *current;
  const EventDefinition& def = DEFINITIONS[static_cast<size_t>(event.index)];
  event.left -= delta;
  if (event.status == EventStatus::available) {
    if (event.left <= 0.0) finish(false, game);
    return;
  }

  // 6. Time outside the lit circle only pauses the watch.
  if (event.kind() == EventKind::lantern && game.player_pos.distance_to(event.pos) <= LANTERN_RADIUS) {
    event.progress += delta;
  }

  // 7.
  if (event.progress >= def.goal) {
    finish(true, game);
    return;
  }
  if (event.left <= 0.0) {
    finish(false, game);
    return;
  }

  // 8.
  if (event.kind() == EventKind::hunt) return;
  wave_clock -= delta;
  if (wave_clock <= 0.0) spawn_wave(game);
}

void Events::spawn_wave(Run& game) {
  const bool ritual = current->kind() == EventKind::ritual;
  wave_clock = ritual ? 4.0 : 6.0;
  const int candidates = ritual ? 3 : 2;
  const double distance = ritual ? 160.0 : 120.0;
  const Vec2 size = game.rules->arena_size;
  for (int i = 0; i < candidates; ++i) {
    // One draw per candidate, its direction, taken whether or not the candidate is kept, so the generator's
    // position after a wave never depends on the ground.
    const double angle = game.rng.randf() * 2.0 * std::numbers::pi;
    const Vec2 p = inside(current->pos + Vec2::from_angle(angle) * distance, size, kRiftInset);
    if (!game.arena->is_clear(p, kRiftClearance)) continue;
    if (p.distance_to(game.player_pos) < kRiftAvoid) continue;
    if (rifts.size() >= RIFT_LIMIT) continue;
    rifts.push_back(EventRift{p, RIFT_TIME, game.rules->region(p)});
  }
}

void Events::offer(int index, Run& game) {
  const Vec2 size = game.rules->arena_size;
  const Vec2 player = game.player_pos;
  // Each try draws its direction first, then its distance.
  Vec2 guess = player;
  for (int i = 0; i < kSiteTries; ++i) {
    const double angle = game.rng.randf() * 2.0 * std::numbers::pi;
    const double reach = kSiteNear + game.rng.randf() * kSiteSpan;
    guess = inside(player + Vec2::from_angle(angle) * reach, size, kSiteInset);
    if (guess.distance_to(player) >= kSiteMinDistance) break;
  }
  const Vec2 site = game.arena->free_point(guess, kSiteClearance, player, kSiteAvoid);
  if (site.x < 0.0) return;

  current = StageEvent{index, site, EventStatus::available, OFFER_TIME, 0.0, -1};
  game.announce(std::string(DEFINITIONS[static_cast<size_t>(index)].name) + "出现 · 靠近后开始挑战", 4.0);
  if (game.sound != nullptr) game.sound->play(CueName::warning);
}

void Events::cancel() {
  current.reset();
  rifts.clear();
}

bool Events::active() const {
  return current && current->status == EventStatus::active;
}

bool Events::can_start(const Run& game) const {
  return current && current->status == EventStatus::available &&
         game.player_pos.distance_to(current->pos) <= START_REACH;
}

int Events::hunt_target(const Vec2& site, Run& game) {
  // Only rewardable units report their fall, so only such an elite can ever be won.
  for (const auto& unit : game.enemies->units) {
    if (unit->alive && unit->tier == EnemyTier::elite && unit->reward_eligible) return unit->id;
  }
  game.reserve_enemy_slot();
  const EliteSelection selection = game.next_elite_selection();
  const Vec2 centre = game.rules->arena_size * 0.5;
  const Vec2 toward = centre - site;
  const Vec2 at = toward.length_squared() > 0.0 ? site + toward.normalized() * kHuntSpawnDistance : site;
  const auto unit = game.enemies->spawn_id(selection.id, at, game);
  if (!unit) return -1;
  unit->arrival = RIFT_TIME;
  unit->reward_eligible = true;
  return unit->id;
}

bool Events::interact(Run& game) {
  if (game.state != RunState::play || !can_start(game)) return false;
  StageEvent& event = *current;
  if (event.kind() == EventKind::hunt) {
    const int target = hunt_target(event.pos, game);
    if (target < 0) {
      game.announce("目标暂未出现，请稍后重试。", 2.0);
      return false;
    }
    event.target = target;
    game.enemies->rebuild_grid();
  }
  const EventDefinition& def = DEFINITIONS[static_cast<size_t>(event.index)];
  event.status = EventStatus::active;
  event.left = def.limit;
  wave_clock = 0.6;
  game.announce(def.start_text, 3.0);
  return true;
}

bool Events::is_target(int unit_id) const {
  return active() && current->kind() == EventKind::hunt && current->target >= 0 && current->target == unit_id;
}

void Events::on_defeat(const EnemyUnit& unit, bool devoured, Run& game) {
  (void)devoured;  // killed or devoured, the marked elite is down either way
  if (!is_target(unit.id)) return;
  current->progress = 1.0;
  finish(true, game);
}

void Events::on_absorbed(Vec2 position, int value, Run& game) {
  if (!active() || current->kind() != EventKind::ritual) return;
  if (position.distance_to(current->pos) > ALTAR_RADIUS) return;
  current->progress += value;
  if (current->progress >= DEFINITIONS[2].goal) finish(true, game);
}

void Events::finish(bool won, Run& game) {
  const int index = current->index;
  const EventDefinition& def = DEFINITIONS[static_cast<size_t>(index)];
  cancel();
  if (!won) {
    game.announce(std::string(def.name) + "结束 · 继续狩猎", 2.5);
    return;
  }
  completed += 1;
  core_rewards += def.cores;
  game.gain_growth(def.growth);
  if (def.heal > 0.0) game.hp = std::min(game.progress->stats.max_hp, game.hp + def.heal);
  if (def.duration > 0.0) game.ritual_time = def.duration;
  game.announce(def.win_text, 3.0);
  if (game.sound != nullptr) game.sound->play(CueName::harvest);
}
