#include "combat/Forms.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "audio/logic/Sound.h"
#include "base/InlineList.h"
#include "base/Numbers.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "profile/Profile.h"
#include "run/Run.h"

namespace {

constexpr double kWheelSmoothing = 0.15;  // s: time constant of the wheel's walking values
constexpr double kFirstReaim = 0.03;      // s into a step
constexpr double kReaimPeriod = 0.05;
constexpr double kReturnMargin = 0.02;  // s before a wheel step's end at which its return cut stops
constexpr double kAimMinimum = 0.1;
constexpr double kGraceMargin = 40.0;  // px beyond devour reach at which a spared unit stops the wheel

// A countdown on the machine's own tolerance: a timer that comes within it of 0 is over, like an age that comes
// within it of an instant has reached it.
double count_down_slack(double timer, double step) {
  return timer - step > Sampling::SLACK ? timer - step : 0.0;
}

// `wrap` beyond [-pi, pi], answering itself an angle within 9 radians (under three half turns) of 0: the nearest
// whole number of turns of such an angle is one, so its remainder by a full turn is the angle less one turn
// toward 0, and since the angle and the turn lie within a factor of two of each other the subtraction is exact,
// as the remainder is. Kept out of line, so that the common case stays inlined in the step.
[[gnu::noinline]] double wrap_beyond(double radians) {
  constexpr double pi = std::numbers::pi;
  constexpr double turn = 2.0 * pi;  // exact: twice a double
  if (radians > pi && radians < 9.0) return radians - turn;
  // Turned toward 0 from below as the mirror image of the above, so that a whole turn back gives -0, as the
  // remainder does (the remainder of a negative angle by a turn is never +0).
  if (radians < -pi && radians > -9.0) return -(-radians - turn);
  return wrap_angle(radians);
}

// `wrap_angle`, answering an angle already within [-pi, pi] itself: the remainder by a full turn of such an
// angle is the angle (its nearest whole number of turns is 0, a half turn rounding to the even 0). The walking
// heading's smoothing asks it twice a step, nearly always of such an angle, and otherwise of the difference of two
// such angles or of such an angle moved part of the way toward another: never beyond two turns.
double wrap(double radians) {
  return radians >= -std::numbers::pi && radians <= std::numbers::pi ? radians : wrap_beyond(radians);
}

// A pose made in the room that keeps it: handed to `std::optional::emplace`, the pose is made in the optional's own
// room instead of aside and then copied in (a pose is about a kilobyte, and the running action's is made every
// step).
template <typename Action>
struct PoseAt {
  const Action& definition;
  Vec2 position;
  Vec2 direction;
  double age;
  operator Pose() const { return Definition::pose(definition, position, direction, age); }
};
template <typename Action>
PoseAt(const Action&, Vec2, Vec2, double) -> PoseAt<Action>;

int next_step(int form, int combo) {
  if (form == 0) return combo % 3 + 1;
  if (form == 1) return combo % 2 + 1;
  return 1;
}

}  // namespace

Forms::Forms(bool whip_unlocked_in, int current_in)
    : whip_unlocked(whip_unlocked_in),
      current(std::clamp(current_in, 0, 3)),
      budget_ids(std::make_shared<std::vector<int>>()) {
  // Room for a full step's lists up front, so that play never grows them.
  hit_ids.reserve(32);
  return_ids.reserve(32);
  budget_ids->reserve(32);
  traces.reserve(TRAIL_LIMIT);
  candidates_.reserve(256);
  // A devour's lists, for every unit of a full crowd and every remnant.
  devour_query_.units.reserve(256);
  devour_query_.markers.reserve(256);
  devour_query_.remnants.reserve(128);
  for (auto& group : group_pool_) group = std::make_shared<Group>();
}

void Forms::update(double delta, bool attack_held, Run& game) {
  // 1. The wheel's orbit leans toward where the traveler walks.
  previous_axis = wheel_axis;
  previous_moving = wheel_moving;
  // The step's length is nearly always the last one's: its smoothing share is kept with it.
  if (delta != smoothing_delta_) {
    smoothing_delta_ = delta;
    smoothing_share_ = 1.0 - std::exp(-delta / kWheelSmoothing);
  }
  const double s = smoothing_share_;
  if (game.moving) {
    // The heading's angle is kept with the heading it was taken of (compared bit for bit, so -0 and 0, which
    // give different angles, never share one): the walking heading changes only with the player's input.
    if (std::bit_cast<uint64_t>(game.move_facing.x) != std::bit_cast<uint64_t>(facing_seen_.x) ||
        std::bit_cast<uint64_t>(game.move_facing.y) != std::bit_cast<uint64_t>(facing_seen_.y)) {
      facing_seen_ = game.move_facing;
      facing_angle_ = facing_seen_.angle();
    }
    wheel_axis = wrap(wheel_axis + wrap(facing_angle_ - wheel_axis) * s);
    wheel_moving += (1.0 - wheel_moving) * s;
  } else {
    wheel_moving -= wheel_moving * s;
  }

  // 2-3.
  recovery = count_down_slack(recovery, delta);
  combo_idle = count_down_slack(combo_idle, delta);
  if (combo_idle <= 0.0) combo = 0;
  for (Trail& t : traces) t.life -= delta;
  std::erase_if(traces, [](const Trail& t) { return t.life <= 0.0; });

  // 4.
  if (action != FormAction::none) run_action(delta, game);
  previous_position = game.player_pos;

  // 5. Since `recovery` equals the step's length, the next step may begin in the step in which the last ended.
  if (action != FormAction::none || !attack_held || game.dodge_time > 0.0 || recovery > 0.0) return;
  try_attack(game);
}

void Forms::run_action(double delta, Run& game) {
  previous_age = age;
  frame_delta = delta;
  age += delta;
  if (action == FormAction::attack) attack_step(game);
  if (action == FormAction::attack) {
    info.wheel_axis = wheel_axis;
    info.wheel_moving = wheel_moving;
    frame.emplace(PoseAt{info, game.player_pos, direction, std::min(age, duration_)});
  } else if (action == FormAction::capture) {
    frame.emplace(PoseAt{capture_info, game.player_pos, direction, std::min(age, duration_)});
  }
  if (action != FormAction::none && Sampling::reached(age, duration_)) end_action();
}

void Forms::try_attack(Run& game) {
  const bool manual = !game.automatic_attack();
  Vec2 aim = game.auto_attack_direction(current, next_step(current, combo), manual);
  if (current == 3 && aim.length_squared() <= 0.0) {
    // The wheel spins without a target, unless it would cut a unit the player is meant to devour.
    bool spared = false;
    if (!manual) {
      game.enemies->visit_nearby(game.player_pos, game.progress->stats.capture_reach + kGraceMargin,
                                 [&](const std::shared_ptr<EnemyUnit>& unit) {
                                   if (!spared && game.auto_grace(*unit)) spared = true;
                                 });
    }
    if (!spared) aim = {1.0, 0.0};
  }
  if (aim.length() > kAimMinimum) begin_attack(aim, game);
}

bool Forms::begin_attack(Vec2 aim, Run& game) {
  if (action != FormAction::none || recovery > 0.0 || game.dodge_time > 0.0 || aim.length() < kAimMinimum) {
    return false;
  }
  // 1.
  combo = next_step(current, combo);
  combo_idle = COMBO_WINDOW;

  // 2. A group of the pool that nothing else holds any more is made new; an arrow or rift still flying keeps its
  // own.
  action_serial += 1;
  info = Definition::attack(current, combo, game.power(), game.progress->stats);
  info.normal_base = info.damage;
  info.manual = !game.automatic_attack();
  info.wheel_axis = wheel_axis;
  info.wheel_moving = wheel_moving;
  info.serial = action_serial;
  std::shared_ptr<Group>* free_group = nullptr;
  for (auto& group : group_pool_) {
    if (group.use_count() == 1) {
      free_group = &group;
      break;
    }
  }
  if (free_group == nullptr) {
    group_pool_[static_cast<size_t>(action_serial) % 4] = std::make_shared<Group>();
    free_group = &group_pool_[static_cast<size_t>(action_serial) % 4];
  }
  (*free_group)->reset(GroupKind::normal, action_serial);
  info.root_group = *free_group;
  info.budget_ids = budget_ids;

  // 3.
  direction = aim.normalized();
  action = FormAction::attack;
  action_form = current;
  age = 0.0;
  duration_ = info.duration;
  recovery = info.duration;
  hit_ids.clear();
  return_ids.clear();
  budget_ids->clear();
  sampled = -1;
  released = false;
  attack_committed = false;
  confirmed = false;
  unlock();
  aim_refresh_at = kFirstReaim;
  return_phase = 0;
  previous_pose.reset();
  previous_position = game.player_pos;
  frame.emplace(PoseAt{info, game.player_pos, direction, 0.0});
  return true;
}

void Forms::attack_step(Run& game) {
  const bool wheel = action_form == 3;
  const bool arrived = Sampling::reached(age, info.active_from);

  // 1. Re-aim until the step commits: at 0.03 s, every 0.05 s after, and once more as it commits.
  if (!wheel && !attack_committed && (Sampling::reached(age, aim_refresh_at) || arrived)) {
    const Vec2 aim = game.auto_attack_direction(action_form, info.step, info.manual);
    if (aim.length_squared() > 0.0) {
      direction = aim.normalized();
    } else if (arrived) {
      // The target is gone: the same claw step is tried again next time.
      if (action_form == 0) combo = (combo + 2) % 3;
      cancel();
      recovery = 0.0;
      return;
    }
    aim_refresh_at += kReaimPeriod;
  }

  // 2. The wheel commits at its first hit instead.
  if (!attack_committed && arrived) {
    attack_committed = true;
    if (!wheel) game.evolution->on_attack_commit(info, game);
  }

  // 3. The arrow leaves once, from where the traveler stood at the release within the step.
  if (action_form == 2) {
    if (!released && arrived) {
      released = true;
      const double f = frame_delta > 0.0 ? clampd((info.active_from - previous_age) / frame_delta, 0.0, 1.0) : 1.0;
      const Vec2 release = previous_position.lerp(game.player_pos, f);
      game.manifestations->fire_burst(release, direction, info, std::max(0.0, age - info.active_from));
      if (game.sound != nullptr) game.sound->play(CueName::arrow);
    }
    return;
  }

  // 4.
  sample(game);
  if (action != FormAction::attack) return;

  // 5. The claw finisher's rift leaves as the swing ends.
  if (action_form == 0 && !released && Sampling::reached(age, info.active_to)) {
    released = true;
    if (info.fissure_reach > 0.0) {
      game.manifestations->fissure(game.player_pos, direction, info, hit_ids, game,
                                   std::max(0.0, age - info.active_to));
    }
  }
}

void Forms::sample(Run& game) {
  const bool wheel = action_form == 3;
  const bool whip = action_form == 1;
  const bool returns = wheel && info.return_power > 0.0;
  const double end = returns ? duration_ - kReturnMargin : info.active_to;
  const int first = std::max(sampled + 1, Sampling::first_at(info.active_from));
  const int last = std::min(Sampling::last_due(age), Sampling::last_due(end));
  if (first > last) return;

  if (!wheel && sampled < 0 && game.sound != nullptr) {
    game.sound->play(action_form == 0 ? (info.heavy ? CueName::claw_heavy : CueName::claw) : CueName::whip);
  }
  // One candidate list serves every sample of the step. A step whose main sweep already hit its most, and that has
  // no return cut, needs none: each of its resolutions below refuses at once on the full list (only a hit past
  // that refusal grows the list or changes the step's numbers), so the list would never be read.
  const bool full = static_cast<int>(hit_ids.size()) >= info.targets;
  if (returns || !full) game.attack_candidates(info, candidates_);

  const double s = info.body_scale;
  const bool two_phases = info.return_rank >= 4;
  const double middle = (info.return_from + end) / 2.0;
  InlineList<HitShape, SHAPE_ROOM>& shapes = shapes_;
  for (int k = first; k <= last; ++k) {
    // Once the main sweep hit its most, a step without a return cut only carries its pose on: every resolution
    // refuses at once, as above, so the samples before the last would leave nothing but a pose the last replaces.
    if (!returns && k < last && static_cast<int>(hit_ids.size()) >= info.targets) k = last;
    const double t = k / Sampling::RATE;
    const double f = frame_delta > 0.0 ? clampd((t - previous_age) / frame_delta, 0.0, 1.0) : 1.0;
    const Vec2 at = previous_position.lerp(game.player_pos, f);
    info.wheel_axis = previous_axis + wrap(wheel_axis - previous_axis) * f;
    info.wheel_moving = previous_moving + (wheel_moving - previous_moving) * f;
    // The sample's pose is made in the room of the last sample's, which it replaces, and only the last one's path
    // points, all the sweeps below need of it, are kept aside: a pose is about a kilobyte. The pose stands there
    // already while the resolutions run, instead of only after them; but a resolution after which the action no
    // longer runs (the only case that returns before the end of the sample) ended it through `cancel`, which
    // drops the last pose in either case, and nothing else reads it.
    const bool joined = previous_pose.has_value();
    before_path_.clear();
    if (joined) {
      for (const Vec2 point : previous_pose->path) before_path_.push_back(point);
    }
    previous_pose.emplace(PoseAt{info, at, direction, t});
    const Pose& pose = *previous_pose;

    // The pose's capsules, joined to the last sample's by one sweep per path point so nothing slips between.
    shapes.clear();
    for (const HitShape& c : pose.capsules) shapes.push_back(c);
    if (joined) {
      const size_t points = std::min(before_path_.size(), pose.path.size());
      for (size_t i = 0; i < points; ++i) {
        const Vec2 now = pose.path[i];
        double radius = 8.0 * s;
        if (action_form == 0) radius = info.hit_radius;
        if (whip && i + 1 < points) radius = 2.5 * s;
        const bool outer = whip && now.distance_to(pose.anchor) >= info.outer_start;
        shapes.push_back(HitShape{before_path_[i], now, radius, outer});
      }
    }
    game.resolve_attack_shapes(info, shapes, pose.anchor, direction, hit_ids, &candidates_);
    if (action != FormAction::attack) return;

    // The wheel's return cut: against its own list, within the step's shared budget.
    if (returns && t > info.return_from) {
      const int phase = two_phases && t > middle ? 2 : 1;
      if (phase != return_phase) {
        return_ids.clear();
        if (phase == 2) {
          game.combat->effect(EffectKind::wheel_echo, game.player_pos, direction, Color::hex("9ce5dc"), 0.16,
                              pose.orbit_radius);
        }
        return_phase = phase;
      }
      return_info_ = info;
      return_info_.phase = HitPhase::normal_return;
      return_info_.damage = info.damage * info.return_power * (two_phases ? 0.5 : 1.0);
      return_info_.outer_damage = return_info_.damage;
      game.resolve_attack_shapes(return_info_, shapes, pose.anchor, direction, return_ids, &candidates_);
      info.group_committed = info.group_committed || return_info_.group_committed;
      if (action != FormAction::attack) return;
    }
  }
  sampled = last;

  if (!wheel && previous_pose) {
    const size_t limit = trail_limit(game);
    while (traces.size() >= limit && !traces.empty()) traces.erase(traces.begin());
    traces.emplace_back(*previous_pose, 0.16);  // made in the list's room: one copy of the pose, not two
  }
}

size_t Forms::trail_limit(const Run& game) const {
  if (game.profile == nullptr || game.profile->settings.fps == 60) return TRAIL_LIMIT;
  return LOW_TRAIL_LIMIT;
}

bool Forms::begin_devour(Vec2 aim, Run& game) {
  if (game.devour_cooldown > 0.0 || game.dodge_time > 0.0 || action == FormAction::capture) return false;
  CaptureQuery& query = devour_query_;
  game.fill_capture_query(query, current, aim);
  if (!query.valid) return false;
  cancel();
  const RunStats& stats = game.progress->stats;
  capture_info = Definition::capture(current, stats.cooldown, stats);
  direction = query.direction;
  action = FormAction::capture;
  action_form = current;
  age = 0.0;
  duration_ = capture_info.duration;
  confirmed = false;
  // Confirmed on its own copy and locked after: a reaction to the devour (a relic, a route) may end the action
  // while the confirmation still walks the query's units.
  const CaptureResult result = game.confirm_capture(query, capture_info);
  // A devour that took nothing (a remnant worth no essence) costs no cooldown.
  if (result.live > 0 || result.value > 0) game.devour_cooldown = capture_info.cooldown;
  if (game.sound != nullptr) game.sound->play(current == 0 ? CueName::grasp : CueName::bind);
  if (action != FormAction::capture) return true;
  confirmed = true;
  locked = std::move(query);
  frame.emplace(PoseAt{capture_info, game.player_pos, direction, 0.0});
  return true;
}

void Forms::unlock() {
  if (!locked) return;
  devour_query_ = std::move(*locked);
  locked.reset();
}

void Forms::end_action() {
  action = FormAction::none;
  age = -1.0;
  duration_ = 0.0;
  frame.reset();
  unlock();
}

void Forms::cancel() {
  end_action();
  confirmed = false;
  attack_committed = false;
  traces.clear();
  previous_pose.reset();
}

FormSummary Forms::snapshot(int form, double power, double cooldown, const RunStats& stats) {
  const AttackDefinition first = Definition::attack(form, 1, power, stats);
  const AttackDefinition second = Definition::attack(form, 2, power, stats);
  const AttackDefinition third = Definition::attack(form, 3, power, stats);
  const CaptureDefinition devour = Definition::capture(form, cooldown, stats);
  FormSummary s;
  s.damage = first.damage;
  s.outer_damage = first.outer_damage;
  s.body_scale = first.body_scale;
  const bool claw = first.form == 0;
  for (const AttackDefinition* d : {&first, &second, &third}) {
    if (!claw && d != &first) break;
    s.damages.push_back(d->damage);
    s.intervals.push_back(d->duration);
    s.ranges.push_back(d->reach);
  }
  s.targets = std::max({first.targets, second.targets, third.targets});
  double ratios = 0.0;
  for (const FollowupEvent& e : first.followups) ratios += e.ratio;
  s.follow_count = static_cast<int>(first.followups.size());
  s.follow_damage = first.damage * ratios / std::max(1, s.follow_count);
  s.normal_total = first.damage * (1.0 + ratios);
  s.cooldown = devour.cooldown;
  s.heal_min = devour.heal_base;
  s.heal_max = std::min(devour.heal_cap, devour.heal_base + devour.targets - 1);
  return s;
}
