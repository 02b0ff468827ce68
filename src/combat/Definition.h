#pragma once
// The traveler's actions as data and geometry. `attack` builds the timed definition of one step of a weapon's
// normal attack from the weapon table, the power and the run's statistics; `capture` builds a devour's; `pose`
// gives an action's shape at any instant (anchor, extension, hit capsules, drawing path); `touch`, `any_touch` and
// `coverage` are the hit tests on capsules used by the action machine, the run's hit resolution and auto-aim.
// The pages, the move previews and the weapon painter call the same operations. Static, no state.
//
// Two divisions of the pose have no meaning for some definitions (by the wind-up when the window opens at 0, by
// the wind-down when the window closes at the end); both read as "already there" rather than dividing by zero.

#include <array>
#include <span>

#include "base/InlineList.h"
#include "base/Vec2.h"
#include "combat/AttackDefinition.h"
#include "combat/HitShape.h"
#include "combat/Pose.h"

struct RunStats;

class Definition {
 public:
  // Capsules of the seven poses that `coverage` spreads over a hit window.
  static constexpr size_t COVERAGE_POSES = 7;
  using Coverage = InlineList<HitShape, COVERAGE_POSES * Pose::MAX_CAPSULES>;

  // One step of a form's normal attack at a power with the run's statistics (a default record: none).
  static AttackDefinition attack(int form, int step, double power, const RunStats& stats);
  // The same step as aiming it needs: the advanced ranks are copied only into the claw's third step, whose rift
  // reads them (their copy is most of the record's cost, and the aim asks for a step every few frames); every
  // other key is as `attack` makes it.
  static AttackDefinition attack_to_aim(int form, int step, double power, const RunStats& stats);
  // A devour of a form with its cooldown and the run's statistics.
  static CaptureDefinition capture(int form, double cooldown, const RunStats& stats);
  // The hand point of a traveler standing at a position: the position itself.
  static Vec2 hand(Vec2 position) { return position; }
  // The pose of an attack step at an age, the traveler standing at `position` and aiming along `direction`.
  static Pose pose(const AttackDefinition& info, Vec2 position, Vec2 direction, double age);
  // The pose of a devour: only its extension, out and back.
  static Pose pose(const CaptureDefinition& info, Vec2 position, Vec2 direction, double age);
  // The two wheel blade offsets from the anchor at a progress 0..1.
  static std::array<Vec2, 2> wheel_points(const AttackDefinition& info, double progress, Vec2 direction);
  // The capsules of seven poses spread evenly over the hit window, both ends included.
  static Coverage coverage(const AttackDefinition& info, Vec2 position, Vec2 direction);
  // The coverage of one attack step for many headings. Auto-aim tries up to 48 headings of a step: what a pose
  // of the window owes only to the step (its instant, extension, swing angle and that angle's cosine and sine,
  // the lash's curve, the wheel blades' offsets) is worked out once here, and each heading adds the turn to the
  // aim and the hand point. Every number is computed as `coverage` computes it, so the shapes are the same to the
  // last bit. It reads the definition it was made from, which must outlive it unchanged.
  class Sweep {
   public:
    explicit Sweep(const AttackDefinition& info);
    // Appends `coverage(info, position, direction)` to `out`.
    void fill(Vec2 position, Vec2 direction, Coverage& out) const;

   private:
    struct Frame {
      double extension = 0.0;
      Vec2 turn;                               // claw: cosine and sine of the swing angle
      std::array<Vec2, Pose::MAX_PATH> curve;  // whip: the lash in the swing's own frame
      double spin = 0.0;                       // wheel: the drawing rotation past the aim
      std::array<Vec2, 2> blades;              // wheel: the blade offsets before the axis turn, now and just after
      std::array<Vec2, 2> blades_next;
    };
    const AttackDefinition& info_;
    std::array<Frame, COVERAGE_POSES> frames_;
  };
  // Whether a circle touches any capsule.
  static bool any_touch(std::span<const HitShape> capsules, Vec2 centre, double radius);
  // The touch test: with `prefer_outer`, an outer capsule that touches answers at once, else the last touching
  // capsule answers (not outer); without it, the first touching capsule answers.
  static TouchResult touch(std::span<const HitShape> capsules, Vec2 centre, double radius, bool prefer_outer = true);

 private:
  // What a pose owes to its instant alone: progress, extension, hit window, the share of the window swept and the
  // swing angle.
  struct Timing {
    double progress = 0.0;
    double extension = 0.0;
    bool active = false;
    double sweep = 0.0;
    double angle = 0.0;
  };
  static Timing timing(const AttackDefinition& info, double age);
  // The instant of the i-th of the seven coverage poses.
  static double coverage_age(const AttackDefinition& info, size_t i);
};
