#pragma once
// The traveler's action machine for the normal attack and the devour. It chains each weapon's combo steps, aims
// and re-aims them through auto-aim, commits each step, samples the step's hit shapes at 120 samples a second and
// hands them to the run's hit resolution, fires the arrow, runs the wheel's return cut, sends the claw finisher's
// rift, keeps fading trails of the claw and whip, and starts the devour, which it confirms at once through the
// run. It also builds the per-weapon summary of the attributes page. The run makes one at every start and at the
// return to the title and calls `update` once per fixed step; dodges, the skill, a boss's fall and a run's end
// cancel the running action. Only `action_serial` outlives it, through the checkpoint.
//
// Times within a step are compared and counted with the one shared tolerance of `Sampling`.

#include <memory>
#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "combat/AttackDefinition.h"
#include "combat/Pose.h"
#include "combat/Sampling.h"
#include "run/CaptureQuery.h"

class Run;
struct EnemyUnit;
struct RunStats;

// What the traveler is doing with their hands.
enum class FormAction { none, attack, capture };

// A fading copy of a claw or whip sample pose; the world view draws its path as a stream.
struct Trail {
  Trail() = default;
  // Made from its pose in the trail list's own room (`emplace_back`), so the pose is copied once.
  Trail(const Pose& pose, double life) : pose(pose), life(life) {}
  Pose pose;
  double life = 0.16;
};

// One weapon's numbers for the attributes page.
struct FormSummary {
  double damage = 0.0;  // step 1
  double outer_damage = 0.0;
  double body_scale = 1.0;
  std::vector<double> damages;    // claw: steps 1, 2, 3; others: step 1
  std::vector<double> intervals;  // the steps' durations
  std::vector<double> ranges;     // the steps' reaches
  int targets = 0;                // the most any step hits
  int follow_count = 0;           // follow-up arrows of step 1
  double follow_damage = 0.0;
  double normal_total = 0.0;  // step 1 with its follow-ups
  double cooldown = 0.0;      // the devour's
  double heal_min = 0.0;
  double heal_max = 0.0;
};

class Forms {
 public:
  // Trails kept at the 60 frames-per-second setting, and at any other.
  static constexpr size_t TRAIL_LIMIT = 10;
  static constexpr size_t LOW_TRAIL_LIMIT = 5;
  static constexpr double COMBO_WINDOW = 0.9;  // s after a step's start within which the chain goes on

  explicit Forms(bool whip_unlocked = false, int current = 0);

  // One fixed step: the wheel's walking values, timers and trails, the running action, and a new attack step
  // when `attack_held` asks for one.
  void update(double delta, bool attack_held, Run& game);
  // Begins the next combo step along an aim; false while an action runs, during recovery or a dodge, or for an
  // aim shorter than 0.1.
  bool begin_attack(Vec2 aim, Run& game);
  // Begins a devour and confirms it at once; false while the devour cools down, during a dodge or a devour, or
  // when there is nothing to take.
  bool begin_devour(Vec2 aim, Run& game);
  // Drops the running action at once (idle, no pose, no lock, no trails, no previous sample); `recovery` stays.
  void cancel();
  int capture_form() const { return current; }
  // The summary of a form at a power, devour cooldown and statistics.
  static FormSummary snapshot(int form, double power, double cooldown, const RunStats& stats);

  // The length of the running action (the step's duration, 0.36 s for a devour; 0 when idle).
  double duration() const { return duration_; }
  // Whether the running action is a heavy attack step.
  bool heavy() const { return action == FormAction::attack && info.heavy; }

  bool whip_unlocked = false;
  int current = 0;  // the run's weapon form: 0 claw, 1 whip, 2 arrow, 3 wheel
  FormAction action = FormAction::none;
  double age = -1.0;      // s since the action began; -1 when idle
  double recovery = 0.0;  // s before another attack may begin
  Vec2 direction{1.0, 0.0};
  int action_form = 0;
  AttackDefinition info;                         // the running attack step
  CaptureDefinition capture_info;                // the running devour
  std::optional<Pose> frame;                     // the running action's pose at its age; empty when idle
  int combo = 0;                                 // the last combo step begun (0: none)
  double combo_idle = 0.0;                       // s before the chain resets
  std::vector<int> hit_ids;                      // enemies hit by the step's main sweep
  std::vector<int> return_ids;                   // enemies hit by its current return-cut phase
  std::shared_ptr<std::vector<int>> budget_ids;  // distinct enemies the step hit in any phase
  bool confirmed = false;                        // the devour has been confirmed
  std::optional<CaptureQuery> locked;            // what the running devour takes
  int sampled = -1;                              // the last sample handled
  std::optional<Pose> previous_pose;
  std::vector<Trail> traces;
  int action_serial = 0;  // serial of the last attack begun
  Vec2 previous_position;
  double previous_age = 0.0;
  double frame_delta = 0.0;
  bool released = false;  // the arrow fired, or the claw finisher's rift sent
  bool attack_committed = false;
  int return_phase = 0;  // the wheel's current return-cut phase (0 none, 1, 2)
  double aim_refresh_at = 0.0;
  double wheel_axis = 0.0;    // radians: the smoothed walking heading
  double wheel_moving = 0.0;  // 0..1: the smoothed walking flag
  double previous_axis = 0.0;
  double previous_moving = 0.0;

 private:
  // Steps 4 and 5 of `update`, kept out of line so that a step with no action and no attack to begin sets up
  // nothing for them: the running action's step, and a new attack step aimed and begun.
  [[gnu::noinline]] void run_action(double delta, Run& game);
  [[gnu::noinline]] void try_attack(Run& game);
  void attack_step(Run& game);
  void sample(Run& game);
  void end_action();
  size_t trail_limit(const Run& game) const;
  // Ends the devour's lock, keeping the query's lists for the next devour.
  void unlock();

  double duration_ = 0.0;
  // The wheel's smoothing share of the last step's length (a step of 0 s shares 0).
  double smoothing_delta_ = 0.0;
  double smoothing_share_ = 0.0;
  // The last walking heading the wheel leaned toward, and its angle in radians ((0, 0) has the angle 0).
  Vec2 facing_seen_{0.0, 0.0};
  double facing_angle_ = 0.0;
  // Scratch kept from step to step, so that sampling never allocates.
  std::vector<std::shared_ptr<EnemyUnit>> candidates_;
  AttackDefinition return_info_;
  // A sample's hit shapes: the pose's capsules and one sweep per path point; and the last sample's path points.
  static constexpr size_t SHAPE_ROOM = Pose::MAX_CAPSULES + Pose::MAX_PATH + 3;
  InlineList<HitShape, SHAPE_ROOM> shapes_;
  InlineList<Vec2, Pose::MAX_PATH> before_path_;
  std::shared_ptr<class Group> group_pool_[4];
  // The query a devour is begun with; its lists pass to `locked` and come back when the lock ends, so a devour
  // makes none.
  CaptureQuery devour_query_;
};
