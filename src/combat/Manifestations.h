#pragma once
// The traveler's attack objects that live on after the action that made them: the arrows (normal shots and their
// delayed follow-ups), the wheel skill's blade fields and the expanding hit fronts (the claw finisher's rift, the
// claw skill's aftershock). Each fixed step, right after the player's actions, it moves them, finds the enemies
// they touch and hits them through `Run::damage_enemy`. It also answers `clipped_end`, the wall-clipping query of
// aiming and the skill. The run makes one at every start and at the return to the title; the action machine and
// the charged skill create the objects. Serials of its arrows and fields count from 100000.
//
// Every list is sized up front for the busiest real play (`MAX_BOLTS` holds two full skill volleys with all
// their split arrows beside the normal shots), so a step never grows one; an arrow fired into a full list is
// dropped, so the drawn pool never misses a simulated arrow.

#include <memory>
#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "combat/AttackDefinition.h"
#include "combat/GroupPool.h"
#include "combat/PlayerBolt.h"
#include "combat/SkillRecords.h"

class Run;
struct EnemyUnit;

class Manifestations {
 public:
  static constexpr int FIRST_SERIAL = 100000;
  static constexpr size_t MAX_BOLTS = 96;
  static constexpr size_t MAX_FIELDS = 8;
  static constexpr size_t MAX_WAVES = 16;
  static constexpr double SPLIT_TURN = 22.0;  // degrees per side of a split arrow
  static constexpr int BLAST_TARGETS = 6;

  Manifestations();

  // A normal arrow shot: the main arrow, and a burst of follow-ups when its definition schedules any.
  void fire_burst(Vec2 origin, Vec2 direction, const AttackDefinition& spec, double first_step = -1.0);
  // One arrow of a definition, with a new serial; `family` is the hit list to share (a new one when null).
  void fire(Vec2 origin, Vec2 direction, const AttackDefinition& spec, bool skill = false, double first_step = -1.0,
            std::shared_ptr<std::vector<int>> family = nullptr);
  // One skill volley: an arrow per heading of the skill's `angles`, sharing one hit list and one volley group that
  // admits at most `wave_targets` enemies; the middle arrow alone keeps the cast's blast.
  void volley(Vec2 origin, Vec2 direction, const SkillSnapshot& spec, double first_step = -1.0);
  // A wheel blade field flung from `cast_origin` (the point itself when none) to `position`.
  void field(Vec2 position, const SkillSnapshot& spec, double first_step = -1.0,
             std::optional<Vec2> cast_origin = std::nullopt);
  // One claw-skill aftershock of damage `value`, growing through the skill's cone.
  void aftershock(Vec2 origin, Vec2 direction, const SkillSnapshot& spec, double value, double first_step = -1.0);
  // The claw finisher's rift from the end of a third swing; the enemies the swing hit are never hit by it. No rift
  // is made when the way to its start is walled.
  void fissure(Vec2 origin, Vec2 direction, const AttackDefinition& info, const std::vector<int>& excluded, Run& game,
               double first_step = -1.0);
  // The farthest point from `from` toward `to` that a body of `radius` reaches clear of obstacles (ten halvings);
  // `from` itself when none.
  static Vec2 clipped_end(Vec2 from, Vec2 to, double radius, const Run& game);
  // Moves every arrow, burst and wave, and resolves their hits. Each list is walked only when it holds something
  // (most steps all four are empty, and cost no call); each is asked after the walks before it, which may add to
  // it.
  void update(double delta, Run& game) {
    if (!bursts.empty()) update_bursts(delta, game);
    if (!bolts.empty() || !splits_.empty()) update_bolts(delta, game);
    if (!fields.empty()) update_fields(delta, game);
    if (!waves.empty()) update_waves(delta, game);
  }
  // Removes everything in flight.
  void clear();

  std::vector<PlayerBolt> bolts;
  std::vector<Burst> bursts;
  std::vector<SkillField> fields;
  std::vector<Wave> waves;
  int serial = FIRST_SERIAL;

 private:
  void update_bursts(double delta, Run& game);
  void update_bolts(double delta, Run& game);
  void update_fields(double delta, Run& game);
  void update_waves(double delta, Run& game);
  // The arrow's blast where it ends: at most six enemies around it, pierced ones included.
  void explode(const PlayerBolt& bolt, Run& game);
  // The small arrows of an ending arrow, kept aside until every arrow has moved.
  void split(const PlayerBolt& bolt);
  // A hit list nothing else holds any more, emptied, else a new one.
  std::shared_ptr<std::vector<int>> free_hits();
  // Keeps a field's cut lists for later fields; the field is about to go.
  void recycle(SkillField& field);
  // Gives a new wave a kept hit list (its hits so far copied in), and takes it back when the wave goes.
  void take_hits(Wave& wave);
  void recycle(Wave& wave);

  std::vector<std::shared_ptr<std::vector<int>>> hit_pool_;
  GroupPool volley_groups_;
  std::vector<std::pair<double, std::shared_ptr<EnemyUnit>>> scratch_;
  std::vector<PlayerBolt> splits_;  // split arrows made this step, flying from the next
  // Cut lists of fields that went, with their room: one for each field the list holds and one more.
  std::vector<HitGroups> spare_groups_;
  std::vector<std::vector<int>> spare_wave_hits_;  // hit lists of waves that went, one for each wave and one more
};
