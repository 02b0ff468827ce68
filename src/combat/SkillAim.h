#pragma once
// Press-drag-release aiming of the weapon skill. On touch the player holds the skill button and drags away from
// it; on a desktop the right mouse button aims at the world point under the mouse (or the left button on the
// skill button drags as on touch). The pointer reaches it only through the step's command: the input router
// records how the pointer holds the aim (`AimInput`), and the fixed step has the aim `follow` it before the
// traveler moves, so the aim starts, drags, cancels and casts inside the step and a run replays from its
// commands. While a pointer is down the aim keeps a solution fresh for the aim preview; a release gives the
// `CastRequest` that starts the skill in that step. A release without a drag asks for a smart cast. The fixed step
// also calls `update` every step. It lives as long as the run object.

#include <optional>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "combat/CastRequest.h"
#include "combat/SkillSolution.h"

class Run;
struct AimInput;

class SkillAim {
 public:
  static constexpr double DRAG_THRESHOLD_DP = 10.0;  // beyond this from the press the aim follows the pointer
  static constexpr double FULL_DRAG_DP = 80.0;       // a drag this long aims at the skill's full reach
  static constexpr double SMART_REFRESH = 0.1;       // seconds between refreshes of the smart solution

  // Follows the pointer as the step's command holds it: starts an aim on its press (a refusal, and a press of
  // another pointer while aiming, ask for the skill's feedback), moves it, cancels an aim no pointer holds any
  // more, and on its release returns the cast.
  std::optional<CastRequest> follow(const AimInput& input, Vec2 pointer_world, Run& game);

  // Whether an aim may start or go on: the run is in "play" and the skill may be cast.
  bool can_aim(const Run& game) const;
  // Starts aiming for pointer `id` pressed at a UI point; false when already aiming or when it may not. A desktop
  // start (right mouse button) follows the mouse from the start.
  bool begin(Run& game, int id, Vec2 point, bool is_desktop = false);
  // The pointer moved to a UI point; `dp_scale` and `cancel_zone` measure it.
  void drag(Run& game, Vec2 point);
  // The mouse moved to a world point (desktop aiming).
  void cursor(Run& game, Vec2 point);
  // Refreshes the solution, or cancels an aim that can no longer cast.
  void update(double delta, Run& game);
  // Ends aiming with the cast it gives: nothing when not aiming, over the cancel zone or without a solution.
  std::optional<CastRequest> release(Run& game);
  // Ends aiming without a cast; the points stay.
  void cancel();

  bool active = false;
  bool manual = false;   // the aim follows the pointer (false: smart aim)
  bool desktop = false;  // the aim follows a world cursor instead of a drag
  int pointer_id = -1;
  Vec2 origin_ui;     // where the press began, UI units
  Vec2 pointer_ui;    // where the pointer is now, UI units
  Vec2 world_cursor;  // the mouse's point on the ground
  bool canceled = false;  // the pointer is over the cancel zone
  SkillSolution solution;
  double refresh_left = 0.0;
  // The control layout's measures, as the pointer's input last gave them.
  double dp_scale = 1.0;  // UI units per dp
  Rect cancel_zone;       // releasing over it casts nothing
};
