#pragma once
// The display state of one on-screen action button (attack, devour, dodge, skill, pause): whether it is held,
// its cooldown and the cooldown's length, the skill's charge, whether it is ready and available, and its caption.
// The battle overlay keeps one per button and refreshes it with `read` at every paint; pure over the run.

#include <string>

#include "shell/logic/ControlAction.h"

class Run;

struct ButtonState {
  bool pressed = false;
  double cooldown = 0.0;  // seconds left
  double total = 0.0;     // the cooldown's full length
  double charge = 0.0;    // the skill's energy over its price (1 and above: enough)
  bool ready = false;
  bool available = false;
  std::string caption;

  // Refreshes the state of a button from the run; `pressed` is whether a pointer holds it (for attack, also
  // whether J is held).
  void read(ControlAction button, const Run& game, bool held);
};
