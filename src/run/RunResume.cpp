// Resuming the profile's saved run: the run is started again from the saved seed in restoring mode (so the
// elite order and portal plan are drawn as they were), then every field of the checkpoint is put back (the plain
// ones by the list of `checkpoint_fields` that the checkpoint is taken by, the others here), the generator is set
// where the interrupted run left it, and the money already paid is remembered. The checkpoint has been judged
// valid before anything here reads it; what is clamped below is what a valid checkpoint may still hold that the
// run cannot use as it stands (negative counters, counters near their type's limit, an elite position outside
// the order, ranks past their limits).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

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
#include "run/RunCheckpointFields.h"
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
// A saved damage figure: 0 or more, and held to the largest a run can reach (a report figure only, but a sum of
// huge ones would leave the report's total infinite).
double damage_figure(double value) {
  return std::clamp(value, 0.0, Checkpoint::LARGEST_DAMAGE);
}
std::map<std::string, int> at_least_zero(const std::map<std::string, int>& counts) {
  std::map<std::string, int> out;
  for (const auto& [id, count] : counts) out[id] = at_least_zero(count);
  return out;
}

// Puts a plain field of the checkpoint back into the run (`checkpoint_fields`).
struct PutBack {
  template <typename T>
  void operator()(T& field, const T& saved, checkpoint_carry::Same) const {
    field = saved;
  }
  template <typename T>
  void operator()(T& field, const T& saved, checkpoint_carry::Count) const {
    field = at_least_zero(saved);
  }
};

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

  // 3. The progression, from the saved permanent ranks, training and routes (clamped by the progression itself);
  // then every plain field of the run and its members.
  progress = std::make_unique<Progression>(c.meta, Weapons::form_index(weapon_id), c.training, c.routes,
                                           options.growth_revision.value_or(1));
  checkpoint_fields(*this, c, PutBack{});

  // 4. The playing seconds: the larger of the checkpoint's and those of the last banking.
  session_seconds =
      std::max(has("session_seconds") ? at_least_zero(c.session_seconds) : 0.0, at_least_zero(saved.session_seconds));

  // 5. The elite order: the saved one as far as the map's pool still holds it, the fresh draw's missing ids after.
  const bool saved_order = has("elite_order");
  if (saved_order) elite_order = Roster::restored_order(c.elite_order, map_id, elite_order);
  elite_index = restored_elite_index(c, saved_order, elite_order);

  // 6. Kinds already introduced, of this map's normal pool only.
  introduced.clear();
  const std::vector<std::string> normals = Roster::pool(map_id, "normal");
  for (const auto& [id, at] : c.introduced) {
    if (std::find(normals.begin(), normals.end(), id) != normals.end()) introduced[id] = at;
  }

  // 7. Growth: the level, the run's own ranks of known upgrades within their limits, the statistics rebuilt, the
  // experience carried onto the current curve, the speed offer.
  progress->level = std::clamp(c.level, 1, kCountMax);
  for (const auto& [id, rank] : c.ranks) {
    if (progress->ranks.count(id) > 0) progress->ranks[id] = std::clamp(rank, 0, Progression::max_rank(id));
  }
  progress->rebuild();
  const int balance = has("balance_revision") ? c.balance_revision : 1;
  progress->xp = at_least_zero(Progression::carried_experience(c.xp, progress->level, balance));
  // Experience within the level: a damaged figure past the level's need would be spent one level a loop.
  if (progress->xp >= progress->xp_needed()) progress->xp = std::nextafter(progress->xp_needed(), 0.0);
  progress->fleet_seen =
      has("fleet_seen") ? c.fleet_seen : progress->effective_rank("fleet") > 0 || progress->choices_taken >= 5;

  // 8. Elite cores (five an elite when not saved) and the automatic-attack pause (never in manual attack).
  elite_core_total = has("elite_core_total") ? at_least_zero(c.elite_core_total)
                                             : static_cast<int>(std::min<int64_t>(kCountMax, int64_t{5} * elite_kills));
  ceasefire = automatic_attack() && c.ceasefire;

  // 9. Relics: the carried ranks of known relics within their limit, then the engine's own timers.
  relics->ranks.clear();
  for (const auto& [id, rank] : c.relics) {
    if (Relics::is_relic(id)) relics->ranks[id] = std::clamp(rank, 0, Relics::MAX_RANK);
  }
  if (has("relic_runtime")) relics->restore(c.relic_runtime, elapsed);

  // 10. The devour evolution. Its serial never goes below where a fresh one starts, since its ids must stay apart
  // from the enemies' and the attacks' (an older or damaged checkpoint may lack it), and never near the type's
  // limit, since every field and lamp takes the next one. Its damage by bucket, 0 to the largest figure each.
  if (has("evolution_serial")) evolution->serial = std::max(evolution->serial, std::min(c.evolution_serial, kCountMax));
  if (has("evolution_totals") && has("evolution_totals.damage")) {
    for (const auto& [name, amount] : c.evolution_totals.damage) {
      if (double* bucket = evolution->damage_totals.bucket(name)) *bucket = damage_figure(amount);
    }
  }

  // 11. A short grace of invincibility, so the resumed field cannot strike in the first instant.
  invincible = std::max(0.5, c.invincible);

  // 12. The linked damage figure; without it the result page says it covers only part of the run.
  if (has("linked_damage") && has("linked_damage.amount") && c.linked_damage.amount >= 0.0) {
    builds->damage_total = damage_figure(c.linked_damage.amount);
    linked_damage_partial = has("linked_damage.partial") && c.linked_damage.partial;
  } else {
    linked_damage_partial = elapsed > 0.0;
  }

  // 13. Health within the rebuilt maximum, and the counts rewards are paid on (all the run's when not saved).
  hp = std::min(c.hp, progress->stats.max_hp);
  reward_kills = has("reward_kills") ? at_least_zero(c.reward_kills) : kills;
  reward_essence = has("reward_essence") ? at_least_zero(c.reward_essence) : absorbed_essence;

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

  // 15. A paid room means the portal was used.
  portal_used = c.portal_used || !room_receipts.empty();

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
