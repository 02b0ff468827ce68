/*
 * Reduces a run to one 64-bit number, and replays inputs to arrive at that number again.
 * run_state_hash reads a const Run and feeds its fields, in the order written, to a Hasher that
 * carries the running value from call to call. RunRecorder::step stores a command and then ticks
 * the live run with it. replay and replay_hash instead build a run of their own, start it, set its
 * energy, tick it by the same 1/60 s and hash what results. Comparing two fingerprints makes sense
 * when both were taken after the same number of ticks.
 */
#include "support/RunHash.h"

#include <bit>
#include <string>

#include "audio/logic/QuietSound.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"

namespace {

// FNV-1a over the values in a fixed order; doubles by their exact bits.
class Hasher {
 public:
  // Feeds the eight bytes from the lowest up by shifting, so the result does not depend on the
  // machine's byte order. For 258 (0x0102) the bytes are 2, 1 and six zeros; the zeros still go
  // through the multiplication, so they count too.
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (i * 8)) & 0xFFU;
      // Unsigned overflow wraps modulo 2^64 by the language's rules, so the product is well
      // defined. The multiplication comes after the xor and makes the result depend on the order
      // of the bytes.
      hash_ *= 1099511628211ULL;
    }
  }
  // There is no tolerance: a difference in the last bit of a double changes the fingerprint, and
  // 0.0 and -0.0 hash apart although they compare equal.
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  // Widens with the sign, so -1 goes in as eight 0xFF bytes. An int 5 and a uint64_t 5 feed the
  // same bytes; the type itself is not hashed.
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(bool v) { add(static_cast<uint64_t>(v)); }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  // The length goes first, so "ab" then "c" differs from "a" then "bc". Pass a std::string or a
  // string_view: a bare char pointer would pick the bool overload, because that conversion is
  // built in and the one to string_view is not.
  void add(std::string_view s) {
    add(static_cast<uint64_t>(s.size()));
    // Plain char may be signed, and then a byte of 0x80 or above would be sign-extended; the step
    // through unsigned char keeps it in 0 to 255. Each character takes a full eight-byte add, so
    // "claw" costs 40 bytes with its length.
    for (const char c : s) add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace

// Reads without changing the run, so it can be called between steps. The run's parts (aim,
// enemies, combat, forms and the others reached through a pointer) are dereferenced unchecked and
// must exist; the side room is the one tested for null. Adding, dropping or moving a line here
// changes the resulting values, so any fingerprint kept as a constant has to be taken again.
uint64_t run_state_hash(const Run& run) {
  Hasher h;
  h.add(run.map_id);
  for (const auto& b : run.boss_order) h.add(b);
  for (const auto& e : run.elite_order) h.add(e);
  h.add(run.weapon_id);
  h.add(run.difficulty);
  h.add(run.portal_enabled);
  h.add(run.portal_stage);
  h.add(run.portal_at);
  h.add(run.room_kind);
  // The cast names the overload. A signed 64-bit argument would convert equally well to uint64_t,
  // double, int or bool, and the call would be ambiguous.
  h.add(static_cast<uint64_t>(run.room_seed));
  h.add(static_cast<int>(run.state));
  h.add(static_cast<int>(run.area_mode));
  h.add(static_cast<int>(run.display_area));
  h.add(run.transition_time);
  // Whether there is a portal is hashed, not what it holds.
  h.add(run.portal.has_value());
  h.add(run.portal_seen);
  h.add(run.portal_used);
  h.add(run.boss_spawned);
  h.add(run.boss_defeated);
  // The generator's state exposes a differing sequence of draws even before a drawn value has
  // moved anything else in the run.
  h.add(run.rng.state());
  h.add(run.elapsed);
  h.add(run.stage_index);
  h.add(run.stage_elapsed);
  h.add(run.player_pos);
  h.add(run.camera);
  h.add(run.facing);
  h.add(run.move_facing);
  h.add(run.walk_clock);
  h.add(run.hp);
  h.add(run.energy);
  h.add(run.invincible);
  h.add(run.dodge_time);
  h.add(run.dodge_cooldown);
  h.add(run.dodge_dir);
  h.add(run.devour_cooldown);
  h.add(run.attack_buffer);
  h.add(run.dodge_buffer);
  h.add(run.capture_buffer);
  h.add(run.ceasefire);
  h.add(run.kills);
  h.add(run.devoured);
  h.add(run.absorbed_essence);
  h.add(run.reward_kills);
  h.add(run.reward_essence);
  h.add(run.elite_kills);
  h.add(run.elite_index);
  h.add(run.spawn_clock);
  h.add(run.elite_next);
  h.add(run.endless_start);
  h.add(run.endless_wave);
  h.add(run.milestone_shown);
  for (const auto& b : run.cleared_bosses) h.add(b);
  h.add(run.banked_cores);
  h.add(run.side_core_rewards);
  // The number of receipts stands for the list; their contents stay out of the fingerprint.
  h.add(static_cast<uint64_t>(run.room_receipts.size()));
  h.add(run.auto_target_id);
  h.add(run.auto_target_changed_at);
  // The map hazards.
  h.add(run.environment_clock);
  h.add(run.environment_cycle);
  for (const auto& z : run.environment_hazards) {
    h.add(z.kind);
    h.add(z.pos);
    h.add(z.radius);
    h.add(z.left);
    h.add(z.spent);
    h.add(z.gap_angle);
  }
  // The traveler's body and hurts.
  h.add(run.dodge_protection);
  h.add(run.lethal_pending);
  h.add(run.pending_damage);
  h.add(run.shake);
  h.add(run.hit_flash);
  for (const auto& e : run.damage_history) {
    h.add(e.damage);
    h.add(e.time);
    h.add(e.direction);
    h.add(e.source.unit_id);
    h.add(e.source.attack);
    h.add(e.source.origin);
  }

  // The skill aim and the side room.
  const SkillAim& aim = *run.aim;
  h.add(aim.active);
  h.add(aim.manual);
  h.add(aim.desktop);
  h.add(aim.pointer_id);
  h.add(aim.canceled);
  h.add(aim.solution.direction);
  h.add(aim.solution.point);
  // The flag goes in before the room's fields, so a run without a room still adds a value here and
  // the null pointer is not followed.
  h.add(run.room != nullptr);
  if (run.room != nullptr) {
    const SideRoom& room = *run.room;
    h.add(static_cast<int>(room.phase));
    h.add(room.player);
    h.add(room.time_left);
    h.add(room.aiming);
    h.add(room.aim_direction);
    h.add(room.score);
  }

  // The crowd: every unit's body, timers, attack state and links.
  const Crowd& crowd = *run.enemies;
  h.add(crowd.next_id);
  h.add(crowd.separation_frame);
  h.add(crowd.aura_clock);
  // Units are taken in the order the crowd stores them, so two crowds with equal units in a
  // different order hash apart.
  for (const auto& unit : crowd.units) {
    const EnemyUnit& u = *unit;
    h.add(u.id);
    h.add(u.enemy_id);
    h.add(u.kind);
    h.add(u.alive);
    h.add(u.pos);
    h.add(u.hp);
    h.add(u.max_hp);
    h.add(u.damage);
    h.add(u.speed);
    h.add(u.support_bonus);
    h.add(u.ward);
    h.add(u.cooldown);
    h.add(u.warn);
    h.add(u.dash);
    h.add(u.recover);
    h.add(u.retreat);
    h.add(u.cast);
    h.add(u.guard);
    h.add(u.broken);
    h.add(u.stun);
    h.add(u.arrival);
    h.add(u.hazard_left);
    h.add(u.hazard_age);
    h.add(u.hazard_pulses);
    h.add(static_cast<int>(u.action));
    h.add(u.aim);
    h.add(u.attack_point);
    h.add(static_cast<int>(u.attack.kind));
    h.add(u.attack.source);
    // A queued attack counts as present or absent; its details are not read here.
    h.add(u.queued_attack != nullptr);
    h.add(u.return_pending);
    h.add(u.age);
    h.add(u.side);
    h.add(u.outside);
    h.add(u.encountered);
    h.add(u.sight);
    h.add(u.nav_dir);
    h.add(u.separate);
    h.add(u.knock);
    h.add(u.walk_distance);
    h.add(u.last_dir);
    h.add(u.summoned_by);
    h.add(u.stolen_value);
    h.add(u.flash);
    h.add(u.react);
    h.add(u.weak_since);
    h.add(u.snare_bind_next);
    h.add(u.guard_flash);
    // The exclusive mechanics and the signatures: hops, rousing, staggers, later volleys, routes and clipping.
    h.add(u.hop_left);
    h.add(u.hop_age);
    h.add(u.awake);
    h.add(u.stutter);
    h.add(u.stutter_cooldown);
    for (const auto& v : u.shot_queue) {
      h.add(v.left);
      for (const auto& path : v.paths) h.add(path.direction);
    }
    h.add(u.attack.speed);
    // A missing reach goes in as -1.0, which keeps it apart from a reach of 0.0.
    h.add(u.attack.reach.value_or(-1.0));
    for (const Vec2 p : u.attack.route) h.add(p);
    for (const Vec2 p : u.attack.clipped_centers) h.add(p);
    h.add(u.attack.signature);
    h.add(u.attack.variant);
  }

  // The effect lists.
  const Combat& combat = *run.combat;
  // Pointers to the three lists let one loop serve them without copying. Moving an effect from one
  // list to another can change the fingerprint, since the lists are hashed one after the other.
  for (const auto* list : {&combat.effects, &combat.critical_effects, &combat.capture_feedback}) {
    for (const auto& e : *list) {
      h.add(static_cast<int>(e.kind));
      h.add(e.pos);
      h.add(e.life);
    }
  }
  for (const auto& f : combat.floaters) {
    h.add(f.text);
    h.add(f.pos);
    h.add(f.life);
  }
  for (const auto& c : combat.captures) {
    h.add(c.enemy_id);
    h.add(c.pos);
    h.add(c.life);
  }
  for (const auto& r : combat.remnants) {
    h.add(r.id);
    h.add(r.pos);
    h.add(r.value);
    // With no reward value set, -1 goes in, so an absent reward differs from a reward of 0.
    h.add(r.reward_value.value_or(-1));
    h.add(r.count);
    h.add(r.life);
  }
  for (const auto& b : combat.enemy_bolts) {
    h.add(b.pos);
    h.add(b.dir);
    h.add(b.damage);
    h.add(b.life);
    h.add(static_cast<uint64_t>(b.segment));
  }
  for (const auto& z : combat.enemy_hazards) {
    h.add(z.pos);
    h.add(z.left);
    h.add(z.spent);
  }
  h.add(combat.next_remnant_id);
  h.add(combat.impact_token);
  h.add(combat.impact_at);

  // The action machine, the traveler's arrows and fronts, and the growth the hits brought.
  const Forms& forms = *run.forms;
  h.add(static_cast<int>(forms.action));
  h.add(forms.age);
  h.add(forms.recovery);
  h.add(forms.direction);
  h.add(forms.combo);
  h.add(forms.combo_idle);
  h.add(forms.sampled);
  h.add(forms.action_serial);
  h.add(forms.released);
  h.add(forms.attack_committed);
  h.add(forms.return_phase);
  h.add(forms.wheel_axis);
  h.add(forms.wheel_moving);
  for (const int id : forms.hit_ids) h.add(id);
  for (const int id : forms.return_ids) h.add(id);
  // The traces enter by their number alone, as the bursts do further down.
  h.add(static_cast<uint64_t>(forms.traces.size()));
  const Manifestations& m = *run.manifestations;
  h.add(m.serial);
  for (const auto& b : m.bolts) {
    h.add(b.pos);
    h.add(b.left);
    h.add(b.count);
  }
  for (const auto& f : m.fields) {
    h.add(f.pos);
    h.add(f.age);
    h.add(f.sampled);
    h.add(f.return_to);
    // The callback captures the hasher by reference, so the groups continue the same running
    // value. The group number precedes its ids, which tells the same id in group 1 from one in
    // group 2.
    f.hit_groups.for_each_group([&](int group, const std::vector<int>& ids) {
      h.add(group);
      for (const int id : ids) h.add(id);
    });
  }
  for (const auto& w : m.waves) {
    h.add(w.age);
    h.add(w.count);
    for (const int id : w.hits) h.add(id);
  }
  h.add(static_cast<uint64_t>(m.bursts.size()));
  const ChargedSkill& skill = *run.ability;
  h.add(skill.age);
  h.add(skill.casts);
  h.add(skill.committed);
  h.add(skill.detached);
  h.add(skill.repeat_count);
  h.add(skill.waves_sent);
  h.add(skill.direction);
  h.add(skill.point);
  const Progression& p = *run.progress;
  h.add(p.level);
  h.add(p.xp);
  h.add(p.pending_choices);
  h.add(run.growth_levels_pending);
  h.add(run.last_capture_result.live);
  h.add(run.last_capture_result.remnants);
  h.add(run.last_capture_result.value);
  h.add(run.last_capture_result.healed);
  h.add(run.capture_preview.valid);
  h.add(run.capture_preview.live_count);
  h.add(run.capture_preview.remnant_count);
  const Evolution& e = *run.evolution;
  h.add(e.captures);
  h.add(e.live_total);
  h.add(e.remnant_total);
  h.add(e.attempts);
  h.add(e.serial);
  h.add(e.damage_totals.attack);
  h.add(e.damage_totals.skill);
  h.add(e.damage_totals.predator);
  h.add(e.damage_totals.corrosion);
  h.add(e.damage_totals.servant);
  h.add(e.clock);
  h.add(e.charges);
  h.add(e.charge_left);
  h.add(e.haste_left);
  h.add(e.hunt_next);
  for (const DevourField& f : e.fields) {
    h.add(f.id);
    h.add(f.pos);
    h.add(f.rank);
    h.add(f.start);
    h.add(f.ends);
    h.add(f.next);
    h.add(f.radius);
    h.add(f.damage);
    h.add(f.targets);
    h.add(f.slow);
    h.add(f.burst);
    h.add(f.pull);
  }
  for (const Lamp& l : e.servants) {
    h.add(l.id);
    h.add(l.rank);
    h.add(l.ends);
    h.add(l.duration);
    h.add(l.damage);
    h.add(l.next);
    h.add(l.pos);
    h.add(l.born);
    h.add(l.last_shot);
    h.add(l.shot_dir);
    h.add(l.bell_until);
    h.add(l.bell_bonus);
    h.add(l.relic_shot);
    h.add(l.orbit_until);
    h.add(l.orbit_point);
    h.add(l.orbit_angle);
    h.add(l.orbit_bonus);
  }
  for (const LampBolt& b : e.bolts) {
    h.add(b.pos);
    h.add(b.dir);
    h.add(b.left);
    h.add(b.relic_bonus);
    h.add(b.natural);
    h.add(b.salvo);
    h.add(b.lamp_id);
    h.add(b.damage);
    h.add(b.serial);
    h.add(b.age);
  }
  for (const EvolutionPulse& p : e.bursts) {
    h.add(p.at);
    h.add(p.pos);
    h.add(p.radius);
    h.add(p.damage);
    h.add(p.targets);
    h.add(p.corrosion);
  }
  // The id goes in along with its time: the same time recorded for another enemy gives another
  // fingerprint.
  for (const auto& [id, at] : e.field_hits) {
    h.add(id);
    h.add(at);
  }
  for (const auto& [id, at] : e.bite_hits) {
    h.add(id);
    h.add(at);
  }
  // The advanced upgrades' state and the delayed effects waiting.
  const BuildRuntime& builds = *run.builds;
  h.add(builds.clock);
  h.add(builds.damage_total);
  for (const auto& [id, until] : builds.cooldowns) {
    h.add(id);
    h.add(until);
  }
  // Two levels: the mark's name, then the enemies carrying it. Of the mark itself the end time is
  // taken.
  for (const auto& [name, by_enemy] : builds.marks) {
    h.add(name);
    for (const auto& [id, mark] : by_enemy) {
      h.add(id);
      h.add(mark.ends);
    }
  }
  for (const CorrosionTrail& t : builds.patches) {
    h.add(t.id);
    h.add(t.pos);
    h.add(t.start);
    h.add(t.ends);
    h.add(t.next);
    h.add(t.damage);
    h.add(t.length);
    h.add(t.direction);
  }
  for (const ProcEntry& p : run.procs->pending) {
    h.add(p.source);
    // An absent position is replaced by a default-built Vec2, so the entry still feeds the same
    // number of values; the track point below is treated likewise.
    h.add(p.pos.value_or(Vec2{}));
    h.add(p.at);
    h.add(static_cast<int>(p.shape));
    h.add(p.radius);
    h.add(p.reach.value_or(-1.0));
    h.add(p.arc);
    h.add(p.direction);
    h.add(p.targets);
    h.add(p.damage);
    h.add(p.dot);
    h.add(p.skill);
    h.add(p.pull);
    h.add(p.priority);
    for (const int id : p.exclude) h.add(id);
    h.add(p.track.value_or(-1));
    h.add(p.track_point.value_or(Vec2{}));
    h.add(p.correction);
  }

  // The relics: what is carried, the saved timers and counters, and what they put on the field.
  const RelicEngine& relics = *run.relics;
  for (const auto& [id, rank] : relics.ranks) {
    h.add(id);
    h.add(rank);
  }
  // The snapshot is hashed as its serialized text, so a value added to the snapshot enters the
  // fingerprint without a new line here. A change of key names or number formatting changes it
  // too.
  h.add(relics.snapshot().dump());
  for (const CinderField& f : relics.fields) {
    h.add(f.pos);
    h.add(f.radius);
    h.add(f.ends);
    h.add(f.next);
    h.add(f.damage);
  }
  // These members belong to the derived runtime and cannot be reached through the engine's type.
  // With another kind of engine the cast gives null and the block adds nothing.
  if (const auto* current = dynamic_cast<const RelicRuntime*>(&relics)) {
    h.add(current->three_lamps);
    h.add(current->dodge_counted);
    // The mirror's fields are added while there is one, and the decoy's likewise; an empty
    // optional adds nothing.
    if (const auto& m = current->mirror) {
      h.add(m->pos);
      h.add(m->ends);
      h.add(m->next);
      h.add(m->shots);
      h.add(m->damage);
      h.add(m->priority);
    }
    if (const auto& d = current->decoy) {
      h.add(d->pos);
      h.add(d->ends);
      for (const int id : d->ids) h.add(id);
    }
    for (const FieldMove& m : current->migrations) {
      h.add(m.id);
      h.add(m.to);
      h.add(m.ends);
    }
    // For these two containers the sizes are hashed, not the entries.
    h.add(static_cast<int>(current->hits_by_skill.size()));
    h.add(static_cast<int>(current->dead_by_skill.size()));
  }
  return h.value();
}

// Stores a copy of the command, then ticks, so the list holds one command for each tick made
// through here. The seed and weapon are not written by the recorder: whoever starts the run must
// put them in the recording, or the replay starts a different run.
void RunRecorder::step(const RunCommand& command) {
  recording_.commands.push_back(command);
  run_.tick(1.0 / 60.0, command);
}

// The starting energy is not part of the recording, so the caller must pass the value the recorded
// run had. An empty command list gives the fingerprint of the freshly started run.
uint64_t replay(const RunRecording& recording, double energy) {
  // Declared before the run, so it is destroyed after it and the run's pointer to it stays valid
  // throughout.
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.start(recording.seed, recording.weapon);
  // Set after start and before the first tick; it replaces whatever energy start left, also when
  // the default 0.0 is used.
  run.energy = energy;
  for (const RunCommand& command : recording.commands) run.tick(1.0 / 60.0, command);
  return run_state_hash(run);
}

// Starts with the claw whatever the script. With `steps` at 0 or below the loop does not run and
// the started state is hashed.
uint64_t replay_hash(int64_t seed, const std::vector<RunCommand>& script, int steps, double energy) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.start(seed, "claw");
  run.energy = energy;
  for (int i = 0; i < steps; ++i) {
    // The index wraps: three commands over eight steps are used as 0, 1, 2, 0, 1, 2, 0, 1. The
    // test for an empty script also prevents a remainder by zero; each step then gets a default
    // command.
    run.tick(1.0 / 60.0, script.empty() ? RunCommand{} : script[static_cast<size_t>(i) % script.size()]);
  }
  return run_state_hash(run);
}
