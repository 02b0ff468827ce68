#include "combat/Combat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Geometry.h"
#include "base/TextTable.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kKickWindow = 0.08;       // s within which only a stronger kick replaces the last
constexpr double kMergeDistance2 = 576.0;  // px^2: same-family drops closer than 24 px merge
constexpr double kOtherFamily = 100000000.0;
constexpr double kBoltReach2 = 81.0;  // px^2: a bolt passing closer than 9 px hits
// How far beyond the move's sight box (itself grown by the padding and the sight margin, 2.96 px) the traveler may
// stand and still be within the 9 px: 9.06 px from the move's span on some axis leaves the spare far above any
// rounding of the nearest point, which lies in that span.
constexpr double kBoltNear = 6.1;
constexpr double kBoltPadding = 2.95;  // px a bolt's path must keep from obstacles
constexpr double kTravelSlack = 0.00001;
constexpr double kHazardLinger = -0.3;  // s a spent blast stays for drawing
constexpr double kFloaterRise = 19.0;   // px/s
constexpr size_t kSpareMembers = 256;   // remnant member entries kept for reuse
constexpr size_t kRoutePoints = 3;      // a bolt's route bounces once: launch, bounce, end
// A bolt's clear box covers its flight this far ahead (px), else, where an obstacle's bounds touch that box, a
// shorter stretch (a bolt flying along a wall still takes the short path for a few moves); where they touch that
// too, the next few moves ask the arena without seeking another.
constexpr double kClearAhead = 64.0;
constexpr double kClearAheadShort = 16.0;
constexpr int kClearRetry = 4;
// The margin `Arena::line_clear` grows a line's box by, beyond the widening, before it tests the obstacles' bounds.
constexpr double kSightMargin = 0.01;

template <typename T>
void push_capped(std::vector<T>& list, size_t limit, T item) {
  if (limit == 0) return;
  if (list.size() >= limit) list.erase(list.begin());
  list.push_back(std::move(item));
}

// Ages every item, handing each one that ran out to `on_spent` before it goes. The list is walked a second time
// only when an item ran out: most steps none does.
template <typename T, typename OnSpent>
void age(std::vector<T>& list, double delta, OnSpent on_spent) {
  bool spent = false;
  for (auto& item : list) {
    item.life -= delta;
    if (item.life <= 0.0) {
      on_spent(item);
      spent = true;
    }
  }
  if (spent) std::erase_if(list, [](const T& item) { return item.life <= 0.0; });
}

template <typename T>
void age(std::vector<T>& list, double delta) {
  age(list, delta, [](T&) {});
}

size_t limit_of(int limit) {
  return static_cast<size_t>(std::max(0, limit));
}

// How far inside a clear box the ends of a move keep for the move's grown box to lie inside it (px), and how far
// out from a move's ends the traveler counts as possibly near it: each a micron beyond the exact figure, far more
// than the few roundings of the box's own arithmetic at any coordinate below `kFarCoordinate`.
constexpr double kMicron = 0.000001;
constexpr double kInsideMargin = kBoltPadding + kSightMargin + kMicron;
constexpr double kNearReach = kBoltPadding + kSightMargin + kBoltNear + kMicron;
constexpr double kFarCoordinate = 1000000.0;  // px: a clear box reaching beyond it gets no span

// Gives a bolt its clear box and the span both ends of a move must lie in for the move's box, grown by the padding
// and the sight margin as `advance_bolt` grows it, to lie inside that box: the box shrunk by that growth and a
// micron. The micron outweighs every rounding of the two computations, so a move whose ends lie in the span passes
// `advance_bolt`'s enclosure test too; an empty box, or one too far out for that to hold, gets an empty span.
void set_clear(EnemyBolt& bolt, const Rect& clear) {
  bolt.clear = clear;
  const double right = clear.x + clear.w;
  const double bottom = clear.y + clear.h;
  const bool near_enough = std::fabs(clear.x) < kFarCoordinate && std::fabs(clear.y) < kFarCoordinate &&
                           std::fabs(right) < kFarCoordinate && std::fabs(bottom) < kFarCoordinate;
  if (!near_enough || !(clear.w >= 0.0 && clear.h >= 0.0)) {
    bolt.clear_low = {1.0, 1.0};
    bolt.clear_high = {-1.0, -1.0};
    return;
  }
  bolt.clear_low = {clear.x + kInsideMargin, clear.y + kInsideMargin};
  bolt.clear_high = {right - kInsideMargin, bottom - kInsideMargin};
}

// The step of the common bolt, in a few lines: a straight one whose move keeps inside its clear span, with the
// traveler well away from the move. It makes the same move as `advance_bolt`, and writes it only when that step
// would find the move enclosed by the clear box (no sight test, no change of the box) and the traveler outside the
// move's near box (no nearest point, no hit): its tests are those of `advance_bolt` widened by a micron toward the
// full step. Otherwise it changes nothing and the bolt takes the full step.
bool fly_clear(EnemyBolt& bolt, double delta, Vec2 traveler) {
  if (!bolt.route.empty()) return false;
  const double life = bolt.life - delta;
  const double travel = bolt.speed * delta;
  if (!(travel > kTravelSlack && life > 0.0)) return false;
#if defined(__SSE2__)
  // Both coordinates at once, with the same sums lane by lane: the packed minimum (maximum) of (to, from) takes
  // `to` only where it is less (greater), as std::min (std::max) of (from, to) does. Each packed comparison is
  // false in a lane holding not-a-number, as the scalar one is.
  static_assert(sizeof(Vec2) == 2 * sizeof(double), "a point's pair is read from its fields as they lie");
  const __m128d from = _mm_loadu_pd(&bolt.pos.x);
  const __m128d to = _mm_add_pd(from, _mm_mul_pd(_mm_loadu_pd(&bolt.dir.x), _mm_set1_pd(travel)));
  const __m128d low = _mm_min_pd(to, from);
  const __m128d high = _mm_max_pd(to, from);
  const __m128d inside = _mm_and_pd(_mm_cmpge_pd(low, _mm_loadu_pd(&bolt.clear_low.x)),
                                    _mm_cmple_pd(high, _mm_loadu_pd(&bolt.clear_high.x)));
  const __m128d reach = _mm_set1_pd(kNearReach);
  const __m128d at = _mm_loadu_pd(&traveler.x);
  // "Not above the far side" is true in a lane holding not-a-number, which only sends the bolt the full way.
  const __m128d close =
      _mm_and_pd(_mm_cmpge_pd(at, _mm_sub_pd(low, reach)), _mm_cmpnlt_pd(_mm_add_pd(high, reach), at));
  if (_mm_movemask_pd(inside) != 3 || _mm_movemask_pd(close) == 3) return false;
  _mm_storeu_pd(&bolt.pos.x, to);
#else
  const Vec2 to = bolt.pos + bolt.dir * travel;
  const Vec2 low{std::min(to.x, bolt.pos.x), std::min(to.y, bolt.pos.y)};
  const Vec2 high{std::max(to.x, bolt.pos.x), std::max(to.y, bolt.pos.y)};
  const bool inside = low.x >= bolt.clear_low.x && low.y >= bolt.clear_low.y && high.x <= bolt.clear_high.x &&
                      high.y <= bolt.clear_high.y;
  const bool close = traveler.x >= low.x - kNearReach && traveler.y >= low.y - kNearReach &&
                     traveler.x <= high.x + kNearReach && traveler.y <= high.y + kNearReach;
  if (!inside || close) return false;
  bolt.pos = to;
#endif
  bolt.life = life;
  return true;
}

}  // namespace

namespace {

constexpr TextTable<EffectKind, 15> EFFECT_KIND_TEXTS = {{
    {EffectKind::hit, "hit"},
    {EffectKind::erosion_hit, "erosion_hit"},
    {EffectKind::lantern_hit, "lantern_hit"},
    {EffectKind::death, "death"},
    {EffectKind::afterimage, "afterimage"},
    {EffectKind::camera_kick, "camera_kick"},
    {EffectKind::absorb, "absorb"},
    {EffectKind::pierce, "pierce"},
    {EffectKind::wheel_echo, "wheel_echo"},
    {EffectKind::capture_pulse, "capture_pulse"},
    {EffectKind::claw_impact, "claw_impact"},
    {EffectKind::skill_repeat, "skill_repeat"},
    {EffectKind::shadow_burst, "shadow_burst"},
    {EffectKind::predator_burst, "predator_burst"},
    {EffectKind::evolution_burst, "evolution_burst"},
}};

constexpr TextTable<ProcShape, 3> PROC_SHAPE_TEXTS = {{
    {ProcShape::circle, "circle"},
    {ProcShape::line, "line"},
    {ProcShape::fan, "fan"},
}};

}  // namespace

std::string_view effect_kind_text(EffectKind kind) {
  return text_of(EFFECT_KIND_TEXTS, kind);
}

std::string_view proc_shape_text(ProcShape shape) {
  return text_of(PROC_SHAPE_TEXTS, shape);
}

Combat::Combat(const RunRules* rules) {
  if (rules != nullptr) {
    effect_limit = rules->effect_limit;
    floater_limit = rules->floater_limit;
    remnant_limit = rules->remnant_limit;
    enemy_bolt_limit = rules->enemy_bolt_limit;
  }
  // Room for full lists up front, so a busy step never grows them.
  effects.reserve(limit_of(effect_limit));
  critical_effects.reserve(CRITICAL_LIMIT);
  capture_feedback.reserve(CAPTURE_PULSE_LIMIT);
  floaters.reserve(limit_of(floater_limit));
  captures.reserve(SILHOUETTE_LIMIT);
  remnants.reserve(limit_of(remnant_limit));
  enemy_bolts.reserve(limit_of(enemy_bolt_limit));
  enemy_hazards.reserve(8);
  // Member entries made up front, with room for any enemy id, so that remnants appearing in play make none.
  spare_members_.reserve(kSpareMembers);
  std::map<std::string, int> maker;
  for (size_t i = 0; i < kSpareMembers; ++i) {
    std::string key;
    key.reserve(32);
    maker.emplace(std::move(key), 0);
    spare_members_.push_back(maker.extract(maker.begin()));
  }
  spare_routes_.resize(limit_of(enemy_bolt_limit));
  for (auto& route : spare_routes_) route.reserve(kRoutePoints);
  spare_footprints_.resize(CRITICAL_LIMIT + 1);
  for (auto& footprint : spare_footprints_) footprint.reserve(FOOTPRINT_ROOM);
}

void Combat::effect(EffectKind kind, Vec2 pos, Vec2 dir, Color color, double life, double size, EffectPayload payload) {
  Effect e{kind, pos, dir, color, life, life, size, {}, {}, {}, {}};
  if (kind == EffectKind::capture_pulse) {
    push_capped(capture_feedback, CAPTURE_PULSE_LIMIT, std::move(e));
    return;
  }
  e.pose = std::move(payload.pose);
  e.arc = payload.arc;
  if (!payload.footprint.empty()) {
    if (!spare_footprints_.empty()) {
      e.footprint = std::move(spare_footprints_.back());
      spare_footprints_.pop_back();
    }
    e.footprint.assign(payload.footprint.begin(), payload.footprint.end());
  }
  e.proc = payload.proc;
  std::vector<Effect>* list = &effects;
  size_t limit = limit_of(effect_limit);
  switch (kind) {
    case EffectKind::claw_impact:
    case EffectKind::skill_repeat:
    case EffectKind::shadow_burst:
    case EffectKind::predator_burst:
    case EffectKind::evolution_burst:
      list = &critical_effects;
      limit = CRITICAL_LIMIT;
      break;
    default:
      break;
  }
  // The oldest effect a full list drops gives its footprint back first, and so does an effect no list takes.
  if (limit == 0) {
    recycle(e);
    return;
  }
  if (list->size() >= limit) recycle(list->front());
  push_capped(*list, limit, std::move(e));
}

void Combat::recycle(Effect& effect) {
  if (effect.footprint.capacity() == 0) return;
  effect.footprint.clear();
  spare_footprints_.push_back(std::move(effect.footprint));
  effect.footprint = {};
}

void Combat::age_critical(double delta) {
  age(critical_effects, delta, [this](Effect& e) { recycle(e); });
}

void Combat::floater(std::string text, Vec2 pos, Color color) {
  push_capped(floaters, limit_of(floater_limit), Floater{std::move(text), pos, color, 0.75});
}

void Combat::impact(std::string_view token, Vec2 position, Vec2 direction, double strength, const Run& game) {
  if (token == impact_token) return;
  if (game.elapsed - impact_at < kKickWindow && strength <= impact_strength) return;
  impact_token = std::string(token);
  impact_at = game.elapsed;
  impact_strength = strength;
  std::erase_if(effects, [](const Effect& e) { return e.kind == EffectKind::camera_kick; });
  effect(EffectKind::camera_kick, position, direction, Color{}, 0.14, strength);
}

void Combat::capture_visual(const EnemyUnit& unit, int form, const Run& game) {
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(unit.kind)];
  CaptureSilhouette s;
  s.pos = unit.pos;
  s.enemy_id = spec.id;
  s.appearance_id = unit.appearance_id.empty() ? spec.appearance : unit.appearance_id;
  s.height = unit.height_override.value_or(spec.height);
  s.flip = EnemyActions::visual_flip(unit);
  s.guard_dir = unit.guard_dir;
  s.broken = unit.broken;
  s.form = form;
  push_capped(captures, SILHOUETTE_LIMIT, std::move(s));
}

void Combat::enemy_bolt(Vec2 origin, Vec2 direction, double speed, double damage, const Run& game,
                        const DamageSource& source, const std::vector<Vec2>& route) {
  (void)game;
  if (enemy_bolts.size() >= limit_of(enemy_bolt_limit)) return;
  EnemyBolt bolt;
  bolt.pos = origin;
  bolt.dir = direction;
  bolt.speed = speed;
  bolt.damage = damage;
  bolt.life = route.empty() ? 5.0 : 3.0;
  bolt.source = source;
  if (!route.empty() && !spare_routes_.empty()) {
    bolt.route = std::move(spare_routes_.back());
    spare_routes_.pop_back();
  }
  bolt.route.assign(route.begin(), route.end());
  enemy_bolts.push_back(std::move(bolt));
}

Remnant* Combat::merge_target(Vec2 position, int family) {
  // The nearest remnant, its own family first; the earlier one of equal scores.
  Remnant* winner = nullptr;
  double best = 0.0;
  for (Remnant& r : remnants) {
    const double score = r.pos.distance_squared_to(position) + (r.family != family ? kOtherFamily : 0.0);
    if (winner == nullptr || score < best) {
      winner = &r;
      best = score;
    }
  }
  const bool full = static_cast<int>(remnants.size()) >= remnant_limit;
  const bool close =
      winner != nullptr && winner->family == family && winner->pos.distance_squared_to(position) < kMergeDistance2;
  return winner != nullptr && (full || close) ? winner : nullptr;
}

void Combat::remnant(Vec2 position, const EnemySpec& spec, const Run& game, bool rewardable) {
  (void)game;
  const int value = spec.essence;
  if (value <= 0) return;
  const bool elite = spec.tier == "elite";
  if (Remnant* winner = merge_target(position, spec.family)) {
    // At the limit the winner keeps its own family, whatever the drop's.
    const int before = winner->value;
    winner->value += value;
    winner->reward_value = winner->reward_value.value_or(before) + (rewardable ? value : 0);
    winner->count += 1;
    winner->elite = winner->elite || elite;
    add_member(*winner, spec.id, 1);
    winner->life = std::max(winner->life, winner->elite ? 18.0 : 12.0);
    return;
  }
  Remnant r;
  r.id = next_remnant_id++;
  r.pos = position;
  r.family = spec.family;
  r.value = value;
  r.reward_value = rewardable ? value : 0;
  r.count = 1;
  r.elite = elite;
  add_member(r, spec.id, 1);
  r.life = elite ? 18.0 : 12.0;
  remnants.push_back(std::move(r));
}

void Combat::add_member(Remnant& r, const std::string& id, int count) {
  const auto it = r.members.find(id);
  if (it != r.members.end()) {
    it->second += count;
    return;
  }
  if (spare_members_.empty()) {
    r.members.emplace(id, count);
    return;
  }
  auto entry = std::move(spare_members_.back());
  spare_members_.pop_back();
  entry.key().assign(id);
  entry.mapped() = count;
  r.members.insert(std::move(entry));
}

void Combat::recycle(Remnant& r) {
  while (!r.members.empty()) {
    auto entry = r.members.extract(r.members.begin());
    // Beyond the room kept up front an entry is simply let go.
    if (spare_members_.size() < kSpareMembers) spare_members_.push_back(std::move(entry));
  }
}

void Combat::put_back(Remnant r) {
  // Only the limit merges a put-back: below it the thief's loot lies where it fell, as its own remnant.
  if (static_cast<int>(remnants.size()) >= remnant_limit) {
    if (Remnant* winner = merge_target(r.pos, r.family)) {
      const int before = winner->value;
      winner->value += r.value;
      winner->reward_value = winner->reward_value.value_or(before) + r.reward_value.value_or(r.value);
      winner->count += r.count;
      winner->elite = winner->elite || r.elite;
      for (const auto& [id, n] : r.members) add_member(*winner, id, n);
      recycle(r);
      winner->life = std::max(winner->life, winner->elite ? 18.0 : 12.0);
      return;
    }
  }
  r.id = next_remnant_id++;
  remnants.push_back(std::move(r));
}

AbsorbResult Combat::absorb_locked(const std::vector<int>& ids, Run& game) {
  AbsorbResult result;
  int shown = 0;
  for (size_t i = remnants.size(); i-- > 0;) {
    if (std::find(ids.begin(), ids.end(), remnants[i].id) == ids.end()) continue;
    Remnant r = std::move(remnants[i]);
    remnants.erase(remnants.begin() + static_cast<std::ptrdiff_t>(i));
    const int reward = r.reward_value.value_or(r.value);
    game.absorb(r.value, r.elite, "devour", reward);
    if (game.profile != nullptr) {
      for (const auto& [id, n] : r.members) game.profile->record_enemy(id, "absorbed");
    }
    if (reward > 0) game.events->on_absorbed(r.pos, reward, game);
    result.elite = result.elite || r.elite;
    result.count += r.count;
    result.value += r.value;
    if (shown < 4) {
      effect(EffectKind::absorb, r.pos, {}, Color::hex("76ded2"), 0.32);
      shown += 1;
    }
    recycle(r);
    // A hook of the absorption may have changed the list; keep walking from where it stands.
    i = std::min(i, remnants.size());
  }
  return result;
}

void Combat::clear_transients() {
  enemy_hazards.clear();
  for (Effect& e : critical_effects) recycle(e);
  for (Effect& e : effects) recycle(e);
  critical_effects.clear();
  enemy_bolts.clear();
  effects.clear();
  captures.clear();
  capture_feedback.clear();
  floaters.clear();
  impact_token.clear();
  impact_at = -100.0;
  impact_strength = 0.0;
}

void Combat::update(double delta, Run& game) {
  // 1.
  age_critical(delta);

  // 2. A blast goes off once, hurting a traveler at or within its radius, and lingers a moment for drawing.
  for (Hazard& h : enemy_hazards) {
    h.left -= delta;
    if (h.left > 0.0 || h.spent) continue;
    h.spent = true;
    if (game.player_pos.distance_squared_to(h.pos) <= h.radius * h.radius) {
      game.hurt_player(h.damage, {0.0, -1.0}, h.source);
    }
  }
  std::erase_if(enemy_hazards, [](const Hazard& h) { return h.left <= kHazardLinger; });

  // 3.
  if (!enemy_bolts.empty()) check_sight_bounds(*game.arena);
  // The traveler is read again after each full step: a hit by that bolt may move them. A clear flight changes
  // nothing but its own bolt.
  bool spent = false;
  Vec2 traveler = game.player_pos;
  for (EnemyBolt& bolt : enemy_bolts) {
    // A clear flight leaves the bolt with life to spare.
    if (fly_clear(bolt, delta, traveler)) continue;
    advance_bolt(bolt, delta, game);
    traveler = game.player_pos;
    spent = spent || bolt.life <= 0.0;
  }
  // The spent bolts leave, the others keep their order; their routes go back to the spares.
  if (spent) remove_spent_bolts();

  // 4.
  age(remnants, delta, [this](Remnant& r) { recycle(r); });
  age(effects, delta);
  age(capture_feedback, delta);
  for (Floater& f : floaters) f.pos.y -= kFloaterRise * delta;
  age(floaters, delta);
  age(captures, delta);
}

void Combat::remove_spent_bolts() {
  // A spent bolt's route goes back to the spares at once; a bolt that stays is moved down over the first gap (one
  // move, where a swap would make three of a record this size).
  size_t kept = 0;
  for (size_t i = 0; i < enemy_bolts.size(); ++i) {
    EnemyBolt& bolt = enemy_bolts[i];
    if (bolt.life <= 0.0) {
      if (bolt.route.capacity() > 0 && spare_routes_.size() < spare_routes_.capacity()) {
        bolt.route.clear();
        spare_routes_.push_back(std::move(bolt.route));
      }
      continue;
    }
    if (i != kept) enemy_bolts[kept] = std::move(bolt);
    ++kept;
  }
  enemy_bolts.erase(enemy_bolts.begin() + static_cast<std::ptrdiff_t>(kept), enemy_bolts.end());
}

void Combat::advance_bolt(EnemyBolt& bolt, double delta, Run& game) {
  bolt.life -= delta;
  double travel = bolt.speed * delta;
  while (travel > kTravelSlack && bolt.life > 0.0) {
    const Vec2 from = bolt.pos;
    if (!bolt.route.empty()) {
      // Along the route, one leg at a time; past its last point the bolt is spent.
      if (bolt.segment >= bolt.route.size()) {
        bolt.life = 0.0;
        break;
      }
      const Vec2 to = bolt.route[bolt.segment];
      const double gap = bolt.pos.distance_to(to);
      if (gap > 0.0) bolt.dir = (to - bolt.pos) / gap;
      const double step = std::min(travel, gap);
      bolt.pos = step >= gap ? to : bolt.pos + bolt.dir * step;
      travel -= step;
      if (bolt.pos.distance_to(to) <= kTravelSlack) bolt.segment += 1;
    } else {
      bolt.pos = bolt.pos + bolt.dir * travel;
      travel = 0.0;
    }
    // A wall stops it before it can reach the traveler beyond. `Arena::line_clear` finds a line blocked only by an
    // obstacle whose bounds touch the line's box grown by the widening and a margin (a closed test). Such bounds
    // also touch every box that encloses that one, so where the bolt's clear box (touched by no obstacle's bounds)
    // encloses the move's box, the move is clear: the same answer, without asking.
    const Rect box = Rect::spanning(from, bolt.pos).grown(kBoltPadding + kSightMargin);
    if (!bolt.clear.encloses(box) && !bolt_line_clear(bolt, from, *game.arena)) {
      bolt.life = 0.0;
      break;
    }
    // A traveler well away from the move's box on some axis is out of the bolt's reach: no nearest point needed.
    if (!box.grown(kBoltNear).contains_closed(game.player_pos)) continue;
    const Vec2 nearest = Geometry::closest_on_segment(game.player_pos, from, bolt.pos);
    if (nearest.distance_squared_to(game.player_pos) < kBoltReach2) {
      game.hurt_player(bolt.damage, bolt.dir, bolt.source);
      bolt.life = 0.0;
      // Whatever the hurt set off, the other bolts' boxes are checked against the obstacles as they now stand.
      check_sight_bounds(*game.arena);
      break;
    }
  }
}

bool Combat::bolt_line_clear(EnemyBolt& bolt, Vec2 from, const Arena& arena) {
  if (!arena.line_clear(from, bolt.pos, kBoltPadding)) return false;
  if (bolt.clear_wait > 0) {
    bolt.clear_wait -= 1;
    return true;
  }
  const auto box_ahead = [&](double ahead) {
    return Rect::spanning(from, bolt.pos + bolt.dir * ahead).grown(kBoltPadding + kSightMargin);
  };
  const auto touched_by_any = [&](const Rect& box) {
    return std::any_of(sight_bounds_.begin(), sight_bounds_.end(),
                       [&](const Rect& bounds) { return bounds.touches(box); });
  };
  Rect ahead = box_ahead(kClearAhead);
  bool touched = touched_by_any(ahead);
  if (touched) {
    ahead = box_ahead(kClearAheadShort);
    touched = touched_by_any(ahead);
  }
  set_clear(bolt, touched ? Rect{0.0, 0.0, -1.0, -1.0} : ahead);
  bolt.clear_wait = touched ? kClearRetry : 0;
  return true;
}

void Combat::check_sight_bounds(const Arena& arena) {
  const ObstacleList& obstacles = arena.obstacles;
  // A list of the revision last compared is the same list: nearly every step asks this of an unchanged one.
  if (obstacles.revision() == sight_revision_) return;
  sight_revision_ = obstacles.revision();
  bool same = sight_bounds_.size() == obstacles.size();
  for (size_t k = 0; same && k < obstacles.size(); ++k) same = sight_bounds_[k] == obstacles[k].bounds;
  if (same) return;
  sight_bounds_.clear();
  for (const Obstacle& o : obstacles) sight_bounds_.push_back(o.bounds);
  for (EnemyBolt& bolt : enemy_bolts) {
    set_clear(bolt, Rect{0.0, 0.0, -1.0, -1.0});
    bolt.clear_wait = 0;
  }
}
