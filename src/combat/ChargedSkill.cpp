/*
 * Drives a weapon skill by one clock, `age`, which is negative while no cast runs. `begin` fills a
 * snapshot of the weapon's numbers and an aim, then swaps the snapshot into `spec`; `advance` adds
 * each step's time and compares the clock with the moments held there. `commit` is the turning
 * point: it checks the aim once more, takes the energy and makes the hit group, and the volleys,
 * pull, blows and repeats wait for it. Hits land through `strike` or are handed to
 * `Manifestations`. The availability answers share the refusal test with `begin` but aim into
 * records of their own.
 */
#include "combat/ChargedSkill.h"

#include <algorithm>
#include <cmath>

#include "audio/logic/Sound.h"
#include "base/Numbers.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "combat/Targeting.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Run.h"

namespace {

constexpr double kSlack = 0.000001;   // s: a moment falls due this close to it (steps add up inexactly)
constexpr double kPullSpeed = 240.0;  // px/s the whip draws its bound enemies
constexpr double kPullGap = 12.0;     // px between the traveler's centre and a pulled enemy's edge, at least
constexpr double kFeedbackTime = 1.4;

// Unscoped, so the values compare directly with the plain int `form`, which also indexes
// `Weapons::DATA`.
enum Form { claw = 0, whip = 1, arrow = 2, wheel = 3 };

void cue(Run& game, CueName name) {
  if (game.sound) game.sound->play(name);
}

}  // namespace

// The snapshot outlives its cast, so between casts this is still the last cast's length.
double ChargedSkill::duration() const {
  if (spec.duration > 0.0) return spec.duration;
  return Weapons::DATA[static_cast<size_t>(form)].duration;
}

// Only the gate is asked and no aim is tried, so a ready answer here does not promise that `begin`
// will find something to aim at.
SkillSolution ChargedSkill::casting_gate(const Run& game) const {
  SkillSolution gate;
  const char* refusal = refusal_of(game);
  if (refusal != nullptr) {
    gate.reason = refusal;
  } else {
    gate.ready = true;
  }
  return gate;
}

// The first matching test picks the text, so a running cast hides a lack of energy. A devour
// refuses the cast only until it is confirmed; after that a cast may cut it short.
const char* ChargedSkill::refusal_of(const Run& game) const {
  const Forms& actions = *game.forms;
  if (running()) return "技能施放中";
  if (game.energy < game.skill_energy_cost()) return "影力不足 · 吞噬残影蓄能";
  if (game.dodge_time > 0.0 || game.lethal_pending) return "当前动作进行中";
  if (actions.action == FormAction::capture && actions.age >= 0.0 && !actions.confirmed) return "正在吞噬目标";
  if (actions.current == wheel && static_cast<int>(game.manifestations->fields.size()) >= MAX_WHEEL_FIELDS) {
    return "影轮正在回收";
  }
  return nullptr;
}

const SkillSolution& ChargedSkill::availability(const Run& game) {
  return answer(game, cached_status, checked_at, gate_);
}

const SkillSolution& ChargedSkill::shown_availability(const Run& game) const {
  return answer(game, shown_status_, shown_at_, shown_gate_);
}

// A closed gate answers from its own record, so the kept aim survives and serves again if the gate
// reopens in time. An aim kept at 12.00 s still answers at 12.05 s and is renewed at 12.10 s. The
// starting time of minus infinity makes the first open-gate question aim.
const SkillSolution& ChargedSkill::answer(const Run& game, SkillSolution& cache, double& at,
                                          SkillSolution& gate) const {
  const char* refusal = refusal_of(game);
  if (refusal != nullptr) {
    gate.ready = false;
    gate.reason.assign(refusal);
    return gate;
  }
  // A run time earlier than the cached one's belongs to a new run.
  if (game.elapsed - at + kSlack >= AVAILABILITY_AGE || game.elapsed < at) {
    Weapons::fill_skill_snapshot(game.weapon_id, game.power(), game.progress->stats, availability_spec_);
    Targeting::fill_smart_skill(game, availability_spec_, cache);
    at = game.elapsed;
  }
  return cache;
}

// Until the aim is ready only the kept `next_spec_` and `aim_` are written, so a failed start
// leaves the last cast's values as they were. Energy is checked here but not taken.
bool ChargedSkill::begin(Run& game, const std::optional<CastRequest>& intent) {
  // Asked every step the button is held: the refusal's text is not built here.
  if (refusal_of(game) != nullptr) return false;
  // The snapshot and the aim are filled into kept records, so a cast allocates nothing once the first has run.
  SkillSnapshot& snapshot = next_spec_;
  Weapons::fill_skill_snapshot(game.weapon_id, game.power(), game.progress->stats, snapshot);
  const bool manual = intent && intent->mode == "manual";
  SkillSolution& aim = aim_;
  if (manual) {
    aim = Targeting::manual_skill(game, snapshot, SkillRequest{intent->direction, intent->point});
  } else {
    Targeting::fill_smart_skill(game, snapshot, aim);
  }
  if (!aim.ready) return false;

  request = intent.value_or(CastRequest{});
  // The mode records how the aim was solved, not what was asked for; `commit` reads it to choose
  // between aiming again and testing the given point.
  request.mode = aim.manual ? "manual" : "auto";
  form = game.forms->current;
  direction = aim.direction;
  point = aim.point;
  origin = game.player_pos;
  targets = aim.units;
  gathered_ids.clear();

  // The old snapshot's storage waits in `next_spec_` for the next cast.
  std::swap(spec, snapshot);
  // The units were copied to `targets`; clearing them here keeps `aim_` from sharing ownership of
  // enemies after the cast.
  aim.units.clear();
  aim.chosen.reset();
  // The price is fixed now, and `commit` charges this amount even if the run's cost changes in
  // between.
  spec.cost = game.skill_energy_cost();
  spec.detonate = form == arrow ? game.progress->stats.detonate : 0;
  damage = spec.damage;
  repeat_power = game.progress->stats.skill_repeat;
  bind_time = spec.bind_time;

  // From here `running()` is true. The counters below must restart too: a leftover `waves_sent` or
  // `repeat_count` would swallow the new cast's volleys or repeats.
  age = 0.0;
  committed = false;
  detached = false;
  struck = false;
  repeat_count = 0;
  waves_sent = 0;

  // No normal attack starts before the cast's length has run out, even when it is cancelled early.
  game.forms->cancel();
  game.forms->recovery = spec.duration;
  cue(game, CueName::skill_prepare);
  return true;
}

// The moments are tested in order within one call, so a long step can commit, strike, repeat and
// end the cast together.
void ChargedSkill::advance(double delta, Run& game) {
  age += delta;
  if (!committed && age + kSlack >= spec.commit) {
    commit(game);
    // A commit that fails its checks has abandoned the cast and set `age` back to -1.
    if (!running()) return;
  }
  if (committed && form == arrow) {
    const int waves = spec.waves.value_or(0);
    const double interval = spec.wave_interval.value_or(0.16);
    // Several volleys may fall due in one long step, each shortened by its own lateness.
    while (waves_sent < waves && age + kSlack >= spec.commit + waves_sent * interval) {
      // With a commit at 0.20 s and an interval of 0.16 s the volleys fall due at 0.20, 0.36 and
      // 0.52 s; a step ending at 0.40 s sends the second with a lateness of 0.04 s. Volleys leave
      // from where the traveler stands now, in the direction settled at the commit.
      const double late = std::max(0.0, age - (spec.commit + waves_sent * interval));
      game.manifestations->volley(game.player_pos, direction, spec, late);
      waves_sent += 1;
      cue(game, CueName::skill_arrow);
    }
  }
  if (committed && form == whip) {
    const double strike_at = spec.strike_at.value_or(0.44);
    // The step that reaches the strike's moment no longer pulls; it goes straight to the blow.
    if (age + kSlack < strike_at) pull(delta, game);
    if (!struck && age + kSlack >= strike_at) {
      strike(game, damage, false);
      struck = true;
      cue(game, CueName::skill_whip);
    }
  }
  if (committed) {
    // The loop stops at the first repeat not yet due, so `repeats` must be sorted by `at`.
    while (repeat_count < static_cast<int>(spec.repeats.size()) &&
           age + kSlack >= spec.repeats[static_cast<size_t>(repeat_count)].at) {
      const RepeatEvent event = spec.repeats[static_cast<size_t>(repeat_count)];
      if (form == claw) {
        game.manifestations->aftershock(origin, direction, spec, damage * event.factor, std::max(0.0, age - event.at));
      } else if (form == whip) {
        strike(game, damage * event.factor, false, SkillPhase::repeat);
        game.combat->effect(EffectKind::skill_repeat, point, direction, spec.accent_color, 0.18,
                            spec.area_radius.value_or(0.0));
      }
      repeat_count += 1;
      cue(game, CueName::skill_echo);
    }
  }
  // Tested last, so a phase due exactly at the end still plays, while one timed later is lost.
  // `committed` and `spec` keep their values; only `age` tells that the cast is over.
  if (age + kSlack >= spec.duration) {
    age = -1.0;
    targets.clear();
    detached = false;
  }
}

// Every check that can abandon the cast comes before the payment, because `abandon` gives nothing
// back.
void ChargedSkill::commit(Run& game) {
  origin = game.player_pos;
  if (request.mode == "auto") {
    SkillSolution& again = aim_;
    // Aims with the snapshot taken at the start, so growth gained since then does not alter this
    // cast.
    Targeting::fill_smart_skill(game, spec, again);
    if (!again.ready) {
      abandon(game, again.reason);
      return;
    }
    direction = again.direction;
    point = again.point;
    targets = again.units;
    again.units.clear();
    again.chosen.reset();
  } else {
    // Reach is measured from where the traveler stands now: a cast walked out of reach is abandoned.
    bool fits = false;
    if (form == whip || form == wheel) {
      // These two forms act at a point, so the point must be in reach, free of obstacles and in
      // open line from the traveler.
      fits = point.distance_to(origin) <= spec.reach + 0.01 && game.arena->is_clear(point, 4.0) &&
             game.arena->line_clear(origin, point, 4.0);
    } else {
      const double body = form == arrow ? spec.radius.value_or(4.0) : 4.0 * spec.body_scale;
      // Claw and arrow need only a heading: they fit if walls leave more than 4 px of the path.
      fits = Manifestations::clipped_end(origin, origin + direction * spec.reach, body, game).distance_to(origin) > 4.0;
    }
    if (!fits) {
      abandon(game, "落点超出距离或被墙体阻挡");
      return;
    }
    Targeting::fill_skill_targets(game, spec, origin, direction, point, false, targets);
  }
  // The energy seen at the start was not reserved and may have been spent since.
  if (game.energy < spec.cost) {
    abandon(game, "影力不足");
    return;
  }

  committed = true;
  game.energy = std::max(0.0, game.energy - spec.cost);
  // Counted before use, so the first serial is 1. `strike` reads `casts` again for late hits,
  // which holds because no other cast can begin while this one runs.
  casts += 1;
  spec.serial = casts;
  spec.root_group = cast_groups_.take(GroupKind::skill, casts);
  spec.root_group->data.native_budget = spec.native_budget;
  spec.root_group->data.skill = true;
  spec.root_group->data.weapon_id = game.weapon_id;
  game.relics->on_skill_commit(game);
  game.evolution->on_skill_commit(game);
  if (game.profile) game.profile->set_tutorial("skill_" + game.weapon_id);

  switch (form) {
    case claw: {
      spec.world_impact = true;
      strike(game, damage, true);
      EffectPayload payload;
      payload.arc = spec.arc;
      payload.footprint = claw_footprint(game);  // copied into the effect lists' kept room
      game.combat->effect(EffectKind::claw_impact, origin, direction, spec.accent_color, 0.55, spec.reach,
                          std::move(payload));
      struck = true;
      cue(game, CueName::skill_claw);
      break;
    }
    case whip:
      // Elites are only slowed, and `pull` skips them; other tiers are left alone here.
      for (const auto& unit : targets) {
        if (unit->tier == EnemyTier::normal) {
          game.apply_player_control(*unit, bind_time, true);
        } else if (unit->tier == EnemyTier::elite) {
          game.apply_slow(*unit, 0.35, 0.5, "whip_skill");
        }
      }
      cue(game, CueName::skill_bind);
      break;
    case wheel:
      game.manifestations->field(point, spec, std::max(0.0, age - spec.commit), origin);
      cue(game, CueName::skill_wheel);
      break;
    default:
      break;  // the arrow's volleys follow in the step
  }
  // The larger value stays, so a stronger shake under way is not weakened.
  game.shake = std::max(game.shake, 0.8);
}

const std::vector<Vec2>& ChargedSkill::claw_footprint(const Run& game) {
  std::vector<Vec2>& out = footprint_;
  out.clear();
  out.reserve(FOOTPRINT_RAYS + 1);
  out.emplace_back(0.0, 0.0);
  const double arc = spec.arc * kDegree;
  for (int i = 0; i < FOOTPRINT_RAYS; ++i) {
    // 29 rays leave 28 gaps: an arc of 112 degrees gives rays from -56 to +56, 4 degrees apart.
    // Walls shorten each ray separately.
    const double turn = -arc / 2.0 + arc * i / (FOOTPRINT_RAYS - 1);
    const Vec2 end = origin + direction.rotated(turn) * spec.reach;
    out.push_back(Manifestations::clipped_end(origin, end, 1.0, game) - origin);
  }
  return out;
}

void ChargedSkill::pull(double delta, Run& game) {
  const Vec2 traveler = game.player_pos;
  for (const auto& unit : targets) {
    if (!unit->alive || unit->tier != EnemyTier::normal) continue;
    if (!game.arena->line_clear(point, unit->pos, 1.0)) continue;
    // For a unit of radius 14 this is 26 px. If the point lies 10 px from the traveler, the goal
    // moves out along the same line to 26 px; with the point practically on the traveler there is
    // no such line, and the cast's direction serves.
    const double nearest = kPullGap + unit->radius;
    Vec2 goal = point;
    if (point.distance_to(traveler) < nearest) {
      const Vec2 away = point.distance_to(traveler) > 0.1 ? (point - traveler).normalized() : direction;
      goal = traveler + away * nearest;
    }
    const Vec2 offset = goal - unit->pos;
    const double length = offset.length();
    if (length <= 0.0) continue;
    // The step is capped at the remaining distance so the unit cannot overshoot: at 1/60 s it
    // moves at most 4 px.
    const Vec2 moved =
        game.arena->move(unit->pos, offset * (std::min(length, kPullSpeed * delta) / length), unit->radius);
    // Tested on the real end of the move, since obstacles may have changed it; a move ending too
    // close is dropped whole.
    if (moved.distance_to(traveler) < nearest) continue;
    const bool shifted = moved.distance_to(unit->pos) > 0.001;
    unit->pos = moved;
    unit->separate = {};
    unit->knock = {};
    // Only units that really moved count as gathered, once each; one held fast by a wall does not.
    if (shifted && std::find(gathered_ids.begin(), gathered_ids.end(), unit->id) == gathered_ids.end()) {
      gathered_ids.push_back(unit->id);
    }
  }
}

void ChargedSkill::strike(Run& game, double value, bool control, SkillPhase phase) {
  // Enemies are looked up anew for each pass, so one that has left since the commit is spared and
  // one that came in is hit.
  Targeting::fill_skill_targets(game, spec, origin, direction, point, false, struck_);
  if (form == whip && phase == SkillPhase::main && game.relics->has_record()) {
    // The normal enemies this strike finds that the whip really gathered into its circle.
    const double area = spec.area_radius.value_or(0.0);
    // Counted before the damage below, which may kill or move the units.
    const auto gathered = std::count_if(struck_.begin(), struck_.end(), [&](const std::shared_ptr<EnemyUnit>& unit) {
      return unit->tier == EnemyTier::normal &&
             std::find(gathered_ids.begin(), gathered_ids.end(), unit->id) != gathered_ids.end() &&
             unit->pos.distance_to(point) <= area;
    });
    game.relics->record(game, "whip_gather_best", static_cast<double>(gathered), true);
  }
  for (const auto& unit : struck_) {
    HitContext context;
    context.origin = origin;
    context.heavy = form == claw;
    context.skill = true;
    context.serial = casts;
    context.root_group = spec.root_group;
    context.skill_phase = phase;
    context.phase = phase == SkillPhase::main ? HitPhase::skill_main : HitPhase::skill_repeat;
    game.damage_enemy(unit, value, "attack", direction, context);
    if (!control || !unit->alive) continue;
    if (unit->tier == EnemyTier::normal) {
      // The larger value stays, so a longer stun is not cut short.
      unit->stun = std::max(unit->stun, 0.65);
      const Vec2 away = unit->pos - origin;
      // A unit exactly on the origin has no direction to be pushed in and stays put.
      if (away.length_squared() > 0.0) unit->pos = game.arena->move(unit->pos, away.normalized() * 28.0, unit->radius);
    } else if (unit->tier == EnemyTier::elite) {
      game.apply_player_control(*unit, 0.2, true);
    }
  }
  struck_.clear();  // no unit is held past the strike
}

// A detached cast has been paid for and plays on: `active()` turns false, but `running()` stays
// true, so no new cast starts until it ends.
void ChargedSkill::cancel(bool force) {
  if (!running()) return;
  if (committed && !force) {
    detached = true;
    return;
  }
  age = -1.0;
  targets.clear();
  committed = false;
  detached = false;
}

// Clearing the recovery undoes the block `begin` set for the cast's whole length. `reason` may
// refer to the text inside `aim_`, so the cancel before its use must leave `aim_` alone. An empty
// reason keeps the feedback line as it is.
void ChargedSkill::abandon(Run& game, const std::string& reason) {
  cancel(true);
  game.forms->recovery = 0.0;
  if (!reason.empty()) {
    game.feedback = reason;
    game.feedback_time = kFeedbackTime;
  }
}
