#pragma once
// The run's fields that its checkpoint holds as they are: one list of pairs, each a field of the run (or of one
// of its member objects) and the checkpoint field it is saved in. `Run::checkpoint` walks it to take the snapshot
// and `Run::resume_checkpoint` walks it to put the snapshot back, so a field can never be saved and then forgotten
// on resume, or the other way round. The saved keys themselves are spelled once, in `Checkpoint`'s own table.
//
// What is not a plain copy stays out of this list and is written out on both sides: the plan the run's start is
// given (seed, map, bosses, weapon, difficulty, growth revision), the state, the generator, the playing seconds,
// the elite order and position, the growth the progression is built from and its level, experience and ranks,
// the relics, the devour damage buckets and serial, health, invincibility, the values with defaults of their own
// (reward counts, elite cores, speed offer, ceasefire, linked damage), the side-room cores and portal use that the
// receipts raise, the introduced kinds of the map's pool, and the revisions written as constants.

namespace checkpoint_carry {

// Put back as saved.
struct Same {};
// A counter or a countdown: put back never below 0, a whole counter also held far below its type's limit, so
// that a damaged figure can neither run backwards nor overflow as the run goes on counting.
struct Count {};

}  // namespace checkpoint_carry

// Calls `pair(run_field, saved_field, carry)` for every plain field; `RunT` and `CheckpointT` are `Run` and
// `Checkpoint`, either of them const.
template <typename RunT, typename CheckpointT, typename Pair>
void checkpoint_fields(RunT& run, CheckpointT& c, Pair&& pair) {
  constexpr checkpoint_carry::Same same;
  constexpr checkpoint_carry::Count count;
  // Identity, clocks and the traveler.
  pair(run.run_id, c.run_id, same);
  pair(run.stage_index, c.stage, same);
  pair(run.environment_cycle, c.environment_cycle, count);
  pair(run.elapsed, c.elapsed, count);
  pair(run.stage_elapsed, c.stage_elapsed, count);
  pair(run.energy, c.energy, same);
  pair(run.devour_cooldown, c.devour_cooldown, count);
  pair(run.dodge_cooldown, c.dodge_cooldown, count);
  pair(run.ritual_time, c.ritual_time, count);
  // The progression's counts and what steers its next offers.
  pair(run.progress->total_value, c.total_value, count);
  pair(run.progress->pending_choices, c.pending_choices, count);
  pair(run.progress->choices_taken, c.choices_taken, count);
  pair(run.progress->rerolls, c.rerolls, count);
  pair(run.progress->route_misses, c.route_misses, count);
  pair(run.progress->new_routes, c.new_routes, same);
  pair(run.progress->advanced_queue, c.advanced_queue, same);
  pair(run.progress->advanced_seen, c.advanced_seen, same);
  pair(run.progress->advanced_wait, c.advanced_wait, count);
  // Serials of the skill and the attacks, and the devour counts.
  pair(run.ability->casts, c.ability_casts, count);
  pair(run.forms->action_serial, c.attack_serial, count);
  pair(run.evolution->live_total, c.evolution_totals.live, count);
  pair(run.evolution->remnant_total, c.evolution_totals.remnants, count);
  pair(run.evolution->captures, c.evolution_totals.captures, count);
  pair(run.evolution->attempts, c.evolution_totals.attempts, count);
  // The run's counters.
  pair(run.kills, c.kills, count);
  pair(run.devoured, c.devoured, count);
  pair(run.absorbed_essence, c.absorbed, count);
  pair(run.elite_kills, c.elite_kills, count);
  pair(run.cleared_bosses, c.cleared_bosses, same);
  pair(run.events->core_rewards, c.event_cores, count);
  pair(run.events->next_index, c.event_next, count);
  pair(run.events->completed, c.event_completed, count);
  // The portal plan.
  pair(run.portal_enabled, c.portal_enabled, same);
  pair(run.portal_stage, c.portal_stage, same);
  pair(run.portal_at, c.portal_at, same);
  pair(run.portal_seen, c.portal_seen, same);
  pair(run.room_kind, c.room_kind, same);
  pair(run.room_seed, c.room_seed, same);
}
