#pragma once
// The run-time effects of the advanced upgrades (the weapon augments and the route bridges): what they add to the
// traveler's own hits, to natural lamp shots, to follow-up arrows and to dwelling wheel cuts; their marks on
// enemies, their cooldowns, the short corrosion trails they lay, and the linked damage they dealt. Their area
// effects go into the delayed-effect queue with the upgrade's id as source, so they hit as linked damage and set
// off nothing further. New at every run start (on resume only `damage_total` comes back). Hit resolution calls
// `on_native_hit` after every hit; the fixed step calls `prepare_fields` before the devour evolution and `update`
// after the relics; the projectiles ask `follow_direction`, `wheel_dwell`, `ready` and `patch`. Nothing acts in a
// run of growth revision 1: every rank reads 0 there.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Vec2.h"
#include "growth/ProcRuntime.h"

class Run;
struct DevourField;
struct EnemyUnit;
struct HitContext;
struct LampBolt;
struct SkillField;

// A short corrosion trail on the ground, laid by an advanced upgrade: a point, or a segment of `length` from
// `pos` along `direction`. It ticks three times, every half second from half a second after it was laid.
struct CorrosionTrail {
  std::string id;       // the upgrade that laid it, also the source of its hits
  Vec2 pos;             // start point
  double start = 0.0;   // run-clock instant laid
  double ends = 0.0;    // start + 1.5
  double next = 0.0;    // instant of the next tick
  double damage = 0.0;  // per tick: half the field damage when laid
  double length = 0.0;  // px; 0 for a point trail
  Vec2 direction{1.0, 0.0};

  // The middle of the trail, where its touch query is centred.
  Vec2 centre() const { return pos + direction * (length / 2.0); }
};

// The strongest live corrosion trail touching an enemy in this step: the source of its hits, where it lies, and
// its damage per tick. The devour fields deal a trail's tick instead of their own when it is stronger.
struct ScarCandidate {
  std::string id;
  Vec2 pos;  // the trail's point nearest to the enemy
  double damage = 0.0;
};

// A build's mark on one enemy; live while `ends` is later than now.
struct BuildMark {
  double ends = 0.0;
};

class BuildRuntime {
 public:
  static constexpr size_t TRAIL_LIMIT = 2;
  static constexpr double TRAIL_LIFE = 1.5;
  static constexpr double TRAIL_TICK = 0.5;
  static constexpr int TRAIL_TARGETS = 6;

  BuildRuntime();

  // The taken rank of an upgrade in a run of growth revision 2 or more, else 0.
  static int rank(const Run& game, std::string_view id);
  // False when the rank is 0 or the upgrade is cooling down; otherwise starts a cooldown of `period` and says yes.
  bool ready(const Run& game, std::string_view id, double period);
  // Half of this is a trail's tick: the corrosion field's damage at the route's rank times the power, 0 without.
  static double field_damage(const Run& game);
  // The damage of a lamp shot at the servitude rank times the power, 0 without.
  static double lamp_damage(const Run& game);
  // The first devour field whose circle holds the point, or null.
  static const DevourField* in_field(Vec2 point, const Run& game);
  // Queues an effect of an upgrade at a point; `extra` gives every other key. A full queue drops it.
  void emit(Run& game, std::string_view id, Vec2 point, double value, double radius, int targets, ProcEntry extra = {});
  // Lays a trail (dropping the oldest of two); nothing without the corrosion route.
  void patch(Run& game, std::string_view id, Vec2 point, double length = 0.0, Vec2 direction = {1.0, 0.0});
  // Marks an enemy until now + duration; `marked` says whether its mark of that name is live; `unmark` removes it.
  void mark(std::string_view id, const EnemyUnit& unit, const Run& game, double duration);
  bool marked(std::string_view id, const EnemyUnit& unit, const Run& game) const;
  void unmark(std::string_view id, const EnemyUnit& unit);

  // Finds which enemies stand on a live trail this step, for the devour fields. Without a trail there is nothing
  // to find and nothing to forget: most steps, told here at no call's cost.
  void prepare_fields(Run& game) {
    if (!patches.empty() || !scar_candidates.empty()) find_on_trails(game);
  }
  // The clock, the marks, the dwelling wheel fields (the anchor's pull, the lamps' orbit) and the trail ticks.
  void update(double delta, Run& game);
  // After every hit on an enemy: the advanced upgrades of the run's weapon and the route bridges answer the
  // traveler's own hits.
  void on_native_hit(EnemyUnit& unit, const HitContext& context, Run& game);
  // After a lamp shot's damage: the bridges with the lamps answer natural shots.
  void natural_shot_hit(EnemyUnit& unit, const LampBolt& bolt, Run& game);
  // The heading of a follow-up arrow: turned toward the first marked enemy in clear line by at most 30 degrees.
  Vec2 follow_direction(Vec2 origin, Vec2 heading, const Run& game) const;
  // The damage of a dwelling wheel cut: rising by 8 % per earlier cut of this field on the enemy, up to 24 %.
  double wheel_dwell(SkillField& area, const EnemyUnit& unit, double value, const Run& game) const;

  std::map<std::string, double, std::less<>> cooldowns;                // upgrade id -> instant it may fire again
  std::map<std::string, std::map<int, BuildMark>, std::less<>> marks;  // mark name -> enemy id -> mark
  std::vector<CorrosionTrail> patches;                                 // oldest first, at most TRAIL_LIMIT
  double clock = 0.0;                                                  // s, for the lamps' orbit angles
  double damage_total = 0.0;                                           // the run's linked damage
  std::map<int, ScarCandidate> scar_candidates;                        // enemy id -> trail, rebuilt by `prepare_fields`

 private:
  // `prepare_fields` with a trail or a candidate of the last step.
  void find_on_trails(Run& game);
  // The marks that ran out by `now` leave (step 2 of `update`, kept apart for the many steps without a mark).
  void expire_marks(double now);
  // The enemies a trail touches, nearest to its centre first, into `out`.
  void touching(const CorrosionTrail& trail, Run& game, std::vector<std::shared_ptr<EnemyUnit>>& out);
  void tick_trails(Run& game);
  void dwelling_fields(Run& game);
  void claw_hit(EnemyUnit& unit, const HitContext& context, Run& game);
  void whip_hit(EnemyUnit& unit, const HitContext& context, Run& game);
  void arrow_hit(EnemyUnit& unit, const HitContext& context, Run& game);
  void wheel_hit(EnemyUnit& unit, const HitContext& context, Run& game);
  void bridges(EnemyUnit& unit, const HitContext& context, Run& game);
  // The number of enemies carrying a live mark of a name.
  int live_marks(std::string_view id, const Run& game) const;

  std::vector<std::shared_ptr<EnemyUnit>> targets_;  // reused by the trail queries
};
