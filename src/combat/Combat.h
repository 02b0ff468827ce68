#pragma once
// The short-lived state of one run's fighting: visual effects, floating texts, the camera kick of the latest hit,
// silhouettes of devoured enemies, the remnants defeated enemies leave, the enemies' bolts in flight and the
// delayed blasts of bursting enemies. Every list is capped: a full effect list drops its oldest record, a full
// bolt list refuses the new bolt, a full remnant list merges the new drop into a near one. Gameplay code adds
// records through the operations below; the world view draws the lists; the fixed step advances them once per
// step through `update`, after the crowd. The run builds a new one, with its tuning values, at every start and
// at the return to the title.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CaptureSilhouette.h"
#include "combat/Effect.h"
#include "combat/EnemyBolt.h"
#include "combat/Remnant.h"
#include "run/Hazard.h"

class Arena;
class Run;
class RunRules;
struct EnemySpec;
struct EnemyUnit;

// What a devour took of the remnants it was locked onto.
struct AbsorbResult {
  int count = 0;  // enemies the remnants held
  int value = 0;  // essence
  bool elite = false;
};

class Combat {
 public:
  static constexpr size_t CRITICAL_LIMIT = 16;
  static constexpr size_t CAPTURE_PULSE_LIMIT = 2;
  static constexpr size_t SILHOUETTE_LIMIT = 8;
  static constexpr size_t FOOTPRINT_ROOM = 30;  // points of a claw impact's fan, the room each kept list has

  // Takes the list limits of the tuning values; without them the defaults stand.
  explicit Combat(const RunRules* rules = nullptr);

  // Adds an effect to the list its kind selects, dropping that list's oldest entry when it is full. The payload
  // goes with it, except on a capture pulse, which takes none.
  void effect(EffectKind kind, Vec2 pos, Vec2 dir, Color color, double life, double size = 1.0,
              EffectPayload payload = {});
  // Adds a rising text (0.75 s), dropping the oldest when the list is full.
  void floater(std::string text, Vec2 pos, Color color = Color::hex("e6dcca"));
  // Asks for a camera kick: one per token, and within 0.08 s of the last only a stronger one.
  void impact(std::string_view token, Vec2 position, Vec2 direction, double strength, const Run& game);
  // Adds the silhouette of a devoured unit, dropping the oldest of 8.
  void capture_visual(const EnemyUnit& unit, int form, const Run& game);
  // Adds an enemy bolt unless the bolt limit is reached (then nothing is fired).
  void enemy_bolt(Vec2 origin, Vec2 direction, double speed, double damage, const Run& game,
                  const DamageSource& source = {}, const std::vector<Vec2>& route = {});
  // Drops the remnant of a defeated enemy of an entry: merged into a near one of its family (or, at the limit, into
  // the nearest one), else a new one. Nothing is dropped for an entry without essence.
  void remnant(Vec2 position, const EnemySpec& spec, const Run& game, bool rewardable = true);
  // Puts a whole remnant back (what a defeated thief carried) under the same limit: at the limit it merges into
  // the nearest remnant (its own family first), else it is added with the next id.
  void put_back(Remnant remnant);
  // Devours the listed remnants, from the last to the first: their essence and energy through `Run::absorb`, their
  // members into the bestiary, their reward to the stage event, an "absorb" effect for the first four.
  AbsorbResult absorb_locked(const std::vector<int>& ids, Run& game);
  // Empties every list but the remnants and forgets the camera kick, at a boss's fall and at a run's end.
  void clear_transients();
  // The per-step advance: blasts go off, bolts fly and hit, and everything ages.
  void update(double delta, Run& game);

  std::vector<Effect> effects;
  std::vector<Effect> critical_effects;  // the five burst kinds
  std::vector<Effect> capture_feedback;  // devour pulses
  std::vector<Floater> floaters;
  std::vector<CaptureSilhouette> captures;
  std::vector<Remnant> remnants;
  std::vector<EnemyBolt> enemy_bolts;
  std::vector<Hazard> enemy_hazards;  // its writer keeps it at 8 or fewer
  int next_remnant_id = 1;
  int effect_limit = 48;
  int floater_limit = 12;
  int remnant_limit = 96;
  int enemy_bolt_limit = 96;
  std::string impact_token;
  double impact_at = -100.0;  // run time of the latest kick
  double impact_strength = 0.0;

 private:
  void advance_bolt(EnemyBolt& bolt, double delta, Run& game);
  // Takes the spent bolts out of the list, keeping the others' order, and gives their routes back to the spares.
  void remove_spent_bolts();
  // `Arena::line_clear` of a bolt's move from `from` to where it stands now, for a move outside its clear box; a
  // clear move seeks a new clear box ahead.
  bool bolt_line_clear(EnemyBolt& bolt, Vec2 from, const Arena& arena);
  // Takes the obstacles' bounds anew when they are not those the clear boxes were found against, and then drops
  // every bolt's clear box.
  void check_sight_bounds(const Arena& arena);
  // The remnant a drop at a position of a family merges into: at the limit the nearest (own family first), below it
  // the nearest of its own family closer than 24 px; null when the drop stands alone.
  Remnant* merge_target(Vec2 position, int family);
  // Adds to a remnant's count of an enemy id, with a recycled entry when the id is new to it.
  void add_member(Remnant& remnant, const std::string& id, int count);
  // Keeps a remnant's member entries for later remnants; it is about to go.
  void recycle(Remnant& remnant);
  // Keeps an effect's footprint list for later effects; the effect is about to go.
  void recycle(Effect& effect);
  // Ages the burst effects, keeping the footprints of those that go.
  void age_critical(double delta);

  // Member entries of remnants that went, reused by new ones: a field where enemies fall and remnants expire all
  // the time then costs no allocation.
  std::vector<std::map<std::string, int>::node_type> spare_members_;
  // Routes of enemy bolts that went, with their room, for the next bolts that fly along one: a reflected volley
  // then costs no allocation. Made up front, one for each bolt the limit allows.
  std::vector<std::vector<Vec2>> spare_routes_;
  std::vector<Rect> sight_bounds_;  // the obstacles' bounds the bolts' clear boxes were found against
  uint64_t sight_revision_ = 0;     // the obstacle list's revision when `sight_bounds_` was last compared with it
  // Footprint lists of claw impacts that went, with their room, one for each burst effect the list holds and one
  // more: impacts that come and go in play then cost no allocation.
  std::vector<std::vector<Vec2>> spare_footprints_;
};
