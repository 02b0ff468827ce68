#pragma once
// The tuning resource of a run: the stage and endless-wave lengths, the caps of the capped lists, the spawning
// constants of the director, the boss core rewards, and the enemy table, the one list of every enemy kind that can
// appear. A default-constructed resource is the compiled-in tuning with its full table. The shell reads the
// tuning file (TUNING_FILE, beside the assets) once at start-up and passes its text to `load_json`, which
// overrides the values it sets and refuses, one message each, the values that would break the run's arithmetic.
// The run keeps the loaded resource pristine and works on a deep copy made at every start (`rules` of `Run`), so
// nothing a run changes reaches the next one.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/Arena.h"
#include "run/EnemySpec.h"
#include "base/Vec2.h"

class RunRules {
 public:
  // Where the tuning file lives, relative to the directory that holds the game's `assets/` (the build copies it
  // there); a missing file means the compiled-in values.
  static constexpr std::string_view TUNING_FILE = "data/prototype.json";

  // Cores for the first, second and third stage boss, before the difficulty factor.
  static constexpr std::array<int, 3> BOSS_REWARDS = {20, 30, 50};
  // Normals per second at the start and at the end of the ramp, by stage.
  static constexpr std::array<std::array<double, 2>, 3> STAGE_RATES = {{{1.25, 2.5}, {2.5, 4.0}, {4.0, 6.0}}};
  static constexpr double SPAWN_RAMP_SECONDS = 210.0;  // stage time over which the rate ramps
  static constexpr double BOSS_SUPPORT_RATE = 0.8;     // spawn rate while the stage boss is up
  // Id of the table's object entry, the candle pillar.
  static constexpr std::string_view CANDLE_PILLAR = "encounter_candle_pillar";

  // The compiled-in tuning, its enemy table built from the prototype rows.
  RunRules();

  // The normals introduced one by one, in order: four prototype normals, the extra normals of the expedition,
  // then the roster's new normals (44 ids).
  static const std::vector<std::string>& new_ids();
  // Copies of the compiled-in prototype rows the table starts from (16 rows).
  static std::vector<EnemySpec> prototype_rows();
  // The whole enemy table from a list of prototype rows: the rows, the candle pillar, the bosses merged or
  // appended, the extra normals and the roster rows; then looks, facings and owner maps, and the keeper echo's
  // own numbers.
  static std::vector<EnemySpec> build_table(std::vector<EnemySpec> rows);

  // Overrides values from the tuning file's JSON text. Every value that is valid is applied; each refused one
  // keeps its current value and gives one line naming the key and the reason. Malformed text changes nothing.
  std::vector<std::string> load_json(std::string_view text);

  // Index of the first entry with an id; 0 for an unknown id (callers check the id of the entry they get).
  int spec_index(std::string_view enemy_id) const;
  // The quarter of the arena holding a point: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
  int region(Vec2 p) const;

  // The arena rectangle: the start point (its half), the camera clamp, the stage events and the crowd. It is the
  // arena's own fixed size; the tuning file cannot change it, so the two never disagree.
  Vec2 arena_size = Arena::SIZE;
  double boss_time = 240.0;      // s of stage time before the stage boss; also a stage's length
  double wave_duration = 180.0;  // s of an endless wave
  int enemy_limit = 240;         // most live enemy units
  int enemy_bolt_limit = 96;
  int remnant_limit = 96;
  int effect_limit = 48;
  int floater_limit = 12;
  std::vector<int> boss_rewards{BOSS_REWARDS.begin(), BOSS_REWARDS.end()};

  // The enemy table; a unit's `kind` is an index into it.
  std::vector<EnemySpec> enemy_specs;
};
