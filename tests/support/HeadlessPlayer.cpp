#include "support/HeadlessPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "combat/ChargedSkill.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Relics.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kLook = 60.0;   // px to the points the player weighs
constexpr int kHeadings = 8;     // directions weighed round the traveler
constexpr int kRouteSteps = 12;  // steps a way round the walls is kept before it is looked up again

// The enemies near enough to matter to any point the player weighs, gathered once a step into packed lists: where
// each stands, its body, the square of its reach (220 px beyond its body) and its weight (a crowd weighs little; a
// wind-up about to land weighs much).
struct Threats {
  std::vector<double> x, y, radius, reach_squared, weight;
  std::vector<uint32_t> near;  // room for the threats within reach of a batch of points

  void clear() {
    for (std::vector<double>* list : {&x, &y, &radius, &reach_squared, &weight}) list->clear();
    near.clear();
  }
  void add(Vec2 pos, double r, double w) {
    x.push_back(pos.x);
    y.push_back(pos.y);
    radius.push_back(r);
    const double reach = 220.0 + r;
    reach_squared.push_back(reach * reach);
    weight.push_back(w);
    near.push_back(0);
  }
};

// The threats round the traveler, and in the same pass over the crowd the nearest enemy that has arrived (the
// first of equals in the crowd's order).
std::shared_ptr<EnemyUnit> gather(const Run& run, Threats& out) {
  out.clear();
  // The crowd weighs more as health runs low: a hurt traveler keeps farther off.
  const double hurt = 1.0 - std::clamp(run.hp / std::max(1.0, run.progress->stats.max_hp), 0.0, 1.0);
  const double crowd = 0.25 * (1.0 + 2.0 * hurt);
  std::shared_ptr<EnemyUnit> nearest;
  double best = 0.0;
  for (const auto& unit : run.enemies->units) {
    if (!unit->alive) continue;
    const double d = unit->pos.distance_squared_to(run.player_pos);
    if (unit->arrival <= 0.0 && (!nearest || d < best)) {
      nearest = unit;
      best = d;
    }
    const double reach = 220.0 + kLook + unit->radius;
    if (d > reach * reach) continue;
    out.add(unit->pos, unit->radius, unit->warn > 0.0 ? 3.0 : crowd);
  }
  return nearest;
}

// The points weighed in one step, side by side: each open heading's end and the middle of the way there, then the
// spot itself. Their dangers are taken together, lanes of `kBatch`, so that the independent sums overlap.
constexpr int kBatch = 4;
constexpr int kMaxPoints = 1 + 2 * kHeadings;

struct Points {
  std::array<double, kMaxPoints> x{};
  std::array<double, kMaxPoints> y{};
  std::array<double, kMaxPoints> danger{};
  int count = 0;

  int add(Vec2 p) {
    x[static_cast<size_t>(count)] = p.x;
    y[static_cast<size_t>(count)] = p.y;
    return count++;
  }
  Vec2 at(int i) const { return {x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]}; }
};

// How crowded one point is: the sum over the threats in their order, the ones beyond its reach skipped before the
// root is taken.
double crowding(const Threats& threats, double x, double y) {
  double d = 0.0;
  for (size_t t = 0; t < threats.x.size(); ++t) {
    const double dx = x - threats.x[t];
    const double dy = y - threats.y[t];
    const double d2 = dx * dx + dy * dy;
    if (d2 > threats.reach_squared[t]) continue;
    const double distance = std::max(8.0, std::sqrt(d2) - threats.radius[t]);
    d += threats.weight[t] / (distance * distance);
  }
  return d;
}

// The same for a batch of four points (`px`, `py`) into `out`, in vector registers. The root, the quotient and the
// maximum are the same IEEE operations per lane as on a plain number; max(d, 8) keeps 8 for a NaN as the scalar
// form does, and the mask keeps every term that is not beyond reach, as the scalar comparison does. An enemy
// beyond a lane's reach adds zero to it, which leaves a sum of positive terms as it is. First the threats within
// reach of some lane are listed, in their order: the others would add nothing to any lane, and the roots and
// quotients are most of the work.
#if defined(__GNUC__) && defined(__x86_64__)
#define HEADLESS_AVX 1
// Four lanes to a register, where the processor has them (asked once at run time; elsewhere every point goes
// through the plain loop). The target adds the wide registers only, no fused operations.
[[gnu::target("avx")]] void crowding_avx(Threats& threats, const double* px, const double* py, double* out) {
  const size_t count = threats.x.size();
  const __m256d lx = _mm256_loadu_pd(px);
  const __m256d ly = _mm256_loadu_pd(py);
  const __m256d eight = _mm256_set1_pd(8.0);
  size_t near = 0;
  for (size_t t = 0; t < count; ++t) {
    const __m256d dx = _mm256_sub_pd(lx, _mm256_set1_pd(threats.x[t]));
    const __m256d dy = _mm256_sub_pd(ly, _mm256_set1_pd(threats.y[t]));
    const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
    const __m256d within = _mm256_cmp_pd(d2, _mm256_set1_pd(threats.reach_squared[t]), _CMP_NGT_UQ);
    threats.near[near] = static_cast<uint32_t>(t);
    near += _mm256_movemask_pd(within) != 0 ? 1 : 0;
  }
  __m256d sum = _mm256_setzero_pd();
  for (size_t i = 0; i < near; ++i) {
    const size_t t = threats.near[i];
    const __m256d dx = _mm256_sub_pd(lx, _mm256_set1_pd(threats.x[t]));
    const __m256d dy = _mm256_sub_pd(ly, _mm256_set1_pd(threats.y[t]));
    const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
    const __m256d r = _mm256_set1_pd(threats.radius[t]);
    const __m256d distance = _mm256_max_pd(_mm256_sub_pd(_mm256_sqrt_pd(d2), r), eight);
    const __m256d value = _mm256_div_pd(_mm256_set1_pd(threats.weight[t]), _mm256_mul_pd(distance, distance));
    const __m256d within = _mm256_cmp_pd(d2, _mm256_set1_pd(threats.reach_squared[t]), _CMP_NGT_UQ);
    sum = _mm256_add_pd(sum, _mm256_and_pd(within, value));
  }
  _mm256_storeu_pd(out, sum);
}
#endif

// How dangerous each point is: crowded by near enemies, worse inside a winding-up enemy's reach or a map hazard.
// Each point's sum runs over the threats in their order, then the hazards, as a point weighed alone would. Where
// the processor has wide registers, the points go through in batches of four; the rest one at a time.
void weigh(const Run& run, Threats& threats, Points& points) {
  int first = 0;
#if defined(HEADLESS_AVX)
  static_assert(kBatch == 4);
  static const bool wide = __builtin_cpu_supports("avx");
  for (; wide && first + kBatch <= points.count; first += kBatch) {
    crowding_avx(threats, points.x.data() + first, points.y.data() + first, points.danger.data() + first);
  }
#endif
  for (; first < points.count; ++first) {
    points.danger[static_cast<size_t>(first)] =
        crowding(threats, points.x[static_cast<size_t>(first)], points.y[static_cast<size_t>(first)]);
  }
  for (int i = 0; i < points.count; ++i) {
    const Vec2 p = points.at(i);
    for (const auto& hazard : run.environment_hazards) {
      if (!hazard.spent && hazard.pos.distance_to(p) < hazard.radius + 10.0)
        points.danger[static_cast<size_t>(i)] += 1.0;
    }
  }
}

// The walk weighed in each heading, 60 px long; worked out once, the same numbers every step.
const std::array<Vec2, kHeadings>& headings() {
  static const std::array<Vec2, kHeadings> reaches = [] {
    std::array<Vec2, kHeadings> out{};
    for (int i = 0; i < kHeadings; ++i)
      out[static_cast<size_t>(i)] = Vec2::from_angle(i * 2.0 * M_PI / kHeadings) * kLook;
    return out;
  }();
  return reaches;
}

// Whom the player closes in on: the boss while it is up, a running hunt's marked elite, else the nearest enemy
// that has arrived (`nearest`, found by `gather`).
std::shared_ptr<EnemyUnit> focus(const Run& run, std::shared_ptr<EnemyUnit> nearest) {
  if (run.boss_unit && run.boss_unit->alive && !run.boss_defeated) return run.boss_unit;
  if (run.events->active() && run.events->current->target >= 0) {
    for (const auto& unit : run.enemies->units) {
      if (unit->alive && unit->id == run.events->current->target) return unit;
    }
  }
  return nearest;
}

bool threatened(const Run& run) {
  for (const auto& unit : run.enemies->units) {
    if (unit->alive && unit->warn > 0.0 && unit->pos.distance_to(run.player_pos) < 110.0 + unit->radius) return true;
  }
  for (const auto& hazard : run.environment_hazards) {
    if (!hazard.spent && hazard.pos.distance_to(run.player_pos) < hazard.radius) return true;
  }
  return false;
}

// Where a stage event holds the player: an offered site is walked to (well inside the reach that starts it), a
// running lantern or ritual is kept to the middle of its circle; a hunt, or no event, holds nowhere.
struct Anchor {
  Vec2 pos;
  double radius = -1.0;  // px from `pos` the player may roam; below 0: no anchor
};

Anchor anchor(const Run& run) {
  if (!run.events || !run.events->current) return {};
  const StageEvent& event = *run.events->current;
  if (event.status == EventStatus::available) return {event.pos, Events::START_REACH * 0.5};
  if (event.kind() == EventKind::lantern) return {event.pos, Events::LANTERN_RADIUS * 0.6};
  if (event.kind() == EventKind::ritual) return {event.pos, Events::ALTAR_RADIUS * 0.6};
  return {};
}

// The grid cell the way to a goal starts from: the goal's own when the path field reached it, else the reached
// open cell of the 5 x 5 block round it nearest to the goal (a goal pressed against a wall); -1 for none.
int reached_cell(const Arena& arena, Vec2 goal) {
  const int gx = std::clamp(static_cast<int>(std::floor(goal.x / Arena::CELL)), 0, Arena::COLS - 1);
  const int gy = std::clamp(static_cast<int>(std::floor(goal.y / Arena::CELL)), 0, Arena::ROWS - 1);
  int best = -1;
  double best_distance = 0.0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = gx + dx;
      const int y = gy + dy;
      if (x < 0 || y < 0 || x >= Arena::COLS || y >= Arena::ROWS) continue;
      const int cell = y * Arena::COLS + x;
      if (arena.costs[static_cast<size_t>(cell)] < 0 || arena.blocked[static_cast<size_t>(cell)] != 0) continue;
      const double d = Arena::center({x, y}).distance_squared_to(goal);
      if (best < 0 || d < best_distance) {
        best = cell;
        best_distance = d;
      }
      if (dx == 0 && dy == 0) return cell;
    }
  }
  return best;
}

}  // namespace

// The path field counts steps from the traveler's cell (the enemies use it to find the traveler), so the way to a
// goal is read backwards: from the goal's cell down the costs toward the traveler, where the first cell seen from
// the traveler is the farthest one along the way.
Vec2 HeadlessPlayer::toward(const Run& run, Vec2 goal, Route& route) const {
  const Arena& arena = *run.arena;
  const Vec2 here = run.player_pos;
  if (arena.line_clear(here, goal, Run::BODY_RADIUS)) return goal;
  const int start = reached_cell(arena, goal);
  if (start < 0) return goal;
  if (start == route.cell && steps_ < route.until && here.distance_to(route.point) > 12.0) return route.point;
  int at = start;
  Vec2 point = Arena::center({at % Arena::COLS, at / Arena::COLS});
  while (arena.costs[static_cast<size_t>(at)] > 0 && !arena.line_clear(here, point, Run::BODY_RADIUS)) {
    const Arena::Links& out = arena.links[static_cast<size_t>(at)];
    const int32_t cost = arena.costs[static_cast<size_t>(at)];
    int next = -1;
    for (int k = 0; k < out.count && next < 0; ++k) {
      const int n = out.cells[static_cast<size_t>(k)];
      if (arena.costs[static_cast<size_t>(n)] == cost - 1) next = n;
    }
    if (next < 0) break;
    at = next;
    point = Arena::center({at % Arena::COLS, at / Arena::COLS});
  }
  route = {start, steps_ + kRouteSteps, point};
  return point;
}

bool HeadlessPlayer::answer_pages(Run& run) {
  switch (run.state) {
    case RunState::upgrade:
      if (!run.progress->offers.empty()) return run.choose_upgrade(run.progress->offers.front());
      return false;
    case RunState::milestone:
      if (run.stage_index < 2) {
        run.continue_stage();
      } else if (go_endless_) {
        run.continue_endless();
      } else {
        run.finish(true, "三阶段通关");
      }
      return true;
    case RunState::side_offer:
      run.decline_side_offer();
      return true;
    default:
      return false;
  }
}

RunCommand HeadlessPlayer::command(const Run& run) {
  steps_ += 1;
  RunCommand c;
  c.attack_held = true;
  c.view_size = run.view_size;

  // The safe point: of the points where a walk of 60 px in each of eight directions ends among the walls, and the
  // spot itself, the one with the least danger that keeps the nearest enemy (the boss while it is up) at the
  // weapon's working distance, the middle of the arena breaking near ties so the traveler never corners itself.
  // A goal behind a wall pulls toward the way round it instead of into the wall.
  const Vec2 here = run.player_pos;
  const Vec2 middle = run.rules->arena_size * 0.5;
  static thread_local Threats threats;
  const std::shared_ptr<EnemyUnit> target = focus(run, gather(run, threats));
  // The working distance is the weapon's own, at its first step without growth: the same for a form every step.
  if (keep_form_ != run.forms->current) {
    keep_form_ = run.forms->current;
    keep_ = std::clamp(Definition::attack(run.forms->current, 1, 1.0, {}).reach * 0.7, 30.0, 170.0);
  }
  const double keep = keep_;
  // An event's pull outweighs the crowd's press (about 0.06 for a 60 px stride) but not a wind-up about to land.
  const Anchor held = anchor(run);
  const bool far_from_site = held.radius >= 0.0 && here.distance_to(held.pos) > held.radius;
  const Vec2 site_way = far_from_site ? toward(run, held.pos, to_site_) : held.pos;
  const Vec2 target_way = target ? toward(run, target->pos, to_target_) : here;
  const bool target_seen = target && target_way == target->pos;
  // `end` and `way` are the dangers of the point and of the middle of the way there.
  const auto score = [&](Vec2 p, double end, double way) {
    // The way there counts as much as the end: a safe point beyond the crowd is no way out.
    double s = end + way + p.distance_to(middle) * 1e-6;
    if (far_from_site && site_way != held.pos) {
      s += p.distance_to(site_way) * 1e-3;
    } else if (held.radius >= 0.0) {
      s += std::max(0.0, p.distance_to(held.pos) - held.radius) * 1e-3;
    }
    if (target_seen) {
      s += std::abs(p.distance_to(target->pos) - target->radius - keep) * 2e-5;
    } else if (target) {
      s += p.distance_to(target_way) * 2e-5;
    }
    return s;
  };
  // The open headings first, each its end and the middle of its way side by side (neighbouring headings share
  // most of their near enemies, so a batch of them wastes few lanes on enemies out of reach), then the spot, whose
  // own way is the spot; then the dangers of all these points at once.
  Points points;
  for (const Vec2& reach : headings()) {
    const Vec2 p = run.arena->move(here, reach, Run::BODY_RADIUS);
    // A heading that the walls stop within half the stride is no way out.
    if (p.distance_squared_to(here) < kLook * kLook * 0.25) continue;
    points.add(p);
    points.add((p + here) * 0.5);
  }
  const int opened = points.count / 2;
  const size_t spot = static_cast<size_t>(points.add(here));
  weigh(run, threats, points);
  Vec2 best = here;
  double best_score = score(here, points.danger[spot], points.danger[spot]);
  for (int i = 0; i < opened; ++i) {
    const Vec2 p = points.at(2 * i);
    const size_t at = static_cast<size_t>(2 * i);
    const double s = score(p, points.danger[at], points.danger[at + 1]);
    if (s < best_score) {
      best_score = s;
      best = p;
    }
  }
  const Vec2 way = best - here;
  if (way.length() > 1.0) c.move = way.normalized();

  // Now and then a dodge out of a telegraphed area; a devour whenever one is offered.
  if (steps_ % 6 == 0 && threatened(run) && rng_.randf() < 0.35) {
    c.dodge = true;
    if (c.move.length_squared() <= 0.0) c.move = Vec2::from_angle(rng_.randf() * 2.0 * M_PI);
  }
  if (run.capture_preview.valid) c.devour = true;
  if (run.events->can_start(run)) c.interact = true;
  // The skill whenever its gate is open; the cast aims itself.
  if (!c.devour && !c.dodge && run.ability->casting_gate(run).ready) c.skill = true;
  return c;
}

void HeadlessPlayer::carry_relics(Run& run) {
  if (!relics_ || relic_rng_.randf() < 0.5) return;
  const int count = static_cast<int>(Relics::IDS.size());
  const int first = relic_rng_.randi_range(0, count - 1);
  int second = relic_rng_.randi_range(0, count - 2);
  if (second >= first) second += 1;
  run.relics->ranks.clear();
  for (const int index : {first, second}) {
    run.relics->ranks[std::string(Relics::IDS[static_cast<size_t>(index)])] = relic_rng_.randi_range(1, 3);
  }
}

PlayedRun play_run(Run& run, HeadlessPlayer& player, int max_steps, int endless_steps,
                   const std::function<void(Run&)>& before_step) {
  PlayedRun out;
  int endless_played = 0;
  player.carry_relics(run);
  while (out.steps < max_steps) {
    player.answer_pages(run);
    if (run.state == RunState::win || run.state == RunState::lose || run.state == RunState::title) break;
    if (run.endless_start >= 0.0) {
      out.reached_endless = true;
      if (endless_steps > 0 && ++endless_played > endless_steps) break;
    }
    if (before_step) before_step(run);
    run.tick(kStep, player.command(run));
    out.steps += 1;
  }
  out.ended = run.state == RunState::win || run.state == RunState::lose;
  out.victory = run.state == RunState::win;
  out.stage = run.stage_index;
  out.casts = run.ability->casts;
  out.relics = !run.relics->ranks.empty();
  out.hash = run_state_hash(run);
  return out;
}
