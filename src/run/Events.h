#pragma once
// The timed stage events of a run: the lantern watch, the rift hunt and the hunger ritual. Each stage offers its
// own event once, 90 s into it; endless mode offers them in turn every 180 s. `Events` owns the definitions, the
// event on offer or in progress (`current`), the event rifts that bring enemies around a running lantern or
// ritual, and the counters the checkpoint keeps. The run builds a fresh one at every start and at the return to
// the title; the fixed step calls `update` after the effect lists, the traveler's interact may start the event,
// and defeats and devours report to it. The world view paints `current` and `rifts` from these plain records.
//
// The event rifts here are enemy arrival points; they have nothing to do with the claw finisher's fissure.

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Vec2.h"

class Run;
struct EnemyUnit;

// One row of the event table.
struct EventDefinition {
  std::string_view name;
  double start_at;         // stage seconds before it is offered
  double limit;            // seconds allowed once started
  double goal;             // progress needed: seconds in the circle, the target, essence
  int cores;               // cores on success
  int growth;              // experience on success
  double heal;             // hit points healed on success (lantern)
  double power;            // damage factor of the buff on success (ritual)
  double duration;         // seconds of that buff
  std::string_view icon;   // icon key of the site marker
  std::string_view color;  // colour of the site and its circle, "rrggbb"
  std::string_view start_text;
  std::string_view win_text;
};

enum class EventKind { lantern = 0, hunt = 1, ritual = 2 };

// Whether the event waits at its site for the traveler, or runs.
enum class EventStatus { available, active };

// The event on offer or in progress.
struct StageEvent {
  int index = 0;  // row of `Events::DEFINITIONS`
  Vec2 pos;       // the site, world px
  EventStatus status = EventStatus::available;
  double left = 0.0;      // s: 45 while available, the definition's limit once active
  double progress = 0.0;  // toward the definition's goal
  int target = -1;        // the hunt's marked enemy id; -1 otherwise
  EventKind kind() const { return static_cast<EventKind>(index); }
};

// A pending enemy arrival point around a running lantern or ritual.
struct EventRift {
  Vec2 pos;
  double left = 0.65;  // s until the enemy comes
  int family = 0;      // the arena quarter of `pos`
};

class Events {
 public:
  static constexpr std::array<EventDefinition, 3> DEFINITIONS = {{
      {"守影灯", 90.0, 40.0, 25.0, 8, 80, 15.0, 0.0, 0.0, "lantern", "d7bb75", "守在灯圈内", "灯火修复 · 生命恢复"},
      {"裂隙追猎", 90.0, 35.0, 1.0, 10, 120, 0.0, 0.0, 0.0, "hunt", "e49b88", "击败标记精英", "追猎完成 · 获得经验"},
      {"饥影仪式", 90.0, 35.0, 12.0, 12, 160, 0.0, 1.2, 20.0, "ritual", "c29bd2", "圈内吞噬目标或残影",
       "仪式完成 · 伤害提升"},
  }};
  static constexpr double OFFER_TIME = 45.0;      // s an offered event waits for the traveler
  static constexpr double START_REACH = 36.0;     // px from the site within which it can be started
  static constexpr double LANTERN_RADIUS = 72.0;  // px of the lit circle
  static constexpr double ALTAR_RADIUS = 140.0;   // px around the altar where absorbed essence counts
  static constexpr double ENDLESS_PERIOD = 180.0;
  static constexpr size_t RIFT_LIMIT = 8;
  static constexpr double RIFT_TIME = 0.65;

  static std::string_view status_text(EventStatus status);

  // The rifts, the offer and the running event advance by one step; the next event is offered on time.
  void update(double delta, Run& game);
  // Drops the current event and the rifts, without a notice or reward (a boss spawned, a milestone).
  void cancel();
  // Whether an event is running (the director slows its stream and holds back introductions meanwhile).
  bool active() const;
  // Whether an offered event's site is within reach of the traveler.
  bool can_start(const Run& game) const;
  // Starts the offered event at the traveler's side; false when it did not start.
  bool interact(Run& game);
  // Whether a unit is the marked elite of a running hunt (never recycled, never pushed out for a new spawn).
  bool is_target(int unit_id) const;
  // A rewardable unit fell (killed or devoured): a running hunt whose target it was is won.
  void on_defeat(const EnemyUnit& unit, bool devoured, Run& game);
  // Essence worth rewards was devoured at a position: a running ritual near its altar counts it.
  void on_absorbed(Vec2 position, int value, Run& game);

  std::optional<StageEvent> current;
  std::vector<EventRift> rifts;  // at most RIFT_LIMIT
  int next_index = 0;            // the next stage event's index (saved)
  // Run seconds of the next endless event; set when endless mode begins.
  double next_at = std::numeric_limits<double>::infinity();
  int completed = 0;        // events won (saved)
  int core_rewards = 0;     // cores won (saved)
  double wave_clock = 0.0;  // s to the next rift wave
  int endless_index = 0;    // endless events offered

 private:
  // The parts of `update` with something to do, kept apart so that a quiet step sets up nothing for them: the
  // rifts' countdowns (step 2) and the event on offer or running (steps 4-8).
  void step_rifts(double delta, Run& game);
  void update_current(double delta, Run& game);
  // Looks for a site near the traveler and offers event i there; nothing when no site is found.
  void offer(int index, Run& game);
  // The hunt's target: the first living rewardable elite, else a fresh one from the run's elite order; -1 when
  // none can be had.
  int hunt_target(const Vec2& site, Run& game);
  void spawn_wave(Run& game);
  void finish(bool won, Run& game);
};
