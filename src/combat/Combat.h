#pragma once
// The short-lived state of one run's fighting: visual effects, floating texts, the camera kick of the latest hit,
// silhouettes of devoured enemies, the remnants defeated enemies leave, the enemies' bolts in flight and the
// delayed blasts of bursting enemies. Every list is capped: a full effect list drops its oldest record, a full
// bolt list refuses the new bolt, a full remnant list merges the new drop into a near one. Gameplay code adds
// records through the operations below; the world view draws the lists; the fixed step advances them once per
// step through `update`, after the crowd. The run builds a new one, with its tuning values, at every start and
// at the return to the title.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CaptureSilhouette.h"
#include "combat/Effect.h"
#include "combat/EnemyBolt.h"
#include "combat/Remnant.h"
#include "run/Hazard.h"

class Run;
class RunRules;
struct EnemySpec;
struct EnemyUnit;

class Combat {
 public:
  static constexpr size_t CRITICAL_LIMIT = 16;
  static constexpr size_t CAPTURE_PULSE_LIMIT = 2;
  static constexpr size_t SILHOUETTE_LIMIT = 8;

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
};
