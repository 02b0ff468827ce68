#pragma once
// The player's settings, saved in the profile: sound gains and mute, screen shake, full screen, the frame cap,
// the size of the on-screen buttons and automatic attack. The shell applies them when the profile announces a
// change; the run reads `auto_attack`.

#include <string>

struct Settings {
  double music = 0.65;  // gains 0..1
  double sfx = 0.8;
  double ui = 0.8;
  bool shake = true;
  bool fullscreen = false;  // desktops only
  bool muted = false;
  int fps = 60;  // frame cap, 30 or 60
  std::string mobile_controls_size = "standard";  // "standard" or "large"
  bool auto_attack = true;  // automatic attack; off is manual, hold to chain
};
