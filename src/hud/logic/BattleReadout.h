#pragma once
// What the battle overlay shows of the run, as texts and fractions: the traveler's health and level, the stage
// title with the boss's bar or the clock, the portal hint's line and where it sits, and the skill's charge. The
// battle overlay paints these every frame; they are worked out here, apart from the painting, so the numbers can be
// checked against run states. Read-only over the run; stateless.

#include <optional>
#include <string>

#include "base/Rect.h"
#include "base/Vec2.h"

class Run;

struct VitalsReadout {
  std::string health;      // "%s / %s", current and maximum health
  double health_fraction;  // 0..1
  std::string level;       // "Lv.%d"
  double xp_fraction;      // 0..1: experience over the larger of 1 and the experience needed
};

struct StageReadout {
  std::string title;  // "无尽 · 第%d波", or the map's name and " · %d/3"
  bool boss = false;  // a boss lives: its name and bar instead of the clock
  std::string boss_name;
  double boss_fraction = 0.0;
  std::string clock;  // the endless clock, or "首领到来  " and the time left until the boss
};

class BattleReadout {
 public:
  // How far the portal hint keeps below the stage box, in dp.
  static constexpr double PORTAL_GAP = 6.0;
  static constexpr Vec2 PORTAL_HINT_SIZE{192.0, 27.0};

  static VitalsReadout vitals(const Run& game);
  static StageReadout stage(const Run& game);
  // The portal hint's line while an open portal is not yet used: the side room's name, "  ·  ", the whole
  // seconds left rounded up and "秒"; nothing otherwise.
  static std::optional<std::string> portal_hint(const Run& game);
  // The hint's box under the stage box (both in the overlay's units, dp from the safe area's corner): 96 left of
  // the stage box's centre, its top `PORTAL_GAP` below the box's bottom.
  static Rect portal_hint_box(const Rect& stage_box);
  // The portal's point on the screen in UI units: its ground point under the camera, in view units, times 2.
  static Vec2 portal_screen_point(const Run& game, Vec2 view_size);
  // Whether a screen point lies outside an area shrunk by a margin on every side (the hint then points at it).
  static bool off_screen(Vec2 point, const Rect& area, double margin);
  // The skill's charge: energy over the skill's price; a price of 0 or less (or not a number) counts as full.
  static double charge(double energy, double cost);
};
