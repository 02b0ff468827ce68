#pragma once
// The player's settings, saved in the profile: what the run reads of them so far.

struct Settings {
  bool auto_attack = true;  // automatic attack; off is manual, hold to chain
  int fps = 60;             // frame cap, 30 or 60
};
