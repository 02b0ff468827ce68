#pragma once
// Press-drag-release aiming of the weapon skill. The input router drives it; the fixed step calls `update`
// every step so an aim in progress keeps its target solution fresh. It lives as long as the run object.

class Run;

class SkillAim {
 public:
  // Refreshes the aim's solution, or cancels an aim that can no longer cast.
  void update(double delta, Run& game);
  // Drops the aim without casting.
  void cancel();

  bool active = false;
};
