/*
 * Looks up maps, bosses and boss moves in constant tables and builds the records the run works
 * with. Map lookups go through the position of the id in MAP_IDS, which indexes names, pools,
 * mixes and layouts alike, so those tables must keep one order. For a boss attack, boss_move picks
 * a slot from the stage's order, reads the move key from the boss's spec, has move_data build the
 * record, then applies the signature and the enraged cooldown. The shuffles draw from the caller's
 * Rng, so the order of calls on it decides what a seed yields.
 */
#include "enemies/Expedition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "enemies/Signatures.h"
#include "base/Geometry.h"
#include "base/Numbers.h"
#include "base/Rng.h"
#include "run/SpecRow.h"

namespace {

// One boss as a table row, found by id in spec(), which copies it into a BossSpec with strings of
// its own. The views point at string literals, so they stay valid for the whole program.
struct BossRow {
  std::string_view id;
  std::string_view name;
  int family;
  // Keys into boss_moves(). Their position matters, since the ORDER_STAGE arrays pick by slot:
  // from stage index 1 on, slot 2 comes up twice per cycle. A key without an entry there raises no
  // error and yields the base area attack.
  std::array<std::string_view, 3> moves;
  double height;
};

// In BOSS_IDS order.
constexpr std::array<BossRow, 18> BOSSES = {{
    {"binder", "缚灯者", 0, {"triple", "fan", "ring"}, 96.0},
    {"courtyard_hunter", "巡庭猎影", 0, {"dash", "return_dash", "fan"}, 84.0},
    {"thorn_matron", "荆冠母兽", 0, {"fan", "slam", "thorn_bands"}, 84.0},
    {"brood_lord", "孵影巢主", 0, {"summon", "triple", "slam"}, 84.0},
    {"candle_priest", "残烛祭司", 0, {"links", "fan", "triple"}, 84.0},
    {"lantern_maw", "吞灯巨口", 0, {"pull", "fan", "slam"}, 84.0},
    {"colossus", "裂庭巨像", 1, {"wall_dash", "slam", "triple"}, 78.0},
    {"executioner", "断刃行刑者", 1, {"sweep", "delayed_slam", "fan"}, 84.0},
    {"chain_beast", "锁链囚兽", 1, {"chain", "pull", "sweep"}, 84.0},
    {"burrower", "碎岩掘兽", 1, {"burrow", "triple", "ring"}, 84.0},
    {"mirror_guard", "镜甲守卫", 1, {"armor", "sweep", "wall_dash"}, 84.0},
    {"stone_heart", "鸣石核心", 1, {"ring", "line", "slam"}, 84.0},
    {"keeper", "守井者", 2, {"dash", "ring", "slam"}, 72.0},
    {"bell_priest", "沉钟祭主", 2, {"ring", "delayed_slam", "triple"}, 84.0},
    {"tide_matron", "腐潮母体", 2, {"pools", "fan", "summon"}, 84.0},
    {"tide_weaver", "缚潮织主", 2, {"chain", "triple", "tide_lanes"}, 84.0},
    {"abyss_beast", "深渊潜兽", 2, {"burrow", "return_dash", "pools"}, 84.0},
    {"well_eye", "窥井之眼", 2, {"beam", "fan", "ring"}, 84.0},
}};

// Input for obstacle(). The radius is added around the segment, ends included: the wall from x 330
// to 390 with radius 12 covers x 318 to 402.
struct Capsule {
  Vec2 a;
  Vec2 b;
  double radius;
  bool centre_piece;
};

// Obstacle layouts per map, MAP_IDS order.
const std::array<std::vector<Capsule>, 3>& layouts() {
  // Built on the first call and kept from then on, because vectors cannot be held in a constexpr
  // table. The outer index is the map's position in MAP_IDS.
  static const std::array<std::vector<Capsule>, 3> table = {{
      {
          {{640, 360}, {640, 360}, 34.0, true},
          {{330, 297}, {390, 297}, 12.0, false},
          {{905, 677}, {965, 677}, 12.0, false},
      },
      {
          {{350, 210}, {350, 370}, 14.0, false},
          {{350, 590}, {350, 740}, 14.0, false},
          {{850, 210}, {850, 370}, 14.0, false},
          {{850, 590}, {850, 740}, 14.0, false},
          {{535, 335}, {695, 335}, 12.0, false},
          {{535, 635}, {695, 635}, 12.0, false},
      },
      {
          {{640, 480}, {640, 480}, 46.0, true},
          {{470, 310}, {470, 360}, 12.0, false},
          {{810, 600}, {810, 650}, 12.0, false},
          {{460, 650}, {505, 650}, 12.0, false},
          {{775, 310}, {820, 310}, 12.0, false},
      },
  }};
  return table;
}

// Their behaviours carry built-in attacks; they have no `first_at` (the director lets them in from 80 s).
constexpr std::array<SpecRow, 3> EXTRA_NORMALS = {{
    {"burst_pod", "爆囊影", 0, "normal", "burst", 34.0, 42.0, 10.0, 9.0, 2, 20, 32.0, 4, 0.0, 0, 3},
    {"ward_attendant", "结界侍", 2, "normal", "ward", 48.0, 33.0, 9.0, 9.0, 3, 30, 36.0, 4, 0.0, 0, 2},
    {"soul_thief", "噬灯虫", 1, "normal", "thief", 30.0, 60.0, 6.0, 7.0, 1, 20, 28.0, 4, 0.0, 0, 2},
}};

// Every move record starts from this: a 48 px area around the boss.
EnemyAction base_move() {
  return {.kind = ActionKind::area, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .radius = 48.0, .source = "震击"};
}

// The moves at stage index 0, every column stated; `special` and the stage's bolt counts are added on lookup.
const std::vector<std::pair<std::string_view, EnemyAction>>& boss_moves() {
  using K = ActionKind;
  using P = AreaPattern;
  // clang-format off
  static const std::vector<std::pair<std::string_view, EnemyAction>> table = {
      {"dash", {.kind = K::dash, .windup = 1.0, .active = 0.48, .cooldown = 3.1, .speed = 250.0, .source = "冲撞"}},
      {"return_dash", {.kind = K::dash, .windup = 1.0, .active = 0.48, .cooldown = 2.4, .speed = 250.0,
        .source = "折返突进"}},
      {"wall_dash", {.kind = K::dash, .windup = 1.0, .active = 0.48, .cooldown = 3.1, .speed = 250.0,
        .source = "冲撞"}},
      {"fan", {.kind = K::projectile, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .speed = 100.0, .count = 5,
        .spacing = 0.25, .source = "散射"}},
      {"ring", {.kind = K::ring, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .speed = 85.0, .count = 11,
        .damage_scale = 0.75, .source = "扩散波纹", .gap = 1.2}},
      {"triple", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .radius = 31.0,
        .target_player = true, .source = "三重落点", .pattern = P::triple}},
      {"pools", {.kind = K::area, .windup = 1.0, .active = 1.8, .cooldown = 2.8, .radius = 31.0,
        .target_player = true, .source = "污染落点", .pattern = P::triple, .pulse = 0.6}},
      {"slam", {.kind = K::area, .windup = 1.05, .active = 0.35, .cooldown = 2.8, .radius = 78.0, .source = "重砸"}},
      {"delayed_slam", {.kind = K::area, .windup = 1.35, .active = 0.35, .cooldown = 2.8, .radius = 78.0,
        .source = "延迟重砸"}},
      {"sweep", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .radius = 25.0, .reach = 112.0,
        .source = "断刃横扫", .pattern = P::sweep}},
      {"thorn_bands", {.kind = K::area, .windup = 1.15, .active = 0.85, .cooldown = 2.8, .radius = 18.0,
        .reach = 150.0, .source = "次第荆刺", .pattern = P::thorn_bands, .sequence = 0.28}},
      {"tide_lanes", {.kind = K::area, .windup = 1.2, .active = 1.5, .cooldown = 2.8, .radius = 18.0,
        .target_player = true, .reach = 192.0, .source = "潮线编织", .pattern = P::tide_lanes, .pulse = 0.5}},
      {"chain", {.kind = K::area, .windup = 1.0, .active = 0.4, .cooldown = 2.8, .radius = 17.0,
        .target_player = true, .reach = 250.0, .source = "锁链穿刺", .pattern = P::line}},
      {"line", {.kind = K::area, .windup = 1.0, .active = 0.4, .cooldown = 2.8, .radius = 17.0, .target_player = true,
        .reach = 250.0, .source = "锁链穿刺", .pattern = P::line}},
      {"beam", {.kind = K::area, .windup = 1.0, .active = 1.2, .cooldown = 2.8, .radius = 17.0, .target_player = true,
        .reach = 250.0, .source = "扫视射线", .pattern = P::line, .pulse = 0.4}},
      {"burrow", {.kind = K::area, .windup = 1.2, .active = 0.35, .cooldown = 2.8, .radius = 48.0,
        .target_player = true, .source = "潜行出土"}},
      {"pull", {.kind = K::area, .windup = 1.0, .active = 1.2, .cooldown = 2.8, .radius = 110.0, .damage_scale = 0.5,
        .source = "吞影吸引", .pulse = 0.5}},
      {"summon", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 4.0, .radius = 30.0,
        .damage_scale = 0.0, .source = "孵化召集"}},
      {"links", {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 4.0, .radius = 30.0, .damage_scale = 0.0,
        .source = "烛柱连接"}},
      {"armor", {.kind = K::guard, .windup = 1.0, .active = 1.8, .cooldown = 3.8, .radius = 48.0,
        .trigger_range = 240.0, .source = "镜甲护持", .arc = 150.0 * std::numbers::pi / 180.0, .reduction = 0.65,
        .broken_time = 1.8}},
  };
  // clang-format on
  return table;
}

// Slot orders of the three moves by stage index: a stage-2 boss uses its third move every second time, a
// stage-3 boss opens with it and repeats a five-move cycle.
constexpr std::array<int, 3> ORDER_STAGE_0 = {0, 1, 2};
constexpr std::array<int, 4> ORDER_STAGE_1 = {0, 2, 1, 2};
// Action indices 0 to 5 give slots 2, 0, 1, 2, 1, 2. As in the order above, no slot follows
// itself, not even where the cycle wraps.
constexpr std::array<int, 5> ORDER_STAGE_2 = {2, 0, 1, 2, 1};

// Entry of an order at an index of any sign (the modulo is never negative).
template <size_t N>
int slot_at(const std::array<int, N>& order, int64_t index) {
  // C++ keeps the sign of the dividend in %, so a negative index needs the second step: with N =
  // 4, index -1 gives -1, then 3, and entry 3 is read. The cast to size_t would otherwise turn -1
  // into a huge index.
  const auto n = static_cast<int64_t>(N);
  return order[static_cast<size_t>(((index % n) + n) % n)];
}

// Table index for a map id, with an unknown id mapped to 0, so callers can index their tables
// without a check of their own. Code that must tell an unknown map apart has to ask map_index or
// is_map instead.
size_t map_slot(std::string_view map_id) {
  const int i = Expedition::map_index(map_id);
  return static_cast<size_t>(i < 0 ? 0 : i);
}

}  // namespace

// The position found here also indexes the per-map tables in Roster, so a change to the order of
// MAP_IDS has to be made in those as well.
int Expedition::map_index(std::string_view map_id) {
  for (size_t i = 0; i < MAP_IDS.size(); ++i) {
    if (MAP_IDS[i] == map_id) return static_cast<int>(i);
  }
  return -1;
}

bool Expedition::is_map(std::string_view map_id) {
  return map_index(map_id) >= 0;
}

std::string_view Expedition::map_name(std::string_view map_id) {
  return MAP_NAMES[map_slot(map_id)];
}

std::vector<std::string> Expedition::pool(std::string_view map_id) {
  const auto& row = POOLS[map_slot(map_id)];
  return {row.begin(), row.end()};
}

// The four shifts cancel out, so the weights still sum to 1: the courtyard at stage index 2 gives
// 0.37, 0.27, 0.21 and 0.15. Nothing is clamped; with the present table the weights stay positive
// for stage indices 0 to 7.
std::array<double, 4> Expedition::normal_mix(std::string_view map_id, int stage_index) {
  std::array<double, 4> mix = MAP_MIX[map_slot(map_id)];
  const double s = stage_index;
  mix[0] -= 0.025 * s;
  mix[1] -= 0.015 * s;
  mix[2] += 0.015 * s;
  mix[3] += 0.025 * s;
  return mix;
}

bool Expedition::hazard_hits(const EnvironmentHazard& hazard, Vec2 point, double padding) {
  if (hazard.kind == "line") {
    // A line hazard is a capsule: the distance is measured to the nearest point of the segment, so
    // its ends are round.
    const Vec2 nearest = Geometry::closest_on_segment(point, hazard.a, hazard.b);
    return point.distance_to(nearest) <= hazard.radius + padding;
  }
  const double d = hazard.pos.distance_to(point);
  if (hazard.kind == "annulus") {
    // The point's direction from the centre is compared with the middle of the opening, hence half
    // of gap_arc to either side; the difference is wrapped so that an opening across the angle
    // seam works too. Padding widens the band only radially: inner 40 and radius 100 with padding
    // 10 hit from 30 to 110.
    const double theta = (point - hazard.pos).angle();
    return d >= hazard.inner - padding && d <= hazard.radius + padding &&
           std::fabs(wrap_angle(hazard.gap_angle - theta)) > hazard.gap_arc / 2.0;
  }
  return d <= hazard.radius + padding;
}

std::vector<std::string> Expedition::shuffled(const std::vector<std::string>& list, Rng& rng) {
  std::vector<std::string> out = list;
  // The test reads i before the decrement, so the body sees the last index down to 1. An empty or
  // one-element list fails the test at once and takes no draw.
  for (size_t i = out.size(); i-- > 1;) {
    const auto j = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(i)));
    std::swap(out[i], out[j]);
  }
  return out;
}

std::vector<std::string> Expedition::boss_order(std::string_view map_id, Rng& rng) {
  std::vector<std::string> order = shuffled(pool(map_id), rng);
  // The whole pool is shuffled before the cut, so the number of draws depends on the pool's size,
  // not on the three kept. A pool of fewer than three would be padded with empty ids here.
  order.resize(3);
  return order;
}

// Derives everything from the segment and radius, so the boxes cannot disagree with the capsule.
// For the wall from (330, 297) to (390, 297) with radius 12, the bounds span x 318 to 402 and y
// 285 to 309, and the width is 60 + 24 = 84.
Obstacle Expedition::obstacle(Vec2 a, Vec2 b, double radius, bool centre_piece) {
  Obstacle o;
  o.a = a;
  o.b = b;
  o.radius = radius;
  const Rect box = Rect::spanning(a, b);
  o.bounds = box.grown(radius);
  o.safety = box.grown(radius + Obstacle::SAFETY);
  o.pos = (a + b) * 0.5 + Vec2{0.0, 8.0};
  o.height = centre_piece ? 52.0 : 46.0;
  o.width = a.distance_to(b) + 2.0 * radius;
  // The courtyard's centre piece has radius 34 and would be 68 wide, so it is raised to 80; the
  // well's, with radius 46, keeps its 92. The collision boxes are not affected.
  if (centre_piece) o.width = std::max(o.width, 80.0);
  return o;
}

std::vector<Obstacle> Expedition::obstacles(std::string_view map_id) {
  std::vector<Obstacle> out;
  for (const Capsule& c : layouts()[map_slot(map_id)]) out.push_back(obstacle(c.a, c.b, c.radius, c.centre_piece));
  return out;
}

// A linear search over the 18 rows. Fields not set here keep the defaults of BossSpec, hit points
// included if it has any, as the row carries none.
std::optional<BossSpec> Expedition::spec(std::string_view boss_id) {
  for (const BossRow& row : BOSSES) {
    if (row.id != boss_id) continue;
    BossSpec s;
    s.id = std::string(row.id);
    s.name = std::string(row.name);
    s.family = row.family;
    s.height = row.height;
    s.appearance = s.id;
    s.boss_moves = {row.moves.begin(), row.moves.end()};
    return s;
  }
  return std::nullopt;
}

std::vector<EnemySpec> Expedition::normal_specs() {
  std::vector<EnemySpec> out;
  for (const SpecRow& row : EXTRA_NORMALS) out.push_back(row.spec());
  return out;
}

// Works on a copy of the table row, so the stage scaling never builds up from one call to the
// next.
EnemyAction Expedition::move_data(std::string_view key, int stage_index) {
  EnemyAction move = base_move();
  for (const auto& [k, row] : boss_moves()) {
    if (k == key) {
      // The row replaces the base record as a whole and nothing is merged: a field the row leaves
      // out has the default of EnemyAction, not the value from base_move.
      move = row;
      break;
    }
  }
  move.special = key;
  // A negative stage counts as 0, so volleys never shrink below the table. At stage index 2 a fan
  // has 5 + 4 = 9 bolts and a ring 11 + 4 = 15.
  const int s = std::max(0, stage_index);
  // The table's volleys grow by two bolts per stage.
  if (key == "fan" || key == "ring") move.count += 2 * s;
  // Dash rows state no reach; it follows from the distance covered while active, 250 * 0.48 = 120
  // px. Changing a row's speed or active time therefore changes its reach too.
  if (move.kind == ActionKind::dash) move.reach = move.speed * move.active;
  return move;
}

EnemyAction Expedition::boss_move(const EnemySpec& boss, int64_t action_index, int stage_index, bool enraged) {
  int slot = 0;
  if (stage_index <= 0) {
    slot = slot_at(ORDER_STAGE_0, action_index);
  } else if (stage_index == 1) {
    slot = slot_at(ORDER_STAGE_1, action_index);
  } else {
    // Every stage index from 2 up shares this order, while the bolt counts in move_data go on
    // growing with the stage.
    slot = slot_at(ORDER_STAGE_2, action_index);
  }
  // A spec with fewer than three moves falls back to the base area rather than reading past its list.
  const std::string key =
      static_cast<size_t>(slot) < boss.boss_moves.size() ? boss.boss_moves[static_cast<size_t>(slot)] : std::string();
  EnemyAction move = move_data(key, stage_index);
  if (boss.id == "stone_heart" && move.special == "line") move.source = "鸣石穿线";
  Signatures::apply(boss.id, move, stage_index);
  // Runs after the signature, so it shortens whatever cooldown that left: 2.8 s becomes about 2.41
  // s. The 1.3 s floor takes over for cooldowns below about 1.51 s.
  if (enraged) move.cooldown = std::max(1.3, move.cooldown * 0.86);
  return move;
}
