// The map hazards: from stage 2 on, until the stage's boss arrives, each map strikes at the traveler on its own.
// A ground mark warns for 1.5 s, then strikes once whatever stands in it, and stays a moment for drawing. The
// courtyard burns one of three fixed lamp circles in turn, the corridor cracks a line just below the traveler,
// the well sends a ring with a gap.
//
// The fixed points are those of the 1280 x 960 arena, the only size the tuning file accepts.

#include <algorithm>
#include <array>
#include <numbers>

#include "audio/logic/Sound.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "run/Arena.h"
#include "run/Run.h"

namespace {

constexpr double kWarning = 1.5;   // s from the mark to the strike
constexpr double kLinger = -0.35;  // s past the strike at which the mark is gone (`left` runs below 0 on purpose)
constexpr double kMargin = 6.0;    // px the strike reaches beyond its mark
constexpr double kFloor = 16.0;    // s, shortest period
constexpr double kPeriod = 25.0;   // s at difficulty 0, one less per difficulty level
constexpr int kBusyLimit = 2;      // elites and bosses in a major action that hold the map back

constexpr Vec2 kCentre{640.0, 480.0};
static_assert(kCentre.x * 2.0 == Arena::SIZE.x && kCentre.y * 2.0 == Arena::SIZE.y);
// The courtyard's three lamps, by cycle count modulo 3.
constexpr std::array<Vec2, 3> LAMPS = {{{420.0, 330.0}, {820.0, 390.0}, {660.0, 720.0}}};
constexpr double kLampRadius = 65.0;
constexpr double kCrackBelow = 65.0;  // px below the traveler the corridor cracks
constexpr double kCrackHalfLength = 85.0;
constexpr double kCrackHalfWidth = 20.0;
constexpr double kCrackClearance = 6.0;
constexpr double kRingOdd = 150.0;  // outer radius of the well's ring on an odd cycle count
constexpr double kRingEven = 250.0;
constexpr double kRingWidth = 28.0;
constexpr double kGapTurn = 1.37;  // radians the gap turns per cycle
constexpr double kGapArc = 0.65 * std::numbers::pi;

CueName strike_cue(const std::string& map_id) {
  if (map_id == "courtyard") return CueName::lamp_ignite;
  if (map_id == "corridor") return CueName::stone_line;
  if (map_id == "well") return CueName::tide_outer;
  return CueName::enemy_ground;
}

}  // namespace

void Run::update_environment(double delta) {
  // 1.
  environment_clock += delta;
  // Most steps no mark waits, and in stage 1 none is raised.
  if (!environment_hazards.empty()) strike_environment_hazards(delta);
  if (stage_index > 0) raise_environment_hazard();
}

void Run::strike_environment_hazards(double delta) {
  // 2. Each mark strikes once, when its warning has run out; a dodging or invincible traveler is spared by the
  // hurt itself, the sound plays all the same.
  for (EnvironmentHazard& h : environment_hazards) {
    h.left -= delta;
    if (h.left > 0.0 || h.spent) continue;
    h.spent = true;
    if (sound != nullptr) sound->play(strike_cue(map_id));
    if (!Expedition::hazard_hits(h, player_pos, kMargin)) continue;
    DamageSource source;
    source.name = map_title();
    source.attack = h.name.empty() ? "遗迹脉冲" : h.name;
    source.origin = h.pos;
    source.has_origin = true;
    hurt_player(h.damage, {0.0, -1.0}, source);
  }

  // 3.
  std::erase_if(environment_hazards, [](const EnvironmentHazard& h) { return h.left <= kLinger; });
}

void Run::raise_environment_hazard() {
  // 4. Not in stage 1; not while the stage's boss is out (its flag stays set after its fall and through endless
  // mode), except late in a hard run; and not before the period has passed.
  if (stage_index <= 0) return;
  if (boss_spawned && !(stage_index >= 2 && difficulty >= 3)) return;
  if (environment_clock < std::max(kFloor, kPeriod - difficulty)) return;

  // 5. Two busy elites or bosses are enough to face at once.
  const auto busy = std::count_if(enemies->units.begin(), enemies->units.end(), [](const auto& u) {
    return (u->tier == EnemyTier::elite || u->tier == EnemyTier::boss) && Crowd::major_active(*u);
  });
  if (busy >= kBusyLimit) return;

  // 6.
  environment_clock = 0.0;
  environment_cycle += 1;

  // 7.
  EnvironmentHazard h;
  h.kind = "circle";
  h.pos = kCentre;
  h.radius = kLampRadius;
  h.left = kWarning;
  h.total = kWarning;
  h.damage = 8.0 + 2.0 * stage_index;
  h.name = "灯区灼影";
  if (map_id == "courtyard") {
    h.pos = LAMPS[static_cast<size_t>(environment_cycle % 3)];
  } else if (map_id == "corridor") {
    // Without free ground below the traveler the corridor keeps still this time.
    const Vec2 at = arena->free_point(player_pos + Vec2{0.0, kCrackBelow}, kCrackClearance);
    if (at.x < 0.0) return;
    h.kind = "line";
    h.pos = at;
    h.a = at - Vec2{kCrackHalfLength, 0.0};
    h.b = at + Vec2{kCrackHalfLength, 0.0};
    h.radius = kCrackHalfWidth;
    h.name = "回廊裂震";
  } else {
    h.kind = "annulus";
    h.radius = environment_cycle % 2 == 1 ? kRingOdd : kRingEven;
    h.inner = h.radius - kRingWidth;
    h.gap_angle = environment_cycle * kGapTurn;
    h.gap_arc = kGapArc;
    h.name = "沉井环流";
  }

  // 8.
  environment_hazards.push_back(std::move(h));
  if (sound != nullptr) sound->play(CueName::warn_area);
}
