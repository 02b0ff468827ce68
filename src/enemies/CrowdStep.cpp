// The crowd's fixed step: recycling, first sightings, timers, slows, walking by behaviour and walking kind around
// the obstacles, separation, the attack start under the busy caps, dashes, retreats and contact. Part of `Crowd`.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "audio/logic/Cues.h"
#include "audio/logic/Sound.h"
#include "base/KeepScalar.h"
#include "base/Numbers.h"
#include "base/SideTurn.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/Exclusive.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "enemies/Signatures.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kRecycleDistance2 = 560.0 * 560.0;  // px^2: farther than this and off screen for 2 s, a normal goes
constexpr double kRecycleSeconds = 2.0;
constexpr double kViewGrowth = 24.0;   // px the view grows by for the off-screen clock
constexpr double kEdge = 18.0;         // px every unit keeps from the arena's edges
constexpr double kKnockDecay = 500.0;  // px/s lost by a knockback every second
constexpr double kMaxSpeedFactor = 1.35;
constexpr double kEliteSlowCap = 0.25;
constexpr double kPillarWard = 0.35;
constexpr double kLineTolerance2 = 4.0;  // px^2 a dash may fall short before it counts as stopped by a wall

// The behaviours with a case in the step's behaviour switch (a kind given a case there needs its bit here).
constexpr unsigned kSwitchedBehaviors =
    1U << static_cast<unsigned>(Behavior::spit) | 1U << static_cast<unsigned>(Behavior::fan) |
    1U << static_cast<unsigned>(Behavior::binder) | 1U << static_cast<unsigned>(Behavior::support) |
    1U << static_cast<unsigned>(Behavior::ward) | 1U << static_cast<unsigned>(Behavior::root) |
    1U << static_cast<unsigned>(Behavior::flank) | 1U << static_cast<unsigned>(Behavior::guard);
static_assert(static_cast<unsigned>(Behavior::other) < 32 && static_cast<unsigned>(Movement::wall_flank) < 32);

// The walking kinds with a case in the step's walking-kind switch (likewise).
constexpr unsigned kSwitchedKinds =
    1U << static_cast<unsigned>(Movement::zigzag) | 1U << static_cast<unsigned>(Movement::flank) |
    1U << static_cast<unsigned>(Movement::kite) | 1U << static_cast<unsigned>(Movement::anchor) |
    1U << static_cast<unsigned>(Movement::hold) | 1U << static_cast<unsigned>(Movement::orbit);

// By behaviour, the bits a step keeps of its length for the age and for the cooldown, side by side as the unit
// keeps the two: all of them for the age; for the cooldown all of them for a kind that attacks, none (+0) for the
// others.
struct alignas(16) StepMask {
  uint64_t age;
  uint64_t cooldown;
};
constexpr auto kStepMasks = [] {
  std::array<StepMask, static_cast<size_t>(Behavior::other) + 1> masks{};
  for (size_t b = 0; b < masks.size(); ++b)
    masks[b] = {~uint64_t{0}, EnemyTraits::attacks(static_cast<Behavior>(b)) ? ~uint64_t{0} : 0};
  return masks;
}();

const std::string kContact = "接触";
const SideTurn kFlankSwing{55.0 * kDegree};  // a flanker's swing round the traveler at middle range
const SideTurn kFlankWalk{0.9};              // radians the flanking walk turns near the traveler

// The template due in a cycling unit's turn. Kept on the unit between steps: the table's templates live for the
// whole program, and a row's list of them never changes.
const EnemyAction& due_template(EnemyUnit& u, const EnemySpec& spec) {
  if (u.due_template == nullptr || u.due_row != &spec || u.due_at != u.action) {
    u.due_template = &Roster::attack(spec, u.action);
    u.due_row = &spec;
    u.due_at = u.action;
  }
  return *u.due_template;
}

// The rare parts of the unit step live out of its line, marked cold: a call that the step's common path may make
// leaves every value it holds across it on the stack for every unit, while a cold call's saves stay on its own
// path.

// The first sight of an id the profile has never met is announced once, ever.
[[gnu::cold, gnu::noinline]] void note_first_sight(EnemyUnit& u, Run& game) {
  u.encountered = true;
  if (game.profile != nullptr) {
    const bool known = game.profile->entry(u.enemy_id).encountered;
    game.profile->record_enemy(u.enemy_id, "encountered");
    const auto& listed = RunRules::new_ids();
    if (!known && std::find(listed.begin(), listed.end(), u.enemy_id) != listed.end()) {
      game.announce("新敌 · " + game.rules->enemy_specs[static_cast<size_t>(u.kind)].name, 2.0);
    }
  }
}

// Counts down the slowing fields a unit stands in, drops those that ran out, and gives the strongest left (0 for
// none).
KEEP_SCALAR [[gnu::cold, gnu::noinline]] double strongest_field_slow(EnemyUnit& u, double d) {
  double field_slow = 0.0;
  for (auto it = u.field_slows.begin(); it != u.field_slows.end();) {
    it->second.left -= d;
    if (it->second.left <= 0.0) {
      it = u.field_slows.erase(it);
    } else {
      field_slow = std::max(field_slow, it->second.strength);
      ++it;
    }
  }
  return field_slow;
}

// Where a unit heads while a decoy draws it: the decoy, else the traveler.
KEEP_SCALAR [[gnu::cold, gnu::noinline]] Vec2 decoyed_destination(const EnemyUnit& u, const Run& game, Vec2 player) {
  const Vec2 decoy = game.relics->decoy_target(u, game);
  return decoy.is_finite() ? decoy : player;
}

// A boss keeps its ward while any of its linked pillars stands.
[[gnu::cold, gnu::noinline]] void ward_boss(const Crowd& crowd, EnemyUnit& u) {
  const bool linked = std::any_of(u.linked_wards.begin(), u.linked_wards.end(), [&](int id) { return crowd.find(id); });
  u.ward = linked ? kPillarWard : 0.0;
}

// The crowd's own rare calls, made from here so that the step's path to them is cold.
[[gnu::cold, gnu::noinline]] void tick_area_aside(Crowd& crowd, EnemyUnit& u, double d, Run& game) {
  crowd.tick_area(u, d, game);
}
[[gnu::cold, gnu::noinline]] void tick_hop_aside(Crowd& crowd, EnemyUnit& u, double d, Run& game) {
  Exclusive::tick_hop(u, d, game, crowd);
}
[[gnu::cold, gnu::noinline]] void perform_attack_aside(Crowd& crowd, EnemyUnit& u, Run& game) {
  crowd.perform_attack(u, game);
}

// A dash that fell short of its line stopped against a wall; a wall dash stuns its dasher. Out of the step's
// line: it happens once a dash.
[[gnu::cold, gnu::noinline]] void stop_dash(EnemyUnit& u, Run& game) {
  u.dash = 0.0;
  u.queued_attack.reset();
  if (u.attack.special == "wall_dash") {
    u.stun = 1.0;
    u.mechanic_vulnerable = 1.0;
    u.recovery_kind = RecoveryKind::final;
    u.cooldown = std::max(1.0, u.cooldown);
    u.flash = 0.18;
    if (game.sound != nullptr) game.sound->play(CueName::shield_break);
  }
}

// Rect::contains for a box whose far corner was summed once (`Crowd::StepFrame`), both coordinates at once where
// SSE2 is present: the same comparisons, taken with one branch instead of four (every unit asks it for the
// off-screen clock).
bool inside(const Vec2& corner, const Vec2& end, Vec2 p) {
#if defined(__SSE2__)
  const __m128d at = _mm_set_pd(p.y, p.x);
  return _mm_movemask_pd(
             _mm_and_pd(_mm_cmple_pd(_mm_loadu_pd(&corner.x), at), _mm_cmplt_pd(at, _mm_loadu_pd(&end.x)))) == 3;
#else
  return p.x >= corner.x && p.y >= corner.y && p.x < end.x && p.y < end.y;
#endif
}

// std::min(cap, value): the value where it is less than the cap, else the cap (not-a-number too). Where SSE2 is
// present, the scalar minimum instruction makes that very choice without a branch.
double capped(double value, double cap) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(value), _mm_set_sd(cap)));
#else
  return std::min(cap, value);
#endif
}

// Vec2::is_finite, both coordinates at once where SSE2 is present: a coordinate less itself is zero exactly when
// it is finite (infinities and not-a-number give not-a-number), one comparison and one branch for the pair.
bool finite(Vec2 v) {
#if defined(__SSE2__)
  const __m128d pair = _mm_set_pd(v.y, v.x);
  return _mm_movemask_pd(_mm_cmpeq_pd(_mm_sub_pd(pair, pair), _mm_setzero_pd())) == 3;
#else
  return v.is_finite();
#endif
}

// std::clamp(p, kEdge, far_edge) coordinate by coordinate: the lower bound where p is below it, else the upper
// where p is beyond that, else p (not-a-number too). Where SSE2 is present, the packed maximum and minimum make those
// very choices for both coordinates at once (each keeps its second operand unless the first is the greater, resp.
// the less), as the scalar pairs the compiler makes of the clamp do one coordinate at a time.
Vec2 kept_inside(Vec2 p, const Vec2& far_edge) {
#if defined(__SSE2__)
  const __m128d low = _mm_max_pd(_mm_set1_pd(kEdge), _mm_set_pd(p.y, p.x));
  const __m128d kept = _mm_min_pd(_mm_loadu_pd(&far_edge.x), low);
  return {_mm_cvtsd_f64(kept), _mm_cvtsd_f64(_mm_unpackhi_pd(kept, kept))};
#else
  return {std::clamp(p.x, kEdge, far_edge.x), std::clamp(p.y, kEdge, far_edge.y)};
#endif
}

// Whether a vector is zero, of either sign, as comparing it with Vec2{} says: where SSE2 is present, one packed
// comparison and one branch for both coordinates.
bool zero(const Vec2& v) {
#if defined(__SSE2__)
  return _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(&v.x), _mm_setzero_pd())) == 3;
#else
  return v == Vec2{};
#endif
}
static_assert(offsetof(Vec2, y) == offsetof(Vec2, x) + sizeof(double));  // the pair `zero` reads as one

// Whether nothing runs on a unit: its stun, hop, dash, retreat and windup all at most 0 (not-a-number counts as
// running). The windup and the dash, and the retreat and the hop, lie side by side in the unit (EnemyUnit.h checks
// it), so each pair is read and compared as one.
bool at_rest(const EnemyUnit& u) {
#if defined(__SSE2__)
  const __m128d zero = _mm_setzero_pd();
  const __m128d first = _mm_cmple_pd(_mm_loadu_pd(&u.warn), zero);
  const __m128d second = _mm_cmple_pd(_mm_loadu_pd(&u.retreat), zero);
  return _mm_movemask_pd(_mm_and_pd(first, second)) == 3 && u.stun <= 0.0;
#else
  return u.stun <= 0.0 && u.hop_left <= 0.0 && u.dash <= 0.0 && u.retreat <= 0.0 && u.warn <= 0.0;
#endif
}

}  // namespace

// What every unit's step reads of the whole step, worked out once before the loop: the grown view's corners for
// the off-screen clock (the far one the very sums Rect::contains takes), the far edges a unit keeps within (the
// arena's size less the edge, the clamp's own differences), the sixth of the units that refreshes and the step's
// length as the age and the cooldown take it. Nothing the loop calls changes them: the view and the rules stay as
// they are through the step, and only `update` advances the refresh phase. A local the steps' calls cannot reach,
// it stays put while they store to the units.
struct Crowd::StepFrame {
  Vec2 grown_corner;
  Vec2 grown_end;
  Vec2 far_edge;
  int refresh_phase;
  Vec2 age_and_cooldown_step;  // (-step, step): what the age and the cooldown take away, before their masks
};

KEEP_SCALAR void Crowd::update(double delta, Run& game) {
  // 1.
  // The separation grid's rebuild lights the support units' auras on its way (the aura refresh's first part).
  const Vec2 half = Depth::half_world_view(game.view_size);
  const Rect view = Rect::from(game.camera - half, half * 2.0);
  settle_auras(delta, file_crowd(&view), view);
  separation_frame = (separation_frame + 1) % 6;

  // 2. The busy units were counted by the crowd grid's rebuild above.

  // 3. Units appended during the step (summons) begin with the next one. Spawning refuses at the enemy limit, so
  // with room for that many the list never moves while it grows, and each unit is reached through its own slot
  // (holding a copy of its handle would cost two atomic counts a unit).
  // A unit moves only in its own step, so copying its position back after the step keeps the packed bodies that
  // separation reads equal to the units (coordinate by coordinate: see KEEP_SCALAR).
  units.reserve(std::max(units.size(), static_cast<size_t>(std::max(0, game.rules->enemy_limit))));
  const size_t count = units.size();
  // The off-screen clock's view, the same for every unit of the step.
  const Rect grown_view = view.grown(kViewGrowth);
  const Vec2 size = game.rules->arena_size;
  const StepFrame frame{{grown_view.x, grown_view.y},
                        {grown_view.x + grown_view.w, grown_view.y + grown_view.h},
                        {size.x - kEdge, size.y - kEdge},
                        separation_frame,
                        {-delta, delta}};
  // The list and the packed bodies through pointers of their own, which the steps' stores cannot alias: neither
  // moves during the loop.
  const std::shared_ptr<EnemyUnit>* const list = units.data();
  const CrowdBodies::Mover bodies = bodies_.mover();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<EnemyUnit>& unit = list[i];
    // The unit itself, held across its step: a retired unit keeps its slot until the step ends.
    const EnemyUnit& stepped = *unit;
    if (!stepped.alive) continue;
    step_unit(unit, delta, game, view, frame);
    bodies.moved(i, stepped.pos);
  }

  // 24, with the drawing velocity of every unit that stays, and the aura refresh.
  settle_auras(0.0, finish_step(delta, view), view);
}

// Inline in the step: most of its callers are refused here, before they look up their table entry.
template <typename SpecOf>
KEEP_SCALAR [[gnu::always_inline]] inline bool Crowd::refuses_attack(EnemyUnit& u, const SpecOf& spec_of,
                                                                     double distance, const Run& game,
                                                                     const Rect& view) const {
  // An attack out of range, out of view or while an area still runs starts nothing (6 below). A unit that would
  // take its own attack or the template due in its cycle is told so from that range alone, before a profile is
  // copied: most ready units are out of range most steps.
  if (u.tier == EnemyTier::boss || u.queued_attack || u.return_pending || u.behavior == Behavior::thief) return false;
  const bool cycles = u.behavior == Behavior::keeper_echo || u.behavior == Behavior::roster;
  if (!cycles || !spec_of().roster_actions.empty()) {
    const double range = cycles ? due_template(u, spec_of()).trigger_range : u.attack.trigger_range;
    if (!(distance < range) || !view.contains(u.pos) || u.hazard_left > 0.0) return true;
  }
  // The busy caps (7 below) turn away nearly every such unit in range while the field is busy, and nothing is
  // written to the unit before them on this path: asked before a profile is built.
  return caps_full(u, std::clamp(game.stage_index, 0, 2), game);
}

template <typename SpecOf>
KEEP_SCALAR [[gnu::always_inline]] inline Vec2 Crowd::try_attack(EnemyUnit& u, const SpecOf& spec_of, Vec2 direction,
                                                                 double distance, Vec2 movement, Run& game,
                                                                 const Rect& view) {
  if (refuses_attack(u, spec_of, distance, game, view)) return movement;
  return start_attack(u, spec_of(), direction, distance, movement, game, view);
}

// Inline in the crowd's loop: its rare calls are cold, so the registers the step keeps across the others are saved
// once a step rather than once a unit.
KEEP_SCALAR [[gnu::always_inline]] inline void Crowd::step_unit(const std::shared_ptr<EnemyUnit>& unit, double d,
                                                                Run& game, const Rect& view, const StepFrame& frame) {
  EnemyUnit& u = *unit;
  const Vec2 player = game.player_pos;

  // 4. The walk of the step starts at 0: written on each way out of the step, once (only the drawing reads it).
  // The unit's table entry, looked up only where it is read (an announcement, an attack, a dash's hurt): most
  // units read none of it in a step.
  const auto spec = [&]() -> const EnemySpec& { return game.rules->enemy_specs[static_cast<size_t>(u.kind)]; };

  // 5-6. Far-off normals that stay off screen make room for new ones.
  // Here and below, the case nearly every unit takes is told to the compiler (on view, in sight, no knockback), so
  // that it falls through instead of jumping aside and back.
  u.outside = __builtin_expect(inside(frame.grown_corner, frame.grown_end, u.pos), 1) ? 0.0 : u.outside + d;
  if (u.tier == EnemyTier::normal && u.outside > kRecycleSeconds &&
      u.pos.distance_squared_to(player) > kRecycleDistance2 && !game.events->is_target(u.id)) {
    u.moving_distance = 0.0;
    retire(unit);
    return;
  }

  // 7.
  if (u.arrival > 0.0) {
    u.moving_distance = 0.0;
    u.arrival = count_down(u.arrival, d);
    return;
  }

  // 8. The first sight of an id the profile has never met is announced once, ever.
  // Asked first whether it was met already: nearly every unit was.
  if (!u.encountered && u.tier != EnemyTier::object && view.contains(u.pos)) note_first_sight(u, game);

  // 9.
  // The twelve timers lie side by side in the unit: six pairs, each read and written as one.
  count_down_pair(u.recover, u.mechanic_vulnerable, d);
  count_down_pair(u.snare_left, u.source_flash, d);
  count_down_pair(u.stun, u.flash, d);
  count_down_pair(u.visual_hit_left, u.react, d);
  count_down_pair(u.cast, u.broken, d);
  count_down_pair(u.guard_flash, u.guard, d);
  Exclusive::tick_owned(u, d, game);
  Exclusive::sync_route(u, game);
  if (u.hazard_left > 0.0) tick_area_aside(*this, u, d, game);

  // 10.
  // Taking away +0 leaves every cooldown as it is (-0 and not-a-number too), so the step or +0 is chosen by a mask
  // rather than a branch: a field's attackers and others are mixed.
  // The masks are read from a table by the behaviour. Where SSE2 is present the age, beside the cooldown in the
  // unit, takes its step in the same packed difference: taking away the step's negation is adding the step, to the
  // last bit (the fixed step is a number).
  const StepMask& masks = kStepMasks[static_cast<size_t>(u.behavior)];
  const bool attacker = masks.cooldown != 0;  // EnemyTraits::attacks, as the table keeps it
#if defined(__SSE2__)
  const __m128d taken = _mm_and_pd(_mm_loadu_pd(&frame.age_and_cooldown_step.x),
                                   _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(&masks))));
  _mm_storeu_pd(&u.age, _mm_sub_pd(_mm_loadu_pd(&u.age), taken));
#else
  u.age += d;
  u.cooldown -= std::bit_cast<double>(std::bit_cast<uint64_t>(d) & masks.cooldown);
#endif

  // 11. Slows: the strongest one counts; bosses shrug them off and elites take at most a quarter.
  if (u.snare_left <= 0.0) u.snare_strength = 0.0;
  const double field_slow = u.field_slows.empty() ? 0.0 : strongest_field_slow(u, d);
  double slow = std::max(u.snare_strength, field_slow);
  if (u.tier != EnemyTier::normal) {
    if (u.tier == EnemyTier::boss) slow = 0.0;
    if (u.tier == EnemyTier::elite) slow = std::min(slow, kEliteSlowCap);
  }
  u.speed = u.base_speed * capped(1.0 + u.wave_bonus + u.support_bonus, kMaxSpeedFactor) * (1.0 - slow);

  // 12.
  if (u.tier == EnemyTier::boss && !u.linked_wards.empty()) {
    ward_boss(*this, u);
  }

  // 13.
  const Vec2 destination = game.relics->decoy ? decoyed_destination(u, game, player) : player;
  const Vec2 offset = destination - u.pos;
  const double distance = offset.length();
  const Vec2 direction = offset / std::max(distance, 0.01);
  // The side heading, taken only by the cases below that walk across: most units walk none of them.
  const auto perpendicular = [&] { return direction.perpendicular(); };

  // 14. Sight, steering and separation are refreshed for a sixth of the units per step, always toward the
  // traveler.
  if (u.refresh_phase == frame.refresh_phase) {
    // The traveler given coordinate by coordinate: handed over as a copy of `player`, the compiler kept a second
    // copy of it on the stack for every unit.
    u.separate = separation_for(u);
    u.sight = game.arena->line_clear(u.pos, Vec2{player.x, player.y}, u.radius);
    if (!u.sight) u.nav_dir = game.arena->steer(u.pos, Vec2{player.x, player.y}, u.radius, 0);
  }

  // 15.
  const Vec2 travel = __builtin_expect(u.sight, 1) ? direction : u.nav_dir;
  const double speed = u.speed;
  Vec2 movement = travel * speed;

  // 16. Behaviour, for the kinds that have a case (told apart by one bit, as the walking kinds below).
  if (((kSwitchedBehaviors >> static_cast<unsigned>(u.behavior)) & 1U) != 0U) {
    switch (u.behavior) {
      case Behavior::spit:
      case Behavior::fan:
      case Behavior::binder:
        if (distance < 105.0) {
          movement = -direction * (speed * 0.6);
        } else if (distance < 150.0) {
          movement = perpendicular() * (std::sin(u.age * 0.8) * 9.0);
        }
        break;
      case Behavior::support:
      case Behavior::ward:
        if (distance < 115.0) {
          movement = -direction * (speed * 0.6);
        } else if (distance <= 165.0) {
          movement = {};
        }
        break;
      case Behavior::root:
        if (distance <= 180.0) movement = {};
        break;
      case Behavior::flank:
        if (distance < 48.0) {
          movement = perpendicular() * (u.side * speed);
        } else if (distance <= 150.0) {
          movement = kFlankSwing.apply(direction, u.side) * speed;
        }
        break;
      case Behavior::guard:
        if (u.guard > 0.0) movement = u.guard_dir * (speed / 3.0);
        break;
      default:
        break;
    }
  }

  // 17. Walking kind, over the behaviour. Most units walk plainly or their exclusive way, which this leaves
  // alone: one bit tells them apart, so that only the others take the switch's table.
  if (((kSwitchedKinds >> static_cast<unsigned>(u.movement)) & 1U) != 0U) {
    switch (u.movement) {
      case Movement::zigzag:
        movement = direction.rotated(std::sin(u.age * 3.0) * 0.65) * speed;
        break;
      case Movement::flank:
        if (distance < 155.0) movement = kFlankWalk.apply(direction, u.side) * speed;
        break;
      case Movement::kite:
        if (distance < 95.0) {
          movement = -direction * (speed * 0.75);
        } else if (distance < 155.0) {
          movement = perpendicular() * (u.side * speed * 0.45);
        }
        break;
      case Movement::anchor:
        if (distance < 190.0) movement = {};
        break;
      case Movement::hold:
        if (distance < 120.0) movement = {};
        break;
      case Movement::orbit:
        if (distance < 65.0) {
          movement = -direction * (speed * 0.6);
        } else if (distance < 165.0) {
          movement = perpendicular() * (u.side * speed * 0.85);
        }
        break;
      default:
        break;
    }
  }

  // 18-19. Without sight the flow field rules, except for the exclusive walking kinds.
  if (!u.sight) movement = travel * speed;
  if (Exclusive::walks_own_way(u.movement)) {
    const Vec2 exclusive = Exclusive::movement(u, distance, travel);
    if (finite(exclusive)) movement = exclusive;
  }

  // 20-23. A unit at rest (nothing running: see `at_rest`) that is not ready to strike, or that the quick refusals
  // turn away, takes the rest of the step without the action chain and without the tests of what the chain runs,
  // all known false for it: most units, most steps. The rest of the step is written once, for both, with those
  // parts kept out at compile time.
  const bool ready = attacker && u.cooldown <= 0.0 && u.recover <= 0.0;
  const bool rest = at_rest(u);
  const auto finish = [&](auto resting) {
    constexpr bool kResting = decltype(resting)::value;
    // 20. Action. A unit at rest in this form is ready to strike: the test of rest, taken once, sends it straight
    // to the chain's last link (at rest, every link before it is known false).
    bool dashing = false;
    bool hopping = false;
    if constexpr (!kResting) {
      if (!rest && u.stun > 0.0) {
        u.dash = 0.0;
        u.hop_left = 0.0;
        u.air_height = 0.0;
        u.queued_attack.reset();
        // An ordinary windup waits out the stun; an exclusive one is lost.
        if (u.warn > 0.0 && u.attack.exclusive) {
          u.warn = 0.0;
          u.cooldown = std::max(0.8, u.cooldown);
          u.recover = std::max(0.4, u.recover);
        }
        movement = {};
      } else if (!rest && u.hop_left > 0.0) {
        tick_hop_aside(*this, u, d, game);
        dashing = true;
        hopping = true;
        movement = {};
      } else if (!rest && u.dash > 0.0) {
        dashing = true;
        // The last step of a dash moves only for the time left.
        movement = d > 0.0 ? u.aim * (u.attack.speed * (std::min(d, u.dash) / d)) : Vec2{};
        u.dash = count_down(u.dash, d);
        if (u.dash <= 0.0) {
          if (u.behavior == Behavior::flank || u.behavior == Behavior::roster) u.retreat = u.attack.retreat;
          if (u.return_pending) u.cooldown = 0.15;
          if (u.queued_attack) u.cooldown = 0.2;
        }
      } else if (!rest && u.retreat > 0.0) {
        movement = -u.aim * speed;
        u.retreat = count_down(u.retreat, d);
      } else if (!rest && u.warn > 0.0) {
        u.warn -= d;
        movement = {};
        if (u.warn <= 0.0) {
          perform_attack_aside(*this, u, game);
        }
      } else if (ready) {
        // A unit at rest was already let through the quick refusals (below).
        movement = rest ? start_attack(u, spec(), direction, distance, movement, game, view)
                        : try_attack(u, spec, direction, distance, movement, game, view);
      }
    }
    // At rest, the stun, hop, dash and windup stay at or below 0 to the end of the step.

    // 21.
    if (u.tier == EnemyTier::boss) {
      if (distance < 65.0 && (kResting || u.dash <= 0.0)) movement *= 0.3;
      if (u.hazard_left > 0.0) movement = {};
    }
    if (!kResting && u.warn > 0.0 && u.attack.exclusive) u.separate = {};
    if (u.recover > 0.0 &&
        (kResting || (!dashing && !hopping && u.dash <= 0.0 && u.hop_left <= 0.0 && u.warn <= 0.0)) &&
        u.attack.kind != ActionKind::rouse) {
      movement = {};
      u.separate = {};
    }
    if (u.movement == Movement::ambush && u.awake <= 0.0) {
      movement = {};
      u.separate = {};
    }
    if (u.stationary_link) {
      movement = {};
      u.separate = {};
      u.knock = {};
    }

    // 22. The walk trial measures the walking alone, for the walk cycle; the real move adds the push apart and the
    // knockback. When those add nothing the trial already is the move.
    // Most units carry no knockback: its length is then 0 without a product or a root, and the trial's test below
    // reuses the answer. A length that comes out 0 from tiny coordinates is 0 without its root too.
    const bool unknocked = zero(u.knock);  // unchanged until its decay below, as the length
    double knock = 0.0;
    if (__builtin_expect(!unknocked, 0)) {
      const double knock_squared = u.knock.length_squared();
      knock = knock_squared == 0.0 ? 0.0 : std::sqrt(knock_squared);
    }
    // A walking unit neither dashes nor hops, so its push apart is its own; the real move, and a dash's test of its
    // line, are worked out only where the trial is not the move.
    const bool walking = !dashing && (kResting || u.stun <= 0.0) && knock < 1.0;
    bool have_move = false;
    // Where the move leaves the unit, written to it once, clamped, below: nothing between reads its place (a
    // stopped dash sets timers only).
    Vec2 moved_to = u.pos;
    if (!walking) u.moving_distance = 0.0;
    // Read once: the arena's moves cannot change it, and each would otherwise read it again after the other.
    const double radius = u.radius;
    if (walking) {
      const Vec2 trial = game.arena->move(u.pos, movement * d, radius);
      const Vec2 walked = trial - u.pos;
      // Standing and walking units are mixed, so neither the length nor the facing branches on standing: the root
      // of a standing unit's +0 is +0, and the facing is a conditional move (even odds, given to the compiler, keep
      // it from a branch that would often be guessed wrong).
      u.moving_distance = walked.length();
      u.walk_distance += u.moving_distance;
      const int facing = walked.x > 0.0 ? 1 : -1;
      const int last = u.last_dir;
      u.last_dir = __builtin_expect_with_probability(std::fabs(walked.x) > 0.001, 1, 0.5) ? facing : last;
      // The push apart compared coordinate by coordinate: a sixth of the units wrote it in this very step, and a
      // packed read of two fresh halves would wait for them.
      if (unknocked && u.separate == Vec2{}) {
        moved_to = trial;
        have_move = true;
      }
    }
    if (!have_move) {
      const Vec2 from = u.pos;
      const Vec2 separate = dashing ? Vec2{} : u.separate;
      const Vec2 displacement = hopping ? Vec2{} : (movement + separate + u.knock) * d;
      moved_to = game.arena->move(from, displacement, radius);
      if (dashing && !hopping && moved_to.distance_squared_to(from + displacement) > kLineTolerance2) {
        stop_dash(u, game);
      }
    }
    u.knock = __builtin_expect(knock > kKnockDecay * d, 0) ? u.knock * ((knock - kKnockDecay * d) / knock) : Vec2{};
    u.pos = kept_inside(moved_to, frame.far_edge);

    // 23. Contact.
    const double touch = radius + 6.0;
    // The distance first: most units touch nothing.
    if (u.pos.distance_squared_to(player) < touch * touch && u.tier != EnemyTier::object && !hopping) {
      if (dashing) {
        game.hurt_player(EnemyActions::damage(u.attack, u.damage, spec().damage), direction, u, u.attack.source);
      } else {
        game.hurt_player(u.damage, direction, u, kContact);
      }
    }
  };
  // A ready unit at rest that the quick refusals turn away is left as it was, at rest: it takes the resting form
  // too (the refusals write nothing to it but the cache of its due template).
  if (rest && (!ready || refuses_attack(u, spec, distance, game, view))) {
    finish(std::true_type{});
  } else {
    finish(std::false_type{});
  }
}

bool Crowd::caps_full(const EnemyUnit& u, int stage, const Run& game) const {
  if (u.tier == EnemyTier::normal) return normal_busy_ >= 4 + std::min(2, stage);
  const auto striking = std::count_if(game.environment_hazards.begin(), game.environment_hazards.end(),
                                      [](const EnvironmentHazard& h) { return h.left > -0.35; });
  return heavy_busy_ + striking >= 2;
}

Vec2 Crowd::start_attack(EnemyUnit& u, const EnemySpec& spec, Vec2 direction, double distance, Vec2 movement, Run& game,
                         const Rect& view) {
  const int stage = std::clamp(game.stage_index, 0, 2);
  const bool boss = u.tier == EnemyTier::boss;
  const bool enraged = u.hp < u.max_hp * 0.5;

  // 1-5. The profile: units that attack in a cycle take the one due; a follow-up, a return leg or a theft
  // replaces it. Nothing is written to the unit until the attack really starts.
  AttackProfile candidate;
  const AttackProfile* chosen = &u.attack;
  bool from_queue = false;
  bool returning = false;
  if (boss || u.behavior == Behavior::keeper_echo || u.behavior == Behavior::roster) {
    candidate = EnemyActions::profile(spec, u.action, enraged, stage);
    chosen = &candidate;
  }
  if (boss && game.progress->revision >= 2) {
    const double ratio = u.max_hp > 0.0 ? u.hp / u.max_hp : 0.0;
    const double threshold = game.difficulty >= 5 ? 0.75 : 0.65;
    if (game.difficulty >= 4 && ratio <= threshold)
      candidate = EnemyActions::profile(spec, u.action + 1, enraged, stage);
    if (auto variant = Signatures::invasion(spec.id, candidate, game.difficulty, ratio))
      candidate = std::move(*variant);
  }
  if (u.queued_attack) {
    candidate = *u.queued_attack;
    chosen = &candidate;
    from_queue = true;
    // A variant follow-up that cannot start at once is dropped.
    if (candidate.variant && candidate.continuation) {
      u.queued_attack.reset();
      from_queue = false;
    }
  }
  if (u.return_pending) {
    candidate = AttackProfile(Expedition::move_data("dash", stage));
    candidate.windup = 0.65;
    candidate.active = 0.32;
    candidate.reach = candidate.speed * 0.32;
    candidate.source = "折返回袭";
    candidate.continuation = true;
    chosen = &candidate;
    returning = true;
  }
  int steal_target = -1;
  Vec2 steal_point;
  if (u.behavior == Behavior::thief) {
    for (const Remnant& r : game.combat->remnants) {
      if (r.pos.distance_squared_to(u.pos) < 58.0 * 58.0 && game.arena->line_clear(u.pos, r.pos, 1.0)) {
        steal_target = r.id;
        steal_point = r.pos;
        break;
      }
    }
    if (steal_target < 0) {
      u.cooldown = 0.5;
      return movement;
    }
    candidate = AttackProfile(EnemyAction{.kind = ActionKind::steal,
                                          .windup = 0.9,
                                          .cooldown = 3.0,
                                          .radius = 28.0,
                                          .damage_scale = 0.0,
                                          .target_player = true,
                                          .source = "夺取残影"});
    chosen = &candidate;
  }

  // 6-7. Range, sight of the traveler for bolts, no area still running, and the busy caps.
  if (!(distance < chosen->trigger_range) || !view.contains(u.pos) || u.hazard_left > 0.0) return movement;
  const bool bolts = chosen->kind == ActionKind::projectile || chosen->kind == ActionKind::ring;
  if (bolts && !game.arena->line_clear(u.pos, game.player_pos, 3.0)) return movement;
  if (caps_full(u, stage, game)) return movement;

  // 8. Heading and target point.
  Vec2 aim = direction;
  Vec2 point = u.behavior == Behavior::thief ? steal_point : (chosen->target_player ? game.player_pos : u.pos);
  if (chosen->continuation) {
    if (chosen->locked_direction) aim = *chosen->locked_direction;
    if (chosen->locked_point) point = *chosen->locked_point;
  }

  // 10. A roster line, sweep or pinch keeps only the points it can see; with none it waits. Exclusive areas are
  // clipped by their own readying, once.
  const bool clipped_here = u.behavior == Behavior::roster && !chosen->exclusive &&
                            (chosen->pattern == AreaPattern::line || chosen->pattern == AreaPattern::sweep ||
                             chosen->pattern == AreaPattern::pinch);
  PointList kept;
  std::array<int, PointList::CAPACITY> indices{};
  if (clipped_here) {
    if (chosen != &candidate) {
      candidate = *chosen;
      chosen = &candidate;
    }
    candidate.direction = aim;
    const PointList all = EnemyActions::area_centers(candidate, u.pos, point);
    const double padding = std::max(1.0, candidate.radius * 0.25);
    for (size_t i = 0; i < all.size(); ++i) {
      if (!game.arena->line_clear(u.pos, all[i], padding)) continue;
      indices[kept.size()] = static_cast<int>(i);
      kept.push_back(all[i]);
    }
    if (kept.empty()) {
      u.cooldown = 0.7;
      return movement;
    }
  }

  // The attack starts. Copied, not moved, so the unit's lists keep their room.
  if (chosen != &u.attack) u.attack = candidate;
  u.aim = aim;
  u.attack_point = point;
  u.attack.direction = aim;
  if (clipped_here) {
    u.attack.clipped = true;
    u.attack.clipped_centers.assign(kept.begin(), kept.end());
    u.attack.point_indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(kept.size()));
  }
  if (u.behavior == Behavior::thief) {
    u.steal_target = steal_target;
    u.steal_point = steal_point;
  }
  // A follow-up, once taken, is spent.
  if (from_queue) u.queued_attack.reset();
  if (returning) u.return_pending = false;

  // 9.
  if (boss) Signatures::prepare(u, u.attack, game);
  if (u.attack.exclusive) {
    Exclusive::prepare(u, u.attack, game);
    u.queued_attack.reset();
  }

  // 11.
  u.warn = u.attack.windup;
  Cues::emit(game, u, u.attack, "warning");
  if (u.tier == EnemyTier::normal) {
    normal_busy_ += 1;
  } else {
    heavy_busy_ += 1;
  }
  if (u.warn <= 0.0) perform_attack(u, game);
  return {};
}
