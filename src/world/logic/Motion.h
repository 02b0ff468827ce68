#pragma once
// When an enemy is drawn walking and which frame it shows: the stateless walk-cycle rules. Walkers cycle with the
// distance they walked so their feet keep pace with the ground; floating monsters cycle on time, even standing;
// the older looks of the first thirteen monsters use four-entry frame lists of their pose sheet. The sprite layer
// asks for the walk look and frame (`run_appearance`, `frame`); the enemy pose rules ask `attacking`, `moving` and
// `legacy_frame`.

#include <span>
#include <string_view>

struct EnemySpec;
struct EnemyUnit;

// An older look: the pose-sheet frame for each quarter of its cycle.
struct LegacyLook {
  std::string_view id;
  int frames[4];
};

class Motion {
 public:
  // It moved more than 0.005 this step and is not stunned, reacting to a hit or being knocked back.
  static bool moving(const EnemyUnit& unit);
  // Any of its windup, dash, hop, cast, area hold, recovery or guard timers runs.
  static bool attacking(const EnemyUnit& unit);
  // The walk-cycle look to draw now: the id's walk look when it has one, it is not attacking, and it walks or it
  // floats (and is neither stunned nor reacting to a hit); empty otherwise (the pose frame is drawn).
  static std::string_view run_appearance(const EnemySpec& spec, const EnemyUnit& unit);
  // The walk-cycle frame: floating ids cycle on time, walkers with the distance walked.
  static int frame(const EnemySpec& spec, const EnemyUnit& unit);
  // The pose-sheet frame of an older look.
  static int legacy_frame(const EnemySpec& spec, const EnemyUnit& unit);

  // The ids with an older look, each with its four frames.
  static std::span<const LegacyLook> legacy();
  // Older looks that cycle on time, also while standing.
  static std::span<const std::string_view> ambient();
  // Ids whose walk cycle runs on time, also while standing.
  static std::span<const std::string_view> floats();
  // Walk cycles shown in the order 0, 1, 3, 1 of their frames.
  static std::span<const std::string_view> loops();
};
