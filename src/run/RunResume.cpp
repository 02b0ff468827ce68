// Resuming the profile's saved run: the run is started again from the saved seed in restoring mode (so the
// elite order and portal plan are drawn as they were), then every field of the checkpoint is put back, the
// generator is set where the interrupted run left it, and the money already paid is remembered. The checkpoint
// has been judged valid before anything here reads it; what is clamped below is what a valid checkpoint may still
// hold that the run cannot use as it stands (negative counters, an elite position outside the order, ranks past
// their limits).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/logic/Sound.h"
#include "combat/ChargedSkill.h"
#include "combat/Forms.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Relics.h"
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

// A saved counter of the run: 0 or more, and held far below the type's limit (no real run comes near 10^9), so
// that the run's own increments after a resume can never overflow.
constexpr int kCountMax = 1'000'000'000;
int at_least_zero(int value) {
  return std::clamp(value, 0, kCountMax);
}
double at_least_zero(double value) {
  return std::max(0.0, value);
}

// Index modulo a size, never negative (a saved position may be anything).
int wrapped(int64_t index, size_t size) {
  if (size == 0) return 0;
  const auto n = static_cast<int64_t>(size);
  return static_cast<int>(((index % n) + n) % n);
}

// The saved elite position in the restored order. Under the current roster a saved order is the order itself,
// so the position stands (it runs 0..9: the director reads it round the order). Under another revision the
// saved ids were filtered, so the position moves to where the first id found going round the saved order from
// the saved position now stands.
int restored_elite_index(const Checkpoint& c, bool saved_order, const std::vector<std::string>& order) {
  const int n = static_cast<int>(order.size());
  const bool same_content = c.content_revision == Roster::REVISION;
  if (!saved_order || same_content) {
    return c.elite_index >= 0 && c.elite_index <= n ? c.elite_index : wrapped(c.elite_index, order.size());
  }
  const size_t saved_n = c.elite_order.size();
  const int start = wrapped(c.elite_index, saved_n);
  for (size_t step = 0; step < saved_n; ++step) {
    const std::string& id = c.elite_order[(static_cast<size_t>(start) + step) % saved_n];
    const auto it = std::find(order.begin(), order.end(), id);
    if (it != order.end()) return static_cast<int>(it - order.begin());
  }
  return 0;
}

}  // namespace

bool Run::resume_checkpoint() {
  // 1.
  if (!can_resume_checkpoint()) return false;
  const RunState previous = state;
  const ActiveRun saved = *profile->active_run;
  const CheckpointReading reading = Checkpoint::read(saved.checkpoint);
  const Checkpoint& c = reading.checkpoint;
  const auto has = [&](const char* key) {
    return reading.has(key) &&
           std::find(reading.malformed.begin(), reading.malformed.end(), key) == reading.malformed.end();
  };

  // 2. The run's start, repeating the saved plan's draws; it makes every member object fresh.
  RunOptions options;
  options.restoring = true;
  options.map_id = c.map_id;
  options.boss_order = c.boss_order;
  options.difficulty = c.difficulty;
  options.growth_revision = has("growth_revision") ? c.growth_revision : 1;
  if (!start(c.seed, c.weapon, options)) return false;

  // 3. Clocks and identity.
  session_seconds =
      std::max(has("session_seconds") ? at_least_zero(c.session_seconds) : 0.0, at_least_zero(saved.session_seconds));
  environment_cycle = at_least_zero(c.environment_cycle);
  run_id = c.run_id;
  stage_index = std::clamp(c.stage, 0, 2);
  elapsed = at_least_zero(c.elapsed);
  stage_elapsed = at_least_zero(c.stage_elapsed);

  // 4. The elite order: the saved one as far as the map's pool still holds it, the fresh draw's missing ids after.
  const bool saved_order = has("elite_order");
  if (saved_order) elite_order = Roster::restored_order(c.elite_order, map_id, elite_order);
  elite_index = restored_elite_index(c, saved_order, elite_order);

  // 5. Kinds already introduced, of this map's normal pool only.
  introduced.clear();
  const std::vector<std::string> normals = Roster::pool(map_id, "normal");
  for (const auto& [id, at] : c.introduced) {
    if (std::find(normals.begin(), normals.end(), id) != normals.end()) introduced[id] = at;
  }

  // 6. Growth: the saved permanent ranks, training and routes (clamped by the progression itself), then the run's
  // own ranks of known upgrades within their limits.
  progress = std::make_unique<Progression>(c.meta, Weapons::form_index(weapon_id), c.training, c.routes,
                                           options.growth_revision.value_or(1));
  progress->level = std::clamp(c.level, 1, kCountMax);
  progress->total_value = at_least_zero(c.total_value);
  for (const auto& [id, rank] : c.ranks) {
    if (progress->ranks.count(id) > 0) progress->ranks[id] = std::clamp(rank, 0, Progression::max_rank(id));
  }
  progress->pending_choices = at_least_zero(c.pending_choices);
  progress->choices_taken = at_least_zero(c.choices_taken);
  progress->rerolls = at_least_zero(c.rerolls);
  progress->rebuild();
  const int balance = has("balance_revision") ? c.balance_revision : 1;
  progress->xp = at_least_zero(Progression::carried_experience(c.xp, progress->level, balance));
  // Experience within the level: a damaged figure past the level's need would be spent one level a loop.
  if (progress->xp >= progress->xp_needed()) progress->xp = std::nextafter(progress->xp_needed(), 0.0);
  progress->fleet_seen =
      has("fleet_seen") ? c.fleet_seen : progress->effective_rank("fleet") > 0 || progress->choices_taken >= 5;
  for (const auto& [id, misses] : c.route_misses) progress->route_misses[id] = at_least_zero(misses);
  progress->new_routes = c.new_routes;
  progress->advanced_queue = c.advanced_queue;
  progress->advanced_seen = c.advanced_seen;
  for (const auto& [id, wait] : c.advanced_wait) progress->advanced_wait[id] = at_least_zero(wait);

  // 7.
  elite_kills = at_least_zero(c.elite_kills);
  elite_core_total = has("elite_core_total") ? at_least_zero(c.elite_core_total)
                                             : static_cast<int>(std::min<int64_t>(kCountMax, int64_t{5} * elite_kills));
  ceasefire = automatic_attack() && c.ceasefire;

  // 8. Relics: the carried ranks of known relics within their limit, then the engine's own timers.
  relics->ranks.clear();
  for (const auto& [id, rank] : c.relics) {
    if (Relics::is_relic(id)) relics->ranks[id] = std::clamp(rank, 0, Relics::MAX_RANK);
  }
  if (has("relic_runtime")) relics->restore(c.relic_runtime);

  // 9. Counters. The evolution's serial never goes below where a fresh one starts: its ids must stay apart from
  // the enemies' and the attacks' (an older or damaged checkpoint may lack it).
  if (has("evolution_serial")) evolution->serial = std::max(evolution->serial, c.evolution_serial);
  ability->casts = at_least_zero(c.ability_casts);
  forms->action_serial = at_least_zero(c.attack_serial);

  // 10. Timers; a short grace of invincibility so the resumed field cannot strike in the first instant.
  devour_cooldown = at_least_zero(c.devour_cooldown);
  dodge_cooldown = at_least_zero(c.dodge_cooldown);
  ritual_time = at_least_zero(c.ritual_time);
  invincible = std::max(0.5, c.invincible);

  // 11. The devour totals.
  if (has("evolution_totals")) {
    const EvolutionTotals& t = c.evolution_totals;
    evolution->live_total = at_least_zero(t.live);
    evolution->remnant_total = at_least_zero(t.remnants);
    evolution->captures = at_least_zero(t.captures);
    evolution->attempts = at_least_zero(t.attempts);
    if (has("evolution_totals.damage")) {
      for (const auto& [name, amount] : t.damage) {
        if (double* bucket = evolution->damage_totals.bucket(name)) *bucket = at_least_zero(amount);
      }
    }
  }

  // 12. The linked damage figure; without it the result page says it covers only part of the run.
  if (has("linked_damage") && has("linked_damage.amount") && c.linked_damage.amount >= 0.0) {
    builds->damage_total = c.linked_damage.amount;
    linked_damage_partial = has("linked_damage.partial") && c.linked_damage.partial;
  } else {
    linked_damage_partial = elapsed > 0.0;
  }

  // 13. The traveler and the counters.
  hp = std::min(c.hp, progress->stats.max_hp);
  energy = c.energy;
  kills = at_least_zero(c.kills);
  devoured = at_least_zero(c.devoured);
  absorbed_essence = at_least_zero(c.absorbed);
  reward_kills = has("reward_kills") ? at_least_zero(c.reward_kills) : kills;
  reward_essence = has("reward_essence") ? at_least_zero(c.reward_essence) : absorbed_essence;
  cleared_bosses = c.cleared_bosses;
  events->core_rewards = at_least_zero(c.event_cores);
  events->next_index = at_least_zero(c.event_next);
  events->completed = at_least_zero(c.event_completed);

  // 14. Money already paid is never paid again: the banked cores, and every receipt's reward counted in the
  // side-room cores. A negative figure would pay banked cores a second time, so none is taken below 0.
  banked_cores = static_cast<int>(std::clamp<int64_t>(saved.paid, 0, kCountMax));
  room_receipts = saved.receipts;
  int64_t receipt_total = 0;
  for (auto& [uid, receipt] : room_receipts) {
    receipt.reward = at_least_zero(receipt.reward);
    receipt_total += receipt.reward;
  }
  looted_stages = saved.looted_stages;
  side_core_rewards =
      static_cast<int>(std::min<int64_t>(std::max<int64_t>(at_least_zero(c.side_cores), receipt_total), kCountMax));

  // 15. The portal plan; a paid room means the portal was used.
  portal_enabled = c.portal_enabled;
  portal_stage = c.portal_stage;
  portal_at = c.portal_at;
  portal_seen = c.portal_seen;
  portal_used = c.portal_used || !room_receipts.empty();
  room_kind = c.room_kind;
  room_seed = c.room_seed;

  // 16. The field starts empty; the generator continues where the saved one stood.
  enemies = rules ? std::make_unique<Crowd>(*rules) : std::make_unique<Crowd>();
  enemies->rebuild_grid();
  refresh_capture_preview();
  rng.set_state(c.rng_state);
  elite_next = elapsed + 60.0;
  spawn_clock = 1.0;

  // 17. A milestone resumes on its page, its boss down; no growth announcement for what was grown before.
  if (c.state == "milestone") {
    boss_spawned = true;
    boss_defeated = true;
    milestone_shown = true;
    state = RunState::milestone;
  } else {
    state = RunState::play;
  }
  shown_hero_stage = progress->stats.hero_stage;
  shown_weapon_tier = progress->weapon_tier();

  // 18. A resume that cannot be saved leaves the saved run as it was, and the run at the title.
  if (!write_checkpoint()) {
    profile->active_run = saved;
    abort_entry(previous);
    return false;
  }

  // 19.
  if (sound != nullptr) sound->begin_run();
  announce("远征已恢复 · 从阶段入口继续", 3.0);
  notify_state();
  return true;
}
