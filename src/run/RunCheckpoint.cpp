// The run's checkpoint: the snapshot of its fields (the plain ones in the list of `checkpoint_fields`, the saved keys
// in `Checkpoint`'s one table), writing it into the profile's saved run, and whether a saved one can be resumed.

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
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunCheckpointFields.h"

Checkpoint Run::checkpoint() const {
  Checkpoint c;
  checkpoint_fields(*this, c, []<typename T, typename Carry>(const T& field, T& saved, Carry) { saved = field; });

  // What is not a plain copy, in the order the resume puts it back. The plan the resume hands to the run's
  // start, with the growth revision; the state, the generator and the playing seconds.
  c.seed = run_seed;
  c.map_id = map_id;
  c.boss_order = boss_order;
  c.weapon = weapon_id;
  c.difficulty = difficulty;
  c.growth_revision = progress->revision;
  c.state = state == RunState::milestone ? "milestone" : "play";
  c.rng_state = rng.state();
  c.session_seconds = session_seconds;
  // The elite order and position, and the kinds already introduced.
  c.elite_order = elite_order;
  c.elite_index = elite_index;
  c.introduced = introduced;
  // Growth: what the progression is built from, its level, experience and ranks, the speed offer.
  c.meta = progress->meta;
  c.training = progress->training;
  c.routes = progress->unlocked_routes;
  c.level = progress->level;
  c.xp = progress->xp;
  c.balance_revision = Progression::BALANCE_REVISION;
  c.ranks = progress->ranks;
  c.fleet_seen = progress->fleet_seen;
  // Elite cores and the automatic-attack pause.
  c.elite_core_total = elite_core_total;
  c.ceasefire = ceasefire;
  // Relics: the ranks carried and the engine's own timers.
  c.relics = relics->ranks;
  c.relic_runtime = relics->snapshot();
  if (!c.relic_runtime.is_object()) c.relic_runtime = nlohmann::json::object();
  // The devour evolution's serial and damage by bucket.
  c.evolution_serial = evolution->serial;
  const DamageTotals& damage = evolution->damage_totals;
  c.evolution_totals.damage = {{"attack", damage.attack},
                               {"skill", damage.skill},
                               {"predator", damage.predator},
                               {"corrosion", damage.corrosion},
                               {"servant", damage.servant}};
  c.invincible = invincible;
  c.linked_damage = {builds->damage_total, linked_damage_partial};
  // The traveler's health and the counts rewards are paid on.
  c.hp = hp;
  c.reward_kills = reward_kills;
  c.reward_essence = reward_essence;
  // Side-room money and the portal's use, which the receipts raise on resume; the roster this was written under.
  c.side_cores = side_core_rewards;
  c.portal_used = portal_used;
  c.content_revision = std::string(Roster::REVISION);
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

bool Run::valid_checkpoint(const nlohmann::json& saved) {
  return Checkpoint::valid(saved);
}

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
  // The playing seconds at the last banking go on counting after a resume, so they are held to the same bound
  // as the checkpoint's own clocks.
  if (saved.session_seconds > Checkpoint::LONGEST_RUN_SECONDS) return false;
  return saved.checkpoint.is_object() && valid_checkpoint(saved.checkpoint);
}
