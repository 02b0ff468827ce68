#include "combat/Targeting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numbers>
#include <string_view>

#include "base/InlineList.h"
#include "base/Numbers.h"
#include "combat/Definition.h"
#include "combat/Manifestations.h"
#include "combat/SkillRecords.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "growth/Progression.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Run.h"

namespace {

constexpr double kTouching = 26.0;   // px between edges at which a unit counts as touching the traveler
constexpr double kFastUnit = 180.0;  // px/s above which a unit is aimed at where it stands
constexpr double kLeadTime = 0.35;   // s
constexpr double kLeadLimit = 48.0;  // px
constexpr size_t kFirstCandidates = 16;
constexpr size_t kScoringSet = 32;
constexpr double kHoldFactor = 1.12;       // a new heading must beat the held one by this much
constexpr double kFreshHoldFactor = 1.25;  // ... within 0.25 s of the last change of target
constexpr double kFreshChange = 0.25;      // s
constexpr const char* kBlocked = "落点被墙体阻挡";
constexpr const char* kNothing = "附近没有可命中的目标";

// Compared as views, so that an id of another length is told apart by its size alone.
bool special_id(const EnemyUnit& unit) {
  const std::string_view id = unit.enemy_id;
  return id == "ward_attendant" || id == "soul_thief";
}

bool busy(const EnemyUnit& unit) {
  return unit.warn > 0.0 || unit.dash > 0.0;
}

double edge_distance(const Run& game, const EnemyUnit& unit) {
  return unit.pos.distance_to(game.player_pos) - unit.radius;
}

// The radius of a skill's area: the whip's harvest circle, the wheel's field, else none.
double area_of(const SkillSnapshot& skill) {
  return skill.area_radius.value_or(skill.field_radius.value_or(0.0));
}

// One candidate's heading and its score, as `attack` compares them.
struct Heading {
  Vec2 direction;
  int id = -1;
  double score = 0.0;
};

}  // namespace

bool Targeting::eligible(const EnemyUnit& unit) {
  return unit.alive && unit.arrival <= 0.0;
}

namespace {

// Whether a unit's circle reaches into the view of a camera, given the view's half size in the world.
bool in_view(Vec2 camera, Vec2 half, const EnemyUnit& unit) {
  const double r = unit.radius;
  const Vec2 p = unit.pos;
  return p.x >= camera.x - half.x - r && p.x < camera.x + half.x + r && p.y >= camera.y - half.y - r &&
         p.y < camera.y + half.y + r;
}

// `Run::in_cone` for a pool entry and a heading's angle, with the same arithmetic: the entry's bearing and widening
// are taken at its first test and kept for the other headings of the query.
bool in_cone(Targeting::Reachable& candidate, Vec2 origin, double heading, double reach, double arc) {
  const Vec2 offset = candidate.p - origin;
  if (!(candidate.length >= 0.0)) candidate.length = offset.length();
  const double length = candidate.length;
  const double radius = candidate.unit->radius;
  if (length > reach + radius) return false;
  if (length < 1.0 || arc >= 2.0 * std::numbers::pi) return true;
  if (!candidate.sighted) {
    candidate.bearing = offset.angle();
    candidate.widen = Run::cone_widen(length, radius);
    candidate.sighted = true;
  }
  return Run::within_arc(candidate.bearing, heading, arc, candidate.widen);
}

}  // namespace

bool Targeting::visible(const Run& game, const EnemyUnit& unit) {
  return in_view(game.camera, Depth::half_world_view(game.view_size), unit);
}

namespace {

// Room kept between queries, made for a whole crowd up front: the action machine asks every step, and a query
// allocates nothing.
struct Scratch {
  static constexpr size_t CROWD = 256;  // units a query may see: the crowd's limit, and some

  Scratch() {
    ranked.reserve(CROWD);
    taken.reserve(CROWD);
    list.reserve(CROWD);
    reached.reserve(CROWD);
    chosen.reserve(CROWD);
    best_chosen.reserve(CROWD);
    skill_list.reserve(CROWD);
    pool.reserve(CROWD);
    trial.units.reserve(CROWD);
    best.units.reserve(CROWD);
  }

  // The aiming candidates: each one's priority and id (the sort's keys, read without reaching the unit) and the
  // lookup grid's own handle, which stays put while a query runs.
  struct Ranked {
    double priority;
    int id;
    const std::shared_ptr<EnemyUnit>* unit;
  };
  std::vector<Ranked> ranked;
  std::vector<char> taken;
  Targeting::Units list;
  // The skill queries': units reached with their distances, the smart aim's candidates, the heading being tried
  // and the best one so far (the two trade places, so each keeps its room).
  std::vector<std::pair<double, Targeting::Reachable*>> reached;  // entries of the pool, which outlives them
  std::vector<Targeting::Reachable*> chosen;                      // the pool entries of the units a heading reaches
  std::vector<Targeting::Reachable*> best_chosen;                 // ... and those of the best heading so far
  Targeting::Units skill_list;
  std::vector<Targeting::Reachable> pool;  // the units a skill query tests
  SkillSolution trial;
  SkillSolution best;
  // The attack aim's shapes of the heading being tried: a list this long costs its filling with zeros when made.
  Definition::Coverage shapes;
};

Scratch& scratch() {
  static thread_local Scratch s;
  return s;
}

// Makes a solution new in every field, keeping the room of the two that own memory.
void renew(SkillSolution& s) {
  Targeting::Units units = std::move(s.units);
  std::string reason = std::move(s.reason);
  units.clear();
  reason.clear();
  s = SkillSolution{};
  s.units = std::move(units);
  s.reason = std::move(reason);
}

}  // namespace

void Targeting::fill_candidates(const Run& game, double reach, Units& out) {
  const Vec2 at = game.player_pos;
  auto& ranked = scratch().ranked;
  auto& taken = scratch().taken;
  ranked.clear();
  out.clear();
  // The view, worked out once for every unit.
  const Vec2 camera = game.camera;
  const Vec2 half = Depth::half_world_view(game.view_size);
  game.enemies->visit_nearby(at, reach + 40.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    const EnemyUnit& u = *unit;
    if (!eligible(u) || !in_view(camera, half, u)) return;
    if (u.pos.distance_to(at) > reach + u.radius) return;
    if (!game.arena->line_clear(at, u.pos, 1.0)) return;
    ranked.push_back({candidate_priority(game, u), u.id, &unit});
  });
  // The same comparisons, in the same order, as a sort of the (priority, unit) pairs by priority and id: the same
  // order, moving small records.
  std::sort(ranked.begin(), ranked.end(), [](const Scratch::Ranked& a, const Scratch::Ranked& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.id < b.id;
  });
  for (size_t i = 0; i < ranked.size() && i < kFirstCandidates; ++i) out.push_back(*ranked[i].unit);
  // The aiming candidates are filled up with the units that matter most beyond the first 16; the others still
  // follow, so every unit in reach is scored.
  taken.assign(ranked.size(), 0);
  for (size_t i = kFirstCandidates; i < ranked.size() && out.size() < static_cast<size_t>(CANDIDATE_LIMIT); ++i) {
    const EnemyUnit& u = **ranked[i].unit;
    if (u.tier != EnemyTier::normal || special_id(u) || busy(u) || u.id == game.auto_target_id) {
      out.push_back(*ranked[i].unit);
      taken[i] = 1;
    }
  }
  for (size_t i = kFirstCandidates; i < ranked.size(); ++i) {
    if (taken[i] == 0) out.push_back(*ranked[i].unit);
  }
  ranked.clear();
}

Targeting::Units Targeting::candidates(const Run& game, double reach) {
  Units out;
  fill_candidates(game, reach, out);
  return out;
}

double Targeting::candidate_priority(const Run& game, const EnemyUnit& unit) {
  const double d = edge_distance(game, unit);
  double priority = 140.0 - 0.35 * std::max(0.0, d);
  if (d < kTouching) priority += 200.0;
  if (busy(unit)) priority += 100.0;
  if (unit.tier == EnemyTier::boss) {
    priority += 35.0;
  } else if (unit.tier == EnemyTier::elite || special_id(unit)) {
    priority += 20.0;
  }
  if (unit.id == game.auto_target_id) priority += 30.0;
  return priority;
}

// Whole numbers and halves only: `attack` relies on sums of values being exact in any order.
double Targeting::value(const Run& game, const EnemyUnit& unit) {
  double v = unit.tier == EnemyTier::boss ? 2.0 : (unit.tier == EnemyTier::elite ? 1.5 : 1.0);
  if (edge_distance(game, unit) < kTouching) v += 40.0;
  if (busy(unit)) v += 5.0;
  if (special_id(unit)) v += 1.0;
  if (unit.id == game.auto_target_id) v += 1.0;
  return v;
}

Vec2 Targeting::predict(const Run& game, const EnemyUnit& unit, double speed, double windup) {
  Vec2 velocity = unit.motion_velocity;
  if (unit.dash > 0.0 || velocity.length() > kFastUnit) velocity = {};
  double lead = windup;
  if (speed > 0.0) lead += unit.pos.distance_to(game.player_pos) / speed;
  lead = std::min(kLeadTime, lead);
  return unit.pos + (velocity * lead).limit_length(kLeadLimit);
}

AttackAim Targeting::attack(Run& game, int form, int step, bool manual) {
  // 1.
  const AttackDefinition info = Definition::attack_to_aim(form, step, game.power(), game.progress->stats);
  const double extension = info.form == 0 ? info.fissure_reach : 0.0;
  const Vec2 at = game.player_pos;

  // 2.
  Units& list = scratch().list;
  fill_candidates(game, info.reach + extension, list);
  if (!manual) {
    std::erase_if(list, [&](const std::shared_ptr<EnemyUnit>& unit) { return game.auto_grace(*unit); });
  }

  // Nothing to aim at: nothing of the step's shapes is needed.
  if (list.empty()) return AttackAim{};

  // 3.
  struct Scored {
    Vec2 at;
    double radius;
    double value;
  };
  InlineList<Scored, kScoringSet> scoring;
  const double speed = info.form == 2 ? info.speed : 0.0;
  for (size_t i = 0; i < list.size() && i < kScoringSet; ++i) {
    scoring.push_back({predict(game, *list[i], speed, info.active_from), list[i]->radius, value(game, *list[i])});
  }

  // The most any heading can score: the values of the `targets` most valuable units, added. A heading that is not
  // the held target's cannot become the best once the best reaches it (it must score more), so it is not tried.
  // Every value is a whole number or a half, so each sum is exact and equals the bound in any order.
  std::array<double, kScoringSet> values{};
  for (size_t i = 0; i < scoring.size(); ++i) values[i] = scoring[i].value;
  const size_t most = std::min(scoring.size(), static_cast<size_t>(std::max(0, info.targets)));
  std::partial_sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(most),
                    values.begin() + static_cast<std::ptrdiff_t>(scoring.size()), std::greater<>());
  double ceiling = 0.0;
  for (size_t i = 0; i < most; ++i) ceiling += values[i];

  // 4.
  std::optional<Heading> best;
  std::optional<Heading> held;
  // Each correction's turn, its cosine and sine taken once: those `Vec2::rotated` takes for every heading.
  InlineList<Vec2, 2> corrections;
  corrections.push_back(Vec2::from_angle(0.0));
  if (info.form == 0 && extension > 0.0) corrections.push_back(Vec2::from_angle(-info.arc / 2.0));
  // One list of shapes, emptied for every heading: made in the loop it would be filled with zeros each time. The
  // rift's few shapes have their own list; a unit counts when it touches either.
  const Definition::Sweep sweep(info);
  Definition::Coverage& shapes = scratch().shapes;
  InlineList<HitShape, 3> rift_shapes;
  const auto touches = [&](Vec2 p, double radius) {
    return Definition::any_touch(std::span<const HitShape>(shapes.begin(), shapes.size()), p, radius) ||
           Definition::any_touch(std::span<const HitShape>(rift_shapes.begin(), rift_shapes.size()), p, radius);
  };
  for (size_t c = 0; c < list.size() && c < static_cast<size_t>(CANDIDATE_LIMIT); ++c) {
    const EnemyUnit& chosen = *list[c];
    if (best && best->score >= ceiling && chosen.id != game.auto_target_id) continue;
    for (const Vec2 turn : corrections) {
      Vec2 heading = (scoring[c].at - at).normalized();
      if (heading.length_squared() <= 0.0) heading = game.facing;
      heading = heading.turned(turn);

      shapes.clear();
      rift_shapes.clear();
      if (info.form == 2) {
        const Vec2 end = Manifestations::clipped_end(at, at + heading * info.reach, info.radius, game);
        shapes.push_back(HitShape{at, end, info.radius});
      } else {
        sweep.fill(at, heading, shapes);
        if (extension > 0.0) {
          const Wave rift = Weapons::fissure_wave(at, heading, info);
          if (!rift.paths.empty() && game.arena->line_clear(at, rift.paths[0].a, 4.0 * info.body_scale)) {
            for (const Wave::Path& path : rift.paths) {
              rift_shapes.push_back(
                  HitShape{path.a, Manifestations::clipped_end(path.a, path.b, rift.radius, game), rift.radius});
            }
          }
        }
      }

      double score = 0.0;
      int counted = 0;
      for (const Scored& unit : scoring) {
        if (counted >= info.targets) break;
        if (!touches(unit.at, unit.radius)) continue;
        score += unit.value;
        counted += 1;
      }
      const Heading solution{heading, chosen.id, score};
      if (chosen.id == game.auto_target_id && counted > 0) held = solution;
      if (counted > 0 && (!best || score > best->score)) best = solution;
    }
  }

  list.clear();

  // 5. Hysteresis: the held target stays unless another heading is clearly better.
  AttackAim aim;
  if (!best) return aim;
  Heading answer = *best;
  if (held) {
    const bool fresh = game.elapsed - game.auto_target_changed_at < kFreshChange;
    if (best->score < held->score * (fresh ? kFreshHoldFactor : kHoldFactor)) answer = *held;
  }
  aim.direction = answer.direction;
  aim.id = answer.id;
  aim.score = answer.score;
  return aim;
}

SkillSolution Targeting::manual_skill(const Run& game, const SkillSnapshot& skill, const SkillRequest& request,
                                      bool collect) {
  SkillSolution s;
  fill_manual_skill(game, skill, request, collect, s);
  return s;
}

void Targeting::fill_manual_skill(const Run& game, const SkillSnapshot& skill, const SkillRequest& request,
                                  bool collect, SkillSolution& s) {
  renew(s);
  s.manual = true;
  // 1.
  s.origin = game.player_pos;
  Vec2 direction = request.direction.value_or(game.facing);
  if (direction.length() < 0.1) direction = game.facing;
  s.direction = direction.normalized();
  s.point = s.origin + s.direction * std::min(85.0, skill.reach);
  s.requested_point = s.point;

  if (skill.aim_kind == AimKind::point) {
    // 2. A ground point within reach, clipped against walls.
    Vec2 wanted = request.point.value_or(s.origin + s.direction * skill.reach);
    const Vec2 offset = wanted - s.origin;
    if (offset.length() > skill.reach) wanted = s.origin + offset.normalized() * skill.reach;
    s.requested_point = wanted;
    s.point = Manifestations::clipped_end(s.origin, wanted, 4.0, game);
    s.ready = game.arena->is_clear(s.point, 4.0) && game.arena->line_clear(s.origin, s.point, 4.0);
    if (s.point.distance_to(s.origin) > 0.1) s.direction = (s.point - s.origin).normalized();
  } else {
    // 3. A heading: the cast's body must get clear of the traveler before the first wall.
    const double body = skill.weapon_id == "arrow" ? skill.radius.value_or(4.0) : 4.0 * skill.body_scale;
    const Vec2 end = Manifestations::clipped_end(s.origin, s.origin + s.direction * skill.reach, body, game);
    s.ready = end.distance_to(s.origin) > body;
  }
  if (!s.ready) s.reason = kBlocked;

  // 4.
  if (collect) fill_skill_targets(game, skill, s.origin, s.direction, s.point, false, s.units);
  s.blocked = s.requested_point.distance_to(s.point) > 2.0;
  if (!s.units.empty()) s.chosen = s.units.front();
}

Targeting::Units Targeting::skill_targets(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction,
                                          Vec2 point, bool predictive) {
  Units out;
  fill_skill_targets(game, skill, origin, direction, point, predictive, out);
  return out;
}

void Targeting::fill_skill_targets(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction, Vec2 point,
                                   bool predictive, Units& out) {
  auto& pool = scratch().pool;
  gather(game, skill, origin, point, predictive, pool);
  select(game, skill, origin, direction, point, pool, &out);
  pool.clear();  // the scratch holds no unit past the query
}

void Targeting::gather(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 point, bool predictive,
                       std::vector<Reachable>& pool) {
  pool.clear();
  // 1.
  const int form = Weapons::form(skill.weapon_id.empty() ? game.weapon_id : skill.weapon_id);
  const double r = area_of(skill);
  const bool area = form == 1 || form == 3;
  const Vec2 centre = area ? point : origin;
  const double search = area ? r : skill.reach;
  // 3. (the units, before the shape's test)
  game.enemies->visit_nearby(centre, search + 40.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    const EnemyUnit& u = *unit;
    if (!eligible(u)) return;
    pool.push_back(Reachable{unit, predictive ? predict(game, u, skill.speed.value_or(0.0), skill.commit) : u.pos});
  });
}

void Targeting::sort_nearest_first(std::vector<Reachable>& pool, Vec2 centre) {
  // Each distance is taken once, before the sort: the comparisons are those of the distances themselves, so the
  // sort makes the same moves as one that takes them at each comparison.
  for (Reachable& r : pool) r.order = r.unit->pos.distance_squared_to(centre);
  std::sort(pool.begin(), pool.end(), [](const Reachable& a, const Reachable& b) {
    return a.order != b.order ? a.order < b.order : a.unit->id < b.unit->id;
  });
}

void Targeting::select(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction, Vec2 point,
                       std::vector<Reachable>& pool, Units* out, bool nearest_first, std::vector<Reachable*>* chosen) {
  if (out != nullptr) out->clear();
  // 1.
  const int form = Weapons::form(skill.weapon_id.empty() ? game.weapon_id : skill.weapon_id);
  const double r = area_of(skill);
  const bool area = form == 1 || form == 3;
  const Vec2 centre = area ? point : origin;

  // 2. The arrow's rays, one per volley heading.
  InlineList<HitShape, 8> rays;
  if (form == 2) {
    const double radius = skill.radius.value_or(0.0);
    for (const Vec2 heading : Weapons::volley_directions(direction, skill)) {
      rays.push_back(
          HitShape{origin, Manifestations::clipped_end(origin, origin + heading * skill.reach, radius, game), radius});
    }
  }

  // 3.
  const size_t limit = static_cast<size_t>(std::max(0, skill.wave_targets.value_or(skill.targets)));
  auto& reached = scratch().reached;
  reached.clear();
  const double heading = form == 0 ? direction.angle() : 0.0;
  for (Reachable& candidate : pool) {
    // A pool in order is done once the count is reached: every later unit is farther (or equal and of a higher id).
    if (nearest_first && reached.size() >= limit) break;
    const EnemyUnit& u = *candidate.unit;
    const Vec2 p = candidate.p;
    bool hit = false;
    switch (form) {
      case 0:
        hit = in_cone(candidate, origin, heading, skill.reach, skill.arc * kDegree);
        break;
      case 2:
        hit = Definition::any_touch(std::span<const HitShape>(rays.begin(), rays.size()), p, u.radius);
        break;
      default:
        hit = p.distance_to(centre) <= r + u.radius;
        break;
    }
    if (!hit) continue;
    // In sight of the cast's centre and of its origin (one test when they are the same point). The first answer
    // is kept with the unit: a smart aim tries many headings from one centre.
    if (candidate.clear < 0) candidate.clear = game.arena->line_clear(centre, u.pos, 1.0) ? 1 : 0;
    if (candidate.clear == 0) continue;
    if (area && !game.arena->line_clear(origin, u.pos, 1.0)) continue;
    reached.emplace_back(u.pos.distance_squared_to(centre), &candidate);
  }

  // 4.
  if (!nearest_first) {
    std::sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second->unit->id < b.second->unit->id;
    });
  }
  if (chosen != nullptr) chosen->clear();
  for (size_t i = 0; i < reached.size() && i < limit; ++i) {
    if (out != nullptr) out->push_back(reached[i].second->unit);
    if (chosen != nullptr) chosen->push_back(reached[i].second);
  }
  reached.clear();
}

SkillSolution Targeting::smart_skill(const Run& game, const SkillSnapshot& skill) {
  SkillSolution answer;
  fill_smart_skill(game, skill, answer);
  return answer;
}

void Targeting::fill_smart_skill(const Run& game, const SkillSnapshot& skill, SkillSolution& out) {
  // 1.
  const double r = area_of(skill);
  Units& list = scratch().skill_list;
  fill_candidates(game, skill.reach + r, list);
  // 2. The best answer so far and the one being tried live in the scratch and trade places, so a search over 24
  // headings fills lists that already have their room.
  SkillSolution& best = scratch().best;
  SkillSolution& s = scratch().trial;
  auto& pool = scratch().pool;
  const int form = Weapons::form(skill.weapon_id.empty() ? game.weapon_id : skill.weapon_id);
  const bool area = form == 1 || form == 3;
  bool gathered = false;
  auto& chosen = scratch().chosen;
  auto& best_chosen = scratch().best_chosen;
  best_chosen.clear();
  renew(best);
  best.reason = kNothing;
  best.origin = game.player_pos;
  best.direction = game.facing;
  // 3.
  Vec2 previous;
  for (size_t i = 0; i < list.size() && i < static_cast<size_t>(CANDIDATE_LIMIT); ++i) {
    const Vec2 predicted = predict(game, *list[i], skill.speed.value_or(0.0), skill.commit);
    Vec2 point = predicted;
    // Two neighbours closer than the area's radius are aimed at together.
    if (skill.aim_kind == AimKind::point && i > 0 && previous.distance_to(point) < r) {
      point = (previous + point) * 0.5;
    }
    previous = list[i]->pos;
    const Vec2 heading = (point - game.player_pos).normalized();
    fill_manual_skill(game, skill, SkillRequest{heading, point}, false, s);
    if (!s.ready) continue;
    // A claw or arrow cast reaches from the traveler whatever its heading: the units near it, their predicted
    // places and their sight lines are found once for every heading tried.
    if (area) {
      gather(game, skill, s.origin, s.point, true, pool);
    } else if (!gathered) {
      // The centre is the traveler for every heading: the pool is put in the answer's order once, and each
      // heading's scan stops at the target count.
      gather(game, skill, s.origin, s.point, true, pool);
      sort_nearest_first(pool, s.origin);
      gathered = true;
    }
    // A pool gathered once outlives the headings: only its entries are listed for a heading, and the units'
    // handles are copied for the best one alone. A pool gathered again for each heading gives each its units.
    select(game, skill, s.origin, s.direction, s.point, pool, area ? &s.units : nullptr, !area, &chosen);
    // Each unit's worth is taken once for every heading that reaches it: it depends on the unit and the view
    // alone. A unit out of view adds 0, which leaves the positive sum as it was.
    double score = 0.0;
    for (Reachable* r : chosen) {
      if (r->worth < 0.0) r->worth = visible(game, *r->unit) ? value(game, *r->unit) : 0.0;
      score += r->worth;
    }
    if (score > best.score) {
      s.manual = false;
      s.chosen = list[i];
      s.score = score;
      std::swap(best, s);
      if (!area) std::swap(best_chosen, chosen);
    }
  }
  for (const Reachable* r : best_chosen) best.units.push_back(r->unit);
  out = best;
  // The scratch holds no unit past the query.
  list.clear();
  pool.clear();
  chosen.clear();
  best_chosen.clear();
  best.units.clear();
  best.chosen.reset();
  s.units.clear();
  s.chosen.reset();
}
