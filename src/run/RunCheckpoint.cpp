// The run's checkpoint: the snapshot of its fields (the saved keys are spelled in `Checkpoint`'s one table), and
// writing it into the profile's saved run.

#include <cmath>

#include "audio/logic/Sound.h"
#include "combat/ChargedSkill.h"
#include "combat/Forms.h"
#include "combat/Weapons.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "profile/Checkpoint.h"
#include "run/Events.h"
#include "run/Run.h"

Checkpoint Run::checkpoint() const {
  Checkpoint c;
  c.run_id = run_id;
  c.seed = run_seed;
  c.rng_state = rng.state();
  c.map_id = map_id;
  c.boss_order = boss_order;
  c.weapon = weapon_id;
  c.difficulty = difficulty;
  c.state = state == RunState::milestone ? "milestone" : "play";
  c.stage = stage_index;
  c.session_seconds = session_seconds;
  c.environment_cycle = environment_cycle;
  c.elite_index = elite_index;
  c.elapsed = elapsed;
  c.stage_elapsed = stage_elapsed;
  c.level = progress->level;
  c.xp = progress->xp;
  c.total_value = progress->total_value;
  c.ranks = progress->ranks;
  c.pending_choices = progress->pending_choices;
  c.choices_taken = progress->choices_taken;
  c.rerolls = progress->rerolls;
  c.meta = progress->meta;
  c.training = progress->training;
  c.routes = progress->unlocked_routes;
  c.relics = relics->ranks;
  c.devour_cooldown = devour_cooldown;
  c.dodge_cooldown = dodge_cooldown;
  c.invincible = invincible;
  c.ritual_time = ritual_time;
  c.ability_casts = ability->casts;
  c.attack_serial = forms->action_serial;
  c.relic_runtime = relics->snapshot();
  if (!c.relic_runtime.is_object()) c.relic_runtime = nlohmann::json::object();
  c.evolution_totals.live = evolution->live_total;
  c.evolution_totals.remnants = evolution->remnant_total;
  c.evolution_totals.captures = evolution->captures;
  c.evolution_totals.attempts = evolution->attempts;
  const DamageTotals& damage = evolution->damage_totals;
  c.evolution_totals.damage = {{"attack", damage.attack},
                               {"skill", damage.skill},
                               {"predator", damage.predator},
                               {"corrosion", damage.corrosion},
                               {"servant", damage.servant}};
  c.hp = hp;
  c.energy = energy;
  c.kills = kills;
  c.devoured = devoured;
  c.absorbed = absorbed_essence;
  c.elite_kills = elite_kills;
  c.cleared_bosses = cleared_bosses;
  c.event_cores = events->core_rewards;
  c.event_next = events->next_index;
  c.event_completed = events->completed;
  c.side_cores = side_core_rewards;
  c.portal_enabled = portal_enabled;
  c.portal_stage = portal_stage;
  c.portal_at = portal_at;
  c.portal_seen = portal_seen;
  c.portal_used = portal_used;
  c.room_kind = room_kind;
  c.room_seed = room_seed;
  c.elite_order = elite_order;
  c.introduced = introduced;
  c.content_revision = std::string(Roster::REVISION);
  c.balance_revision = Progression::BALANCE_REVISION;
  c.reward_kills = reward_kills;
  c.reward_essence = reward_essence;
  c.evolution_serial = evolution->serial;
  c.linked_damage = {builds->damage_total, linked_damage_partial};
  c.growth_revision = progress->revision;
  c.elite_core_total = elite_core_total;
  // What steers the next offers; the offers themselves are drawn again after a resume.
  c.advanced_queue = progress->advanced_queue;
  c.advanced_seen = progress->advanced_seen;
  c.advanced_wait = progress->advanced_wait;
  c.fleet_seen = progress->fleet_seen;
  c.route_misses = progress->route_misses;
  c.new_routes = progress->new_routes;
  c.ceasefire = ceasefire;
  return c;
}

bool Run::write_checkpoint() {
  if (profile == nullptr) return true;
  ActiveRun saved;
  saved.checkpoint = checkpoint().to_json();
  saved.paid = banked_cores;
  saved.receipts = room_receipts;
  saved.looted_stages = looted_stages;
  profile->active_run = std::move(saved);
  return profile->save();
}

namespace {

// A finite number where the saved run has the key, or the key absent (it then counts as 0).
bool finite_or_absent(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || (it->is_number() && std::isfinite(it->get<double>()));
}

}  // namespace

bool Run::valid_checkpoint(const nlohmann::json& saved) { return Checkpoint::valid(saved); }

bool Run::can_resume_checkpoint() const {
  if (profile == nullptr || !profile->storage_valid || !profile->active_run) return false;
  const ActiveRun& saved = *profile->active_run;
  // A run read from the file is judged as it was saved; one written in this session is typed already.
  if (saved.saved.is_object()) {
    const nlohmann::json& raw = saved.saved;
    const auto receipts = raw.find("receipts");
    const auto looted = raw.find("looted_stages");
    if (receipts != raw.end() && !receipts->is_object()) return false;
    if (looted != raw.end() && !looted->is_array()) return false;
    if (!finite_or_absent(raw, "paid") || !finite_or_absent(raw, "session_seconds")) return false;
    if (receipts != raw.end()) {
      for (const auto& receipt : receipts->items()) {
        if (!receipt.value().is_object() || !finite_or_absent(receipt.value(), "reward")) return false;
      }
    }
  }
  return saved.checkpoint.is_object() && valid_checkpoint(saved.checkpoint);
}
